#include "services/GameCfgService.h"

#include "config/ConfigsManager.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "utils/JSONNode.h"

GameCfgService* GameCfgService::getInstance() {
    static GameCfgService instance;
    return &instance;
}

bool GameCfgService::loadConfigFile(const std::string& path) {
    auto* fu = eng::FileUtils::getInstance();
    const std::string full = fu->fullPathForFilename(path);
    if (full.empty()) {
        eng::log("GameCfgService: no configuration file at %s", path.c_str());
        return false;
    }
    // Refuse an oversized file before reading it.
    const int64_t size = fu->getFileSize(full);
    if (size < 0 || static_cast<uint64_t>(size) > MAX_CONFIG_SIZE) {
        eng::log("GameCfgService: %s is %lld bytes, more than %zu; not loaded", full.c_str(),
                 static_cast<long long>(size), MAX_CONFIG_SIZE);
        return false;
    }
    std::string text;
    if (!fu->readFile(full, text)) {
        eng::log("GameCfgService: cannot read %s", full.c_str());
        return false;
    }
    if (text.size() > MAX_CONFIG_SIZE) {
        eng::log("GameCfgService: %s grew past %zu bytes while read; not loaded", full.c_str(), MAX_CONFIG_SIZE);
        return false;
    }
    if (!JSONNode::validate(text)) {
        eng::log("GameCfgService: %s is not a valid JSON document; not loaded", full.c_str());
        return false;
    }
    ConfigsManager* store = ConfigsManager::getInstance()->init();
    if (!store->load(text.c_str())) return false;
    if (_callback) _callback();
    return true;
}
