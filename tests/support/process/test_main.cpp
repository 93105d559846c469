#include <cstdlib>

#include <gmock/gmock.h>

#include "base/log.h"

// The sanitizers' settings are compiled in, so that a test program behaves the same with and without CTest.
// NOLINTBEGIN
extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
// NOLINTEND

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    if (!std::getenv("KIVO_TEST_VERBOSE")) KIVO::Log::SetPrintedLevel(KIVO::LogLevel::Error);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
