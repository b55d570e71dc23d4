/*
 * Reads and writes the MultiPaste clip file. ParseClipFile drops an optional header, then cuts the
 * rest at each separator into at most twelve clips. BuildClipFile writes the header, then each
 * clip with a separator after it, then CR LF, so parsing its output gives back every clip that is
 * non-empty and holds no separator.
 */
#include "monitor/ClipFile.h"

namespace monitor {

std::vector<std::u32string> ParseClipFile(std::u32string_view text) {
    if (text.starts_with(kClipFileHeader)) text.remove_prefix(kClipFileHeader.size());
    std::vector<std::u32string> clips;
    while (clips.size() < kMaxClips) {
        const std::size_t separator = text.find(kClipSeparator);
        if (separator == std::u32string_view::npos) break;
        // A separator at position 0 is an empty clip, for example in "a|#||#|b|#|", and it is
        // skipped without counting toward the twelve.
        if (separator > 0) clips.emplace_back(text.substr(0, separator));
        text.remove_prefix(separator + kClipSeparator.size());
    }
    return clips;
}

std::u32string BuildClipFile(const std::vector<std::u32string>& clips) {
    std::u32string text(kClipFileHeader);
    for (const std::u32string& clip : clips) {
        text += clip;
        text += kClipSeparator;
    }
    text += U"\r\n";
    return text;
}

}  // namespace monitor
