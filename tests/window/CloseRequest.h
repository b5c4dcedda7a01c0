#pragma once

// Asks an X window to close the way a window manager does when the player clicks its
// close button (WM_DELETE_WINDOW). Kept apart: Xlib's macros clash with ordinary names.
bool SendCloseRequest(unsigned long window);
