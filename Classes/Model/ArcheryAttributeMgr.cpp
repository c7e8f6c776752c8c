/*
 * Turns equipment and skill records into the three lines an archery screen shows for an item. A
 * request goes by kind to the weapon or the research builder; both get the item's present and next
 * level through levelsOf, and the research builder adds two lines taken from skills. Each result
 * is a new object owned by the caller, and a null one means there is nothing to show. The names
 * and icons of the line types are kept apart, in a table filled on first use.
 */
#include "Model/ArcheryAttributeMgr.h"

#include <algorithm>

#include "Model/EquipAttribute.h"
#include "common/StringManager.h"
#include "common/TextDefine.h"
#include "common/TexturesConst.h"
#include "controllers/EquipController.h"
#include "controllers/SkillController.h"
#include "controllers/UserDataManager.h"
#include "engine/base/Log.h"
#include "utils/ClampedMath.h"

namespace {

constexpr int KIND_BOW = 1;
constexpr int KIND_TURRET = 2;
constexpr int KIND_RESEARCH = 3;
// The magic's mana regeneration line never shows less than this.
constexpr int MIN_MANA_RECOVER = 10;

// The item's attribute now (a) and after its next upgrade (b; the same
// level at the form's highest).
struct Levels {
    std::unique_ptr<EquipAttribute> now;
    std::unique_ptr<EquipAttribute> next;
    EquipDoc doc;
};

// Fills all of `out` or returns false, so callers use it only after true. An item without a
// document fails silently, because the player may simply not own it; a document without an
// attribute record is logged.
bool levelsOf(int id, Levels& out) {
    const EquipDoc* doc = UserDataManager::getInstance()->getEquipDoc(id);
    if (!doc) return false;
    // A copy, so the levels do not depend on the user data staying where it is.
    out.doc = *doc;
    auto* equips = EquipController::getInstance();
    out.now = equips->getAttribute(id);
    const int top = equips->getMaxLevel(out.doc.evo_id);
    // With a top level of 10, an item at level 9 is compared with level 10, while one at level 10
    // is compared with itself and shows no gain.
    out.next = equips->getAttribute(out.doc.evo_id, out.doc.level < top ? out.doc.level + 1 : out.doc.level);
    if (!out.now || !out.next) {
        eng::log("ArcheryAttributeMgr: no attribute for equipment %d", id);
        return false;
    }
    return true;
}

// Rates are in thousandths: 250 at rate 1200 gives 300. The product is formed in 64 bits, as value
// times rate can exceed an int before the division; the division drops any fraction.
int scaled(int value, int rate) { return clampToInt(static_cast<long long>(value) * rate / 1000); }

}  // namespace

ArcheryAttributeMgr* ArcheryAttributeMgr::getInstance() {
    static ArcheryAttributeMgr instance;
    return &instance;
}

void ArcheryAttributeMgr::initAttrInfo(ArcheryAttributeType type, int textId, const char* icon) {
    _infos[type] = Info{StringManager::getInstance()->getString(textId), icon};
}

void ArcheryAttributeMgr::init() {
    initAttrInfo(ARCHERY_ATTR_BOW_DAMAGE, TextDefine::EQUIP_ATTR_BOW_DAM, TexturesConst::ATTR_ICON_ATK);
    initAttrInfo(ARCHERY_ATTR_ATTACK_SPEED, TextDefine::EQUIP_ATTR_ATK_SPEED, TexturesConst::ATTR_ICON_ATKSPD);
    initAttrInfo(ARCHERY_ATTR_FORGING_EXP, TextDefine::EQUIP_ATTR_FORGING_EXP, TexturesConst::ATTR_ICON_EXP);
    initAttrInfo(ARCHERY_ATTR_HP, TextDefine::EQUIP_ATTR_HP, TexturesConst::ATTR_ICON_HP);
    initAttrInfo(ARCHERY_ATTR_DEF, TextDefine::EQUIP_ATTR_DEF, TexturesConst::ATTR_ICON_DEF);
    initAttrInfo(ARCHERY_ATTR_HP_RECOVER, TextDefine::EQUIP_ATTR_HP_RECOVER, TexturesConst::ATTR_ICON_HPREC);
    initAttrInfo(ARCHERY_ATTR_TOWER_DAMAGE, TextDefine::EQUIP_ATTR_TOWER_DAM, TexturesConst::ATTR_ICON_TOWER_ATK);
    initAttrInfo(ARCHERY_ATTR_MANA, TextDefine::EQUIP_ATTR_MANA, TexturesConst::ATTR_ICON_MP);
    initAttrInfo(ARCHERY_ATTR_MANA_RECOVER, TextDefine::EQUIP_ATTR_MANA_RECOVER, TexturesConst::ATTR_ICON_MPREC);
    initAttrInfo(ARCHERY_ATTR_REPEL, TextDefine::EQUIP_ATTR_REPEL, TexturesConst::ATTR_ICON_REPEL);
    initAttrInfo(ARCHERY_ATTR_CRITICAL, TextDefine::EQUIP_ATTR_CRITICAL, TexturesConst::ATTR_ICON_FATAL);
}

const ArcheryAttributeMgr::Info* ArcheryAttributeMgr::getArcheryAttributeInfo(ArcheryAttributeType type) {
    // The texts are looked up once, when the table is empty, and the same strings are handed out
    // from then on.
    if (_infos.empty()) init();
    auto it = _infos.find(type);
    return it == _infos.end() ? nullptr : &it->second;
}

std::unique_ptr<ArcheryAttribute> ArcheryAttributeMgr::getArcheryAttribute(int kind, int id) const {
    switch (kind) {
        case KIND_BOW: return getBowAttribute(id);
        case KIND_TURRET: return getTurretAttribute(id);
        case KIND_RESEARCH: return getResearchAttribute(id);
        default: return nullptr;
    }
}

std::unique_ptr<ArcheryAttribute> ArcheryAttributeMgr::getBowAttribute(int id) const {
    return getWeaponAttribute(id, ARCHERY_ATTR_BOW_DAMAGE);
}

std::unique_ptr<ArcheryAttribute> ArcheryAttributeMgr::getTurretAttribute(int id) const {
    return getWeaponAttribute(id, ARCHERY_ATTR_TOWER_DAMAGE);
}

std::unique_ptr<ArcheryAttribute> ArcheryAttributeMgr::getWeaponAttribute(int id,
                                                                          ArcheryAttributeType firstType) const {
    Levels l;
    if (!levelsOf(id, l)) return nullptr;
    auto attr = std::make_unique<ArcheryAttribute>();
    // Damage and attack speed grow with an upgrade; the forging line does not.
    attr->growingCount = 2;
    attr->items[0] = {firstType, l.now->atk, l.now->atkMax, l.next->atk};
    attr->items[1] = {ARCHERY_ATTR_ATTACK_SPEED, l.now->agility, l.now->agilityMax, l.next->agility};
    // Here the maximum is the experience the present level asks for, so the line reads as
    // progress, and the next value repeats the current one.
    attr->items[2] = {ARCHERY_ATTR_FORGING_EXP, l.doc.exp, l.now->levelExp, l.doc.exp};
    return attr;
}

std::unique_ptr<ArcheryAttribute> ArcheryAttributeMgr::getResearchAttribute(int id) const {
    struct Lines {
        ArcheryAttributeType first;
        int skill2;
        ArcheryAttributeType type2;
        int skill3;
        ArcheryAttributeType type3;
    };
    Lines lines;
    // Each research item has its own attack line plus two skills, each paired with the type it is
    // shown as. Unknown ids leave before any record is looked up.
    switch (id) {
        case 31: lines = {ARCHERY_ATTR_HP, 201, ARCHERY_ATTR_DEF, 202, ARCHERY_ATTR_HP_RECOVER}; break;
        case 32: lines = {ARCHERY_ATTR_TOWER_DAMAGE, 211, ARCHERY_ATTR_MANA, 212, ARCHERY_ATTR_MANA_RECOVER}; break;
        case 33: lines = {ARCHERY_ATTR_BOW_DAMAGE, 221, ARCHERY_ATTR_REPEL, 222, ARCHERY_ATTR_CRITICAL}; break;
        default: return nullptr;
    }
    Levels l;
    if (!levelsOf(id, l)) return nullptr;
    auto attr = std::make_unique<ArcheryAttribute>();
    // Only the first line follows the item's level; the other two come from skills.
    attr->growingCount = 1;
    attr->items[0] = {lines.first, l.now->atk, l.now->atkMax, l.next->atk};
    getSkillAttribute(lines.skill2, lines.type2, attr->items[1]);
    getSkillAttribute(lines.skill3, lines.type3, attr->items[2]);
    if (id == 32) {
        ArcheryAttributeItem& rec = attr->items[2];
        // A locked skill yields 0 here, yet a battle without skill 212 still regenerates 10, so
        // the line starts at that floor.
        rec.value = std::max(rec.value, MIN_MANA_RECOVER);
        rec.nextValue = std::max(rec.nextValue, MIN_MANA_RECOVER);
    }
    return attr;
}

void ArcheryAttributeMgr::getSkillAttribute(int skillId, ArcheryAttributeType type,
                                            ArcheryAttributeItem& item) const {
    auto* skills = SkillController::getInstance();
    int cur = 0;
    // A locked skill shows 0 now, but its maximum is still filled in below, so the player sees
    // what it can reach.
    if (skills->isUnlocked(skillId, false)) {
        if (auto a = skills->getAttribute(skillId)) cur = a->value;
    }
    const auto maxAttr = skills->getMaxAttribute(skillId);
    const int max = maxAttr ? maxAttr->value : 0;
    const EquipDoc* doc = UserDataManager::getInstance()->getSkillDoc(skillId);
    // A skill without a document is scaled with the rate for evo_id 0.
    const int rate = skills->getShowRate(doc ? doc->evo_id : 0);
    item.type = type;
    // Upgrading the research item does not raise the skill, so the next value equals the current
    // one.
    item.value = item.nextValue = scaled(cur, rate);
    item.maxValue = scaled(max, rate);
}
