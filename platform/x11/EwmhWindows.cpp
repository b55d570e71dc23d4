/*
 * Tracks which window the window manager reports as active by reading the root window's
 * _NET_ACTIVE_WINDOW property, and asks it to activate another window through a client message.
 * The constructor subscribes to property changes on the root. Active uses those events to decide
 * whether its cached value is stale, so it reads the property again only on its first call or
 * after the property changed.
 */
#include "platform/x11/EwmhWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "platform/x11/X11Errors.h"
#include "platform/x11/X11Keyboard.h"

namespace platform::x11 {

struct EwmhWindows::Connection {
    Display* display = nullptr;
    Window root = 0;
    Atom activeWindow = 0;
    // _NET_ACTIVE_WINDOW as last read; read again after it changes.
    WindowId active = kNoWindow;
    // False until the property has been read once, which forces the first read.
    bool known = false;
};

EwmhWindows::EwmhWindows(const std::string& displayName) : connection_(new Connection) {
    InstallX11ErrorHandlers();
    connection_->display = XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str());
    if (connection_->display == nullptr) {
        // The destructor does not run when the constructor throws, so the connection is freed
        // here.
        delete connection_;
        throw X11Error("Cannot open the X display");
    }
    connection_->root = DefaultRootWindow(connection_->display);
    connection_->activeWindow = XInternAtom(connection_->display, "_NET_ACTIVE_WINDOW", False);
    // Changes of the root's properties arrive as events: the active window
    // is read only after it changed.
    XSelectInput(connection_->display, connection_->root, PropertyChangeMask);
    XFlush(connection_->display);
}

EwmhWindows::~EwmhWindows() {
    XCloseDisplay(connection_->display);
    delete connection_;
}

WindowId EwmhWindows::Active() const {
    Connection& c = *connection_;
    bool changed = !c.known;
    // The first round with QueuedAfterReading pulls pending events from the server; later rounds
    // use QueuedAlready and only drain what is already buffered. Events for other properties are
    // discarded.
    for (int queued = XEventsQueued(c.display, QueuedAfterReading); queued > 0;
         queued = XEventsQueued(c.display, QueuedAlready)) {
        XEvent event;
        XNextEvent(c.display, &event);
        if (event.type == PropertyNotify && event.xproperty.atom == c.activeWindow) changed = true;
    }
    if (!changed) return c.active;

    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    WindowId window = kNoWindow;
    if (XGetWindowProperty(c.display, c.root, c.activeWindow, 0, 1, False, XA_WINDOW, &type,
                           &format, &count, &after, &data) == Success &&
        data != nullptr) {
        // Only a single 32-bit window id is accepted, which Xlib returns as a long; anything else,
        // or a failed read, caches kNoWindow.
        if (count == 1 && format == 32) window = *reinterpret_cast<unsigned long*>(data);
        XFree(data);
    }
    c.active = window;
    c.known = true;
    return window;
}

void EwmhWindows::RequestActivation(WindowId window) const {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = static_cast<Window>(window);
    event.xclient.message_type = connection_->activeWindow;
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2;  // from a pager: the window manager obeys
    event.xclient.data.l[1] = CurrentTime;
    // Sent to the root with the substructure masks so that the window manager receives it; the
    // flush sends it at once.
    XSendEvent(connection_->display, connection_->root, False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(connection_->display);
}

}  // namespace platform::x11
