#pragma once
// A fresh start for the save document and the models: a temporary writable
// directory, a small configuration, a fixed masking key, a manual clock, no
// older tutorial document, no recorded service calls, no social user and a
// save document that has not been loaded in this process yet.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/config/ConfigFixture.h"
#include "Model/GameDocument.h"
#include "Model/NewbieDocument.h"
#include "common/Constants.h"
#include "engine/base/Clock.h"
#include "engine/base/Ref.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/testkit/TempDir.h"
#include "net/RequestController.h"
#include "social/UsersManager.h"
#include "utils/MD5.h"
#include "utils/SecurityUtil.h"

namespace model_test {

using json = nlohmann::ordered_json;

// Not 0, so that a value read without unmasking shows.
constexpr int XOR_KEY = 0x2B5F1A3C;
// 2023-11-14 22:13:20 UTC.
constexpr int64_t START_MILLIS = 1700000000000LL;

// Equipment: bows 11 to 14, turret 21, research 31 and 33. Level table 1..5
// with rewards of every type. Versus levels 1..3 and two versus battles.
inline json configTables() {
    return json{
        {"skill_show", json::array({{{"skill_id", 111}}, {{"skill_id", 112}}, {{"skill_id", 121}}})},
        {"project_show", json::array({
                             {{"project_id", 11}, {"position", 1}, {"unlock_stage", 0}},
                             {{"project_id", 12}, {"position", 1}, {"unlock_stage", 10}},
                             {{"project_id", 13}, {"position", 1}, {"unlock_stage", 20}},
                             {{"project_id", 14}, {"position", 1}, {"unlock_stage", 30}},
                             {{"project_id", 21}, {"position", 2}, {"unlock_stage", 5}},
                             {{"project_id", 31}, {"position", 3}, {"unlock_stage", 0}},
                             {{"project_id", 33}, {"position", 3}, {"unlock_stage", 0}},
                         })},
        {"item_name", json::array({{{"itemid", 1001}}, {{"itemid", 1002}}, {{"itemid", 1003}}})},
        {"achv_name", json::array({{{"achv_id", 101}}, {{"achv_id", 103}}})},
        {"achv", json::array({{{"achv_id", 101}, {"amount", "1000|5000"}, {"reward", "1|2"}, {"max_lv", 2}},
                              {{"achv_id", 103}, {"amount", "500|1000"}, {"reward", "1|2"}, {"max_lv", 2}}})},
        {"player_level", json::array({
                             {{"level", 1}, {"exp", 100}, {"reward_type", 0}, {"reward_num", 50}},
                             {{"level", 2}, {"exp", 200}, {"reward_type", 1}, {"reward_num", 3}},
                             {{"level", 3}, {"exp", 300}, {"reward_type", 11}, {"reward_num", 1}},
                             {{"level", 4}, {"exp", 400}, {"reward_type", 1002}, {"reward_num", 2}},
                             {{"level", 5}, {"exp", 500}, {"reward_type", 12}, {"reward_num", 1}},
                         })},
        {"battle_info", json::array({
                            {{"battle_lv", 1}, {"base_time", 40}, {"base_cup", 0}, {"win_min_cup", 5},
                             {"win_max_cup", 30}, {"win_fix_param", 10}, {"lose_min_cup", 10},
                             {"lose_max_cup", 20}, {"lose_fix_param", 10}},
                            {{"battle_lv", 2}, {"base_time", 100}, {"base_cup", 100}, {"win_min_cup", 5},
                             {"win_max_cup", 30}, {"win_fix_param", 10}, {"lose_min_cup", 10},
                             {"lose_max_cup", 20}, {"lose_fix_param", 0}},
                            {{"battle_lv", 3}, {"base_time", 200}, {"base_cup", 300}, {"win_min_cup", 5},
                             {"win_max_cup", 30}, {"win_fix_param", 10}, {"lose_min_cup", 10},
                             {"lose_max_cup", 20}, {"lose_fix_param", 10}},
                        })},
        {"battle", json::array({{{"battle_id", 101}, {"lv_up_time", 150}},
                                {{"battle_id", 102}, {"lv_up_time", 300}}})},
    };
}

inline std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void spit(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The files of a directory whose names start with `prefix`, sorted.
inline std::vector<std::string> filesStartingWith(const std::string& dir, const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) found.push_back(entry.path().string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Counts the facade's announcements (and their integer data) while alive.
class EventCounter {
public:
    EventCounter() {
        for (const char* name : names()) {
            m_listeners.push_back(dispatcher()->addCustomEventListener(name, [this](eng::EventCustom* event) {
                m_counts[event->getEventName()] += 1;
                if (event->hasIntData()) m_intData[event->getEventName()] = event->getIntData();
            }));
        }
    }
    ~EventCounter() {
        for (auto* listener : m_listeners) dispatcher()->removeEventListener(listener);
        // No frame runs in these tests: release the listeners' creation reference.
        eng::AutoreleasePool::getInstance()->clear();
    }
    static std::vector<const char*> names() {
        return {Constants::DATAUPDATE_ASSET,          Constants::DATAUPDATE_WEAPON,
                Constants::DATAUPDATE_SKILL,          Constants::DATAUPDATE_WEAPON_EQUIPPED,
                Constants::DATAUPDATE_HONOR,          Constants::DATAUPDATE_EQUIP_STATUS,
                Constants::DATAUPDATE_THEWS};
    }
    int count(const std::string& name) const {
        auto it = m_counts.find(name);
        return it == m_counts.end() ? 0 : it->second;
    }
    int total() const {
        int sum = 0;
        for (const auto& [name, n] : m_counts) sum += n;
        return sum;
    }
    bool hasIntData(const std::string& name) const { return m_intData.count(name) != 0; }
    int intData(const std::string& name) const { return m_intData.at(name); }
    void reset() {
        m_counts.clear();
        m_intData.clear();
    }

private:
    static eng::EventDispatcher* dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }
    std::vector<eng::EventListenerCustom*> m_listeners;
    std::map<std::string, int> m_counts;
    std::map<std::string, int> m_intData;
};

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        SecurityUtil::_xorKey = XOR_KEY;
        eng::Clock::setManual(START_MILLIS);
        config_test::loadFresh(configTables());
        // After the temporary directory became the writable one: the paths follow it.
        GameDocument::getInstance()->resetForTests();
        NewbieDocument::getInstance()->clear();
        UsersManager::getInstance()->setUser("", "", "");
        RequestController::getInstance()->setServerTimeOffset(0);
    }
    void TearDown() override { eng::Clock::setReal(); }

    GameDocument* doc() { return GameDocument::getInstance(); }
    std::string docPath() const { return m_dir.file(GameDocument::DOC_FILE); }
    std::string tmpPath() const { return docPath() + GameDocument::TMP_SUFFIX; }

    // Loads from the temporary directory (a new document when it is empty).
    void loadDocument() { doc()->load(); }

    // The saved file, parsed.
    json savedFile() const { return json::parse(slurp(docPath())); }

    // A valid document text whose data is `data`, checked with `salt`.
    static std::string checkedText(const json& data, const std::string& salt = GameDocument::DEFAULT_CHECK_SALT) {
        JSONNode node;
        EXPECT_TRUE(JSONNode::parse(data.dump(), node));
        const std::string text = node.write();
        return "{\"dv\":1,\"data\":" + text + ",\"check\":\"" + md5(text + salt) + "\"}";
    }

    eng::testkit::TempDir m_dir;
};

}  // namespace model_test
