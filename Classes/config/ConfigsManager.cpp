#include "config/ConfigsManager.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "net/JSONHelper.h"

#include "config/AchvConfig.h"
#include "config/AchvNameConfig.h"
#include "config/AdvCustomConfig.h"
#include "config/AdvInfoConfig.h"
#include "config/BattleConfig.h"
#include "config/BattleCustomConfig.h"
#include "config/BattleInfoConfig.h"
#include "config/BossParamConfig.h"
#include "config/GiftPackConfig.h"
#include "config/GiftPackNewConfig.h"
#include "config/ItemConfig.h"
#include "config/ItemCustomConfig.h"
#include "config/ItemNameConfig.h"
#include "config/MonsterConfig.h"
#include "config/MonsterFormationConfig.h"
#include "config/MonsterNameConfig.h"
#include "config/PlayerLevelConfig.h"
#include "config/ProjectConfig.h"
#include "config/ProjectNameConfig.h"
#include "config/ProjectShowConfig.h"
#include "config/QuestConfig.h"
#include "config/QuestNameConfig.h"
#include "config/QuestRewardConfig.h"
#include "config/RewardListConfig.h"
#include "config/ShopItemConfig.h"
#include "config/SkillConfig.h"
#include "config/SkillNameConfig.h"
#include "config/SkillShowConfig.h"
#include "config/SpinnerConfig.h"
#include "config/StageCustomConfig.h"
#include "config/StageInfoConfig.h"
#include "config/SuperSkillConfig.h"
#include "config/SuperSkillNameConfig.h"
#include "config/TextConfig.h"
#include "config/TowerParamConfig.h"
#include "config/TutorialConfig.h"
#include "config/TutorialResistConfig.h"

ConfigsManager* ConfigsManager::getInstance() {
    static ConfigsManager instance;
    return &instance;
}

ConfigsManager* ConfigsManager::init() {
    if (m_initialised) return this;
    m_tables = {
        {"achv", AchvConfig::getConfig()},
        {"achv_name", AchvNameConfig::getConfig()},
        {"adv_custom", AdvCustomConfig::getConfig()},
        {"adv_info", AdvInfoConfig::getConfig()},
        {"battle", BattleConfig::getConfig()},
        {"battle_custom", BattleCustomConfig::getConfig()},
        {"battle_info", BattleInfoConfig::getConfig()},
        {"boss_param", BossParamConfig::getConfig()},
        {"gift_pack", GiftPackConfig::getConfig()},
        {"gift_pack_new", GiftPackNewConfig::getConfig()},
        {"item", ItemConfig::getConfig()},
        {"item_custom", ItemCustomConfig::getConfig()},
        {"item_name", ItemNameConfig::getConfig()},
        {"monster", MonsterConfig::getConfig()},
        {"monster_formation", MonsterFormationConfig::getConfig()},
        {"monster_name", MonsterNameConfig::getConfig()},
        {"player_level", PlayerLevelConfig::getConfig()},
        {"project", ProjectConfig::getConfig()},
        {"project_name", ProjectNameConfig::getConfig()},
        {"project_show", ProjectShowConfig::getConfig()},
        {"quest", QuestConfig::getConfig()},
        {"quest_name", QuestNameConfig::getConfig()},
        {"quest_reward", QuestRewardConfig::getConfig()},
        {"reward_list", RewardListConfig::getConfig()},
        {"shop_item", ShopItemConfig::getConfig()},
        {"skill", SkillConfig::getConfig()},
        {"skill_name", SkillNameConfig::getConfig()},
        {"skill_show", SkillShowConfig::getConfig()},
        {"spinner", SpinnerConfig::getConfig()},
        {"stage_custom", StageCustomConfig::getConfig()},
        {"stage_info", StageInfoConfig::getConfig()},
        {"super_skill", SuperSkillConfig::getConfig()},
        {"super_skill_name", SuperSkillNameConfig::getConfig()},
        {"text", TextConfig::getConfig()},
        {"tower_param", TowerParamConfig::getConfig()},
        {"tutorial", TutorialConfig::getConfig()},
        {"tutorial_resist", TutorialResistConfig::getConfig()},
    };
    m_initialised = true;
    return this;
}

bool ConfigsManager::load(const char* text) {
    if (!text) {
        eng::log("ConfigsManager::load: no text");
        return false;
    }
    JSONNode root;
    if (!JSONNode::parse(text, root)) {
        eng::log("ConfigsManager::load: the configuration document does not parse; no table changed");
        return false;
    }
    m_version = 0;
    parse(root);
    return true;
}

void ConfigsManager::parse(const JSONNode& root) {
    for (auto it = root.begin(); it != root.end(); ++it) {
        const JSONNode member = *it;
        auto table = m_tables.find(member.name());
        if (table != m_tables.end()) table->second->init(member.as_array());
    }
}

void ConfigsManager::update(const JSONNode& root) {
    for (auto it = root.begin(); it != root.end(); ++it) {
        const JSONNode member = *it;
        auto table = m_tables.find(member.name());
        if (table != m_tables.end()) table->second->update(member.as_array());
    }
}

void ConfigsManager::dump(JSONNode& out) const {
    JSONNode result(JSON_NODE);
    result.set_name(out.name());
    result.push_back(JSONNode("version", m_version));
    for (const auto& [key, table] : m_tables) {
        JSONNode rows(JSON_ARRAY);
        rows.set_name(key);
        table->dump(rows);
        result.push_back(rows);
    }
    out = result;
}

void ConfigsManager::requestResponsed(const std::string& command, const JSONNode& reply) {
    if (command != REFRESH_COMMAND) return;
    const int version = JSONHelper::optInt(reply, "dataversion", m_version);
    JSONNode data(JSON_NULL);
    if (reply.type() == JSON_NODE) {
        auto it = reply.find("data");
        if (it != reply.end()) data = *it;
    }
    const bool hasData = (data.type() == JSON_NODE || data.type() == JSON_ARRAY) && !data.empty();
    if (m_version < version && hasData) {
        m_version = version;
        update(data);
        saveLocal();
    }
    for (const auto& entry : m_tables) entry.second->onDataPrepared();
}

bool ConfigsManager::saveLocal() const {
    JSONNode root;
    dump(root);
    const std::string text = root.write();
    const uint32_t length = static_cast<uint32_t>(text.size() + 1);
    const unsigned char header[4] = {static_cast<unsigned char>(length & 0xff),
                                     static_cast<unsigned char>((length >> 8) & 0xff),
                                     static_cast<unsigned char>((length >> 16) & 0xff),
                                     static_cast<unsigned char>((length >> 24) & 0xff)};
    auto* fu = eng::FileUtils::getInstance();
    const std::string dir = fu->getWritablePath();
    const std::string tmp = dir + LOCAL_TMP_FILE;
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        eng::log("ConfigsManager: cannot open %s: %s", tmp.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = std::fwrite(header, 1, sizeof(header), f) == sizeof(header) &&
              std::fwrite(text.c_str(), 1, text.size() + 1, f) == text.size() + 1;
    ok = (std::fflush(f) == 0) && ok;
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) {
        eng::log("ConfigsManager: writing %s failed; the old local copy stays", tmp.c_str());
        fu->removeFile(tmp);
        return false;
    }
    if (!fu->renameFile(tmp, dir + LOCAL_FILE)) {
        eng::log("ConfigsManager: cannot move %s to %s", tmp.c_str(), LOCAL_FILE);
        fu->removeFile(tmp);
        return false;
    }
    return true;
}
