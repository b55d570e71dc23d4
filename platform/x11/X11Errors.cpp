#include "platform/x11/X11Errors.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>

namespace platform::x11 {
namespace {

std::function<void()>& LostAction() {
    static std::function<void()> action;
    return action;
}

std::atomic<unsigned long> ignoredErrors{0};

int IgnoreError(Display*, XErrorEvent*) {
    ++ignoredErrors;
    return 0;
}

}  // namespace

void EndOnLostConnection() {
    const std::string message = ConnectionLostMessage() + "\n";
    // write(2) only: the C++ streams may be in any state here.
    [[maybe_unused]] const auto written = ::write(STDERR_FILENO, message.data(), message.size());
    if (LostAction()) LostAction()();
    std::_Exit(1);
}

namespace {

int HandleIoError(Display*) {
    EndOnLostConnection();
}

}  // namespace

void InstallX11ErrorHandlers() {
    static std::once_flag once;
    std::call_once(once, [] {
        XSetErrorHandler(IgnoreError);
        XSetIOErrorHandler(HandleIoError);
    });
}

void SetConnectionLostAction(std::function<void()> action) {
    LostAction() = std::move(action);
}

std::string ConnectionLostMessage() {
    return "Lost the connection to the X display (the desktop session ended or the X server "
           "stopped). Ending.";
}

unsigned long IgnoredX11Errors() {
    return ignoredErrors.load();
}

}  // namespace platform::x11
