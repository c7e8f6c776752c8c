#pragma once
// The advert section of the save document, member "ad": the forced video
// advert time and whether adverts are switched off for this player.
#include <string>

#include "utils/JSONNode.h"

class AdSaver {
public:
    // Where older versions kept the advert-free flag.
    static constexpr const char* SETTINGS_AD_FREE = "ad_free";

    AdSaver();

    void clear();
    void loadNew();
    void load(const JSONNode& data);
    void save(JSONNode& data) const;

    bool isAdFree() const { return m_adFree; }
    void setAdFree() { m_adFree = true; }
    long getVideoUpdateTime() const { return m_videoUpdateTime; }
    void setVideoUpdateTime(const long& time) { m_videoUpdateTime = time; }

private:
    const std::string m_keyName;
    long m_videoUpdateTime = 0;
    bool m_adFree = false;
};
