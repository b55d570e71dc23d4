#include "monitor/SamplePaste.h"

#include "monitor/DataFiles.h"
#include "worksheet/PasteMenus.h"

namespace monitor {

void PasteSampleWorksheet(const std::filesystem::path& dataFolder, std::string_view fileName,
                          KeyPlayer& player) {
    const std::u32string text = ReadWholeFile(dataFolder / worksheet::kSampleFolder, fileName);
    player.WaitSeconds(0.05);
    // Activates the target, puts the text on the clipboard between short
    // waits, turns literal braces off and sends "{^v}". Linux editors take
    // LF line ends from the clipboard.
    player.PasteViaClipboard(text);
}

}  // namespace monitor
