// The tip of the day: TBTips.txt read into the number of the tip to show and
// the tips themselves, stepping through them, and the file written back so
// that the next start shows the next tip.
//
// Layout of the file (lines end in CR LF): the number of the tip to show, an
// empty line, then each tip as a line holding only its number, the tip's
// text and an empty line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "monitor/DataFiles.h"

namespace monitor {

inline constexpr std::int32_t kTipCount = 19;
inline constexpr std::string_view kTipsFileName = "TBTips.txt";
// Shown in place of a tip when the file is missing or holds none.
inline constexpr std::u32string_view kNoTipsText =
    U"No tips to show: the tips file TBTips.txt is missing from the data folder or holds no "
    U"tips.";

struct Tip {
    std::u32string number;  // the number shown, "1" when the one asked for is missing
    std::u32string text;
};

// The tip with the given number in `tipsText` (the file from the line break
// ending its first line on): the lines after the line that holds only the
// number, up to the next empty line. A number that no line holds gives tip 1,
// taken from the eighth character on, where the first tip starts.
Tip TipTextFor(std::u32string_view tipsText, std::u32string_view number);

class TipsFile {
  public:
    // The whole file's text; LF-only line ends are read as CR LF.
    static TipsFile FromText(std::u32string_view fileText);
    // Reads the file in the data folder; a missing or unreadable file holds
    // no tips.
    static TipsFile Load(const std::filesystem::path& folder);

    const std::u32string& TipNumber() const { return tipNumber_; }
    const std::u32string& TipsText() const { return tipsText_; }

    // The tip for the current number, which becomes "1" when it is missing.
    // Its text is kNoTipsText when there is no tip at all.
    Tip Current();
    // One tip on; past the last one the search fails and tip 1 is shown.
    Tip Next();
    // One tip back; below 1 it goes to the last tip.
    Tip Previous();

    // What closing the tip window writes: the next number and the tips, when
    // the file had any (its tips are longer than 100 characters). It ends in
    // a line break.
    std::optional<std::u32string> TextAtClose() const;
    // Replaces the file in the data folder by TextAtClose, if there is one.
    FileWriteResult WriteAtClose(const std::filesystem::path& folder) const;

  private:
    std::int32_t NumberValue() const;

    std::u32string tipNumber_;
    std::u32string tipsText_;
};

}  // namespace monitor
