/*
 * Works out prices, battle numbers and permissions for equipment from the tables and the save, and
 * carries out upgrades and evolutions. Reads go through readDoc for a copy of the record and then
 * formRow for the form it has reached; a missing one ends in 0, null, false or no action. Writes
 * go back through the facade's scratch record, are committed by equipUpgrade or equipEvolve, and
 * are followed by materials, payment, skill unlocks, achievements and a save. upgrade and evolve
 * do not test whether the price is held, so the matching check must run first.
 */
#include "controllers/EquipController.h"

#include <algorithm>
#include <climits>
#include <map>

#include "Model/GameDocument.h"
#include "Model/MaterialModel.h"
#include "Model/QuestModel.h"
#include "config/ItemCustomConfig.h"
#include "config/ProjectConfig.h"
#include "config/ProjectShowConfig.h"
#include "config/SuperSkillConfig.h"
#include "controllers/AchvController.h"
#include "controllers/SkillController.h"
#include "controllers/UserDataManager.h"
#include "engine/base/Log.h"
#include "utils/SecurityUtil.h"

namespace {

// Values of the "project_show" position. getPosId gives 0 for a missing row, which matches none of
// the three.
constexpr int POSITION_BOW = 1;
constexpr int POSITION_TURRET = 2;
constexpr int POSITION_RESEARCH = 3;

// Tables and save documents come from outside: keep every sum an int
// instead of letting it wrap.
int toInt(long long value) {
    // Clamps at both ends: a sum of 3,000,000,000 becomes 2,147,483,647 instead of turning
    // negative.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// Scans and probes pass logMissing = false, because there a missing row is an ordinary answer. The
// row belongs to the table; callers test it for null and do not free it.
const ProjectShowConfigItem* showRow(int equipId, bool logMissing = true) {
    const ProjectShowConfigItem* row = ProjectShowConfig::getConfig()->getItemByConfigId(equipId);
    if (!row && logMissing) eng::log("cann't find bow data");
    return row;
}

// Takes a form id, not an equipment id: turret 21 at evolution 3 is looked up as 213. A missing
// row is not logged here.
const ProjectConfigItem* formRow(int formId) { return ProjectConfig::getConfig()->getItemByConfigId(formId); }

// A plain copy of the equipment's document, so that later calls that reuse
// the facade's scratch record cannot change it under us.
bool readDoc(int equipId, EquipDoc& out) {
    // On failure `out` is left as it was, so callers test the result before they use the copy.
    const EquipDoc* doc = UserDataManager::getInstance()->getEquipDoc(equipId);
    if (!doc) return false;
    out = *doc;
    return true;
}

// Experience needed to leave `level`. The first level costs the bare base and levels below 1 count
// as 1: with base 100 and growth 20, level 3 needs 100 + 2 x 20 = 140. The 1LL keeps the product
// in 64 bits until toInt clamps it.
int levelExpAt(const ProjectConfigItem* row, int level) {
    const long long steps = std::max(level, 1) - 1LL;
    return toInt(row->getUpgExp() + steps * row->getUpgExpGrowth());
}

// Pays a price in its currency (0 coins, 1 crystals).
void pay(int costType, int price) {
    // The update calls take a change, not a new balance, hence the minus sign. Nothing here tests
    // the balance.
    UserDataManager* data = UserDataManager::getInstance();
    if (costType == 0) {
        data->updateCoin(-price, 0);
    } else if (costType == 1) {
        data->updateCrystal(-price, 0);
    } else {
        eng::log("EquipController: price type %d is not a currency; nothing paid", costType);
    }
}

// The currency bits of the error code: the currency the price is not in
// counts as in place.
int currencyBits(int costType, bool enough) {
    // A coin price gives 4 + 2 = 6 when held and 4 when not; a crystal price gives 2 + 4 = 6 or 2.
    // The callers add the material and level bits on top.
    if (costType == 0) return EquipController::ERROR_CRYSTAL_OK + (enough ? EquipController::ERROR_COIN_OK : 0);
    return EquipController::ERROR_COIN_OK + (enough ? EquipController::ERROR_CRYSTAL_OK : 0);
}

// Works for the four slots of an upgrade and the five of an evolution. Id 0 marks an empty slot,
// so a cost without a material list passes and leaves money and level to decide.
template <size_t N>
bool holdsAll(const std::array<int, N>& materials, const std::array<int, N>& counts) {
    for (size_t i = 0; i < N; ++i) {
        if (materials[i] != 0 && !UserDataManager::getInstance()->hasMaterial(materials[i], counts[i])) return false;
    }
    return true;
}

// Counterpart of holdsAll: removes the counts that it looked for, without testing the holdings
// again.
template <size_t N>
void takeAll(const std::array<int, N>& materials, const std::array<int, N>& counts) {
    for (size_t i = 0; i < N; ++i) {
        // Empty slots would otherwise add a material 0 to the document.
        if (materials[i] != 0 && counts[i] != 0) UserDataManager::getInstance()->updateMaterial(materials[i], -counts[i], 0);
    }
}

}  // namespace

EquipController* EquipController::getInstance() {
    static EquipController instance;
    return &instance;
}

int EquipController::getPosId(int equipId) const {
    const ProjectShowConfigItem* row = showRow(equipId);
    return row ? row->getPosition() : 0;
}

int EquipController::getElementId(int equipId) const {
    const ProjectShowConfigItem* row = showRow(equipId);
    return row ? row->getElement() : 0;
}

int EquipController::getUnlockStageId(int equipId) const {
    const ProjectShowConfigItem* row = showRow(equipId);
    return row ? row->getUnlockStage() : 0;
}

bool EquipController::isLegalEquipId(int equipId) const { return showRow(equipId, false) != nullptr; }

int EquipController::getModelId(int formId) const {
    const ProjectConfigItem* row = formRow(formId);
    return row ? row->getModelId() : 0;
}

int EquipController::getMaxLevel(int formId) const {
    const ProjectConfigItem* row = formRow(formId);
    return row ? row->getMaxLv() : 0;
}

int EquipController::getEvoTarget(int formId) const {
    const ProjectConfigItem* row = formRow(formId);
    return row ? row->getEvoTarget() : 0;
}

// Any slot or kind not named here gets INT_MAX, which keeps it locked in isEquipPositionLock. The
// first turret slot has no number of its own: it opens with equipment 21, so a change to that
// table row moves the slot too.
int EquipController::getUnlockStageId(int kind, int slot) const {
    if (kind == POSITION_BOW) {
        if (slot == 0) return 0;
        if (slot == 1) return 100;
    } else if (kind == POSITION_TURRET) {
        if (slot == 0) return getUnlockStageId(21);
        if (slot == 1) return 50;
    }
    return INT_MAX;
}

// The comparison includes equality: bow slot 1 has stage 100, so it is still locked while the
// player's stage is 100 and opens at 101.
bool EquipController::isEquipPositionLock(int kind, int slot) const {
    return getUnlockStageId(kind, slot) >= GameDocument::getInstance()->getStageId();
}

// Entries in the document are masked while the game runs, so each goes through copyEquipDoc
// instead of being copied directly. The level is not looked at: equipment still at level 0 is
// returned as well.
std::vector<EquipDoc> EquipController::getEquips(int position) const {
    std::vector<EquipDoc> found;
    UserDataManager* data = UserDataManager::getInstance();
    // The document's map is ordered by id.
    for (const auto& [id, entry] : GameDocument::getInstance()->getEquips()) {
        const ProjectShowConfigItem* row = showRow(id, false);
        if (!row || row->getPosition() != position) continue;
        EquipDoc plain;
        data->copyEquipDoc(entry, &plain);
        found.push_back(plain);
    }
    return found;
}

// Walks the map in ascending id order: with 11, 12 and 13 at the position and 11 and 12 in the
// slots, the answer is 13.
int EquipController::getUnequipId(int position) const {
    GameDocument* doc = GameDocument::getInstance();
    const int slot0 = doc->getPositionEquip(0, position);
    const int slot1 = doc->getPositionEquip(1, position);
    for (const auto& [id, entry] : doc->getEquips()) {
        const ProjectShowConfigItem* row = showRow(id, false);
        if (!row || row->getPosition() != position) continue;
        if (id != slot0 && id != slot1) return id;
    }
    return 0;
}

// Empty skill columns and filtered skills are left out, so an index in the result need not match
// the column number in the table.
std::vector<int> EquipController::getSkills(int equipId, bool virtualSide, bool unlockedOnly) const {
    std::vector<int> skills;
    const ProjectShowConfigItem* row = showRow(equipId);
    if (!row) return skills;
    for (int skill : {row->getSkill1(), row->getSkill2(), row->getSkill3(), row->getSkill4()}) {
        if (skill == 0) continue;
        if (unlockedOnly && !SkillController::getInstance()->isUnlocked(skill, virtualSide)) continue;
        skills.push_back(skill);
    }
    return skills;
}

// Numbers grow linearly from level 1: with attack 50 and growth 5, level 4 gives 50 + 3 x 5 = 65.
// The table's maximums are passed along in atkMax and agilityMax but are not applied to atk and
// agility here.
std::unique_ptr<EquipAttribute> EquipController::getAttribute(int formId, int level) const {
    const ProjectConfigItem* row = formRow(formId);
    if (!row) {
        eng::log("EquipController: no \"project\" row %d", formId);
        return nullptr;
    }
    const long long steps = std::max(level, 1) - 1LL;
    auto attr = std::make_unique<EquipAttribute>();
    // Drops the evolution digit to get back the equipment id: form 213 belongs to equipment 21.
    attr->id = formId / 10;
    attr->element = row->getElement();
    attr->atk = toInt(row->getAtk() + steps * row->getAtkGrowth());
    attr->agility = toInt(row->getSpd() + steps * row->getSpdGrowth());
    attr->levelExp = levelExpAt(row, level);
    attr->atkMax = row->getAtkMax();
    attr->agilityMax = row->getSpdMax();
    attr->multiple = 1;
    if (getPosId(attr->id) == POSITION_BOW) {
        // Steps to the next element in a ring of four: 1 gives 2, 3 gives 4, and 4 wraps round to
        // 1.
        attr->favouredKind = attr->element % 4 + 1;
        // The last digit of the form is its evolution level. Each is worth 50, so form 113 gets
        // 150, but the fifth jumps to 300 instead of 250.
        const int evolution = formId % 10;
        attr->kindRate = evolution == 5 ? 300 : evolution * 50;
    }
    return attr;
}

// Reads form and level from the save and leaves the sums to the overload above. Equipment still at
// level 0 gets the numbers of level 1.
std::unique_ptr<EquipAttribute> EquipController::getAttribute(int equipId) const {
    EquipDoc doc;
    if (!readDoc(equipId, doc)) return nullptr;
    return getAttribute(doc.evo_id, doc.level);
}

EquipController::BowSoul EquipController::getBowSoulAttribute(int key) const {
    BowSoul soul;
    const SuperSkillConfigItem* row = SuperSkillConfig::getConfig()->getItemByConfigId(key);
    if (row) {
        soul.atk = row->getAtk();
        soul.spd = row->getSpd();
        soul.special = row->getSpecial();
    }
    return soul;
}

// The price belongs to the step from the current level to the next. For bows and turrets,
// isWeaponSatisfiedUpgrade and upgrade use it as a rate per point of base experience instead.
std::unique_ptr<EquipController::UpgradeCost> EquipController::getUpgradeCost(int equipId) const {
    EquipDoc doc;
    if (!readDoc(equipId, doc)) return nullptr;
    const ProjectConfigItem* row = formRow(doc.evo_id);
    if (!row) return nullptr;
    auto cost = std::make_unique<UpgradeCost>();
    // Without a list row the arrays stay zero, which holdsAll and takeAll read as no materials.
    if (const ItemCustomConfigItem* list = ItemCustomConfig::getConfig()->getItemByConfigId(row->getUpgItem())) {
        cost->materials = {list->getItem1(), list->getItem2(), list->getItem3(), list->getItem4()};
        cost->counts = {list->getNum1(), list->getNum2(), list->getNum3(), list->getNum4()};
    }
    const long long steps = std::max(doc.level, 1) - 1LL;
    int price = toInt(row->getUpgCost() + steps * row->getUpgCostGrowth());
    // A maximum of 0 means no cap. With base 100, growth 50 and level 5 the price is 300; a
    // maximum of 250 lowers it to 250.
    if (row->getUpgCostMax() != 0) price = std::min(price, row->getUpgCostMax());
    cost->cost = price;
    cost->costType = row->getUpgCostType();
    return cost;
}

// Priced by the form reached now, so it must be read before the form changes. Unlike the upgrade
// price, it does not grow with the level.
std::unique_ptr<EquipController::EvolveCost> EquipController::getEvolveCost(int equipId) const {
    EquipDoc doc;
    if (!readDoc(equipId, doc)) return nullptr;
    const ProjectConfigItem* row = formRow(doc.evo_id);
    if (!row) return nullptr;
    auto cost = std::make_unique<EvolveCost>();
    if (const ItemCustomConfigItem* list = ItemCustomConfig::getConfig()->getItemByConfigId(row->getEvoItem())) {
        cost->materials = {list->getItem1(), list->getItem2(), list->getItem3(), list->getItem4(), list->getItem5()};
        cost->counts = {list->getNum1(), list->getNum2(), list->getNum3(), list->getNum4(), list->getNum5()};
    }
    cost->cost = row->getEvoCost();
    // The equipment rules take the upgrade currency for evolutions too.
    cost->costType = row->getUpgCostType();
    return cost;
}

// Adds up levelExpAt for the remaining levels in closed form, less the experience already held.
// With base 100, growth 10, level 3 of 5 and 30 held: k = 2, 2 x (100 + 20) = 240, plus 2 x 1 x 10
// / 2 = 10, minus 30 leaves 220. That agrees with 120 + 130 - 30.
int EquipController::getUpgradeTopLevelExp(int equipId) const {
    EquipDoc doc;
    if (!readDoc(equipId, doc)) return 0;
    const ProjectConfigItem* row = formRow(doc.evo_id);
    if (!row) return 0;
    const long long level = doc.level;
    // A form already at (or, with a highest level of 0, above) its top
    // needs nothing more.
    const long long k = std::max(0LL, row->getMaxLv() - level);
    // 128 bits: with a large highest level and growth from a downloaded
    // table (or a far-off level from the save file) the sum passes 64 bits.
    using Wide = __int128;
    const Wide growth = row->getUpgExpGrowth();
    const Wide need =
        Wide(k) * (row->getUpgExp() + growth * (level - 1)) + Wide(k) * (k - 1) * growth / 2 - doc.exp;
    // Held experience can exceed the need, for example at the top level where k is 0; the answer
    // is then 0, not a negative number.
    if (need <= 0) return 0;
    return need > INT_MAX ? INT_MAX : static_cast<int>(need);
}

// Records each finding even when an earlier one has failed, so the caller can tell what is
// lacking: everything in place gives 2 + 4 + 8 + 16 = 30, and missing coins alone give 28. Without
// a document or form row the code is 0.
bool EquipController::isSatisfiedUpgrade(int equipId) {
    EquipDoc doc;
    const std::unique_ptr<UpgradeCost> cost = getUpgradeCost(equipId);
    if (!cost || !readDoc(equipId, doc)) {
        _lastErrorCode = 0;
        return false;
    }
    const bool moneyOk = UserDataManager::getInstance()->hasCoin(cost->cost, cost->costType);
    const bool materialsOk = holdsAll(cost->materials, cost->counts);
    // Strictly below: at the highest level there is no next one to buy.
    const bool levelOk = doc.level < getMaxLevel(doc.evo_id);
    _lastErrorCode = currencyBits(cost->costType, moneyOk) + (materialsOk ? ERROR_MATERIAL_OK : 0) +
                      (levelOk ? ERROR_LEVEL_OK : 0);
    return moneyOk && materialsOk && levelOk;
}

bool EquipController::isWeaponSatisfiedUpgrade(int equipId, const MaterialSlots* materials) const {
    if (!materials) return false;
    // Counts units by id, because the same material may fill several slots: three slots with one
    // id need three units held, not one.
    std::map<int, int> units;
    long long baseExp = 0;
    for (int id : *materials) {
        if (id == 0) continue;
        units[id] += 1;
        baseExp += MaterialModel::getInstance()->getBaseExp(id);
    }
    if (units.empty()) return false;
    UserDataManager* data = UserDataManager::getInstance();
    for (const auto& [id, count] : units) {
        if (!data->hasMaterial(id, count)) return false;
    }
    const std::unique_ptr<UpgradeCost> cost = getUpgradeCost(equipId);
    if (!cost) return false;
    // The upgrade cost is a rate here: materials worth 20 base experience at a rate of 3 cost 60.
    // upgrade uses the same product, so the two must change together.
    const long long price = baseExp * cost->cost;
    // A price beyond the int range cannot be held.
    if (price > INT_MAX) return false;
    return data->hasCoin(static_cast<int>(price), cost->costType);
}

// A form whose evolution item is 0 is refused before any cost is looked at. The cost needs no null
// test, since its document and row have just been found.
bool EquipController::isSatisfiedEvolve(int equipId) {
    EquipDoc doc;
    if (!readDoc(equipId, doc)) return false;
    const ProjectConfigItem* row = formRow(doc.evo_id);
    if (!row || row->getEvoItem() == 0) return false;
    const std::unique_ptr<EvolveCost> cost = getEvolveCost(equipId);
    const bool moneyOk = UserDataManager::getInstance()->hasCoin(cost->cost, cost->costType);
    const bool materialsOk = holdsAll(cost->materials, cost->counts);
    const bool levelOk = doc.level == row->getMaxLv();
    _lastErrorCode = currencyBits(cost->costType, moneyOk) + (materialsOk ? ERROR_MATERIAL_OK : 0) +
                      (levelOk ? ERROR_LEVEL_OK : 0);
    return moneyOk && materialsOk && levelOk;
}

// Research items rise one level at a fixed price; bows and turrets turn the fed materials into
// experience, which may bring several levels or none. Both work on the copy first, then share the
// commit and payment below.
void EquipController::upgrade(int equipId, const MaterialSlots* materials) {
    if (!materials) return;
    EquipDoc doc;
    if (!readDoc(equipId, doc)) return;
    const ProjectConfigItem* row = formRow(doc.evo_id);
    const std::unique_ptr<UpgradeCost> cost = getUpgradeCost(equipId);
    if (!row || !cost) return;
    const int element = getElementId(equipId);
    const int position = getPosId(equipId);
    const int levelBefore = doc.level;
    long long price = 0;

    // Neither the highest level nor the price is tested here; isSatisfiedUpgrade covers both.
    // Experience stays as it was.
    if (position == POSITION_RESEARCH) {
        price = cost->cost;
        doc.level += 1;
    } else {
        long long gained = 0;
        long long baseExp = 0;
        for (int id : *materials) {
            if (id == 0) continue;
            // Two separate sums: the experience gained depends on the equipment being fed, while
            // the price follows the materials' base experience.
            gained += MaterialModel::getInstance()->getExpForEquip(id, equipId);
            baseExp += MaterialModel::getInstance()->getBaseExp(id);
        }
        price = baseExp * cost->cost;
        const int maxLevel = row->getMaxLv();
        long long exp = gained + doc.exp;
        int levels = 0;
        // Spends experience level by level. With base 100, growth 10, level 3 and 280 in hand,
        // level 3 takes 120 and level 4 takes 130; the 30 left fall short of the next 140, so it
        // ends at level 5 with 30.
        while (doc.level + levels < maxLevel && exp >= levelExpAt(row, doc.level + levels)) {
            exp -= levelExpAt(row, doc.level + levels);
            levels += 1;
        }
        // At the highest level the rest is dropped, so no experience is carried there.
        doc.exp = doc.level + levels >= maxLevel ? 0 : toInt(exp);
        doc.level += levels;
        QuestModel::getInstance()->addUpgradeWeapon(element, levels);
    }

    UserDataManager* data = UserDataManager::getInstance();
    // Fetched again just before writing, since the scratch record is reused by other lookups. Keep
    // such lookups out from here to equipUpgrade, which gets only the id and relies on the record
    // being filled in.
    EquipDoc* scratch = data->getEquipDoc(equipId);
    scratch->level = doc.level;
    scratch->exp = doc.exp;
    data->equipUpgrade(equipId);
    // Materials first: paying saves the document, and that save should hold
    // the whole upgrade.
    if (position == POSITION_RESEARCH) {
        // A research level takes the materials its check asked for.
        takeAll(cost->materials, cost->counts);
    } else {
        // One unit per filled slot, matching the count in isWeaponSatisfiedUpgrade.
        for (int id : *materials) {
            if (id != 0) data->updateMaterial(id, -1, 0);
        }
    }
    pay(cost->costType, toInt(price));

    // Runs after the commit, because it gets only the id and has to find the new level in the
    // document.
    SkillController::getInstance()->checkEquipSkillUnlock(equipId);
    // Only the upgrade that reaches 99 counts, not every feed at 99; research
    // items have no such achievement.
    if (doc.level == 99 && levelBefore != 99 && (position == POSITION_BOW || position == POSITION_TURRET)) {
        AchvController::getInstance()->record(position == POSITION_BOW ? 115 : 116, 1);
    }
    data->updateWeapon(0);
    // The save made by paying comes before the skill and achievement updates, so this one is
    // needed to include them.
    GameDocument::getInstance()->save(false);
}

// Needs a target form and at least the highest level of the present one, and otherwise does
// nothing. Materials and money are left to isSatisfiedEvolve.
void EquipController::evolve(int equipId) {
    EquipDoc doc;
    if (!readDoc(equipId, doc)) return;
    const ProjectConfigItem* row = formRow(doc.evo_id);
    if (!row || row->getEvoTarget() == 0 || doc.level < row->getMaxLv()) return;
    // Cost and target are taken before the commit: afterwards the document names the new form, and
    // getEvolveCost would give the price of the next evolution.
    const std::unique_ptr<EvolveCost> cost = getEvolveCost(equipId);
    const int target = row->getEvoTarget();

    UserDataManager* data = UserDataManager::getInstance();
    EquipDoc* scratch = data->getEquipDoc(equipId);
    // Level and form must move together. GameDataChecker rebuilds the form as id x 10 + evolution
    // level, so going from 2 to 3 on equipment 21 has to lead to form 213.
    scratch->evo_lv = doc.evo_lv + 1;
    scratch->evo_id = target;
    // Restarts at 1 rather than 0, because level 0 stands for locked equipment.
    scratch->level = 1;
    scratch->exp = 0;
    data->equipEvolve(equipId);
    takeAll(cost->materials, cost->counts);
    pay(cost->costType, cost->cost);

    SkillController::getInstance()->checkEquipSkillUnlock(equipId);
    const int position = getPosId(equipId);
    // Looks at the new form, not the old one: a target of 0 there means the final form has just
    // been reached.
    if (getEvoTarget(target) == 0 && (position == POSITION_BOW || position == POSITION_TURRET)) {
        AchvController::getInstance()->record(position == POSITION_BOW ? 113 : 114, 1);
    }
    data->updateWeapon(0);
    GameDocument::getInstance()->save(false);
}

// Equipment without an entry in the document is passed over, and an unlock stage equal to `stage`
// already qualifies. Nothing is saved here.
bool EquipController::checkStageEquipUnlock(int stage) {
    bool unlocked = false;
    const auto& equips = GameDocument::getInstance()->getEquips();
    for (const ProjectShowConfigItem* row : ProjectShowConfig::getConfig()->getItems()) {
        auto it = equips.find(row->getConfigId());
        if (it == equips.end()) continue;
        // The map holds masked values, so the level has to be unmasked before it is compared; 1 or
        // more means already unlocked.
        if (SecurityUtil::doXor(it->second->level) >= 1 || row->getUnlockStage() > stage) continue;
        UserDataManager::getInstance()->unlockEquip(row->getConfigId());
        unlocked = true;
    }
    return unlocked;
}
