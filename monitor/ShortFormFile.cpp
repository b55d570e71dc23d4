/*
 * Splits the text of KShForms.dta into its first-line settings record and 26 letter groups, and
 * puts record and groups back together as file text. SplitShortFormFile finds where each letter's
 * group starts. It rejects a file with a missing letter or groups out of order by returning a
 * message for the user, and otherwise cuts the text between consecutive starts. BuildShortFormFile
 * concatenates the record and the groups with JoinShortFormGroups and ends the result with a CR
 * LF.
 */
#include "monitor/ShortFormFile.h"

namespace monitor {
namespace {

constexpr std::u32string_view kLineEnd = U"\r\n";

char32_t Letter(std::size_t index) {
    // Index 0 gives 'a' and 25 gives 'z'; callers pass only indexes below kLetterGroups.
    return static_cast<char32_t>(U'a' + index);
}

bool EndsWithLineEnd(std::u32string_view text) {
    return text.size() >= 2 && text.substr(text.size() - 2) == kLineEnd;
}

}  // namespace

ShortFormFileContent SplitShortFormFile(std::u32string_view text) {
    ShortFormFileContent content;
    // Without any CR, find returns npos and the whole text becomes the record.
    content.record = text.substr(0, text.find(U'\r'));

    std::array<std::size_t, kLetterGroups> starts{};
    for (std::size_t i = 0; i < kLetterGroups; ++i) {
        // The CR LF in front of the letter keeps the record from ever matching, so this is the
        // first line that begins with the letter. For "R\r\nax\r\nby", a starts at 1 and b at 5.
        starts[i] = text.find(std::u32string(kLineEnd) + Letter(i));
        if (starts[i] == std::u32string_view::npos) content.missingLetters += Letter(i);
    }
    if (!content.missingLetters.empty()) {
        std::string letters;
        for (char32_t letter : content.missingLetters) {
            if (!letters.empty()) letters += ", ";
            letters += static_cast<char>(letter);
        }
        content.error =
            "The short-form database in KShForms.dta has no short forms for " +
            std::string(content.missingLetters.size() == 1 ? "the letter " : "the letters ") +
            letters + ". Every letter needs at least one.";
        return content;
    }
    for (std::size_t i = 1; i < kLetterGroups; ++i) {
        // Each start is a first occurrence and no two letters share one, so a start below the
        // previous letter's means the first line of that letter comes earlier in the file.
        if (starts[i] < starts[i - 1]) {
            content.error = std::string(
                                "The short forms in KShForms.dta are not in order a to "
                                "z: the first \"") +
                            static_cast<char>(Letter(i)) + "\" comes before the first \"" +
                            static_cast<char>(Letter(i - 1)) + "\".";
            return content;
        }
    }
    for (std::size_t i = 0; i < kLetterGroups; ++i) {
        // Because the starts ascend, end is never below starts[i]; group z takes everything to the
        // end of the text.
        const std::size_t end = i + 1 < kLetterGroups ? starts[i + 1] : text.size();
        content.groups[i] = text.substr(starts[i], end - starts[i]);
    }
    std::u32string& last = content.groups[kLetterGroups - 1];
    // Only the last group can end in the file's final CR LF, which is cut so that no group ends in
    // a line break.
    if (EndsWithLineEnd(last)) last.resize(last.size() - 2);
    return content;
}

std::u32string JoinShortFormGroups(const ShortFormGroups& groups) {
    std::u32string text;
    for (const std::u32string& group : groups)
        text += group;
    return text;
}

std::u32string BuildShortFormFile(std::u32string_view record, const ShortFormGroups& groups) {
    std::u32string text(record);
    text += JoinShortFormGroups(groups);
    // One trailing CR LF is taken off before one is added, so a final line break in the text is
    // not doubled.
    if (EndsWithLineEnd(text)) text.resize(text.size() - 2);
    text += kLineEnd;
    return text;
}

}  // namespace monitor
