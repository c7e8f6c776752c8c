#pragma once
// Everything that decides what the next or running battle is: the stage
// mode (0 normal, 1 player-versus-player), stage, map and scene, the reward
// lists, the boss flag, and the battle attributes of the equipped bows and
// turrets, the skills, the wall and the magic, composed from the save
// document by init() at the start of every battle. In a versus battle it
// also holds the opponent's record, and every query with a `remote` flag
// answers for the opponent's replayed scene. It owns the player's own
// battle record and writes it, gzip-compressed, for upload. GL thread only.
#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "Model/EquipAttribute.h"
#include "Model/MagicAttribute.h"
#include "Model/WallAttribute.h"
#include "controllers/SkillAttribute.h"

class BattleConfigItem;
class BattleRecordModel;
class StageInfoConfigItem;

class BattleModel {
public:
    // Research items: wall, magic, bow research.
    static constexpr int RESEARCH_WALL = 31;
    static constexpr int RESEARCH_MAGIC = 32;
    static constexpr int RESEARCH_BOW = 33;
    // Longest record text accepted from a downloaded file once inflated.
    static constexpr std::size_t MAX_RECORD_TEXT = 4 * 1024 * 1024;

    static BattleModel* getInstance();
    BattleModel(const BattleModel&) = delete;
    BattleModel& operator=(const BattleModel&) = delete;

    // The menus' choice; resets both reward ids.
    void initBattleInfo(int stageId, int stageMode, int mapId);
    // The opponent's map, stage and scene (the scene given 1-based).
    void initRemoteInfo(int remoteMapId, int remoteStageId, int remoteSceneId);

    // Composes the battle from the save document. False (logged) when the
    // stage cannot be fought: a versus stage without a "battle" row.
    bool init();
    // Deletes every attribute record and both battle records.
    void clear();

    // With `remote` the opponent record's; none for an absent id.
    EquipAttribute* getEquipAttr(int equipId, bool remote) const;
    SkillAttribute* getSkillAttr(int skillId, bool remote) const;
    WallAttribute* getWallAttr(bool remote) const;
    MagicAttribute* getMagicAttr(bool remote) const;

    int getStageId(bool remote) const { return remote ? _remoteStageId : _stageId; }
    int getMapId(bool remote) const { return remote ? _remoteMapId : _mapId; }
    int getSceneId(bool remote) const { return remote ? _remoteSceneId : _sceneId; }
    int getStageMode() const { return _stageMode; }
    int getRewardId() const { return _rewardId; }
    int getExtraRewardId() const { return _extraRewardId; }
    bool isBossStage() const { return _bossStage; }
    const StageInfoConfigItem* getNormalStageConfig() const { return _normalStageConfig; }

    // The stage's "stage_info" row, or the last row (in table order) whose
    // id is below it; none when there is neither.
    static const StageInfoConfigItem* findStageRow(int stageId);
    // The versus stage's "battle" row; none when the table has no such id.
    static const BattleConfigItem* findVersusStageRow(int stageId);

    // n > 0 stores n - 1; 0 draws one of the five scenes.
    void setSceneId(int n);
    // 0 keeps the current id.
    void setExtraRewardId(int id);

    // Skill id -> attribute (the records stay this model's).
    std::map<int, SkillAttribute*> getSkills() const;
    // Cups shown for the battle; -1 for a remote query without an opponent.
    int getCups(bool remote) const;

    BattleRecordModel* getBattleRecordModel() const { return _record.get(); }
    BattleRecordModel* getBattleVirtualModel() const { return _virtualRecord.get(); }

    // Writes the own record, gzip-compressed, to the upload path; false
    // (logged) when it cannot.
    bool save();
    // Reads the opponent's record from the download path; with removeFile
    // the file is deleted afterwards, read or not. Answers whether an
    // opponent record exists.
    bool parse(bool removeFile);

    // The step of init() that applies the achievements' bonuses.
    void attachAchvAttr();

    // Puts a skill into the battle without composing one; answers the
    // battle's record of it.
    SkillAttribute* setSkillAttrForTests(int skillId, const SkillAttribute& attribute);

private:
    BattleModel() = default;

    EquipAttribute* equipAt(int slot, int kind) const;
    void attachEquips(int kind);
    void attachSkills();
    void attachResearchAttr();
    void attachBowSoul();
    void attachEquipSkill();
    void setUpNormalStage();
    void setUpBattleStage();
    void recordInfo();
    SkillAttribute* ownSkill(int skillId) const;

    std::map<int, std::unique_ptr<SkillAttribute>> _skills;
    std::map<int, std::unique_ptr<EquipAttribute>> _equips;
    EquipAttribute* _bows[2] = {nullptr, nullptr};
    EquipAttribute* _turrets[2] = {nullptr, nullptr};
    std::unique_ptr<WallAttribute> _wall;
    std::unique_ptr<MagicAttribute> _magic;
    std::unique_ptr<BattleRecordModel> _virtualRecord;
    std::unique_ptr<BattleRecordModel> _record;
    int _stageMode = 0;
    int _stageId = 0;
    int _mapId = 0;
    int _sceneId = 0;
    int _remoteMapId = 0;
    int _remoteStageId = 0;
    int _remoteSceneId = 0;
    int _rewardId = 0;
    int _extraRewardId = 0;
    bool _bossStage = false;
    const StageInfoConfigItem* _normalStageConfig = nullptr;
};
