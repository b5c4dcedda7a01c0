#include "engine/platform/sdl/X11Errors.h"

#ifdef FORTYDAYS_HAVE_X11
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#endif

namespace engine {

#ifdef FORTYDAYS_HAVE_X11
namespace {

XErrorHandler next = nullptr;

int Filter(Display* display, XErrorEvent* error)
{
    // SDL wakes its waiting event loop with an event sent to the window over a second
    // connection to the server. When the wait ends because the window is being closed,
    // the server can take the window's destruction first and answer the wake-up with
    // BadWindow, which Xlib's own handler turns into exit(1) as SDL shuts down. Nothing
    // is lost by it.
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return next ? next(display, error) : 0;
}

} // namespace

void FilterHarmlessX11Errors()
{
    // SDL passes the errors it does not handle to the handler it finds when its video
    // starts, and puts that one back when it ends.
    if (next) return;
    next = XSetErrorHandler(Filter);
}
#else
void FilterHarmlessX11Errors() {}
#endif

} // namespace engine
