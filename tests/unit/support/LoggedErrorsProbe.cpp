// The rule that a test fails on an error line it did not declare, seen from outside: these
// tests run only in their own CTest entries (support_logged_errors_*), which look for the
// failure the rule reports. In the ordinary run they are skipped.

#include "support/LoggedErrors.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

bool Probing()
{
    return std::getenv("FORTYDAYS_LOGGED_ERRORS_PROBE") != nullptr;
}

TEST(LoggedErrorsProbe, AnUndeclaredErrorFailsTheTest)
{
    if (!Probing()) GTEST_SKIP() << "run by its own CTest entry";
    ExpectErrorLog("the declared one");
    engine::LogError("the declared one, as declared");
    engine::LogError("the probe's undeclared error");
}

TEST(LoggedErrorsProbe, ADeclaredErrorThatNeverComesFailsTheTest)
{
    if (!Probing()) GTEST_SKIP() << "run by its own CTest entry";
    ExpectErrorLog("the probe's missing error");
}

} // namespace
