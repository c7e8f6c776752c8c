#pragma once
// The player section of the save document, member "info": identity,
// currencies, stage progress, level and rating state, with the stamina and
// equipped-position sections inside it. Coins and crystals are held masked
// (SecurityUtil); their getters answer the real value and the setters mask.
#include <string>

#include "Model/PlayerEquippedSaver.h"
#include "Model/PlayerThewSaver.h"
#include "utils/JSONNode.h"
#include "utils/JSONWriter.h"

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
    void save(JSONWriter& data) const;

    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getUuid() const { return _uuid; }
    void setUuid(const std::string& uuid) { _uuid = uuid; }
    int getCoin() const;
    void setCoin(int coin);
    int getCrystal() const;
    void setCrystal(int crystal);
    int getStageId() const { return _stage; }
    void setStageId(int stage) { _stage = stage; }
    int getExp() const { return _exp; }
    void setExp(int exp) { _exp = exp; }
    int getLevel() const { return _level; }
    void setLevel(int level) { _level = level; }
    bool isRated() const { return _rated; }
    void setRated() { _rated = true; }
    long getRateUpdateTime() const { return _rateUpdateTime; }
    void setRateUpdateTime(long time) { _rateUpdateTime = time; }

    PlayerThewSaver* getThewSaver() { return &_thewSaver; }
    PlayerEquippedSaver* getEquippedSaver() { return &_equippedSaver; }

    // Toggles the mask of coins and crystals.
    void doXor();
    // A new player id from the device bridge.
    std::string getNewUuid() const;

    // Every member, written or not.
    bool operator==(const PlayerSaver&) const = default;

private:
    std::string _uuid;
    std::string _name = "Player";
    int _coin = 0;     // masked
    int _crystal = 0;  // masked
    int _stage = 1;
    int _exp = 0;
    int _level = 1;
    bool _rated = false;
    long _rateUpdateTime = 0;
    PlayerThewSaver _thewSaver;
    PlayerEquippedSaver _equippedSaver;
};
