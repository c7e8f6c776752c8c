// Saving and loading a full save document, each against a baseline measured
// in the same run, reported as the counter "ratio" (document / baseline):
// - save to file: a bare POSIX write + fsync(file) + rename + fsync(directory)
//   of the same bytes. The directory flush is in the baseline on purpose: the
//   engine's atomic write is to flush the directory too, and the ratio must
//   stay fair once it does.
// - text: a plain nlohmann::ordered_json::dump of the same tree.
// - load from text: a bare nlohmann::ordered_json::parse of the same text.
// - load from file: a bare read of the file and that parse.
// The document has a configuration of realistic size: every equipment,
// skill, achievement and material, daily quests, shop items and a tutorial
// section with marks for every equipment (about 30 KB of text). Each save
// follows a change (see changeDocument): arrays_changed:0 is the common save
// (one coin: only "info" is written again, and hashed with what follows it),
// arrays_changed:1 changes one entry of each array as well (three entries
// written again, and the whole data object hashed).
//
// The scratch directory is made under TMPDIR: run once with TMPDIR on the
// disk of the writable directory and once on a tmpfs (TMPDIR=/dev/shm) to
// see the ratio both where the flush dominates and where it costs nothing.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "Model/GameDocument.h"
#include "config/ConfigsManager.h"
#include "controllers/UserDataManager.h"
#include "engine/base/FileUtils.h"
#include "engine/base/UserDefault.h"
#include "utils/SecurityUtil.h"

namespace {

using json = nlohmann::ordered_json;

// 60 equipment, 120 skills, 200 achievements, 150 materials.
void loadConfiguration() {
    json doc = json::object();
    json projects = json::array(), skills = json::array(), achvs = json::array(), items = json::array();
    for (int p = 1; p <= 3; ++p) {
        for (int i = 0; i < 20; ++i) projects.push_back({{"project_id", p * 100 + i}, {"position", p}, {"unlock_stage", i}});
    }
    for (int i = 0; i < 120; ++i) skills.push_back({{"skill_id", 1000 + i}});
    for (int i = 0; i < 200; ++i) achvs.push_back({{"achv_id", 2000 + i}});
    for (int i = 0; i < 150; ++i) items.push_back({{"itemid", 3000 + i}, {"name_en", "material"}});
    doc["project_show"] = projects;
    doc["skill_show"] = skills;
    doc["achv_name"] = achvs;
    doc["item_name"] = items;
    doc["battle_info"] = json::array({{{"battle_lv", 1}, {"base_time", 40}}});
    ConfigsManager::getInstance()->init()->load(doc.dump().c_str());
}

// A scratch writable directory, removed at exit.
std::string makeScratchDirectory() {
    std::string path = (std::filesystem::temp_directory_path() / "vigilor-bench-XXXXXX").string();
    if (!::mkdtemp(path.data())) return std::string();
    static const std::string removeAtExit = path;
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(removeAtExit, ec);
    });
    return path + "/";
}

struct Fixture {
    Fixture() {
        eng::FileUtils::getInstance()->setWritablePath(makeScratchDirectory());
        eng::UserDefault::getInstance()->reset();
        SecurityUtil::_xorKey = 0x13572468;
        loadConfiguration();
        GameDocument* doc = GameDocument::getInstance();
        doc->init();
        UserDataManager* data = UserDataManager::getInstance();
        for (auto& [id, equip] : doc->getEquips()) {
            if (id == 11) continue;  // the starting bow, not in this configuration
            EquipDoc* plain = data->getEquipDoc(id);
            plain->level = id % 30 + 1;
            plain->exp = id * 7 % 1000;
            data->equipUpgrade(id);
            doc->getNewbieSaver()->setEquipNewStatus(id, id % 2);
            doc->getNewbieSaver()->setEquipUnlockStatus(id, 1);
        }
        for (int i = 0; i < 150; ++i) data->updateMaterial(3000 + i, i * 13 % 500, 0);
        for (int i = 0; i < 6; ++i) {
            auto* quest = new QuestDoc();
            quest->id = 40 + i;
            quest->progress = i;
            quest->target = 10;
            quest->reward = 100;
            doc->getDailyQuests()[i] = quest;
        }
        for (int i = 0; i < 40; ++i) doc->getShopItems()[500 + i] = i % 3 != 0;
        for (int i = 0; i < 30; ++i) doc->getNewbieSaver()->seeTutorial(i);
        doc->setPlayerName("Zoë/Ωmega");
        doc->save(false);
    }
};

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Times the document's step and its baseline in turns, so that both see the
// same disk and cache conditions; the benchmark's time is the document's.
class Pair {
public:
    explicit Pair(benchmark::State& state) : _state(state) {}
    template <class Measured, class Baseline>
    void run(Measured measured, Baseline baseline) {
        const Clock::time_point a = Clock::now();
        measured();
        const double m = secondsSince(a);
        const Clock::time_point b = Clock::now();
        baseline();
        _baseline += secondsSince(b);
        _measured += m;
        _state.SetIterationTime(m);
    }
    ~Pair() {
        if (_baseline <= 0) return;
        _state.counters["ratio"] = _measured / _baseline;
        _state.counters["baseline_us"] = 1e6 * _baseline / double(_state.iterations());
    }

private:
    benchmark::State& _state;
    double _measured = 0;
    double _baseline = 0;
};

// write + fsync(file) + rename + fsync(directory), nothing else.
bool bareAtomicWrite(const std::string& dir, const std::string& path, const std::string& text) {
    const std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(tmp.c_str(), path.c_str()) == 0;
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return false;
    ok = ::fsync(dfd) == 0 && ok;
    ::close(dfd);
    return ok;
}

// One change before each save, as in play: one coin more; with the argument
// 1 also one equipment, one skill and one achievement, so that the check is
// taken over the whole data object again.
void changeDocument(GameDocument* doc, bool arrays) {
    doc->setCoin(doc->getCoin() + 1);
    if (!arrays) return;
    doc->getEquips().begin()->second->exp ^= 1;  // flips the plain value's low bit too
    doc->getSkills().begin()->second->exp ^= 1;
    doc->getAchvs().begin()->second->exp ^= 1;
}

void BM_SaveDocumentText(benchmark::State& state) {
    fixture();
    GameDocument* doc = GameDocument::getInstance();
    const json tree = json::parse(doc->save(true));
    Pair pair(state);
    for (auto _ : state) {
        pair.run(
            [&] {
                changeDocument(doc, state.range(0) != 0);
                benchmark::DoNotOptimize(doc->save(true));
            },
            [&] { benchmark::DoNotOptimize(tree.dump()); });
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(doc->save(true).size()));
}
BENCHMARK(BM_SaveDocumentText)->ArgName("arrays_changed")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SaveDocumentFile(benchmark::State& state) {
    fixture();
    GameDocument* doc = GameDocument::getInstance();
    const std::string dir = eng::FileUtils::getInstance()->getWritablePath();
    const std::string basePath = dir + "baseline.json";
    const std::string text = doc->save(true);
    Pair pair(state);
    for (auto _ : state) {
        pair.run(
            [&] {
                changeDocument(doc, state.range(0) != 0);
                doc->save(false);
            },
            [&] {
                if (!bareAtomicWrite(dir, basePath, text)) state.SkipWithError("the baseline was not written");
            });
        if (!doc->isLastSaveOk()) state.SkipWithError("the document was not written");
    }
}
BENCHMARK(BM_SaveDocumentFile)->ArgName("arrays_changed")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_LoadDocumentText(benchmark::State& state) {
    fixture();
    GameDocument* doc = GameDocument::getInstance();
    const std::string text = doc->save(true);
    Pair pair(state);
    for (auto _ : state) {
        pair.run([&] { if (!doc->loadByData(text)) state.SkipWithError("the document was refused"); },
                 [&] { benchmark::DoNotOptimize(json::parse(text)); });
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_LoadDocumentText)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_LoadDocumentFile(benchmark::State& state) {
    fixture();
    GameDocument* doc = GameDocument::getInstance();
    doc->save(false);
    const std::string path = doc->getDocPath();
    Pair pair(state);
    for (auto _ : state) {
        pair.run([&] { doc->load(); },
                 [&] {
                     std::string text;
                     eng::FileUtils::getInstance()->readFile(path, text);
                     benchmark::DoNotOptimize(json::parse(text));
                 });
    }
}
BENCHMARK(BM_LoadDocumentFile)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
