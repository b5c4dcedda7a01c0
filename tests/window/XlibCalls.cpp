/*
 * Holds the direct Xlib work: asking a window to close, and gathering X errors as text instead of
 * letting them end the process. Once CollectXErrors has installed KeepError, descriptions pile up
 * in a shared list until TakeXErrors empties it.
 */
#include "XlibCalls.h"

#include <X11/Xlib.h>

#include <mutex>
#include <utility>

namespace window_test {

namespace {

// Guards the list below, since an error may arrive on a different thread from the one collecting
// them.
std::mutex errorsLock;
std::vector<std::string> errors;

int KeepError(Display* display, XErrorEvent* error)
{
    // The window's own filter (engine/platform/sdl/X11Errors.cpp) stands in front of this
    // handler and keeps back the one harmless error; whatever reaches here is a fault.
    char text[256] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    const std::lock_guard lock(errorsLock);
    errors.push_back("X error " + std::string(text) + " on request " +
                     std::to_string(error->request_code) + " for resource " +
                     std::to_string(error->resourceid));
    return 0;
}

} // namespace

bool SendCloseRequest(unsigned long window)
{
    // A connection of its own, opened and closed here, leaves the one used by the window's loop
    // alone.
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // Format 32 means the data is read as longs, which is why the protocol atom and the time go
    // into data.l.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(display, window, False, NoEventMask, &event) != 0;
    XFlush(display);
    XCloseDisplay(display);
    return sent;
}

void CollectXErrors()
{
    XSetErrorHandler(KeepError);
}

std::vector<std::string> TakeXErrors()
{
    const std::lock_guard lock(errorsLock);
    // The exchange leaves the list empty, so an error is handed out once.
    return std::exchange(errors, {});
}

} // namespace window_test
