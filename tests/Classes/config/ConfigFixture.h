#pragma once
// Loads a configuration document into the store as if the process had just
// started: every table the document does not name is emptied first, so that
// tests sharing the store do not see each other's rows.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "config/ConfigsManager.h"
#include "utils/JSONNode.h"

namespace config_test {

using json = nlohmann::ordered_json;

// The 37 table keys, in registry order.
inline std::vector<std::string> tableKeys() {
    JSONNode all;
    ConfigsManager::getInstance()->init()->dump(all);
    std::vector<std::string> keys;
    for (const JSONNode& member : all) {
        if (member.name() != "version") keys.push_back(member.name());
    }
    return keys;
}

inline void loadFresh(const json& tables) {
    json doc = json::object();
    for (const auto& key : tableKeys()) doc[key] = json::array();
    for (const auto& [key, value] : tables.items()) doc[key] = value;
    ASSERT_TRUE(ConfigsManager::getInstance()->init()->load(doc.dump().c_str()));
}

}  // namespace config_test
