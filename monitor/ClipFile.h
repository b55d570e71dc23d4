// TBClips.dta, the MultiPaste clips kept between runs: "Clips::", then each
// clip followed by "|#|", then CR LF. Clips may hold line breaks and tabs.
// The format has no escape: a clip that itself contains "|#|" is cut there
// when it is read back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace monitor {

inline constexpr std::size_t kMaxClips = 12;
inline constexpr std::u32string_view kClipFileHeader = U"Clips::";
inline constexpr std::u32string_view kClipSeparator = U"|#|";

// Up to 12 clips, oldest first: the text up to each "|#|" after the header.
// What follows the last separator (the line end) and any clip beyond the
// twelfth are ignored. A file without the header is read from its start, so
// no clip loses its first characters; empty clips are skipped, since a clip
// is never empty.
std::vector<std::u32string> ParseClipFile(std::u32string_view text);

// The text of TBClips.dta for the clips, oldest first.
std::u32string BuildClipFile(const std::vector<std::u32string>& clips);

}  // namespace monitor
