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
// - A file that is there but cannot be read to its end (an I/O error, cut
//   short) is no refusal: it stays in place, the next candidate is tried,
//   and when none could be taken a new player is loaded in memory only:
//   save(false) writes nothing (isLastSaveOk() false, logged) until a later
//   load succeeds.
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
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Model/AdSaver.h"
#include "Model/EquipDoc.h"
#include "Model/NewbieSaver.h"
#include "Model/PlayerSaver.h"
#include "Model/QuestDoc.h"
#include "common/Constants.h"
#include "utils/JSONNode.h"

class GameDocument {
public:
    static constexpr const char* DOC_FILE = "gamedoc.json";
    static constexpr const char* TMP_SUFFIX = ".tmp";
    // Kept-aside copies: refused files, and local documents replaced by a
    // server copy ("gamedoc_<account>.json").
    static constexpr const char* REFUSED_SUFFIX = ".refused-";
    static constexpr const char* UNREADABLE_SUFFIX = ".unreadable-";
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
    // a refused file is kept aside first, an unreadable one left in place
    // (see the top of this file). Marks the document loaded.
    void load();
    // Replaces the document by a text; false when the text is refused, and
    // the document is then the table defaults.
    bool loadByData(const std::string& text);
    // Replaces the document by a new player's.
    void initNewDoc();
    // false: writes the file, answers "". true: answers the document's text.
    // Answers "" and does nothing while a load runs or before the first one.
    // Inside a SaveBatch, save(false) only notes that a save is due.
    std::string save(bool toString);

    // One save for a unit of work that changes the document in several
    // steps (a battle's result, a purchase's delivery, an upgrade): while a
    // batch is open, save(false) writes nothing and only marks a save as
    // due; when the outermost batch closes (on every way out of its scope),
    // the document is written once if any save was asked for. A stop at any
    // moment then leaves the file from before the unit or from after it,
    // never from between its steps. Batches nest; save(true) is not
    // deferred. The state is under the document's lock, so a save asked on
    // another thread while a batch is open is deferred as well (the
    // document is half-changed until the batch closes).
    class SaveBatch {
    public:
        SaveBatch();
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;
    };
    // Whether a batch is open, and whether a save was asked for inside it.
    bool isSaveBatchOpen() const;
    bool isSaveDue() const;
    // Whether the last file write asked of save(false) reached the disk.
    bool isLastSaveOk() const { return _lastSaveOk; }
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
    bool isNewDoc() const { return _replaced; }
    std::string getCheck(const std::string& text) const;
    // Toggles the mask of every masked value.
    void doXor();

    const std::string& getDocPath() const { return _docPath; }
    const std::string& getTmpPath() const { return _tmpPath; }

    // Player section.
    int getCoin() const { return _playerSaver.getCoin(); }
    void setCoin(int coin) { _playerSaver.setCoin(coin); }
    int getCrystal() const { return _playerSaver.getCrystal(); }
    void setCrystal(int crystal) { _playerSaver.setCrystal(crystal); }
    int getStageId() const { return _playerSaver.getStageId(); }
    void setStageId(int stage) { _playerSaver.setStageId(stage); }
    int getExp() const { return _playerSaver.getExp(); }
    void setExp(int exp) { _playerSaver.setExp(exp); }
    int getLevel() const { return _playerSaver.getLevel(); }
    void setLevel(int level) { _playerSaver.setLevel(level); }
    const std::string& getPlayerName() const { return _playerSaver.getName(); }
    void setPlayerName(std::string name) { _playerSaver.setName(name); }
    const std::string& getUuid() const { return _playerSaver.getUuid(); }
    bool isRated() const { return _playerSaver.isRated(); }
    void setRated() { _playerSaver.setRated(); }
    long getRateShowTime() const { return _playerSaver.getRateUpdateTime(); }
    void setRateShowTime(long time) { _playerSaver.setRateUpdateTime(time); }
    bool isAdFree() const { return _adSaver.isAdFree(); }
    void setAdFree() { _adSaver.setAdFree(); }
    PlayerSaver* getPlayerSaver() { return &_playerSaver; }
    NewbieSaver* getNewbieSaver() { return &_newbieSaver; }

    // The maps themselves, values as stored.
    std::map<int, EquipDoc*>& getEquips() { return _equips; }
    std::map<int, EquipDoc*>& getSkills() { return _skills; }
    std::map<int, EquipDoc*>& getAchvs() { return _achvs; }
    std::map<int, int>& getMaterials() { return _materials; }
    std::map<int, QuestDoc*>& getDailyQuests() { return _quest.daily; }
    std::map<int, bool>& getShopItems() { return _shop.items; }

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

    int getGlobalRank() const { return _battle.globalRank; }
    void setGlobalRank(int rank) { _battle.globalRank = rank; }
    int getFriendRank() const { return _battle.friendRank; }
    void setFriendRank(int rank) { _battle.friendRank = rank; }

    int getDailyQuestUpdateTime() const { return _quest.updateTime; }
    void setDailyQuestUpdateTime(int time) { _quest.updateTime = time; }
    bool getQuestRefresh() const { return _quest.refresh; }
    void setQuestRefresh(bool refresh) { _quest.refresh = refresh; }
    bool getQuestFinish() const { return _quest.finish; }
    void setQuestFinish(bool finish) { _quest.finish = finish; }

    std::map<int, bool>& getDeliveredOrders() { return _shop.orders; }
    int getNextOrder() const { return _shop.nextOrder; }
    void setNextOrder(int order) { _shop.nextOrder = order; }
    int getShopItemUpdateTime() const { return _shop.updateTime; }
    void setShopItemUpdateTime(int time) { _shop.updateTime = time; }

    int getGiftpackType() const { return _giftpack.type; }
    void setGiftpackType(int type) { _giftpack.type = type; }
    long getGiftpackAppearTime() const { return _giftpack.appear; }
    void setGiftpackAppearTime(int time) { _giftpack.appear = time; }
    long getBowpackAppearTime() const { return _giftpack.bowpackAppear; }
    void setBowpackAppearTime(long time) { _giftpack.bowpackAppear = time; }
    int getGiftpackLevel() const { return _giftpack.level; }
    void setGiftpackLevel(int level) { _giftpack.level = level; }
    int getGiftpackNobuyTimes() const { return _giftpack.nobuy; }
    void setGiftpackNobuyTimes(int times) { _giftpack.nobuy = times; }
    int getGiftpackCooldown() const { return _giftpack.cooldown; }
    void setGiftpackCooldown(int cooldown) { _giftpack.cooldown = cooldown; }
    bool isGiftpackVisible() const { return _giftpack.visible; }
    void setGiftpackVisible(bool visible) { _giftpack.visible = visible; }

    // Memory only, never written.
    long getVideoAdupdateTime() const { return _videoAdUpdateTime; }
    void setVideoAdUpdateTime(long time) { _videoAdUpdateTime = time; }

    const std::string& getFacebookId() const { return _facebook.id; }
    void setFacebookId(std::string id) { _facebook.id = std::move(id); }
    const std::string& getFacebookName() const { return _facebook.name; }
    void setFacebookName(const std::string& name) { _facebook.name = name; }
    bool isFacebookLogin() const { return _facebook.login; }
    void setFacebookLogin(bool login) { _facebook.login = login; }

    // The data object's own sections as stored, each read and written from
    // one field list (GameDocument.cpp). Defaults are the cleared values.
    // Compared member by member (Quest: its daily quests by pointer).
    struct Shop {
        std::map<int, bool> items;
        int updateTime = 0;
        // Store purchases: the order numbers already delivered, and the
        // number the next purchase is started with.
        std::map<int, bool> orders;
        int nextOrder = 1;
        bool operator==(const Shop&) const = default;
    };
    struct Quest {
        std::map<int, QuestDoc*> daily;
        int updateTime = 0;
        bool refresh = false;
        bool finish = false;
        bool operator==(const Quest&) const = default;
    };
    struct VersusMap {
        int level = 1;      // masked for maps 1 to 4
        int capacity = 50;  // masked for maps 1 to 4
        bool operator==(const VersusMap&) const = default;
    };
    struct Battle {
        VersusMap maps[MAP_COUNT + 1];  // map 0: the new document's plain values, never written
        int globalRank = -1;
        int friendRank = -1;
        bool operator==(const Battle&) const = default;
    };
    struct RateKind {
        int slot[2] = {0, 0};
        bool operator==(const RateKind&) const = default;
    };
    struct Difficult {
        RateKind kind[2];
        bool operator==(const Difficult&) const = default;
    };
    struct Giftpack {
        long appear = 0;
        int type = 0;
        long bowpackAppear = 0;
        int level = 1;
        int nobuy = 0;
        int cooldown = Constants::GIFTPACK_NO_PURCHASE_CD;
        bool visible = true;
        bool operator==(const Giftpack&) const = default;
    };
    struct Facebook {
        std::string id;
        std::string name;
        bool login = false;
        bool operator==(const Facebook&) const = default;
    };

private:
    GameDocument();
    ~GameDocument();

    // Sets the loading flag for a scope and puts back the previous value.
    class LoadingScope;
    // Unmasks for a scope and masks again.
    class UnmaskedScope;

    void beginSaveBatch();
    void endSaveBatch();
    void refreshPaths();
    // The setting's check salt, or the built-in one when it is malformed.
    std::string checkSalt() const;
    void clear();
    void loadDefaults();
    // Toggles the mask of one member of the data object (a member without
    // masked values is left as it is).
    void doXorMember(const void* member);
    // Whether the entries of that member (an array) hold masked values.
    bool masksEntries(const void* member) const { return member == &_equips || member == &_skills; }
    // Size, compactness, parse, object root and check of a text; on success
    // `data` is its data object and `dataText` the text the data is read from.
    bool examine(const std::string& text, JSONNode& data, std::string& dataText) const;
    void readData(const JSONNode& data);
    // Each member of the data object's text as last written, with the plain
    // values it was written from and the check's digest state in front of
    // it (GameDocument.cpp): a save writes again only the members whose
    // values changed, and hashes from the first of them on.
    struct KeptTexts;
    // Brings the kept texts and the check's states up to date with the
    // values and answers the check; called with the values masked (a member
    // is unmasked only while it is written again).
    std::string updateTexts();
    // Hands each piece of the root's compact text (plain values) in order to
    // `take`: the root around the kept texts, with `check`.
    template <class Take>
    void forEachPiece(const std::string& check, Take take) const;
    // A file for load(): none (or no regular file), its text, longer than
    // MAX_TEXT_SIZE (not read), or there but not readable to its end.
    enum class Candidate { Missing, Read, TooLong, Unreadable };
    Candidate readCandidate(const std::string& path, std::string& text) const;
    // Renames path to path + suffix + time (-1, -2 … when taken); false when it stays.
    bool keepAside(const std::string& path, const char* suffix = REFUSED_SUFFIX) const;
    std::string accountCopyPath() const;
    bool writePendingAccountCopies();

    static bool isMap(int map) { return map >= 1 && map <= MAP_COUNT; }
    static bool isRateSlot(int kind, int slot) { return kind >= 0 && kind < 2 && slot >= 0 && slot < 2; }

    std::map<int, EquipDoc*> _equips;
    std::map<int, EquipDoc*> _skills;
    std::map<int, EquipDoc*> _achvs;
    std::map<int, int> _materials;
    Shop _shop;
    Quest _quest;
    Battle _battle;
    Difficult _difficult;
    Giftpack _giftpack;
    Facebook _facebook;
    long _videoAdUpdateTime = 0;
    std::unique_ptr<KeptTexts> _kept;
    PlayerSaver _playerSaver;
    AdSaver _adSaver;
    NewbieSaver _newbieSaver;

    std::string _docPath;
    std::string _tmpPath;
    mutable std::mutex _lock;
    bool _loading = false;  // guarded by _lock
    bool _loaded = false;   // guarded by _lock
    int _batchDepth = 0;    // guarded by _lock: open SaveBatch scopes
    bool _saveDue = false;  // guarded by _lock: a save(false) was deferred
    bool _replaced = false;
    bool _lastSaveOk = true;
    // The last load found no document it could take and one that it could
    // not read: save(false) writes nothing until a load succeeds.
    bool _unreadableKept = false;
    // The document file could not be read but its temporary copy was taken:
    // the file is moved aside before the first write would replace it.
    bool _unreadableAside = false;
    // Replaced local documents not yet on disk under their account name:
    // path -> text.
    std::map<std::string, std::string> _pendingCopies;
};
