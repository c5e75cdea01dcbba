#include "TestGroupRunner.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char *kChosenTestVariable = "VOREL_TEST_CASE";

const TestGroupEntry *find(const TestGroupEntry *tests, std::size_t count, const char *name)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (std::strcmp(tests[i].name, name) == 0)
            return &tests[i];
    }
    return nullptr;
}

} // namespace

int runTestGroup(const TestGroupEntry *tests, std::size_t count, int argc, char **argv)
{
    std::vector<char *> args(argv, argv + argc);
    const TestGroupEntry *chosen = argc > 1 ? find(tests, count, argv[1]) : nullptr;
    if (chosen) {
        args.erase(args.begin() + 1);
        setenv(kChosenTestVariable, chosen->name, 1);
    } else if (const char *inherited = std::getenv(kChosenTestVariable)) {
        chosen = find(tests, count, inherited);
    }
    if (!chosen) {
        std::fprintf(stderr, "usage: %s TEST [QTest arguments]\ntests:", argc > 0 ? argv[0] : "tests");
        for (std::size_t i = 0; i < count; ++i)
            std::fprintf(stderr, " %s", tests[i].name);
        std::fprintf(stderr, "\n");
        return 2;
    }

    // Qt names the application after argv[0], and test mode keys settings and data folders by
    // that name: each test keeps its own, so tests of one executable can run side by side.
    std::string self = argc > 0 ? argv[0] : "";
    const auto slash = self.rfind('/');
    self = (slash == std::string::npos ? std::string() : self.substr(0, slash + 1)) + chosen->name;
    if (args.empty())
        args.push_back(nullptr);
    args[0] = self.data();
    const int chosenArgc = static_cast<int>(args.size());
    args.push_back(nullptr);
    return chosen->main(chosenArgc, args.data());
}
