#include "Model/AdSaver.h"

#include "net/JSONHelper.h"
#include "utils/Preferences.h"

namespace {
const char* const KEY_VIDEOAD_FORCE = "videoad_force";
const char* const KEY_AD_FREE = "ad_free";
}  // namespace

AdSaver::AdSaver() : m_keyName("ad") {}

void AdSaver::clear() {
    m_videoUpdateTime = 0;
    m_adFree = false;
}

void AdSaver::loadNew() { clear(); }

void AdSaver::load(const JSONNode& data) {
    if (data.find(m_keyName) == data.end()) return;
    const JSONNode ad = JSONHelper::opt(data, m_keyName.c_str());
    m_videoUpdateTime = JSONHelper::optLong(ad, KEY_VIDEOAD_FORCE, -1);
    if (ad.find(KEY_AD_FREE) != ad.end()) {
        m_adFree = JSONHelper::optBool(ad, KEY_AD_FREE, false);
    } else {
        m_adFree = Preferences::sharedPreferences()->getBoolForKey(SETTINGS_AD_FREE, false);
    }
}

void AdSaver::save(JSONNode& data) const {
    JSONNode ad(JSON_NODE);
    ad.set_name(m_keyName);
    ad.push_back(JSONNode(KEY_VIDEOAD_FORCE, m_videoUpdateTime));
    ad.push_back(JSONNode(KEY_AD_FREE, m_adFree));
    data.push_back(ad);
}
