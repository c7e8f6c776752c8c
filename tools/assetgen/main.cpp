// assetgen: draws and synthesises the game's whole asset pack into a folder.
//   assetgen --out DIR --models model.cfg --data data.json --pictures pictures.txt
//            [--font FILE] [--jobs N] [--stamp FILE]
// Output is the same byte for byte on every run: fixed seeds, no times, and
// each file comes from one job that depends only on its inputs.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "AssetGen.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: assetgen --out DIR --models FILE --data FILE --pictures FILE [--font FILE] [--jobs N] "
                 "[--stamp FILE]\n");
    return 2;
}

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
    std::string out, models, data, pictures, stamp;
    int threads = int(std::thread::hardware_concurrency());
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return usage();
        const std::string v = argv[++i];
        if (a == "--out") out = v;
        else if (a == "--models") models = v;
        else if (a == "--data") data = v;
        else if (a == "--pictures") pictures = v;
        else if (a == "--font") assetgen::fontPath() = v;
        else if (a == "--stamp") stamp = v;
        else if (a == "--jobs") threads = std::atoi(v.c_str());
        else return usage();
    }
    if (out.empty() || models.empty() || data.empty() || pictures.empty()) return usage();
    threads = std::max(1, std::min(threads, 6));

    nlohmann::json modelDoc, dataDoc;
    if (!readJson(models, modelDoc) || !readJson(data, dataDoc)) return 1;

    std::vector<assetgen::Job> jobs;
    assetgen::monsterJobs(modelDoc, jobs);
    assetgen::pictureJobs(pictures, dataDoc, jobs);
    assetgen::effectJobs(jobs);
    assetgen::soundJobs(jobs);

    assetgen::Pack pack(out);
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            for (size_t i = next++; i < jobs.size(); i = next++) jobs[i].run(pack);
        });
    for (std::thread& t : pool) t.join();

    if (!pack.ok()) {
        std::fprintf(stderr, "assetgen: the pack is incomplete\n");
        return 1;
    }
    std::printf("assetgen: %zu files in %s\n", pack.fileCount(), out.c_str());
    if (!stamp.empty()) {
        std::ofstream s(stamp, std::ios::trunc);
        s << pack.fileCount() << " files\n";
    }
    return 0;
}
