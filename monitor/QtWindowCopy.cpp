/*
 * Drives the window copy and the text editor start. The target window is activated through
 * KeyPlayer, grabbed from the primary screen by its window id, put on the clipboard, saved as PNG
 * and handed to the first image editor that FindFirstProgram finds on PATH. Each failing step
 * returns a message for the user and stops there, so the message also tells which earlier steps
 * worked. An empty string means every step succeeded.
 */
#include "monitor/QtWindowCopy.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QWidget>
#include <cstdlib>

#include "monitor/DesktopPrograms.h"
#include "monitor/KeyPlayer.h"

namespace monitor {
namespace {

std::string PathVariable() {
    const char* path = std::getenv("PATH");
    // An unset PATH is searched as an empty one.
    return path != nullptr ? path : "";
}

std::string List(std::span<const std::string_view> programs) {
    std::string list;
    for (const std::string_view program : programs)
        list += (list.empty() ? "" : ", ") + std::string(program);
    return list;
}

}  // namespace

std::string CopyWindowToImageEditor(KeyPlayer& player, QWidget& mainWindow,
                                    const std::filesystem::path& imageFile) {
    player.ActivateTargetWindow();
    const bool minimised = mainWindow.isMinimized();
    // A minimised main window is not in the picture, so it is neither hidden nor shown again;
    // otherwise the waits let activation and hiding take effect before the grab.
    if (!minimised) {
        player.WaitSeconds(0.1);
        mainWindow.hide();
        player.WaitSeconds(0.2);
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    const QPixmap image = screen != nullptr
                              ? screen->grabWindow(static_cast<WId>(player.State().targetWindow))
                              : QPixmap();
    // Shown again before the null check, so a failed grab does not leave the main window hidden.
    if (!minimised) mainWindow.show();
    if (image.isNull()) return "The window could not be copied.";

    QGuiApplication::clipboard()->setImage(image.toImage());
    const QString file = QString::fromStdString(imageFile.string());
    if (!image.save(file, "PNG")) {
        return "The copy of the window is on the clipboard, but it could not be saved as " +
               imageFile.string() + ".";
    }
    const auto editor = FindFirstProgram(kImageEditors, PathVariable());
    if (!editor) {
        return "The copy of the window is on the clipboard and in " + imageFile.string() +
               ", but no image editor was found to open it (one of: " + List(kImageEditors) + ").";
    }
    if (!QProcess::startDetached(QString::fromStdString(editor->string()), {file}))
        return "The image editor " + editor->string() + " could not be started.";
    return {};
}

std::string StartTextEditor() {
    const auto editor = FindFirstProgram(kTextEditors, PathVariable());
    if (!editor) return "No text editor was found (one of: " + List(kTextEditors) + ").";
    if (!QProcess::startDetached(QString::fromStdString(editor->string()), {}))
        return "The text editor " + editor->string() + " could not be started.";
    return {};
}

}  // namespace monitor
