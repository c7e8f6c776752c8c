#pragma once
// The record of one battle: its random seed, the player's equipment and
// attributes, and time-stamped events (arrows shot, wall hit-point changes,
// monster deaths, skill casts, bow changes, crystal uses), with its JSON
// text. The same class reads an opponent's downloaded text back for the
// replay. Times are integer milliseconds of game time. GL thread only.
//
// A borrowed record (the running battle's) keeps attribute objects that the
// battle set-up owns; a read record owns the ones it created.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Model/EquipAttribute.h"
#include "Model/EquipDoc.h"
#include "Model/MagicAttribute.h"
#include "Model/WallAttribute.h"
#include "common/PointF.h"
#include "controllers/SkillAttribute.h"

class JSONNode;

class BattleRecordModel {
public:
    // The version this build writes; older records carry serial monster ids.
    static constexpr int VERSION = 3;
    // The record format a match request asks the server for ("version").
    static constexpr int BATTLE_REQUEST_VERSION = VERSION;

    struct TimedInt {
        int time;
        int value;
    };
    struct Shot {
        int time;
        float angle;  // the bow's rotation in degrees
    };
    struct SkillCast {
        int skillId;
        int time;
        float x;
        float y;
    };

    BattleRecordModel();
    virtual ~BattleRecordModel();
    BattleRecordModel(const BattleRecordModel&) = delete;
    BattleRecordModel& operator=(const BattleRecordModel&) = delete;

    void init(bool borrowed);

    // Recording.
    void recordRandomSeed(long long seed) { _randomSeed = seed; }
    void recordEquippedInfo();
    void recordWallInfo(WallAttribute* wall) { _wall = wall; }
    void recordMagicInfo(MagicAttribute* magic) { _magic = magic; }
    void recordEquipInfo(int id, EquipAttribute* attribute);
    void recordSkillInfo(int id, SkillAttribute* attribute);
    void recordShootArrow(int time, float angle) { _shots.push_back({time, angle}); }
    void recordWallHittedRecord(int time, int change) { _wallChanges.push_back({time, change}); }
    void recordMonSmallDead(int time, int smallId) { _smallDeaths.push_back({time, smallId}); }
    void recordMonBossDead(int time, int bossId) { _bossDeaths.push_back({time, bossId}); }
    void recordCastSkill(int time, int skillId, const PointF& position);
    void recordChangeBow(int time) { _bowChanges.push_back(time); }
    void recordUseCrystal(int time) { _crystalUses.push_back(time); }

    // Reading. The lookups answer none for an absent id.
    long long getRandomSeed() const { return _randomSeed; }
    // kind 1 bow, 2 turret; position 0 or 1 (0 for anything else).
    int getEquippedInfo(int kind, int position) const;
    const EquipDoc* getEquipDoc(int id) const;
    const EquipDoc* getSkillDoc(int id) const;
    EquipAttribute* getEquipAttribute(int id) const;
    SkillAttribute* getSkillAttribute(int id) const;
    const std::map<int, EquipDoc>& getSkills() const { return _skillDocs; }
    const std::vector<Shot>& getShootArrowRecord() const { return _shots; }
    const std::vector<TimedInt>& getWallHittedRecord() const { return _wallChanges; }
    const std::vector<TimedInt>& getMonSmallDeadRecord() const { return _smallDeaths; }
    const std::vector<TimedInt>& getMonBossDeadRecord() const { return _bossDeaths; }
    const std::vector<TimedInt>& getMonsterDeadRecord() const { return _monsterDeaths; }
    int getMapId() const { return _mapId; }
    bool isBorrowed() const { return _borrowed; }

    virtual WallAttribute* getWallAttr() const { return _wall; }
    virtual MagicAttribute* getMagicAttr() const { return _magic; }
    virtual const std::vector<int>& getChangeBowRecord() const { return _bowChanges; }
    virtual const std::vector<int>& getUseCrystalRecord() const { return _crystalUses; }
    virtual const std::vector<SkillCast>& getSkillCastRecord() const { return _skillCasts; }
    virtual const std::string& getName() const { return _name; }
    virtual void setName(const std::string& name) { _name = name; }
    virtual int getBattleTime() const { return _battleTime; }
    virtual void setBattleTime(int seconds) { _battleTime = seconds; }
    virtual int getBattleLv() const { return _battleLv; }
    virtual void setBattleLv(int level) { _battleLv = level; }
    virtual int getVersion() const { return _version; }
    virtual void setVersion(int version) { _version = version; }

    // The record as compact JSON text.
    std::string write() const;
    // Reads a text. A downloaded record comes from another client: the whole
    // text is checked first, and a text that is not a record, or carries
    // values no client writes, is refused (logged, false, nothing read).
    // On success the lists are sorted and the battle set-up learns the
    // opponent's map, stage and scene.
    bool parse(const std::string& text);

private:
    // Why a parsed document is no usable record; "" when it is one.
    static std::string checkRecord(const JSONNode& root);
    // The bounds of the numbers a replay adds, divides or turns to.
    static std::string checkNumbers(const JSONNode& root);
    void readData(const JSONNode& root);
    void processData();
    void clearOwned();

    int _bowIds[2] = {0, 0};
    int _turretIds[2] = {0, 0};
    std::map<int, EquipDoc> _equipDocs;
    std::map<int, EquipDoc> _skillDocs;
    std::map<int, EquipAttribute*> _equipAttributes;
    std::map<int, SkillAttribute*> _skillAttributes;
    WallAttribute* _wall = nullptr;
    MagicAttribute* _magic = nullptr;
    std::vector<Shot> _shots;
    std::vector<TimedInt> _wallChanges;
    std::vector<TimedInt> _smallDeaths;
    std::vector<TimedInt> _bossDeaths;
    std::vector<TimedInt> _monsterDeaths;
    std::vector<int> _bowChanges;
    std::vector<int> _crystalUses;
    std::vector<SkillCast> _skillCasts;
    long long _randomSeed = 0;
    std::string _name;
    int _battleTime = 0;
    int _battleLv = 0;
    int _version = 1;
    int _mapId = 0;
    bool _borrowed = true;
};
