// Saving and loading a full save document: the text built from the document
// (masking, building, check value), the file written through its temporary
// copy and flushed to disk, and a text read back (validation, parse, check,
// sections, masking). The document has a configuration of realistic size:
// every equipment, skill, achievement and material, daily quests, shop items
// and a tutorial section with marks for every equipment.
#include <benchmark/benchmark.h>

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

void BM_SaveDocumentText(benchmark::State& state) {
    fixture();
    GameDocument* doc = GameDocument::getInstance();
    for (auto _ : state) {
        std::string text = doc->save(true);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(doc->save(true).size()));
}
BENCHMARK(BM_SaveDocumentText)->Unit(benchmark::kMicrosecond);

// Includes the flush to disk, which dominates on most file systems.
void BM_SaveDocumentFile(benchmark::State& state) {
    fixture();
    GameDocument* doc = GameDocument::getInstance();
    for (auto _ : state) {
        doc->save(false);
        if (!doc->isLastSaveOk()) state.SkipWithError("the document was not written");
    }
}
BENCHMARK(BM_SaveDocumentFile)->Unit(benchmark::kMicrosecond);

void BM_LoadDocumentText(benchmark::State& state) {
    fixture();
    GameDocument* doc = GameDocument::getInstance();
    const std::string text = doc->save(true);
    for (auto _ : state) {
        if (!doc->loadByData(text)) state.SkipWithError("the document was refused");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_LoadDocumentText)->Unit(benchmark::kMicrosecond);

void BM_LoadDocumentFile(benchmark::State& state) {
    fixture();
    GameDocument* doc = GameDocument::getInstance();
    doc->save(false);
    for (auto _ : state) doc->load();
}
BENCHMARK(BM_LoadDocumentFile)->Unit(benchmark::kMicrosecond);

}  // namespace
