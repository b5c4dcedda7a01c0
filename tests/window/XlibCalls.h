#pragma once

// The window tests' own calls to Xlib, kept apart: its macros clash with ordinary names.

#include <cstdint>
#include <string>
#include <vector>

namespace window_test {

// Asks an X window to close the way a window manager does when the player clicks its
// close button (WM_DELETE_WINDOW).
bool SendCloseRequest(unsigned long window);

// The window's inside as 0xRRGGBB pixels, row by row; false if it cannot be read.
bool CaptureWindow(unsigned long window, int& width, int& height, std::vector<uint32_t>& pixels);

// Replaces Xlib's handler for X errors, which prints and exits the process from whichever
// thread and Xlib call met the error, by one that keeps a description for TakeXErrors().
// Must run before SDL starts its video: SDL hands the errors it does not want to the
// handler it found there.
void CollectXErrors();
std::vector<std::string> TakeXErrors();

} // namespace window_test
