// What happens when the X server reports an error or goes away. Xlib's own
// handlers end the program on any error; these ignore the errors a vanished
// window causes and end the program with a clear message only when the
// connection itself is lost.
#pragma once

#include <functional>
#include <string>

namespace platform::x11 {

// Installs the handlers for every Xlib connection of the process (once).
void InstallX11ErrorHandlers();

// Runs before the program ends on a lost connection (for example to save
// what can be saved); it must not use the display.
void SetConnectionLostAction(std::function<void()> action);

// The message written to standard error when the connection is lost.
std::string ConnectionLostMessage();

// Writes the message, runs the action and ends the program (exit code 1).
// Also for a connection that is not Xlib's, such as Qt's own.
[[noreturn]] void EndOnLostConnection();

// Protocol errors ignored so far (a window that closed meanwhile, ...).
unsigned long IgnoredX11Errors();

}  // namespace platform::x11
