// config-check [document]: loads a configuration document (default
// Resources/data/data.json) into the configuration store and prints every
// problem the content checker finds. Exit status: 0 fit, 1 problems found,
// 2 the document does not load.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ToolCli.h"
#include "config/ConfigChecker.h"

namespace {

const char* const USAGE =
    "usage: config-check [document]\n"
    "  document  the configuration document to check (default Resources/data/data.json)\n"
    "  --help    this text\n"
    "exit status: 0 fit, 1 problems found, 2 the document does not load\n";

}  // namespace

int main(int argc, char** argv) {
    std::string given = "Resources/data/data.json";
    int positional = 0;
    if (toolcli::wantsHelp(argc, argv)) return toolcli::help(USAGE);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.empty() || arg[0] == '-' || ++positional > 1) {
            return toolcli::usageError(USAGE);
        } else {
            given = arg;
        }
    }
    // Absolute, so that an asset root set in the environment does not move it.
    std::error_code ec;
    const std::string path = std::filesystem::absolute(given, ec).string();
    std::vector<std::string> problems;
    if (!ConfigChecker::checkFile(path, problems)) {
        for (const auto& line : problems) std::fprintf(stderr, "%s\n", line.c_str());
        return 2;
    }
    for (const auto& line : problems) std::printf("%s\n", line.c_str());
    if (!problems.empty()) {
        std::printf("%s: %zu problem%s\n", path.c_str(), problems.size(), problems.size() == 1 ? "" : "s");
        return 1;
    }
    std::printf("%s: fit\n", path.c_str());
    return 0;
}
