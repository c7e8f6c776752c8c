// assetgen: draws and synthesises the game's whole asset pack into a folder.
//   assetgen --out DIR --models model.cfg --data data.json --pictures pictures.txt
//            [--font FILE] [--jobs N] [--stamp FILE]
// Output is the same byte for byte on every run: fixed seeds, no times, and
// each file comes from one job that depends only on its inputs.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "AssetGen.h"
#include "ToolCli.h"

namespace {

const char* const TOOL = "assetgen";

const char* const USAGE =
    "usage: assetgen --out DIR --models FILE --data FILE --pictures FILE [--font FILE] [--jobs N] [--stamp FILE]\n"
    "  --out DIR        the folder the pack is written into\n"
    "  --models FILE    the monster model file (data/model.cfg)\n"
    "  --data FILE      the configuration document (data/data.json)\n"
    "  --pictures FILE  the list of pictures to draw (tools/assetgen/pictures.txt)\n"
    "  --font FILE      the font the pictures' texts are drawn in\n"
    "  --jobs N         threads drawing at once (1 or more, at most 6 are used; default the machine's cores)\n"
    "  --stamp FILE     written with the file count once the pack is complete\n"
    "  --help           this text\n"
    "exit status: 0 the pack is complete, 1 an input does not load or the pack is incomplete, 2 a usage error\n";

// Reports a failure itself, naming the file, so the caller only has to stop. A missing file and
// malformed JSON both return false.
bool readJson(const std::string& path, nlohmann::json& out) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "assetgen: cannot read %s\n", path.c_str());
        return false;
    }
    try {
        in >> out;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s: %s\n", path.c_str(), e.what());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (toolcli::wantsHelp(argc, argv)) return toolcli::help(USAGE);
    std::string out, models, data, pictures, stamp;
    // This may be 0 when the core count is unknown; the clamp after the options turns that into 1,
    // and a machine with 16 cores into 6.
    int threads = int(std::thread::hardware_concurrency());
    toolcli::Args args(TOOL, argc, argv);
    while (args.next()) {
        if (args.is("--out")) out = args.value();
        else if (args.is("--models")) models = args.value();
        else if (args.is("--data")) data = args.value();
        else if (args.is("--pictures")) pictures = args.value();
        else if (args.is("--font")) assetgen::fontPath() = args.value();
        else if (args.is("--stamp")) stamp = args.value();
        else if (args.is("--jobs")) threads = int(args.integer(1, 1024));
        else args.unknown();
    }
    if (out.empty()) args.fail("--out DIR is required");
    if (models.empty()) args.fail("--models FILE is required");
    if (data.empty()) args.fail("--data FILE is required");
    if (pictures.empty()) args.fail("--pictures FILE is required");
    // The missing-option checks above do not return one by one; this single test covers them and
    // the errors met while parsing.
    if (args.failed()) return args.usageError();
    threads = std::max(1, std::min(threads, 6));

    nlohmann::json modelDoc, dataDoc;
    if (!readJson(models, modelDoc) || !readJson(data, dataDoc)) return toolcli::FAILED;

    // The list is complete before a thread starts and is not changed afterwards, so the workers
    // can read it without a lock. The two documents are declared ahead of the pool and live until
    // it has been joined.
    std::vector<assetgen::Job> jobs;
    assetgen::monsterJobs(modelDoc, jobs);
    assetgen::pictureJobs(pictures, dataDoc, jobs);
    assetgen::effectJobs(jobs);
    assetgen::soundJobs(jobs);

    assetgen::Pack pack(out);
    // The index of the next job to hand out, shared by the workers.
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            // The atomic increment gives each index to exactly one worker, and a worker with short
            // jobs simply takes more of them. Each worker stops at its first index past the end,
            // so 10 jobs on 3 threads leave the counter at 13.
            for (size_t i = next++; i < jobs.size(); i = next++) jobs[i].run(pack);
        });
    // Joining comes before the pack is asked for its result, so no job is still writing.
    // Destroying a thread that was not joined would also end the program.
    for (std::thread& t : pool) t.join();

    if (!pack.ok()) return toolcli::failed(TOOL, "the pack is incomplete");
    std::printf("assetgen: %zu files in %s\n", pack.fileCount(), out.c_str());
    // Reached only with a complete pack, so a failed run writes no new stamp.
    if (!stamp.empty()) {
        std::ofstream s(stamp, std::ios::trunc);
        s << pack.fileCount() << " files\n";
        // Flushing before the test brings out a write error, such as a full disk, that would
        // otherwise appear only when the stream closes.
        s.flush();
        if (!s) return toolcli::failed(TOOL, "the stamp " + stamp + " could not be written");
    }
    return toolcli::DONE;
}
