// Pasting a sample worksheet from the Edit menu into the user's document.
#pragma once

#include <filesystem>
#include <string_view>

#include "monitor/KeyPlayer.h"

namespace monitor {

// Reads the sample file from the sample folder of the data folder (a name
// starting with "/" is used as it is; a file that cannot be read pastes
// "File not found!"), brings the target window back and pastes the text
// there with Ctrl+V, waiting until the editor has fetched it. The clipboard
// keeps the text, and brace codes play as keys afterwards.
void PasteSampleWorksheet(const std::filesystem::path& dataFolder, std::string_view fileName,
                          KeyPlayer& player);

}  // namespace monitor
