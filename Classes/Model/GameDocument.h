#pragma once
// The player's save document: equipment, skills, achievements, materials,
// shop availability, daily quests, versus levels, the gift-pack schedule, the
// Facebook identity and the player, advert and tutorial sections. One object
// for the whole run, one file on disk, "gamedoc.json" in the writable
// directory.
//
// File: {"dv":1,"data":{...},"check":"<md5>"} written compactly; "check" is
// the MD5 of the data object's compact text followed by the check salt, so a
// file edited by hand or made elsewhere is refused. The older form without
// "dv" (the data object at the root, no check) is still read.
//
// Safety of the file:
// - It is replaced through the path plus ".tmp" (written, flushed, renamed
//   over the path); a failed write leaves the previous file as it was and is
//   reported by isLastSaveOk() and a log line.
// - A file that is refused at load (does not parse, fails its check, too
//   long) is renamed aside to "gamedoc.json.refused-<time>" (or ".tmp"
//   likewise) before the next candidate is tried, so no later save can
//   overwrite it.
// - When a server copy replaces the local document, the local one is first
//   written to "gamedoc_<account>.json"; until that copy is on disk the
//   document file itself is not overwritten.
// - The check salt is the setting SETTINGS_CHECK_SALT (default
//   DEFAULT_CHECK_SALT).
//
// Values that matter to play are masked in memory (SecurityUtil): coins and
// crystals, level / evo_id / evo_lv / exp of equipment and skills, material
// counts, battle level and capacity of maps 1 to 4. Getters answer the real
// value, setters mask; the maps handed out hold the values as stored.
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "Model/AdSaver.h"
#include "Model/EquipDoc.h"
#include "Model/NewbieSaver.h"
#include "Model/PlayerSaver.h"
#include "Model/QuestDoc.h"
#include "utils/JSONNode.h"

class GameDocument {
public:
    static constexpr const char* DOC_FILE = "gamedoc.json";
    static constexpr const char* TMP_SUFFIX = ".tmp";
    // Kept-aside copies: refused files, and local documents replaced by a
    // server copy ("gamedoc_<account>.json").
    static constexpr const char* REFUSED_SUFFIX = ".refused-";
    static constexpr const char* ACCOUNT_COPY_PREFIX = "gamedoc_";
    static constexpr const char* ACCOUNT_COPY_SUFFIX = ".json";
    // The account tag of a document bound to no Facebook account.
    static constexpr const char* DEVICE_ACCOUNT = "device";
    static constexpr std::size_t MAX_TEXT_SIZE = 33554432;
    static constexpr int DOC_VERSION = 1;
    // Settings key of the check salt (10 lower-case letters) and its value
    // when the setting is absent or malformed.
    static constexpr const char* SETTINGS_CHECK_SALT = "gamedoc_check_salt";
    static constexpr const char* DEFAULT_CHECK_SALT = "qwzlvtrnep";
    static constexpr int MAP_COUNT = 4;  // versus maps 1 to 4

    static GameDocument* getInstance();
    GameDocument(const GameDocument&) = delete;
    GameDocument& operator=(const GameDocument&) = delete;

    // Start-up: load, repair against the configuration, save.
    void init();
    // Loads "gamedoc.json", else "gamedoc.json.tmp", else a new document;
    // a refused file is kept aside first. Marks the document loaded.
    void load();
    // Replaces the document by a text; false when the text is refused, and
    // the document is then the table defaults.
    bool loadByData(const std::string& text);
    // Replaces the document by a new player's.
    void initNewDoc();
    // false: writes the file, answers "". true: answers the document's text.
    // Answers "" and does nothing while a load runs or before the first one.
    std::string save(bool toString);
    // Whether the last file write asked of save(false) reached the disk.
    bool isLastSaveOk() const { return m_lastSaveOk; }
    // After a Facebook login: keeps the local document or takes the server's
    // text, then binds the document to the logged-in account and saves. False
    // when that save (or the copy of a replaced local document) failed.
    bool onServerDataLoaded(const std::string& text);
    // Test support only: the state of the object at the start of a run (not
    // loaded, nothing replaced or pending, paths from the current writable
    // directory), so that one process can run many start-ups.
    void resetForTests();

    bool isLoaded() const;
    // Whether the last server exchange replaced the local document.
    bool isNewDoc() const { return m_replaced; }
    std::string getCheck(const std::string& text) const;
    // Toggles the mask of every masked value.
    void doXor();

    const std::string& getDocPath() const { return m_docPath; }
    const std::string& getTmpPath() const { return m_tmpPath; }

    // Player section.
    int getCoin() const { return m_playerSaver.getCoin(); }
    void setCoin(int coin) { m_playerSaver.setCoin(coin); }
    int getCrystal() const { return m_playerSaver.getCrystal(); }
    void setCrystal(int crystal) { m_playerSaver.setCrystal(crystal); }
    int getStageId() const { return m_playerSaver.getStageId(); }
    void setStageId(int stage) { m_playerSaver.setStageId(stage); }
    int getExp() const { return m_playerSaver.getExp(); }
    void setExp(int exp) { m_playerSaver.setExp(exp); }
    int getLevel() const { return m_playerSaver.getLevel(); }
    void setLevel(int level) { m_playerSaver.setLevel(level); }
    const std::string& getPlayerName() const { return m_playerSaver.getName(); }
    void setPlayerName(std::string name) { m_playerSaver.setName(name); }
    const std::string& getUuid() const { return m_playerSaver.getUuid(); }
    bool isRated() const { return m_playerSaver.isRated(); }
    void setRated() { m_playerSaver.setRated(); }
    long getRateShowTime() const { return m_playerSaver.getRateUpdateTime(); }
    void setRateShowTime(long time) { m_playerSaver.setRateUpdateTime(time); }
    bool isAdFree() const { return m_adSaver.isAdFree(); }
    void setAdFree() { m_adSaver.setAdFree(); }
    PlayerSaver* getPlayerSaver() { return &m_playerSaver; }
    NewbieSaver* getNewbieSaver() { return &m_newbieSaver; }

    // The maps themselves, values as stored.
    std::map<int, EquipDoc*>& getEquips() { return m_equips; }
    std::map<int, EquipDoc*>& getSkills() { return m_skills; }
    std::map<int, EquipDoc*>& getAchvs() { return m_achvs; }
    std::map<int, int>& getMaterials() { return m_materials; }
    std::map<int, QuestDoc*>& getDailyQuests() { return m_dailyQuests; }
    std::map<int, bool>& getShopItems() { return m_shopItems; }

    // kind 1 bow, 2 turret; any other kind answers 0 and sets nothing.
    int getPositionEquip(int position, int kind);
    // Sets, then saves.
    void setPositionEquip(int position, int kind, int id);

    // kind 0 normal, 1 boss; slot 0 or 1. Others: 0, and nothing is set.
    int getDifficultRate(int kind, int slot) const;
    void setDifficultRate(int kind, int slot, int value);

    // Maps 1 to 4 (map 0 holds the new document's plain values); other maps
    // answer 0 and are not set (logged).
    int getBattleLv(int map) const;
    void setBattleLv(int map, int level);
    int getBattleCapacity(int map) const;
    void setBattleCapacity(int map, int capacity);

    int getGlobalRank() const { return m_globalRank; }
    void setGlobalRank(int rank) { m_globalRank = rank; }
    int getFriendRank() const { return m_friendRank; }
    void setFriendRank(int rank) { m_friendRank = rank; }

    int getDailyQuestUpdateTime() const { return m_dailyQuestUpdateTime; }
    void setDailyQuestUpdateTime(int time) { m_dailyQuestUpdateTime = time; }
    bool getQuestRefresh() const { return m_questRefresh; }
    void setQuestRefresh(bool refresh) { m_questRefresh = refresh; }
    bool getQuestFinish() const { return m_questFinish; }
    void setQuestFinish(bool finish) { m_questFinish = finish; }

    int getShopItemUpdateTime() const { return m_shopUpdateTime; }
    void setShopItemUpdateTime(int time) { m_shopUpdateTime = time; }

    int getGiftpackType() const { return m_giftpackType; }
    void setGiftpackType(int type) { m_giftpackType = type; }
    long getGiftpackAppearTime() const { return m_giftpackAppearTime; }
    void setGiftpackAppearTime(int time) { m_giftpackAppearTime = time; }
    long getBowpackAppearTime() const { return m_bowpackAppearTime; }
    void setBowpackAppearTime(long time) { m_bowpackAppearTime = time; }
    int getGiftpackLevel() const { return m_giftpackLevel; }
    void setGiftpackLevel(int level) { m_giftpackLevel = level; }
    int getGiftpackNobuyTimes() const { return m_giftpackNobuyTimes; }
    void setGiftpackNobuyTimes(int times) { m_giftpackNobuyTimes = times; }
    int getGiftpackCooldown() const { return m_giftpackCooldown; }
    void setGiftpackCooldown(int cooldown) { m_giftpackCooldown = cooldown; }
    bool isGiftpackVisible() const { return m_giftpackVisible; }
    void setGiftpackVisible(bool visible) { m_giftpackVisible = visible; }

    // Memory only, never written.
    long getVideoAdupdateTime() const { return m_videoAdUpdateTime; }
    void setVideoAdUpdateTime(long time) { m_videoAdUpdateTime = time; }

    const std::string& getFacebookId() const { return m_facebookId; }
    void setFacebookId(std::string id) { m_facebookId = std::move(id); }
    const std::string& getFacebookName() const { return m_facebookName; }
    void setFacebookName(const std::string& name) { m_facebookName = name; }
    bool isFacebookLogin() const { return m_facebookLogin; }
    void setFacebookLogin(bool login) { m_facebookLogin = login; }

private:
    GameDocument();
    ~GameDocument();

    // Sets the loading flag for a scope and puts back the previous value.
    class LoadingScope;
    // Unmasks for a scope and masks again.
    class UnmaskedScope;

    void refreshPaths();
    void clear();
    void loadDefaults();
    // Size, compactness, parse, object root and check of a text; on success
    // `data` is its data object and `dataText` the text the data is read from.
    bool examine(const std::string& text, JSONNode& data, std::string& dataText) const;
    void readData(const JSONNode& data);
    // The root object, values unmasked.
    JSONNode buildRoot() const;
    JSONNode buildData() const;
    // Reads a file for load(): false when there is no regular file; `tooLong`
    // when it exceeds MAX_TEXT_SIZE (then not read).
    bool readCandidate(const std::string& path, std::string& text, bool& tooLong) const;
    void keepAside(const std::string& path) const;
    std::string accountCopyPath() const;
    bool writePendingAccountCopies();

    static bool isMap(int map) { return map >= 1 && map <= MAP_COUNT; }
    static bool isRateSlot(int kind, int slot) { return kind >= 0 && kind < 2 && slot >= 0 && slot < 2; }

    std::map<int, EquipDoc*> m_equips;
    std::map<int, int> m_materials;
    std::map<int, EquipDoc*> m_skills;
    std::map<int, EquipDoc*> m_achvs;
    int m_difficultRates[2][2] = {{0, 0}, {0, 0}};
    std::map<int, QuestDoc*> m_dailyQuests;
    int m_dailyQuestUpdateTime = 0;
    bool m_questRefresh = false;
    bool m_questFinish = false;
    int m_battleLv[MAP_COUNT + 1];
    int m_battleCapacity[MAP_COUNT + 1];
    int m_globalRank = -1;
    int m_friendRank = -1;
    long m_giftpackAppearTime = 0;
    long m_bowpackAppearTime = 0;
    int m_giftpackType = 0;
    int m_giftpackLevel = 1;
    int m_giftpackNobuyTimes = 0;
    int m_giftpackCooldown;
    bool m_giftpackVisible = true;
    long m_videoAdUpdateTime = 0;
    bool m_facebookLogin = false;
    std::string m_facebookId;
    std::string m_facebookName;
    std::map<int, bool> m_shopItems;
    int m_shopUpdateTime = 0;
    PlayerSaver m_playerSaver;
    AdSaver m_adSaver;
    NewbieSaver m_newbieSaver;

    std::string m_docPath;
    std::string m_tmpPath;
    mutable std::mutex m_lock;
    bool m_loading = false;  // guarded by m_lock
    bool m_loaded = false;   // guarded by m_lock
    bool m_replaced = false;
    bool m_lastSaveOk = true;
    // Replaced local documents not yet on disk under their account name:
    // path -> text.
    std::map<std::string, std::string> m_pendingCopies;
};
