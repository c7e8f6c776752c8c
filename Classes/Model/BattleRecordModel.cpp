/*
 * Turns a battle into JSON text and rebuilds one from such text. During the player's own battle
 * the record methods collect equipment, skills and events, and write() puts them out together with
 * values taken from the live save document and BattleModel. In the other direction parse() runs
 * syntax check, checkRecord(), checkNumbers(), readData() and processData() in that order, so the
 * reading steps can rely on the ranges the checks have enforced. The attribute objects are shared
 * through raw pointers, and the _borrowed flag decides whether this class deletes them. The last
 * step hands the map, stage and scene to BattleModel as the opponent's.
 */
#include "Model/BattleRecordModel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "Model/BattleModel.h"
#include "Model/GameDocument.h"
#include "common/StringManager.h"
#include "common/TextDefine.h"
#include "config/ProjectConfig.h"
#include "config/ProjectConfigItem.h"
#include "controllers/BattleController.h"
#include "controllers/EquipController.h"
#include "controllers/SkillController.h"
#include "controllers/UserDataManager.h"
#include "engine/base/Log.h"
#include "net/JSONHelper.h"
#include "utils/JSONNode.h"
#include "utils/StringConverter.h"

namespace {

// What a client can have written: two equip positions, four maps, arrows
// per shot as the bow research and the soul give them, three evolution
// stages of a skill.
constexpr int MAP_MIN = 1;
constexpr int MAP_MAX = 4;
constexpr int MULTIPLE_MIN = 1;
constexpr int MULTIPLE_MAX = 5;
constexpr int SKILL_EVO_MIN = 1;
constexpr int SKILL_EVO_MAX = 3;

// The ranges of the other numbers the replay uses. Each holds what the
// configuration tables can give (the shipped tables top out at a wall of
// 6440 hit points, 122 regeneration, 105 defence, 412 mana, 115 mana
// regeneration, a skill cost of 103 less achievements, a cool-down of 22 s,
// a shooting speed near 2500) with a margin of ten or more, and keeps every
// sum of the replay far inside the int range. docs/battle-record.md lists
// them.
struct Range {
    // Name of the JSON member the bounds apply to. Both bounds are inclusive and kept as doubles,
    // so a value is compared before it is narrowed to int or float.
    const char* member;
    double min;
    double max;
};
constexpr Range WALL_RANGES[] = {{"hp", 0, 100000}, {"def", 0, 10000}, {"hp_rec", 0, 10000}};
constexpr Range MAGIC_RANGES[] = {{"damage", 0, 100000}, {"mp", 0, 100000}, {"mp_rec", 0, 10000}};
// agility starts at 1 because checkRecord() refuses zero as well. The arrow count is not listed
// here: checkRecord() holds it to MULTIPLE_MIN and MULTIPLE_MAX.
constexpr Range EQUIP_RANGES[] = {
    {"agility", 1, 100000}, {"speed_rate", 0, 10000}, {"repel", 0, 10000}, {"fatal", 0, 10000}};
// cost is the one member of these tables with a minimum below zero, so a cost that reductions have
// pushed under zero still passes.
constexpr Range SKILL_RANGES[] = {{"cd", 0, SkillAttribute::MAX_CD}, {"cost", -1000, 10000}};
constexpr Range DEBUFF_RANGES[] = {
    {"type", 0, 20}, {"duration", 0, 600}, {"damage_freq", 0, 600}, {"damage", 0, 1000000}};
// Battle length in seconds and event times in milliseconds: a day.
constexpr int BATTLE_SECONDS_MAX = 86400;
// 86400 * 1000 = 86400000, which fits a 32-bit int and has eight digits, inside the nine that
// isEventTime() lets through to the conversion.
constexpr int EVENT_TIME_MAX = BATTLE_SECONDS_MAX * 1000;
// One change of the wall's hit points, and a shot's bow rotation (degrees)
// and a cast's target (design points).
constexpr double WALL_CHANGE_MAX = 10000000;
// Applied on both sides of zero, so a rotation may be anything from -360 to 360.
constexpr double ANGLE_MAX = 360;
constexpr double POSITION_MAX = 100000;

// Formats a number for a refusal message. Whole numbers are printed in full, since %g would turn
// 1000000 into 1e+06; fractions, infinities, NaN and very large values take the %g branch. The
// 1e15 limit keeps the full form to 15 digits and a sign, well inside the buffer.
std::string numberText(double v) {
    char text[32];
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15) {
        std::snprintf(text, sizeof text, "%.0f", v);
    } else {
        std::snprintf(text, sizeof text, "%g", v);
    }
    return text;
}

// "" when `v` is a finite number inside [min, max], else why not.
std::string outside(double v, double min, double max, const std::string& what) {
    // Both ends pass. A wall with 100000 hit points gives "", one with 100001 gives: "wall" "hp"
    // is 100001, not 0 to 100000. NaN and the infinities are refused too.
    if (std::isfinite(v) && v >= min && v <= max) return "";
    return what + " is " + numberText(v) + ", not " + numberText(min) + " to " + numberText(max);
}

// The same for each member of `ranges` that `node` holds.
template <std::size_t N>
std::string outsideRanges(const JSONNode& node, const Range (&ranges)[N], const std::string& what) {
    for (const Range& r : ranges) {
        auto it = node.find(r.member);
        // An absent member is no fault here. Members that must be present need their own test, as
        // checkRecord() does for agility and the arrow count.
        if (it == node.end()) continue;
        std::string fault = outside((*it).as_float(), r.min, r.max, what + " \"" + r.member + "\"");
        if (!fault.empty()) return fault;
    }
    return "";
}

// An event's member name: its time, whole milliseconds within the bound.
bool isEventTime(const std::string& name) {
    // An empty name would make std::stol throw. Nine digits give at most 999999999, which fits
    // even a 32-bit long, so the conversion below cannot overflow.
    if (name.empty() || name.size() > 9) return false;
    for (char c : name) {
        // Digits only: a sign, a space or a decimal point makes the name invalid, so "-5" and
        // "1.5" are both refused.
        if (c < '0' || c > '9') return false;
    }
    return std::stol(name) <= EVENT_TIME_MAX;
}

bool isObject(const JSONNode& node) { return node.type() == JSON_NODE; }

// Returns the member by value, or a null node when it is absent, so callers can loop over or query
// an optional part without testing for it first. Use has() where absent and null must be told
// apart.
JSONNode member(const JSONNode& root, const char* name) {
    auto it = root.find(name);
    return it == root.end() ? JSONNode(JSON_NULL) : *it;
}

bool has(const JSONNode& root, const char* name) { return root.find(name) != root.end(); }

// A member as a double (0 when absent): checked before any of it is narrowed
// to a float, which a number beyond the float range cannot survive.
double number(const JSONNode& node, const char* name) {
    auto it = node.find(name);
    return it == node.end() ? 0.0 : (*it).as_float();
}

JSONNode object(const std::string& name) {
    JSONNode node(JSON_NODE);
    node.set_name(name);
    return node;
}

// An object of integer members, in the order given.
JSONNode intObject(const std::string& name, std::initializer_list<std::pair<const char*, int>> members) {
    JSONNode node = object(name);
    for (const auto& [key, value] : members) node.push_back(JSONNode(key, value));
    return node;
}

// The id is written twice, as the node's name and as its "id" member. Reading takes it from the
// member, whereas the attribute nodes carry it in their name alone.
JSONNode docNode(const EquipDoc& d) {
    return intObject(std::to_string(d.id), {{"id", d.id},
                                            {"level", d.level},
                                            {"evo_id", d.evo_id},
                                            {"evo_lv", d.evo_lv},
                                            {"exp", d.exp},
                                            {"soul", d.soul}});
}

// Reads a document's fields over its current values.
void readDoc(const JSONNode& node, EquipDoc& doc) {
    // The id is left out on purpose of this function's callers, which set it first. A missing
    // member keeps the value the document already has.
    doc.level = JSONHelper::optInt(node, "level", doc.level);
    doc.evo_id = JSONHelper::optInt(node, "evo_id", doc.evo_id);
    doc.evo_lv = JSONHelper::optInt(node, "evo_lv", doc.evo_lv);
    doc.exp = JSONHelper::optInt(node, "exp", doc.exp);
    doc.soul = JSONHelper::optInt(node, "soul", doc.soul);
}

template <class List>
void sortByTime(List& list) {
    // Stable, so events of the same millisecond stay in the order they were read: times 80, 120,
    // 120 keep the two at 120 as they came.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
}

// The event's time is its member name. For a record being parsed, isEventTime() has already
// limited that name to digits within the bound.
int timeOf(const JSONNode& node) { return StringConverter::toInt(node.name()); }

}  // namespace

// The default name stands until a record that has a "name" member is read.
BattleRecordModel::BattleRecordModel()
    : _name(StringManager::getInstance()->getString(TextDefine::DEFAULT_PLAYER_NAME)) {}

BattleRecordModel::~BattleRecordModel() { clearOwned(); }

// With true, the attribute objects belong to someone else and clearOwned() leaves them alone; with
// false, this record deletes them. Choose the mode before handing over attributes, because the
// flag covers all of them at once.
void BattleRecordModel::init(bool borrowed) { _borrowed = borrowed; }

void BattleRecordModel::clearOwned() {
    // A borrowed record returns before the maps are cleared, so its pointers stay in place and
    // must not be used after their owner has deleted the objects.
    if (_borrowed) return;
    for (auto& [id, attr] : _equipAttributes) delete attr;
    for (auto& [id, attr] : _skillAttributes) delete attr;
    _equipAttributes.clear();
    _skillAttributes.clear();
    delete _wall;
    delete _magic;
    // Reset because this method runs again from the destructor after readData() has called it; a
    // stale pointer would be deleted twice.
    _wall = nullptr;
    _magic = nullptr;
}

void BattleRecordModel::recordEquippedInfo() {
    GameDocument* doc = GameDocument::getInstance();
    for (int i = 0; i < 2; ++i) {
        // Kind 1 is a bow and kind 2 a turret, the same numbers getEquippedInfo() takes.
        _bowIds[i] = doc->getPositionEquip(i, 1);
        _turretIds[i] = doc->getPositionEquip(i, 2);
    }
}

void BattleRecordModel::recordEquipInfo(int id, EquipAttribute* attribute) {
    // The document is copied, so a later upgrade in the save data does not alter the record.
    // Without a document, only the attribute is recorded. The attribute is kept as a pointer, so
    // changes to that object still show up in write().
    if (const EquipDoc* doc = UserDataManager::getInstance()->getEquipDoc(id)) _equipDocs[id] = *doc;
    _equipAttributes[id] = attribute;
}

void BattleRecordModel::recordSkillInfo(int id, SkillAttribute* attribute) {
    if (const EquipDoc* doc = UserDataManager::getInstance()->getSkillDoc(id)) _skillDocs[id] = *doc;
    _skillAttributes[id] = attribute;
}

void BattleRecordModel::recordCastSkill(int time, int skillId, const PointF& position) {
    // The fields are filled by position, with the skill id before the time, the reverse of the
    // parameter order. Both are ints, so swapping them would compile without complaint.
    _skillCasts.push_back({skillId, time, position.x, position.y});
}

int BattleRecordModel::getEquippedInfo(int kind, int position) const {
    // There are two positions, 0 and 1. Any other position, like an unknown kind, answers 0.
    if (position < 0 || position > 1) return 0;
    if (kind == 1) return _bowIds[position];
    if (kind == 2) return _turretIds[position];
    return 0;
}

// The pointer refers to the entry inside the map; it stays valid while that entry exists and must
// not be deleted. An unknown id gives null.
const EquipDoc* BattleRecordModel::getEquipDoc(int id) const {
    auto it = _equipDocs.find(id);
    return it == _equipDocs.end() ? nullptr : &it->second;
}

const EquipDoc* BattleRecordModel::getSkillDoc(int id) const {
    auto it = _skillDocs.find(id);
    return it == _skillDocs.end() ? nullptr : &it->second;
}

// Null for an unknown id. The caller gets no ownership; who deletes the object depends on the
// _borrowed flag.
EquipAttribute* BattleRecordModel::getEquipAttribute(int id) const {
    auto it = _equipAttributes.find(id);
    return it == _equipAttributes.end() ? nullptr : it->second;
}

SkillAttribute* BattleRecordModel::getSkillAttribute(int id) const {
    auto it = _skillAttributes.find(id);
    return it == _skillAttributes.end() ? nullptr : it->second;
}

std::string BattleRecordModel::write() const {
    GameDocument* doc = GameDocument::getInstance();
    // The map comes from the running battle, not from _mapId, which only readData() fills here.
    // Call write() while BattleModel still describes the battle that was recorded.
    const int mapId = BattleModel::getInstance()->getMapId(false);
    JSONNode root(JSON_NODE);
    // The level is the one for this map. On reading, processData() combines the two into the
    // opponent's stage id.
    root.push_back(JSONNode("level", doc->getBattleLv(mapId)));
    root.push_back(JSONNode("name", _name));
    root.push_back(JSONNode("time", _battleTime));
    // A string: a 64-bit seed does not survive a double.
    root.push_back(JSONNode("random", JSONHelper::int64ToString(_randomSeed)));
    root.push_back(JSONNode("version", VERSION));
    // Written for whoever receives the record; readData() does not take it back.
    root.push_back(JSONNode("userid", doc->getUuid()));
    root.push_back(JSONNode("map", mapId));

    JSONNode equipped = object("equipped");
    for (int i = 0; i < 2; ++i) {
        // The positions are named "0" and "1", the only two names checkRecord() accepts.
        equipped.push_back(intObject(std::to_string(i), {{"bow", _bowIds[i]}, {"turret", _turretIds[i]}}));
    }
    root.push_back(equipped);

    // Without a recorded wall the default values are written, so the "wall" object is present in
    // every record; checkRecord() refuses a text that lacks it. The magic below is handled the
    // same way.
    const WallAttribute wall = _wall ? *_wall : WallAttribute();
    root.push_back(intObject("wall", {{"hp", wall.hp}, {"def", wall.def}, {"hp_rec", wall.hp_rec}}));
    const MagicAttribute magic = _magic ? *_magic : MagicAttribute();
    root.push_back(intObject("magic", {{"damage", magic.damage}, {"mp", magic.mp}, {"mp_rec", magic.mp_rec}}));

    JSONNode equips = object("equips");
    for (const auto& [id, d] : _equipDocs) equips.push_back(docNode(d));
    root.push_back(equips);
    JSONNode skills = object("skills");
    for (const auto& [id, d] : _skillDocs) skills.push_back(docNode(d));
    root.push_back(skills);

    JSONNode equipAttrs = object("equips_attr");
    for (const auto& [id, attr] : _equipAttributes) {
        // recordEquipInfo() stores whatever pointer it is given, null included, so such an entry
        // is skipped here. Its document is still written above.
        if (!attr) continue;
        equipAttrs.push_back(intObject(std::to_string(id), {{"agility", attr->agility},
                                                            {"speed_rate", attr->speed_rate},
                                                            {"multiple", attr->multiple},
                                                            {"repel", attr->repel},
                                                            {"fatal", attr->fatal}}));
    }
    root.push_back(equipAttrs);

    JSONNode skillAttrs = object("skill_attr");
    for (const auto& [id, attr] : _skillAttributes) {
        if (!attr) continue;
        JSONNode node = object(std::to_string(id));
        node.push_back(JSONNode("cd", attr->cd));
        node.push_back(JSONNode("cost", attr->cost));
        JSONNode debuff = object("debuff");
        debuff.push_back(JSONNode("type", attr->debuffType));
        debuff.push_back(JSONNode("duration", attr->duration));
        debuff.push_back(JSONNode("damage_freq", attr->damageFreq));
        debuff.push_back(JSONNode("damage", attr->damage));
        node.push_back(debuff);
        skillAttrs.push_back(node);
    }
    root.push_back(skillAttrs);

    // Members named by time keep the recording order; two events of one
    // millisecond give two members of the same name.
    JSONNode shoot = object("shoot");
    for (const Shot& s : _shots) shoot.push_back(JSONNode(std::to_string(s.time), s.angle));
    root.push_back(shoot);
    JSONNode bowChange = object("bow_change");
    // Here the member name is just the running index and the value is the time, the other way
    // round from the shots. checkNumbers() therefore bounds these values instead of the names.
    for (size_t i = 0; i < _bowChanges.size(); ++i) bowChange.push_back(JSONNode(std::to_string(i), _bowChanges[i]));
    root.push_back(bowChange);
    JSONNode useCrystal = object("use_crystal");
    for (size_t i = 0; i < _crystalUses.size(); ++i) {
        useCrystal.push_back(JSONNode(std::to_string(i), _crystalUses[i]));
    }
    root.push_back(useCrystal);
    JSONNode casts = object("skill_cast");
    for (const SkillCast& c : _skillCasts) {
        // The name carries the time, and the object below it the skill and the target.
        JSONNode node = object(std::to_string(c.time));
        node.push_back(JSONNode("id", c.skillId));
        node.push_back(JSONNode("x", c.x));
        node.push_back(JSONNode("y", c.y));
        casts.push_back(node);
    }
    root.push_back(casts);
    // Writes one list as an object whose members are named by time and hold the event's value.
    auto timed = [&root](const char* name, const std::vector<TimedInt>& list) {
        JSONNode node = object(name);
        for (const TimedInt& e : list) node.push_back(JSONNode(std::to_string(e.time), e.value));
        root.push_back(node);
    };
    timed("wall_behit", _wallChanges);
    timed("mon_small_dead", _smallDeaths);
    timed("mon_boss_dead", _bossDeaths);
    return root.write();
}

// Answers "" for an acceptable record, else the first fault found. It only reads the tree, so a
// refusal leaves the model as it was.
std::string BattleRecordModel::checkRecord(const JSONNode& root) {
    if (!isObject(root)) return "the text is not a JSON object";
    if (!isObject(member(root, "wall"))) return "\"wall\" is missing";
    if (!isObject(member(root, "magic"))) return "\"magic\" is missing";
    // A missing map becomes -1 and is refused by the same test. The map has to be valid because
    // processData() derives the stage and the scene from it.
    const int mapId = JSONHelper::optInt(root, "map", -1);
    if (mapId < MAP_MIN || mapId > MAP_MAX) return "\"map\" is " + std::to_string(mapId) + ", not 1 to 4";

    for (const JSONNode& position : member(root, "equipped")) {
        // readData() treats every name other than "1" as position 0, so a stray name has to be
        // stopped here or it would overwrite the first position.
        if (position.name() != "0" && position.name() != "1") {
            return "\"equipped\" names position \"" + position.name() + "\", not \"0\" or \"1\"";
        }
    }
    for (const JSONNode& node : member(root, "equips")) {
        EquipDoc d;
        d.id = JSONHelper::optInt(node, "id", -1);
        readDoc(node, d);
        // A form id is the equipment id with one more digit: 123 / 10 = 12 fits equipment 12,
        // while 130 / 10 = 13 does not. The form must also exist in the configuration table.
        if (d.evo_id / 10 != d.id || !ProjectConfig::getConfig()->getItemByConfigId(d.evo_id)) {
            return "equipment " + std::to_string(d.id) + " has form " + std::to_string(d.evo_id) +
                   ", which its table does not hold";
        }
    }
    auto* skills = SkillController::getInstance();
    for (const JSONNode& node : member(root, "skills")) {
        EquipDoc d;
        d.id = JSONHelper::optInt(node, "id", -1);
        readDoc(node, d);
        if (d.evo_lv < SKILL_EVO_MIN || d.evo_lv > SKILL_EVO_MAX) {
            return "skill " + std::to_string(d.id) + " has evolution level " + std::to_string(d.evo_lv) +
                   ", not 1 to 3";
        }
        // The highest level depends on the skill's form, not on its id. If the form yields a
        // maximum below 1, no level passes.
        const int maxLevel = skills->getMaxLevel(d.evo_id);
        if (d.level < 1 || d.level > maxLevel) {
            return "skill " + std::to_string(d.id) + " has level " + std::to_string(d.level) + ", not 1 to " +
                   std::to_string(maxLevel) + " of its form " + std::to_string(d.evo_id);
        }
    }
    for (const JSONNode& node : member(root, "equips_attr")) {
        // The default of -1 makes a missing arrow count fail, unlike the members checked through
        // outsideRanges().
        const int multiple = JSONHelper::optInt(node, "multiple", -1);
        if (multiple < MULTIPLE_MIN || multiple > MULTIPLE_MAX) {
            return "equipment " + node.name() + " shoots " + std::to_string(multiple) + " arrows, not 1 to 5";
        }
        // Refuses a missing agility as well, which the range table would let through.
        const int agility = JSONHelper::optInt(node, "agility", -1);
        if (agility <= 0) return "equipment " + node.name() + " has agility " + std::to_string(agility);
    }
    for (const JSONNode& node : member(root, "skill_attr")) {
        // Read as a double and 0 when absent, so a skill without a cool-down passes. The upper
        // limit follows in checkNumbers().
        const double cd = number(node, "cd");
        if (cd < 0.0) return "skill " + node.name() + " has a negative cool-down";
    }
    return checkNumbers(root);
}

// Second half of checkRecord(), comparing values as doubles before readData() narrows them. Like
// the first half, it stops at the first fault.
std::string BattleRecordModel::checkNumbers(const JSONNode& root) {
    std::string fault = outsideRanges(member(root, "wall"), WALL_RANGES, "\"wall\"");
    if (fault.empty()) fault = outsideRanges(member(root, "magic"), MAGIC_RANGES, "\"magic\"");
    if (!fault.empty()) return fault;
    if (has(root, "time")) {
        fault = outside(member(root, "time").as_float(), 0, BATTLE_SECONDS_MAX, "\"time\"");
        if (!fault.empty()) return fault;
    }
    for (const JSONNode& node : member(root, "equips_attr")) {
        fault = outsideRanges(node, EQUIP_RANGES, "equipment " + node.name());
        if (!fault.empty()) return fault;
    }
    for (const JSONNode& node : member(root, "skill_attr")) {
        fault = outsideRanges(node, SKILL_RANGES, "skill " + node.name());
        if (fault.empty()) fault = outsideRanges(member(node, "debuff"), DEBUFF_RANGES, "skill " + node.name());
        if (!fault.empty()) return fault;
    }

    // Events: named by their time; the values a replay adds, turns to or
    // aims at are bounded, ids are only looked up.
    auto times = [](const JSONNode& list, const char* name) -> std::string {
        // Looks at the names only; the values of each list are checked in the loops further down
        // where they need a bound.
        for (const JSONNode& e : list) {
            if (!isEventTime(e.name())) {
                return std::string("\"") + name + "\" holds an event at \"" + e.name() + "\", not 0 to " +
                       std::to_string(EVENT_TIME_MAX) + " ms";
            }
        }
        return "";
    };
    // "bow_change" and "use_crystal" are missing from this list because their names are indexes;
    // their times are checked at the end.
    for (const char* name : {"shoot", "skill_cast", "wall_behit", "mon_small_dead", "mon_boss_dead", "monster_dead"}) {
        fault = times(member(root, name), name);
        if (!fault.empty()) return fault;
    }
    for (const JSONNode& e : member(root, "shoot")) {
        fault = outside(e.as_float(), -ANGLE_MAX, ANGLE_MAX, "a shot's angle");
        if (!fault.empty()) return fault;
    }
    for (const JSONNode& e : member(root, "wall_behit")) {
        // The bound is symmetric, since a change may lower or raise the hit points.
        fault = outside(e.as_float(), -WALL_CHANGE_MAX, WALL_CHANGE_MAX, "a change of the wall's hit points");
        if (!fault.empty()) return fault;
    }
    for (const JSONNode& e : member(root, "skill_cast")) {
        // A missing coordinate counts as 0, the same default readData() uses.
        fault = outside(number(e, "x"), -POSITION_MAX, POSITION_MAX, "a cast's x");
        if (fault.empty()) fault = outside(number(e, "y"), -POSITION_MAX, POSITION_MAX, "a cast's y");
        if (!fault.empty()) return fault;
    }
    for (const char* name : {"bow_change", "use_crystal"}) {
        for (const JSONNode& e : member(root, name)) {
            // The bound also guarantees that as_int() in readData() gets a value an int can hold.
            fault = outside(e.as_float(), 0, EVENT_TIME_MAX, std::string("a time of \"") + name + "\"");
            if (!fault.empty()) return fault;
        }
    }
    return "";
}

bool BattleRecordModel::parse(const std::string& text) {
    JSONNode root;
    // Validated first, quietly: the refusal is this one line.
    if (!JSONNode::validate(text) || !JSONNode::parse(text, root)) {
        eng::log("BattleRecordModel: the record is not a JSON document; refused");
        return false;
    }
    // The whole tree is checked before the first field is stored, so parse() answering false means
    // the record is unchanged.
    const std::string fault = checkRecord(root);
    if (!fault.empty()) {
        eng::log("BattleRecordModel: record refused: %s", fault.c_str());
        return false;
    }
    readData(root);
    // Must follow readData(): it sorts the lists just read and passes on the map and level.
    processData();
    return true;
}

// Copies a checked tree into the model. Events are appended to the lists already there rather than
// replacing them, so it expects a record without events of its own.
void BattleRecordModel::readData(const JSONNode& root) {
    // The has() tests keep the current value when a member is absent, instead of replacing it with
    // the default of the read.
    if (has(root, "name")) _name = JSONHelper::optString(root, "name");
    if (has(root, "time")) _battleTime = JSONHelper::optInt(root, "time", -1);
    if (has(root, "random")) _randomSeed = JSONHelper::nodeToInt64(member(root, "random"));
    // Not guarded like its neighbours: a record without a version counts as version 1.
    _version = JSONHelper::optInt(root, "version", 1);
    if (has(root, "level")) _battleLv = JSONHelper::optInt(root, "level", -1);
    if (has(root, "map")) _mapId = JSONHelper::optInt(root, "map", -1);

    for (const JSONNode& position : member(root, "equipped")) {
        const int i = position.name() == "1" ? 1 : 0;
        _bowIds[i] = JSONHelper::optInt(position, "bow", -1);
        _turretIds[i] = JSONHelper::optInt(position, "turret", -1);
    }

    // The attribute objects of a read record are its own.
    clearOwned();
    // Set only after clearOwned() has run under the old flag. Set earlier, it would make that call
    // delete objects lent by another owner. From here on, everything allocated below is this
    // record's to delete.
    _borrowed = false;
    const JSONNode wall = member(root, "wall");
    _wall = new WallAttribute();
    _wall->hp = JSONHelper::optInt(wall, "hp", -1);
    _wall->def = JSONHelper::optInt(wall, "def", -1);
    _wall->hp_rec = JSONHelper::optInt(wall, "hp_rec", -1);
    const JSONNode magic = member(root, "magic");
    _magic = new MagicAttribute();
    _magic->damage = JSONHelper::optInt(magic, "damage", -1);
    _magic->mp = JSONHelper::optInt(magic, "mp", -1);
    _magic->mp_rec = JSONHelper::optInt(magic, "mp_rec", -1);

    auto readDocs = [&root](const char* name, std::map<int, EquipDoc>& docs) {
        for (const JSONNode& node : member(root, name)) {
            const int id = JSONHelper::optInt(node, "id", -1);
            // operator[] creates the document or finds the one already stored. If an id appears
            // twice, the later node is read over the earlier one, and members it lacks keep the
            // earlier values.
            EquipDoc& d = docs[id];
            d.id = id;
            readDoc(node, d);
        }
    };
    readDocs("equips", _equipDocs);
    readDocs("skills", _skillDocs);

    for (const JSONNode& node : member(root, "equips_attr")) {
        const int id = StringConverter::toInt(node.name());
        auto* attr = new EquipAttribute();
        attr->id = id;
        // The element is not part of the text; it is looked up from the id, here and for the
        // skills below.
        attr->element = EquipController::getInstance()->getElementId(id);
        attr->speed_rate = JSONHelper::optInt(node, "speed_rate", -1);
        attr->agility = JSONHelper::optInt(node, "agility", -1);
        attr->multiple = JSONHelper::optInt(node, "multiple", -1);
        attr->repel = JSONHelper::optInt(node, "repel", -1);
        attr->fatal = JSONHelper::optInt(node, "fatal", -1);
        // Names such as "7" and "07" give the same id, so an earlier object may already be stored
        // and would leak if it were just overwritten. For a new id the entry is null, and deleting
        // null does nothing.
        delete _equipAttributes[id];
        _equipAttributes[id] = attr;
    }
    for (const JSONNode& node : member(root, "skill_attr")) {
        const int id = StringConverter::toInt(node.name());
        auto* attr = new SkillAttribute();
        attr->element = SkillController::getInstance()->getElementId(id);
        attr->cd = JSONHelper::optFloat(node, "cd", 0.f);
        attr->cost = JSONHelper::optInt(node, "cost", -1);
        // The debuff numbers travel, the flag does not: replayed skills
        // leave no lasting effect.
        const JSONNode debuff = member(node, "debuff");
        attr->debuffType = JSONHelper::optInt(debuff, "type", -1);
        attr->duration = JSONHelper::optFloat(debuff, "duration", 0.f);
        attr->damageFreq = JSONHelper::optFloat(debuff, "damage_freq", 0.f);
        attr->damage = JSONHelper::optInt(debuff, "damage", -1);
        delete _skillAttributes[id];
        _skillAttributes[id] = attr;
    }

    for (const JSONNode& shot : member(root, "shoot")) {
        // Narrowing to float is harmless because the angle was held to 360 degrees either way.
        _shots.push_back({timeOf(shot), static_cast<float>(shot.as_float())});
    }
    // The index names are ignored; processData() puts the times in order.
    for (const JSONNode& e : member(root, "bow_change")) _bowChanges.push_back(e.as_int());
    for (const JSONNode& e : member(root, "use_crystal")) _crystalUses.push_back(e.as_int());
    for (const JSONNode& e : member(root, "skill_cast")) {
        _skillCasts.push_back({JSONHelper::optInt(e, "id", -1), timeOf(e), JSONHelper::optFloat(e, "x", 0.f),
                               JSONHelper::optFloat(e, "y", 0.f)});
    }
    auto timed = [&root](const char* name, std::vector<TimedInt>& list) {
        for (const JSONNode& e : member(root, name)) list.push_back({timeOf(e), e.as_int()});
    };
    timed("wall_behit", _wallChanges);
    // Read and checked when present, although write() puts out only the small and boss lists.
    timed("monster_dead", _monsterDeaths);
    timed("mon_small_dead", _smallDeaths);
    timed("mon_boss_dead", _bossDeaths);
}

// Puts each event list into time order, whatever order the members had in the text, then announces
// the opponent to BattleModel.
void BattleRecordModel::processData() {
    sortByTime(_shots);
    sortByTime(_monsterDeaths);
    sortByTime(_smallDeaths);
    sortByTime(_bossDeaths);
    sortByTime(_wallChanges);
    sortByTime(_skillCasts);
    // These two lists hold bare times, so the plain integer order is enough.
    std::stable_sort(_bowChanges.begin(), _bowChanges.end());
    std::stable_sort(_crystalUses.begin(), _crystalUses.end());
    // The map id is passed a second time as the scene, which initRemoteInfo() takes counted from
    // 1: a record of map 3 asks for the third scene. The stage comes from the map together with
    // the opponent's battle level.
    BattleModel::getInstance()->initRemoteInfo(_mapId, BattleController::getBattleStageId(_mapId, _battleLv),
                                               _mapId);
}
