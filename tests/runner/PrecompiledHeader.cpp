// The target that compiles the test groups' shared precompiled header (see tests/CMakeLists.txt)
// needs one source of its own; this is it, and it has nothing else to do.
