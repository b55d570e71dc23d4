// Tabulor started on an EditorBench's display and worked as a user works
// it: real pointer clicks on its buttons, keys for its menus.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "ChildProcess.h"
#include "EditorBench.h"

namespace e2e {

class TabulorDriver {
  public:
    // Starts Tabulor with a fresh data folder and waits for its window.
    // Throws std::runtime_error when it does not come up.
    explicit TabulorDriver(EditorBench& bench);
    ~TabulorDriver();
    TabulorDriver(const TabulorDriver&) = delete;
    TabulorDriver& operator=(const TabulorDriver&) = delete;

    const std::string& Window() const { return window_; }
    pid_t Pid() const { return process_->Pid(); }
    const std::filesystem::path& DataFolder() const { return folder_; }

    // A left click with the pointer at the middle of the main window's
    // control (cmdSelectCalc, cmdSelectDisp, cmdCCPaste ...).
    void Click(const std::string& control) const;
    // Brings Tabulor's window to the front and sends the keys (xdotool key
    // names) to it, as for its menus.
    void Keys(const std::string& keys) const;
    // The clipboard's text (what Tabulor leaves there after a calculation).
    std::string Clipboard() const;
    // Waits until the clipboard holds the text; false when it does not
    // within the limit.
    bool WaitForClipboard(const std::string& text, std::chrono::milliseconds limit) const;

  private:
    EditorBench& bench_;
    std::filesystem::path folder_;
    std::unique_ptr<ChildProcess> process_;
    std::string window_;
};

}  // namespace e2e
