// The windows as the window manager sees them (EWMH), on a connection of
// their own: which one is active, and asking for another to be.
#pragma once

#include <string>

#include "platform/Desktop.h"

namespace platform::x11 {

class EwmhWindows {
  public:
    // Throws X11Error when the display cannot be opened.
    explicit EwmhWindows(const std::string& displayName);
    ~EwmhWindows();
    EwmhWindows(const EwmhWindows&) = delete;
    EwmhWindows& operator=(const EwmhWindows&) = delete;

    // _NET_ACTIVE_WINDOW, or kNoWindow.
    WindowId Active() const;
    // Asks the window manager to activate the window (it may take a moment).
    void RequestActivation(WindowId window) const;

  private:
    struct Connection;
    Connection* connection_;
};

}  // namespace platform::x11
