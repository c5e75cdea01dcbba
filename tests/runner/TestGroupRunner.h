#pragma once

#include <cstddef>

// One test of a test executable that holds several: its name (the source's, which is also its
// CTest name) and its entry point, the test file's own main() under another name.
struct TestGroupEntry {
    const char *name;
    int (*main)(int argc, char **argv);
};

// Runs the test named by the first argument with the remaining arguments, as if it were its own
// executable. A test that starts its own binary again (to play a second process) is found from
// the environment, since its child's arguments are its own.
int runTestGroup(const TestGroupEntry *tests, std::size_t count, int argc, char **argv);
