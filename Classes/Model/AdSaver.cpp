#include "Model/AdSaver.h"

#include "Model/DocFieldMacros.h"
#include "utils/Preferences.h"

// "ad_free" is taken from the settings, where older versions kept it, when
// the section has no such member.
#define AD_SAVER_FIELDS(X)                           \
    X("videoad_force", _videoUpdateTime, Long, -1) \
    X("ad_free", _adFree, Bool, Preferences::sharedPreferences()->getBoolForKey(SETTINGS_AD_FREE, false))

AdSaver::AdSaver() : _keyName("ad") {}

void AdSaver::clear() {
    _videoUpdateTime = 0;
    _adFree = false;
}

void AdSaver::loadNew() { clear(); }

void AdSaver::load(const JSONNode& data) {
    auto ad = data.find(_keyName);
    if (ad != data.end()) VG_DOC_READ(AD_SAVER_FIELDS, *ad, *this);
}

void AdSaver::save(JSONWriter& data) const {
    data.key(_keyName).beginObject();
    VG_DOC_WRITE(AD_SAVER_FIELDS, *this, data);
    data.endObject();
}
