/*
 * Talks to the X server for the window tests: it asks a window to close, reads a window's pixels
 * and gathers X errors. The close request and the capture each open a display connection of their
 * own and close it before returning, so neither touches the connection the window's loop uses.
 * Once CollectXErrors has run, errors that reach the process-wide handler go into one locked list,
 * which TakeXErrors empties.
 */
#include "XlibCalls.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <mutex>
#include <utility>

namespace window_test {

namespace {

std::mutex errorsLock;
std::vector<std::string> errors;

int KeepError(Display* display, XErrorEvent* error)
{
    // The window's own filter (engine/platform/sdl/X11Errors.cpp) stands in front of this
    // handler and keeps back the one harmless error; whatever reaches here is a fault.
    char text[256] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    // Xlib calls the handler on the thread that met the error, so the list can be reached from
    // several at once.
    const std::lock_guard lock(errorsLock);
    errors.push_back("X error " + std::string(text) + " on request " +
                     std::to_string(error->request_code) + " for resource " +
                     std::to_string(error->resourceid));
    return 0;
}

} // namespace

bool SendCloseRequest(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers to the client that created the window; success
    // here means only that the event was sent.
    const bool sent = XSendEvent(display, window, False, NoEventMask, &event) != 0;
    XFlush(display);
    XCloseDisplay(display);
    return sent;
}

bool CaptureWindow(unsigned long window, int& width, int& height, std::vector<uint32_t>& pixels)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    XWindowAttributes attributes{};
    XImage* image = nullptr;
    if (XGetWindowAttributes(display, window, &attributes))
        image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                          static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image) {
        width = attributes.width;
        height = attributes.height;
        pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
        // XGetPixel copes with the image's own byte order and depth; the mask drops whatever lies
        // above the 24 colour bits.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[static_cast<size_t>(y) * static_cast<size_t>(width) +
                       static_cast<size_t>(x)] =
                    static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return image != nullptr;
}

void CollectXErrors()
{
    XSetErrorHandler(KeepError);
}

std::vector<std::string> TakeXErrors()
{
    const std::lock_guard lock(errorsLock);
    return std::exchange(errors, {});
}

} // namespace window_test
