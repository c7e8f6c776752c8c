/*
 * Builds the player's side of a battle and holds it, with the opponent's record, for as long as
 * the battle needs them. After initBattleInfo has set the stage, init() creates fresh equipment,
 * skill, wall and magic records, lays the bonuses over them in a fixed order, sets up the stage
 * and snapshots the result into a battle record. The getters serve either that side or, with
 * `remote`, the record parsed from a downloaded file. save() writes the player's own record as
 * gzip for upload, and parse() reads one back under a size cap.
 */
#include "Model/BattleModel.h"

#include <zlib.h>

#include <cstdio>
#include <vector>

#include "Model/BattleRecordModel.h"
#include "Model/GameDocument.h"
#include "Model/PassiveSkillModel.h"
#include "Model/PlayerModel.h"
#include "Model/QuestModel.h"
#include "Model/SkillModel.h"
#include "battle/RandomManager.h"
#include "config/BattleConfig.h"
#include "config/BattleConfigItem.h"
#include "config/StageCustomConfig.h"
#include "config/StageCustomConfigItem.h"
#include "config/StageInfoConfig.h"
#include "config/StageInfoConfigItem.h"
#include "controllers/AchvController.h"
#include "controllers/BattleController.h"
#include "controllers/EquipController.h"
#include "controllers/SkillController.h"
#include "controllers/UserDataManager.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "services/BattleService.h"
#include "utils/ClampedMath.h"
#include "utils/SystemRandom.h"

namespace {

constexpr int KIND_BOW = 1;
constexpr int KIND_TURRET = 2;
constexpr int SCENE_COUNT = 5;
// Mana regeneration without the research skill that sets it.
constexpr int DEFAULT_MP_REC = 10;

// The research item's attack; 0 (logged) when it has no document.
int researchAtk(int id) {
    auto attr = EquipController::getInstance()->getAttribute(id);
    if (!attr) {
        eng::log("BattleModel: research item %d has no attribute; its attack counts as 0", id);
        return 0;
    }
    return attr->atk;
}

// Reads a whole gzip file: one gzip member that inflates to at most `cap`
// bytes, whose end (check value and length) is there and is the end of the
// file. Each refusal is one log line.
bool inflateFile(const std::string& path, std::size_t cap, std::string& text) {
    FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) {
        eng::log("BattleModel: cannot open %s", path.c_str());
        return false;
    }
    // Zeroed, which also gives zlib null allocators, so it uses its own.
    z_stream stream{};
    // 16 + window bits: a gzip wrapper, its check value tested by zlib.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
        std::fclose(in);
        eng::log("BattleModel: cannot inflate %s", path.c_str());
        return false;
    }
    text.clear();
    std::vector<unsigned char> input(64 * 1024);
    std::vector<unsigned char> output(64 * 1024);
    bool first = true;
    bool ended = false;
    bool needInput = true;  // the last inflate left room for output: it wants more input
    std::string fault;
    for (;;) {
        // Once the member has ended, the only good outcome is end of file: no unread input in the
        // buffer and not one more byte to read.
        if (ended) {
            // Anything after the member is no part of a record.
            if (stream.avail_in == 0 && std::fread(input.data(), 1, 1, in) == 0) {
                if (std::ferror(in)) fault = "cannot be read";
                break;
            }
            fault = "has bytes after its compressed data";
            break;
        }
        // A full output buffer may mean zlib still holds data to give out, so the loop calls
        // inflate again before reading more, even with no input left.
        if (stream.avail_in == 0 && needInput) {
            const size_t n = std::fread(input.data(), 1, input.size(), in);
            if (n == 0) {
                if (std::ferror(in)) fault = "cannot be read";
                break;
            }
            // Checked on the first chunk only; a file of one byte is too short to hold the two
            // signature bytes.
            if (first && (n < 2 || input[0] != 0x1f || input[1] != 0x8b)) {
                fault = "is not a gzip file";
                break;
            }
            first = false;
            stream.next_in = input.data();
            stream.avail_in = static_cast<uInt>(n);
        }
        stream.next_out = output.data();
        stream.avail_out = static_cast<uInt>(output.size());
        const int z = inflate(&stream, Z_NO_FLUSH);
        const size_t produced = output.size() - stream.avail_out;
        // Tested before the append, so the text never grows past the cap however far a small file
        // would expand. The work beyond it is at most one 64 KiB output buffer.
        if (text.size() + produced > cap) {
            fault = "inflates past " + std::to_string(cap) + " bytes";
            break;
        }
        text.append(reinterpret_cast<const char*>(output.data()), produced);
        needInput = stream.avail_out != 0;
        if (z == Z_STREAM_END) {
            ended = true;
        } else if (z != Z_OK && !(z == Z_BUF_ERROR && stream.avail_in == 0)) {
            fault = std::string("does not inflate: ") + (stream.msg ? stream.msg : "corrupt data");
            break;
        }
    }
    // An empty file never reaches the signature check and is caught here.
    if (fault.empty() && first) fault = "is not a gzip file";
    // Reading ran out before Z_STREAM_END, as with a download cut short; the trailing check value
    // was never confirmed.
    if (fault.empty() && !ended) fault = "ends before its compressed data does";
    inflateEnd(&stream);
    std::fclose(in);
    if (!fault.empty()) {
        eng::log("BattleModel: %s %s; refused", path.c_str(), fault.c_str());
        // The caller gets no partial text from a refused file.
        text.clear();
        return false;
    }
    return true;
}

}  // namespace

BattleModel* BattleModel::getInstance() {
    static BattleModel instance;
    return &instance;
}

// Has to come before init(), which reads the stage and mode from here; clear() leaves both as they
// are.
void BattleModel::initBattleInfo(int stageId, int stageMode, int mapId) {
    _stageId = stageId;
    _stageMode = stageMode;
    _mapId = mapId;
    _rewardId = 0;
    _extraRewardId = 0;
}

void BattleModel::initRemoteInfo(int remoteMapId, int remoteStageId, int remoteSceneId) {
    _remoteMapId = remoteMapId;
    _remoteStageId = remoteStageId;
    // Scene ids count from 1 in the incoming data and from 0 here, so 3 is stored as 2.
    _remoteSceneId = remoteSceneId - 1;
}

void BattleModel::clear() {
    _skills.clear();
    _equips.clear();
    // The slots only borrow records owned by _equips, so they are emptied together with it.
    _bows[0] = _bows[1] = nullptr;
    _turrets[0] = _turrets[1] = nullptr;
    _wall.reset();
    _magic.reset();
    _virtualRecord.reset();
    _record.reset();
    _extraRewardId = 0;
    _normalStageConfig = nullptr;
    _bossStage = false;
}

// The order of the steps matters. Skills must exist before research reads them, research creates
// the wall and magic that bow souls add to, and research sets some bow values that later steps add
// to. Returning false leaves the model cleared.
bool BattleModel::init() {
    clear();
    if (_stageMode == 1 && !findVersusStageRow(_stageId)) {
        // Without its row the battle would have no waves: refused before
        // anything is set up, not played empty.
        eng::log("BattleModel: no \"battle\" row for versus stage %d; the battle is refused", _stageId);
        return false;
    }
    attachEquips(KIND_BOW);
    attachEquips(KIND_TURRET);
    attachSkills();
    attachResearchAttr();
    attachAchvAttr();
    attachBowSoul();
    attachEquipSkill();
    BattleController::getInstance()->init();
    if (_stageMode == 0) {
        setUpNormalStage();
    } else if (_stageMode == 1) {
        setUpBattleStage();
        parse(true);
    }
    // Made after every bonus is in place, because the record is to hold the final values, not the
    // base ones.
    _record = std::make_unique<BattleRecordModel>();
    _record->init(true);
    // Depends on whether an opponent's record was parsed, so it cannot move above the stage setup.
    RandomManager::initRandom(_virtualRecord != nullptr);
    recordInfo();
    QuestModel::getInstance()->startQuest();
    return true;
}

EquipAttribute* BattleModel::equipAt(int slot, int kind) const {
    return kind == KIND_BOW ? _bows[slot] : _turrets[slot];
}

void BattleModel::attachEquips(int kind) {
    EquipAttribute** slots = kind == KIND_BOW ? _bows : _turrets;
    for (int slot = 0; slot < 2; ++slot) {
        const int id = GameDocument::getInstance()->getPositionEquip(slot, kind);
        // Id 0 is an empty position. Its slot stays null, which is why loops over the slots test
        // for null.
        if (id == 0) continue;
        auto attr = EquipController::getInstance()->getAttribute(id);
        if (!attr) continue;
        // The pointer is taken before the move empties `attr`; moving a unique_ptr does not move
        // the record, so the slot stays valid while _equips owns it.
        slots[slot] = attr.get();
        _equips[id] = std::move(attr);
    }
}

void BattleModel::attachSkills() {
    GameDocument* doc = GameDocument::getInstance();
    const int items[] = {doc->getPositionEquip(0, KIND_BOW),    doc->getPositionEquip(1, KIND_BOW),
                         doc->getPositionEquip(0, KIND_TURRET), doc->getPositionEquip(1, KIND_TURRET),
                         RESEARCH_BOW,                          RESEARCH_WALL,
                         RESEARCH_MAGIC};
    // Skills come from the four equipped positions and the three research items. If two items give
    // the same skill, the later lookup replaces the earlier record, so it is held once.
    for (int item : items) {
        if (item == 0) continue;
        for (int skill : EquipController::getInstance()->getSkills(item, false, true)) {
            auto attr = SkillController::getInstance()->getAttribute(skill);
            if (attr) _skills[skill] = std::move(attr);
        }
    }
}

SkillAttribute* BattleModel::ownSkill(int skillId) const {
    auto it = _skills.find(skillId);
    return it == _skills.end() ? nullptr : it->second.get();
}

// Turns research into wall and magic records and spreads the rest over turrets, active skills and
// bows. A skill the player lacks leaves the field at its default.
void BattleModel::attachResearchAttr() {
    _wall = std::make_unique<WallAttribute>();
    _wall->hp = researchAtk(RESEARCH_WALL);
    if (const SkillAttribute* s = ownSkill(202)) _wall->hp_rec = s->value;
    if (const SkillAttribute* s = ownSkill(201)) _wall->def = s->value;

    _magic = std::make_unique<MagicAttribute>();
    _magic->damage = researchAtk(RESEARCH_MAGIC);
    for (EquipAttribute* turret : _turrets) {
        // Magic research also strengthens the turrets: its attack is added to each equipped one.
        if (turret) turret->atk = addClamped(turret->atk, _magic->damage);
    }
    if (const SkillAttribute* s = ownSkill(211)) _magic->mp = s->value;
    const SkillAttribute* mpRec = ownSkill(212);
    _magic->mp_rec = mpRec ? mpRec->value : DEFAULT_MP_REC;
    if (const SkillAttribute* s = ownSkill(213)) _magic->cdReduce = s->value;
    auto* skills = SkillController::getInstance();
    for (auto& [id, skill] : _skills) {
        if (!skills->isActiveSkill(id)) continue;
        // cdReduce is in thousandths: 150 turns a cooldown of 20 into 17. It must have been read
        // from skill 213 by now, and passive skills are skipped.
        skill->cd = static_cast<float>(skill->cd * (1.0 - _magic->cdReduce / 1000.0));
    }

    const int bowAtk = researchAtk(RESEARCH_BOW);
    const SkillAttribute* repel = ownSkill(221);
    const SkillAttribute* fatal = ownSkill(222);
    const SkillAttribute* multiple = ownSkill(223);
    int arrows = 1;
    if (multiple) {
        const EquipDoc* doc = UserDataManager::getInstance()->getSkillDoc(223);
        // One arrow plus one for each evo_lv of the skill: level 2 shoots 3. Without a document it
        // stays at 1.
        arrows = (doc ? doc->evo_lv : 0) + 1;
    }
    for (EquipAttribute* bow : _bows) {
        if (!bow) continue;
        bow->atk = addClamped(bow->atk, bowAtk);
        // These values are assigned, not added, so a bonus to them has to come after this loop, as
        // the bow souls do.
        if (repel) bow->repel = repel->value;
        if (fatal) bow->fatal = fatal->value;
        if (multiple) {
            bow->multiple = arrows;
            bow->multipleRate = multiple->value;
        }
    }
}

// Adds the rewards of reached achievements to the records of this battle. As init() rebuilds those
// records each time, the additions to them do not pile up from one battle to the next.
void BattleModel::attachAchvAttr() {
    auto* achvs = AchvController::getInstance();
    auto* player = PlayerModel::getInstance();
    for (const auto& [id, record] : GameDocument::getInstance()->getAchvs()) {
        const int level = record ? record->evo_lv : 0;
        // A null record or level 0 means no step has been reached yet.
        if (level <= 0) continue;
        const int v = achvs->getRewardValue(id, level);
        if (v < 0) {
            // -1 is the table's "no value", not a bonus.
            eng::log("BattleModel: achievement %d has no reward value at level %d; skipped", id, level);
            continue;
        }
        // Reward values are multiplied by 10 for damageRate: a reward of 5 adds 50.
        const long long rate = 10LL * v;
        switch (id) {
            case 101: player->setExtraCoin(v); break;
            case 102:
                // Covers bows and turrets alike, unlike cases 113 and 115, which raise bows only.
                for (auto& [equipId, equip] : _equips) equip->damageRate = addClamped(equip->damageRate, rate);
                break;
            case 103: player->setExpRate(static_cast<float>(v)); break;
            case 104:
                // Lowers the cost of each skill by the reward; the value is widened before it is
                // negated.
                for (auto& [skillId, skill] : _skills) skill->cost = addClamped(skill->cost, -static_cast<long long>(v));
                break;
            case 105:
            case 106:
            case 107:
            case 114:
            case 116:
                for (auto& [skillId, skill] : _skills) skill->damageRate = addClamped(skill->damageRate, rate);
                break;
            case 113:
            case 115:
                for (EquipAttribute* bow : _bows) {
                    if (bow) bow->damageRate = addClamped(bow->damageRate, rate);
                }
                break;
            default: break;
        }
    }
}

// Adds soul bonuses to the bows, first from each bow's own soul and then from the bow research. It
// needs _wall and _magic to exist, since some bonuses go there.
void BattleModel::attachBowSoul() {
    auto* equips = EquipController::getInstance();
    auto* data = UserDataManager::getInstance();
    for (EquipAttribute* bow : _bows) {
        if (!bow) continue;
        const EquipDoc* doc = data->getEquipDoc(bow->id);
        if (!doc || doc->soul == 0) continue;
        // The key joins the last digit of the bow's id with its evo_lv: bow 13 at evo_lv 4 looks
        // up 3004.
        const auto s = equips->getBowSoulAttribute((bow->id % 10) * 1000 + doc->evo_lv);
        bow->atk = addClamped(bow->atk, s.atk);
        bow->agility = addClamped(bow->agility, s.spd);
        // The element decides who gets the special value: the bow itself for 1 and 4, the wall for
        // 2 and the magic for 3. Two bows of element 2 therefore both add to the same wall.
        switch (equips->getElementId(bow->id)) {
            case 1: bow->fatal = addClamped(bow->fatal, s.special); break;
            case 2: _wall->def = addClamped(_wall->def, s.special); break;
            case 3: _magic->mp_rec = addClamped(_magic->mp_rec, s.special); break;
            case 4: bow->repel = addClamped(bow->repel, s.special); break;
            default: break;
        }
    }
    const EquipDoc* research = data->getEquipDoc(RESEARCH_BOW);
    if (!research || research->soul == 0) return;
    const auto s = equips->getBowSoulAttribute(research->evo_lv + 5000);
    for (EquipAttribute* bow : _bows) {
        if (!bow) continue;
        // Comes on top of the count set by research: a bow with 3 arrows now has 4.
        bow->multiple = addClamped(bow->multiple, 1);
        bow->damageRate = addClamped(bow->damageRate, s.special);
    }
}

void BattleModel::attachEquipSkill() {
    // Each skill's debuff is prepared before the passives run.
    for (auto& [id, skill] : _skills) SkillModel::getInstance()->initDebuff(id, skill.get());
    auto* passives = PassiveSkillModel::getInstance();
    for (int kind : {KIND_TURRET, KIND_BOW}) {
        for (int slot = 0; slot < 2; ++slot) {
            EquipAttribute* attr = equipAt(slot, kind);
            if (!attr) continue;
            // The passive model works on one item at a time, so the item is set before its skills
            // are processed.
            passives->setEquipAttribute(attr);
            for (int skill : EquipController::getInstance()->getSkills(attr->id, false, true)) {
                passives->process(skill);
            }
        }
    }
    // The records may go with the next clear(): leave no pointer to them.
    passives->setEquipAttribute(nullptr);
}

const StageInfoConfigItem* BattleModel::findStageRow(int stageId) {
    const StageInfoConfigItem* row = StageInfoConfig::getConfig()->getItemByConfigId(stageId);
    if (row) return row;
    // A stage without its own row borrows one with a lower id. The last match in table order wins:
    // with rows 10, 20 and 30 in that order, stage 25 gets row 20, and stage 5 gets null.
    for (const StageInfoConfigItem* r : StageInfoConfig::getConfig()->getItems()) {
        if (r->getConfigId() < stageId) row = r;
    }
    return row;
}

void BattleModel::setUpNormalStage() {
    const StageInfoConfigItem* row = findStageRow(_stageId);
    _normalStageConfig = row;
    if (row) {
        setSceneId(row->getSceneId());
        _rewardId = row->getRewardId();
    } else {
        eng::log("BattleModel: no \"stage_info\" row for stage %d", _stageId);
    }
    for (const StageCustomConfigItem* r : StageCustomConfig::getConfig()->getItems()) {
        // Compares with the requested stage, not a borrowed row. The flag is only raised here;
        // clear() lowers it.
        if (r->getConfigId() == _stageId && r->getBossParam() > 0) _bossStage = true;
    }
}

// Exact match only, with no fallback to a lower row, which is why init() can refuse a versus
// stage.
const BattleConfigItem* BattleModel::findVersusStageRow(int stageId) {
    return BattleConfig::getConfig()->getItemByConfigId(stageId);
}

void BattleModel::setUpBattleStage() {
    const BattleConfigItem* row = findVersusStageRow(_stageId);
    if (!row) return;
    setSceneId(row->getSceneId());
    _rewardId = row->getRewardId();
}

void BattleModel::recordInfo() {
    _record->setName(UserDataManager::getInstance()->getPlayerName());
    _record->recordEquippedInfo();
    _record->recordWallInfo(_wall.get());
    _record->recordMagicInfo(_magic.get());
    for (auto& [id, equip] : _equips) _record->recordEquipInfo(id, equip.get());
    for (auto& [id, skill] : _skills) _record->recordSkillInfo(id, skill.get());
}

EquipAttribute* BattleModel::getEquipAttr(int equipId, bool remote) const {
    // Without an opponent's record a remote request gives null, so callers must test for it. The
    // pointer belongs to the record and ends with it.
    if (remote) return _virtualRecord ? _virtualRecord->getEquipAttribute(equipId) : nullptr;
    auto it = _equips.find(equipId);
    return it == _equips.end() ? nullptr : it->second.get();
}

SkillAttribute* BattleModel::getSkillAttr(int skillId, bool remote) const {
    if (remote) return _virtualRecord ? _virtualRecord->getSkillAttribute(skillId) : nullptr;
    return ownSkill(skillId);
}

WallAttribute* BattleModel::getWallAttr(bool remote) const {
    if (remote) return _virtualRecord ? _virtualRecord->getWallAttr() : nullptr;
    return _wall.get();
}

MagicAttribute* BattleModel::getMagicAttr(bool remote) const {
    if (remote) return _virtualRecord ? _virtualRecord->getMagicAttr() : nullptr;
    return _magic.get();
}

void BattleModel::setSceneId(int n) {
    // Scene 3 is stored as 2; 0 asks for a random one, from 0 to 4.
    _sceneId = n != 0 ? n - 1 : static_cast<int>(SystemRandom::lrand48() % SCENE_COUNT);
}

void BattleModel::setExtraRewardId(int id) {
    // 0 means no reward and keeps an id set earlier. An id set before init() is lost, as clear()
    // resets it.
    if (id != 0) _extraRewardId = id;
}

SkillAttribute* BattleModel::setSkillAttrForTests(int skillId, const SkillAttribute& attribute) {
    auto& slot = _skills[skillId];
    // Frees any record the skill had, so pointers fetched for it earlier must not be used again.
    slot = std::make_unique<SkillAttribute>(attribute);
    return slot.get();
}

// The map is a copy but its records are not: changes through the pointers reach the model, and the
// pointers end with the next clear().
std::map<int, SkillAttribute*> BattleModel::getSkills() const {
    std::map<int, SkillAttribute*> copy;
    for (const auto& [id, skill] : _skills) copy[id] = skill.get();
    return copy;
}

int BattleModel::getCups(bool remote) const {
    if (remote) {
        // -1 tells "no opponent" apart from a cup count.
        if (!_virtualRecord) return -1;
        return PlayerModel::getInstance()->getBattleCup(_virtualRecord->getBattleLv(),
                                                        _virtualRecord->getBattleTime());
    }
    GameDocument* doc = GameDocument::getInstance();
    return PlayerModel::getInstance()->getBattleCup(doc->getBattleLv(_mapId), doc->getBattleCapacity(_mapId));
}

bool BattleModel::save() {
    if (!_record) {
        eng::log("BattleModel: no battle record to write");
        return false;
    }
    const std::string text = _record->write();
    const std::string path = BattleService::getInstance()->getUploadPath();
    // Written aside and moved over the path, so an upload never reads half a file.
    const std::string tmp = path + ".tmp";
    gzFile out = gzopen(tmp.c_str(), "wb");
    if (!out) {
        eng::log("BattleModel: cannot open %s", tmp.c_str());
        return false;
    }
    // gzwrite returns the number of bytes it took, 0 on error, so anything but the full size is a
    // failure. An empty text needs no call.
    const bool written = text.empty() || gzwrite(out, text.data(), static_cast<unsigned>(text.size())) ==
                                             static_cast<int>(text.size());
    // Closing flushes what zlib still buffers, so a full disk may show only here. It runs after a
    // failed write too, to release the file.
    const bool closed = gzclose(out) == Z_OK;
    auto* fu = eng::FileUtils::getInstance();
    // The rename is tried only after a complete write and close; on failure the record already at
    // the path is left as it was.
    if (!written || !closed || !fu->renameFile(tmp, path)) {
        eng::log("BattleModel: cannot write the battle record to %s", path.c_str());
        fu->removeFile(tmp);
        return false;
    }
    return true;
}

bool BattleModel::parse(bool removeFile) {
    // Dropped first, so a failed parse leaves no opponent rather than the previous one.
    _virtualRecord.reset();
    const std::string path = BattleService::getInstance()->getDownloadPath();
    auto* fu = eng::FileUtils::getInstance();
    std::string text;
    if (fu->isFileExist(path) && inflateFile(path, MAX_RECORD_TEXT, text)) {
        auto record = std::make_unique<BattleRecordModel>();
        record->init(false);
        // A refused record has logged why; the battle runs without it.
        if (record->parse(text)) _virtualRecord = std::move(record);
    }
    // Done for refused files as well, so a bad download is not tried again for the next battle.
    if (removeFile && fu->isFileExist(path)) fu->removeFile(path);
    return _virtualRecord != nullptr;
}
