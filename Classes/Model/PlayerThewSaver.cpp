#include "Model/PlayerThewSaver.h"

#include "net/JSONHelper.h"

namespace {
const char* const KIND_KEYS[2] = {"0", "1"};
}

PlayerThewSaver::PlayerThewSaver() : m_keyName("thews") {}

void PlayerThewSaver::clear() {
    for (int k = 0; k < 2; ++k) {
        m_count[k] = 0;
        m_maxCount[k] = 0;
        m_updateTime[k] = 0;
    }
}

void PlayerThewSaver::loadNew() {
    for (int k = 0; k < 2; ++k) {
        m_count[k] = 5;
        m_maxCount[k] = 5;
        m_updateTime[k] = 0;
    }
}

void PlayerThewSaver::load(const JSONNode& info) {
    if (info.find(m_keyName) == info.end()) return;
    const JSONNode thews = JSONHelper::opt(info, m_keyName.c_str());
    for (int k = 0; k < 2; ++k) {
        if (thews.find(KIND_KEYS[k]) == thews.end()) continue;  // that kind stays as it was
        const JSONNode kind = JSONHelper::opt(thews, KIND_KEYS[k]);
        m_count[k] = JSONHelper::optInt(kind, "count", 0);
        m_maxCount[k] = JSONHelper::optInt(kind, "maxcount", 0);
        m_updateTime[k] = JSONHelper::optLong(kind, "updatetime", 0);
    }
}

void PlayerThewSaver::save(JSONNode& info) const {
    JSONNode thews(JSON_NODE);
    thews.set_name(m_keyName);
    for (int k = 0; k < 2; ++k) {
        JSONNode kind(JSON_NODE);
        kind.set_name(KIND_KEYS[k]);
        kind.push_back(JSONNode("count", m_count[k]));
        kind.push_back(JSONNode("maxcount", m_maxCount[k]));
        kind.push_back(JSONNode("updatetime", m_updateTime[k]));
        thews.push_back(kind);
    }
    info.push_back(thews);
}
