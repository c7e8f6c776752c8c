#pragma once
// The player section of the save document, member "info": identity,
// currencies, stage progress, level and rating state, with the stamina and
// equipped-position sections inside it. Coins and crystals are held masked
// (SecurityUtil); their getters answer the real value and the setters mask.
#include <string>

#include "Model/PlayerEquippedSaver.h"
#include "Model/PlayerThewSaver.h"
#include "utils/JSONNode.h"

class PlayerSaver {
public:
    static constexpr const char* KEY_NAME = "info";
    static constexpr const char* KEY_UUID = "uuid";
    static constexpr const char* KEY_PLAYER_NAME = "name";
    static constexpr const char* KEY_COIN = "coin";
    static constexpr const char* KEY_CRYSTAL = "gem";
    static constexpr const char* KEY_STAGE = "stage";
    static constexpr const char* KEY_EXP = "exp";
    static constexpr const char* KEY_LEVEL = "level";
    static constexpr const char* KEY_RATED = "rate";
    static constexpr const char* KEY_RATE_UPDATE_TIME = "rate_time";

    // Cleared and new values are plain, read values too: the document masks
    // them all at the end of the operation.
    void clear();
    void loadNew();
    void load(const JSONNode& data);
    // Appends "info"; call it with the values unmasked.
    void save(JSONNode& data) const;

    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getUuid() const { return m_uuid; }
    void setUuid(const std::string& uuid) { m_uuid = uuid; }
    int getCoin() const;
    void setCoin(int coin);
    int getCrystal() const;
    void setCrystal(int crystal);
    int getStageId() const { return m_stage; }
    void setStageId(int stage) { m_stage = stage; }
    int getExp() const { return m_exp; }
    void setExp(int exp) { m_exp = exp; }
    int getLevel() const { return m_level; }
    void setLevel(int level) { m_level = level; }
    bool isRated() const { return m_rated; }
    void setRated() { m_rated = true; }
    long getRateUpdateTime() const { return m_rateUpdateTime; }
    void setRateUpdateTime(long time) { m_rateUpdateTime = time; }

    PlayerThewSaver* getThewSaver() { return &m_thewSaver; }
    PlayerEquippedSaver* getEquippedSaver() { return &m_equippedSaver; }

    // Toggles the mask of coins and crystals.
    void doXor();
    // A new player id from the device bridge.
    std::string getNewUuid() const;

private:
    std::string m_uuid;
    std::string m_name = "Player";
    int m_coin = 0;     // masked
    int m_crystal = 0;  // masked
    int m_stage = 1;
    int m_exp = 0;
    int m_level = 1;
    bool m_rated = false;
    long m_rateUpdateTime = 0;
    PlayerThewSaver m_thewSaver;
    PlayerEquippedSaver m_equippedSaver;
};
