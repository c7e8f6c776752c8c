/*
 * Works out a player's skills from the skill table: their battle numbers, what the next level or
 * evolution costs, and whether equipment unlocks them. A skill's document carries a level and
 * evo_id, the table row of its present form; methods taking a rowId want that row, not the skill
 * id. isSatisfiedUpgrade and isSatisfiedEvolve test the price and leave their findings in
 * _lastErrorCode; upgrade and evolve take payment without testing it, so the matching check comes
 * first. init must fill _skillEquips before getEquipIdBySkillId can find anything.
 */
#include "controllers/SkillController.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "Model/BattleModel.h"
#include "Model/BattleRecordModel.h"
#include "Model/GameDocument.h"
#include "config/ItemCustomConfig.h"
#include "config/ProjectShowConfig.h"
#include "config/SkillConfig.h"
#include "controllers/UserDataManager.h"

namespace {

int toInt(long long value) {
    // Holds a 64-bit result at the int limits instead of letting it wrap: 3000000000 becomes
    // INT_MAX.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

const SkillConfigItem* skillRow(int rowId) { return SkillConfig::getConfig()->getItemByConfigId(rowId); }

// A plain copy, safe from later calls that reuse the facade's scratch record.
bool readSkillDoc(int skillId, EquipDoc& out) {
    const EquipDoc* doc = UserDataManager::getInstance()->getSkillDoc(skillId);
    if (!doc) return false;
    out = *doc;
    return true;
}

bool readEquipDoc(int equipId, EquipDoc& out) {
    const EquipDoc* doc = UserDataManager::getInstance()->getEquipDoc(equipId);
    if (!doc) return false;
    out = *doc;
    return true;
}

int currencyBits(int priceType, bool enough) {
    // The currency not asked for counts as fine, so a missing flag points at the one that is
    // short.
    if (priceType == 0) return SkillController::ERROR_CRYSTAL_OK + (enough ? SkillController::ERROR_COIN_OK : 0);
    return SkillController::ERROR_COIN_OK + (enough ? SkillController::ERROR_CRYSTAL_OK : 0);
}

template <size_t N>
bool holdsAll(const std::array<int, N>& materials, const std::array<int, N>& amounts) {
    for (size_t i = 0; i < N; ++i) {
        // Material 0 marks an empty slot and asks for nothing.
        if (materials[i] != 0 && !UserDataManager::getInstance()->hasMaterial(materials[i], amounts[i])) return false;
    }
    return true;
}

template <size_t N>
void takeAll(const std::array<int, N>& materials, const std::array<int, N>& amounts) {
    for (size_t i = 0; i < N; ++i) {
        // Empty slots would otherwise add a material 0 to the document.
        if (materials[i] != 0 && amounts[i] != 0) {
            UserDataManager::getInstance()->updateMaterial(materials[i], -amounts[i], 0);
        }
    }
}

void pay(int priceType, int price) {
    if (priceType == 0) {
        UserDataManager::getInstance()->updateCoin(-price, 0);
    } else if (priceType == 1) {
        UserDataManager::getInstance()->updateCrystal(-price, 0);
    }
}

}  // namespace

SkillController* SkillController::getInstance() {
    static SkillController instance;
    return &instance;
}

// This fixed set is what isActiveSkill goes by; a new active skill has to be added here, since the
// table is not consulted.
SkillController::SkillController()
    : _activeSkills{111, 112, 113, 121, 122, 123, 131, 132, 133, 141, 142, 143} {}

void SkillController::init() {
    _skillEquips.clear();
    for (const ProjectShowConfigItem* row : ProjectShowConfig::getConfig()->getItems()) {
        for (int skill : {row->getSkill1(), row->getSkill2(), row->getSkill3(), row->getSkill4()}) {
            // Turns the table round, so that a skill leads to its equipment. A skill listed on two
            // rows keeps the later one.
            if (skill != 0) _skillEquips[skill] = row->getConfigId();
        }
    }
}

int SkillController::getMaxLevel(int rowId) const {
    const SkillConfigItem* row = skillRow(rowId);
    return row ? row->getMaxLevel() : 0;
}

int SkillController::getEvoTarget(int rowId) const {
    const SkillConfigItem* row = skillRow(rowId);
    return row ? row->getEvoTarget() : 0;
}

int SkillController::getElementId(int rowId) const {
    const SkillConfigItem* row = skillRow(rowId);
    return row ? row->getElement() : 0;
}

int SkillController::getShowRate(int rowId) const {
    const SkillConfigItem* row = skillRow(rowId);
    return row ? row->getDesShowRate() : 1000;
}

bool SkillController::getSkillUnlock(int rowId, int& rank, int& level) const {
    const SkillConfigItem* row = skillRow(rowId);
    // Both outputs are written even without a row, as 0, so only the return value tells a missing
    // row from one that asks for nothing.
    rank = row ? row->getUnlockRank() : 0;
    level = row ? row->getUnlockLevel() : 0;
    return row != nullptr;
}

bool SkillController::isActiveSkill(int skillId) const { return _activeSkills.count(skillId) != 0; }

bool SkillController::isUnlocked(int skillId, bool virtualSide) const {
    const EquipDoc* doc = nullptr;
    if (virtualSide) {
        // The virtual side is read from the battle record, not the player's document; with no
        // record the skill counts as locked.
        const BattleRecordModel* record = BattleModel::getInstance()->getBattleVirtualModel();
        doc = record ? record->getSkillDoc(skillId) : nullptr;
    } else {
        doc = UserDataManager::getInstance()->getSkillDoc(skillId);
    }
    // A document may exist at level 0; the skill is locked until level 1.
    return doc && doc->level >= 1;
}

std::unique_ptr<SkillAttribute> SkillController::getAttribute(int rowId, int level) const {
    const SkillConfigItem* row = skillRow(rowId);
    if (!row) return nullptr;
    // Below level 1 the growth would count backwards.
    const long long steps = std::max(level, 1) - 1LL;
    auto attr = std::make_unique<SkillAttribute>();
    attr->element = row->getElement();
    // At level 4 there are 3 steps, so 100 with a growth of 15 gives 145. steps is 64-bit, which
    // makes the product so too and leaves the clamping to toInt.
    attr->value = toInt(row->getParam1() + steps * row->getParam1Growth());
    attr->cdWhole = row->getCd();
    attr->cd = static_cast<float>(row->getCd());
    attr->cost = toInt(row->getManaCost() + steps * row->getManaCostGrowth());
    attr->breakFlag = row->getBreakFlag() != 0;
    return attr;
}

std::unique_ptr<SkillAttribute> SkillController::getAttribute(int skillId) const {
    EquipDoc doc;
    if (!readSkillDoc(skillId, doc)) return nullptr;
    // A locked skill, at level 0, is given its level 1 numbers.
    return getAttribute(doc.evo_id, std::max(doc.level, 1));
}

std::unique_ptr<SkillAttribute> SkillController::getMaxAttribute(int skillId) const {
    EquipDoc doc;
    if (!readSkillDoc(skillId, doc)) return nullptr;
    return getAttribute(doc.evo_id, getMaxLevel(doc.evo_id));
}

std::unique_ptr<SkillController::UpgradeCost> SkillController::getUpgradeCost(int skillId) const {
    EquipDoc doc;
    if (!readSkillDoc(skillId, doc)) return nullptr;
    const SkillConfigItem* row = skillRow(doc.evo_id);
    if (!row) return nullptr;
    auto cost = std::make_unique<UpgradeCost>();
    // A cost of 200 growing by 50 is 300 at level 3. A cap of 250 would bring that down to 250,
    // and a cap of 0 means none.
    int price = toInt(row->getUpgCost() + static_cast<long long>(row->getUpgCostGrowth()) * (doc.level - 1LL));
    if (row->getUpgCostMax() != 0) price = std::min(price, row->getUpgCostMax());
    cost->price = price;
    cost->priceType = row->getUpgCostType();
    if (const ItemCustomConfigItem* list = ItemCustomConfig::getConfig()->getItemByConfigId(row->getUpgItem())) {
        cost->materials = {list->getItem1(), list->getItem2(), list->getItem3()};
        cost->amounts = {list->getNum1(), list->getNum2(), list->getNum3()};
        cost->materialCount = static_cast<int>(std::count_if(cost->amounts.begin(), cost->amounts.end(),
                                                             [](int amount) { return amount != 0; }));
    }
    return cost;
}

bool SkillController::isSatisfiedUpgrade(int skillId) {
    EquipDoc doc;
    const std::unique_ptr<UpgradeCost> cost = getUpgradeCost(skillId);
    if (!cost || !readSkillDoc(skillId, doc)) {
        _lastErrorCode = 0;
        return false;
    }
    const bool enoughMoney = UserDataManager::getInstance()->hasCoin(cost->price, cost->priceType);
    const bool enoughMaterials = holdsAll(cost->materials, cost->amounts);
    const bool belowMax = doc.level < getMaxLevel(doc.evo_id);
    // Flags mark what is fulfilled, so the absent ones tell why the check failed.
    _lastErrorCode = currencyBits(cost->priceType, enoughMoney) + (enoughMaterials ? ERROR_MATERIAL_OK : 0) +
                      (belowMax ? ERROR_LEVEL_OK : 0);
    return belowMax && enoughMoney && enoughMaterials;
}

void SkillController::upgrade(int skillId) {
    EquipDoc doc;
    // The cost is taken before the level changes, since the price depends on it.
    const std::unique_ptr<UpgradeCost> cost = getUpgradeCost(skillId);
    if (!cost || !readSkillDoc(skillId, doc)) return;
    UserDataManager* data = UserDataManager::getInstance();
    // The new level goes into the record getSkillDoc hands back, before skillUpgrade is called;
    // doc is a copy, and changing it would have no effect.
    data->getSkillDoc(skillId)->level = doc.level + 1;
    data->skillUpgrade(skillId);
    takeAll(cost->materials, cost->amounts);
    // Paying saves the document, level and materials with it.
    pay(cost->priceType, cost->price);
    data->updateSkill();
}

std::unique_ptr<SkillController::EvolveCost> SkillController::getEvolveCost(int skillId) const {
    EquipDoc doc;
    if (!readSkillDoc(skillId, doc)) return nullptr;
    const SkillConfigItem* row = skillRow(doc.evo_id);
    if (!row) return nullptr;
    auto cost = std::make_unique<EvolveCost>();
    // A flat price: unlike an upgrade's, it has no growth by level.
    cost->price = row->getEvoCost();
    cost->priceType = row->getEvoCostType();
    if (const ItemCustomConfigItem* list = ItemCustomConfig::getConfig()->getItemByConfigId(row->getEvoItem())) {
        cost->materials = {list->getItem1(), list->getItem2(), list->getItem3(), list->getItem4(), list->getItem5()};
        cost->amounts = {list->getNum1(), list->getNum2(), list->getNum3(), list->getNum4(), list->getNum5()};
    }
    return cost;
}

bool SkillController::isSatisfiedEvolve(int skillId) {
    EquipDoc doc;
    const std::unique_ptr<EvolveCost> cost = getEvolveCost(skillId);
    if (!cost || !readSkillDoc(skillId, doc)) {
        _lastErrorCode = 0;
        return false;
    }
    const bool enoughMoney = UserDataManager::getInstance()->hasCoin(cost->price, cost->priceType);
    const bool enoughMaterials = holdsAll(cost->materials, cost->amounts);
    // Evolving asks for the top level, the opposite of upgrading, yet both report it through
    // ERROR_LEVEL_OK.
    const bool atMax = doc.level == getMaxLevel(doc.evo_id);
    _lastErrorCode = currencyBits(cost->priceType, enoughMoney) + (enoughMaterials ? ERROR_MATERIAL_OK : 0) +
                      (atMax ? ERROR_LEVEL_OK : 0);
    return atMax && enoughMoney && enoughMaterials;
}

void SkillController::evolve(int skillId) {
    EquipDoc doc;
    if (!readSkillDoc(skillId, doc)) return;
    const SkillConfigItem* row = skillRow(doc.evo_id);
    // Refuses a form with no successor, marked by target 0, and a level below the maximum; money
    // and materials are left to isSatisfiedEvolve.
    if (!row || row->getEvoTarget() == 0 || row->getMaxLevel() > doc.level) return;
    // Must come before evo_id changes, as the cost is read from the present row, and before
    // scratch is fetched, as it calls getSkillDoc itself. The same document and row were found
    // just above, so a cost is there to use.
    const std::unique_ptr<EvolveCost> cost = getEvolveCost(skillId);
    UserDataManager* data = UserDataManager::getInstance();
    EquipDoc* scratch = data->getSkillDoc(skillId);
    scratch->evo_id = row->getEvoTarget();
    scratch->evo_lv = doc.evo_lv + 1;
    // The new form starts over: evo_lv 1 at level 20 becomes evo_lv 2 at level 1, with growth
    // counted from the new row.
    scratch->level = 1;
    data->skillEvolve(skillId);
    takeAll(cost->materials, cost->amounts);
    pay(cost->priceType, cost->price);
    data->updateSkill();
}

bool SkillController::isEvolveUnlock(int equipId, int rowId) const {
    const SkillConfigItem* row = skillRow(rowId);
    EquipDoc equip;
    if (!row || !readEquipDoc(equipId, equip)) return false;
    // Rank and level are compared separately: for rank 2 and level 10, equipment at rank 3 and
    // level 5 does not pass.
    return equip.evo_lv >= row->getUnlockRank() && equip.level >= row->getUnlockLevel();
}

bool SkillController::checkEquipSkillUnlock(int equipId) {
    const ProjectShowConfigItem* show = ProjectShowConfig::getConfig()->getItemByConfigId(equipId);
    EquipDoc equip;
    if (!show || !readEquipDoc(equipId, equip)) return false;
    bool unlocked = false;
    for (int skill : {show->getSkill1(), show->getSkill2(), show->getSkill3(), show->getSkill4()}) {
        if (skill == 0) continue;
        EquipDoc doc;
        // Skills already unlocked are skipped, so a repeated call does not unlock them again and
        // returns true only for something new.
        if (!readSkillDoc(skill, doc) || doc.level >= 1) continue;
        const SkillConfigItem* row = skillRow(doc.evo_id);
        if (!row) continue;
        if (equip.evo_lv >= row->getUnlockRank() && equip.level >= row->getUnlockLevel()) {
            UserDataManager::getInstance()->skillUnlock(skill);
            unlocked = true;
        }
    }
    return unlocked;
}

bool SkillController::checkSkillUnlock(int equipId) {
    if (equipId != 0) return checkEquipSkillUnlock(equipId);
    bool unlocked = false;
    // Ids first: unlocking saves, which must not disturb the walk.
    std::vector<int> ids;
    for (const auto& [id, entry] : GameDocument::getInstance()->getEquips()) ids.push_back(id);
    // The call stands left of the || so that it runs for each id; the other way round, the first
    // success would end the checks.
    for (int id : ids) unlocked = checkEquipSkillUnlock(id) || unlocked;
    return unlocked;
}

int SkillController::getEquipIdBySkillId(int skillId) const {
    auto it = _skillEquips.find(skillId);
    // 0 stands for a skill found on no row, and is also the answer before init has run.
    return it == _skillEquips.end() ? 0 : it->second;
}
