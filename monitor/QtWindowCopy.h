// The window copy ("WCopy", F6 while minimised): the window the user last
// worked in is captured as an image onto the clipboard, saved beside the
// other data files and opened in the desktop's image editor. Also the text
// editor of the File menu.
#pragma once

#include <filesystem>
#include <string>

class QWidget;

namespace monitor {

class KeyPlayer;

// Captures the target window (the whole screen when there is none) while
// the main window is out of the way, puts the image on the clipboard, writes
// it to `imageFile` and opens it in the first image editor installed. An
// empty result when all went well, else what went wrong, for the user.
std::string CopyWindowToImageEditor(KeyPlayer& player, QWidget& mainWindow,
                                    const std::filesystem::path& imageFile);

// Starts the first text editor installed; what went wrong, or empty.
std::string StartTextEditor();

}  // namespace monitor
