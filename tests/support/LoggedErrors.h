#pragma once

// Every test fails on an error line it logged and did not declare: a binding that finds no
// widget, an exception the world's guard swallowed, a file that would not load. A test
// that provokes an error on purpose declares it, by a part of its text, before it happens.

#include <string_view>

// The running test logs an error containing `fragment`; the test fails if it does not.
void ExpectErrorLog(std::string_view fragment);
// The running test may log errors containing `fragment` (a case of a table that may or may
// not reach the error).
void AllowErrorLog(std::string_view fragment);
