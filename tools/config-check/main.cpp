// config-check [document] [--models FILE] [--sheets DIR]: loads a
// configuration document (default Resources/data/data.json) into the
// configuration store and prints every problem the content checker finds;
// then the same for the monster model file (default: model.cfg beside the
// document, when there is one), looking for the models' frames in the sheets
// under DIR when it is given. Exit status: 0 fit, 1 problems found or the
// document or the model file does not load, 2 a usage error.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ToolCli.h"
#include "config/ConfigChecker.h"

namespace {

const char* const USAGE =
    "usage: config-check [document] [--models FILE] [--sheets DIR]\n"
    "  document       the configuration document to check (default Resources/data/data.json)\n"
    "  --models FILE  the monster model file (default: model.cfg beside the document, when present)\n"
    "  --sheets DIR   the asset folder whose sheets must hold every frame of the models\n"
    "  --help         this text\n"
    "exit status: 0 fit, 1 problems found or the document or the model file does not load, 2 a usage error\n";

const char* const TOOL = "config-check";

std::string absolute(const std::string& given) {
    // Absolute, so that an asset root set in the environment does not move it.
    std::error_code ec;
    return std::filesystem::absolute(given, ec).string();
}

}  // namespace

int main(int argc, char** argv) {
    std::string given = "Resources/data/data.json";
    std::string models;
    std::string sheets;
    bool documentGiven = false;
    if (toolcli::wantsHelp(argc, argv)) return toolcli::help(USAGE);
    toolcli::Args args(TOOL, argc, argv);
    while (args.next()) {
        if (args.is("--models")) {
            models = args.value();
        } else if (args.is("--sheets")) {
            sheets = args.value();
        } else if (args.current().empty() || args.current()[0] == '-') {
            args.unknown();
        } else if (documentGiven) {
            args.fail("one document at a time: '" + given + "' and '" + args.current() + "'");
        } else {
            given = args.current();
            documentGiven = true;
        }
    }
    if (args.failed()) return args.usageError();
    const std::string path = absolute(given);
    if (models.empty()) {
        const std::filesystem::path beside = std::filesystem::path(path).parent_path() / "model.cfg";
        std::error_code ec;
        if (std::filesystem::exists(beside, ec)) models = beside.string();
    }
    if (!sheets.empty() && !toolcli::assetFolderExists(TOOL, sheets)) return toolcli::FAILED;
    std::vector<std::string> problems;
    if (!ConfigChecker::checkFile(path, problems)) {
        for (const auto& line : problems) std::fprintf(stderr, "%s\n", line.c_str());
        return toolcli::FAILED;
    }
    if (!models.empty()) {
        std::vector<std::string> modelProblems;
        if (!ConfigChecker::checkModelFile(absolute(models), sheets.empty() ? "" : absolute(sheets), modelProblems)) {
            for (const auto& line : modelProblems) std::fprintf(stderr, "%s\n", line.c_str());
            return toolcli::FAILED;
        }
        problems.insert(problems.end(), modelProblems.begin(), modelProblems.end());
    }
    for (const auto& line : problems) std::printf("%s\n", line.c_str());
    if (!problems.empty()) {
        std::printf("%s: %zu problem%s\n", path.c_str(), problems.size(), problems.size() == 1 ? "" : "s");
        return toolcli::FAILED;
    }
    std::printf("%s: fit\n", path.c_str());
    return toolcli::DONE;
}
