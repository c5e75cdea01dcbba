#pragma once

// Forced into each test file after the precompiled Qt headers: the file's main() becomes
// vorel_test_main_<test name>, the entry its group's generated main calls. The rename is a macro
// made here rather than a -Dmain on the command line, since the compiler refuses a precompiled
// header under a macro the headers use.
#define VOREL_RENAMED_MAIN_JOIN(prefix, name) prefix##name
#define VOREL_RENAMED_MAIN(name) VOREL_RENAMED_MAIN_JOIN(vorel_test_main_, name)
#define main VOREL_RENAMED_MAIN(VOREL_TEST_NAME)
