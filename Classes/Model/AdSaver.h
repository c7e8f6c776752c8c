#pragma once
// The advert section of the save document, member "ad": the forced video
// advert time and whether adverts are switched off for this player.
#include <string>

#include "utils/JSONNode.h"
#include "utils/JSONWriter.h"

class AdSaver {
public:
    // Where older versions kept the advert-free flag.
    static constexpr const char* SETTINGS_AD_FREE = "ad_free";

    AdSaver();

    void clear();
    void loadNew();
    void load(const JSONNode& data);
    void save(JSONWriter& data) const;

    bool isAdFree() const { return _adFree; }
    void setAdFree() { _adFree = true; }
    long getVideoUpdateTime() const { return _videoUpdateTime; }
    void setVideoUpdateTime(const long& time) { _videoUpdateTime = time; }

    // Every member, written or not.
    bool operator==(const AdSaver&) const = default;

private:
    const std::string _keyName;
    long _videoUpdateTime = 0;
    bool _adFree = false;
};
