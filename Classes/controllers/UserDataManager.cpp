/*
 * Changes the player's save document and tells the rest of the game about it through custom
 * events. Numbers in equipment, skill and material entries are stored masked, and the same
 * SecurityUtil::doXor call masks and unmasks them. A record is edited in three steps: getEquipDoc
 * or getSkillDoc unmasks it into a scratch record, the caller changes that, and an upgrade or
 * evolve call masks it back into the entry. Those calls copy whatever the scratch record holds, so
 * the id must be the one fetched last, with no other fetch of that kind in between.
 */
#include "controllers/UserDataManager.h"

#include <climits>

#include "Model/GameDocument.h"
#include "Model/PlayerModel.h"
#include "common/Constants.h"
#include "controllers/AchvController.h"
#include "controllers/EquipController.h"
#include "controllers/ShopController.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "utils/SecurityUtil.h"

namespace {

GameDocument* doc() { return GameDocument::getInstance(); }

void dispatch(const char* name) { eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name); }

// Sums held to the int range, so that no amount wraps to its opposite.
int addClamped(int value, int delta) {
    // Added in 64 bits, where two ints cannot overflow: INT_MAX plus 1 is seen as too large and
    // held at INT_MAX.
    const long long sum = static_cast<long long>(value) + delta;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

// Uses find rather than operator[], so asking for an unknown id does not add an empty entry to the
// save. An entry holding a null pointer looks the same to callers as a missing one.
EquipDoc* entryOf(std::map<int, EquipDoc*>& map, int id) {
    auto it = map.find(id);
    return it == map.end() ? nullptr : it->second;
}

}  // namespace

UserDataManager* UserDataManager::getInstance() {
    static UserDataManager instance;
    return &instance;
}

// Both scratch records live as long as the singleton and belong to it; callers get bare pointers
// and must not delete them.
UserDataManager::UserDataManager() : _equipDoc(new EquipDoc()), _skillDoc(new EquipDoc()) {}

UserDataManager::~UserDataManager() {
    delete _equipDoc;
    delete _skillDoc;
}

// The balance is not checked here; hasCoin is the call that tells whether a price can be met.
void UserDataManager::updateCoin(int delta, int) {
    doc()->setCoin(addClamped(doc()->getCoin(), delta));
    dispatch(Constants::DATAUPDATE_ASSET);
    // Only spending is recorded, as a positive amount: a delta of -50 records 50, a gain records
    // nothing.
    if (delta < 0) AchvController::getInstance()->record(101, -delta);
    doc()->save(false);
}

void UserDataManager::updateCrystal(int delta, int) {
    doc()->setCrystal(addClamped(doc()->getCrystal(), delta));
    dispatch(Constants::DATAUPDATE_ASSET);
    doc()->save(false);
}

bool UserDataManager::hasCoin(int amount, int currency) const {
    if (currency == 0) return doc()->getCoin() >= amount;
    if (currency == 1) return doc()->getCrystal() >= amount;
    return false;
}

// The document gets the stage after the one passed in: updateStage(9) stores 10, while the
// equipment check and the achievement still receive 9. The new stage is stored first, so code
// called from here already reads it from the document.
void UserDataManager::updateStage(int stage) {
    doc()->setStageId(stage + 1);
    EquipController::getInstance()->checkStageEquipUnlock(stage);
    AchvController::getInstance()->addExp(103, stage);
    if (stage == 100 || stage == 200) ShopController::getInstance()->update();
    doc()->save(false);
}

void UserDataManager::updateExp(int exp) { PlayerModel::getInstance()->addExp(exp); }

std::string UserDataManager::getPlayerName() const {
    return doc()->isFacebookLogin() ? doc()->getFacebookName() : doc()->getPlayerName();
}

int UserDataManager::getMaterialCount(int id) const {
    const auto& materials = doc()->getMaterials();
    auto it = materials.find(id);
    // A missing entry is a plain 0 and must not go through doXor, which is meant for stored values
    // only.
    return it == materials.end() ? 0 : SecurityUtil::doXor(it->second);
}

bool UserDataManager::hasMaterial(int id, int count) const { return getMaterialCount(id) >= count; }

void UserDataManager::updateMaterial(int id, int delta, int) {
    // Since C++17 the right side of an assignment is evaluated first, so for a new id
    // getMaterialCount still finds no entry and counts 0. If operator[] ran first, it would create
    // a raw zero that is then unmasked as if it were a stored count.
    doc()->getMaterials()[id] = SecurityUtil::doXor(addClamped(getMaterialCount(id), delta));
}

// The next call overwrites the returned record, so copy out what is needed before fetching another
// id. Edits to it reach the save only through equipUpgrade or equipEvolve.
EquipDoc* UserDataManager::getEquipDoc(int id) {
    EquipDoc* entry = entryOf(doc()->getEquips(), id);
    if (!entry) return nullptr;
    copyEquipDoc(entry, _equipDoc);
    return _equipDoc;
}

EquipDoc* UserDataManager::getSkillDoc(int id) {
    EquipDoc* entry = entryOf(doc()->getSkills(), id);
    if (!entry) return nullptr;
    copyEquipDoc(entry, _skillDoc);
    return _skillDoc;
}

void UserDataManager::copyEquipDoc(EquipDoc* from, EquipDoc* to) {
    to->id = from->id;
    to->soul = from->soul;
    to->level = SecurityUtil::doXor(from->level);
    to->evo_id = SecurityUtil::doXor(from->evo_id);
    to->evo_lv = SecurityUtil::doXor(from->evo_lv);
    to->exp = SecurityUtil::doXor(from->exp);
}

// Writes back level and exp only; a changed evo_id or evo_lv in the scratch record needs
// equipEvolve. Neither call writes soul.
void UserDataManager::equipUpgrade(int id) {
    EquipDoc* entry = entryOf(doc()->getEquips(), id);
    if (!entry) return;
    entry->level = SecurityUtil::doXor(_equipDoc->level);
    entry->exp = SecurityUtil::doXor(_equipDoc->exp);
}

void UserDataManager::equipEvolve(int id) {
    EquipDoc* entry = entryOf(doc()->getEquips(), id);
    if (!entry) return;
    entry->level = SecurityUtil::doXor(_equipDoc->level);
    entry->evo_id = SecurityUtil::doXor(_equipDoc->evo_id);
    entry->evo_lv = SecurityUtil::doXor(_equipDoc->evo_lv);
    entry->exp = SecurityUtil::doXor(_equipDoc->exp);
}

// Only the level goes back; skillEvolve also writes evo_lv and evo_id, and neither of them writes
// exp.
void UserDataManager::skillUpgrade(int id) {
    EquipDoc* entry = entryOf(doc()->getSkills(), id);
    if (!entry) return;
    entry->level = SecurityUtil::doXor(_skillDoc->level);
}

void UserDataManager::skillEvolve(int id) {
    EquipDoc* entry = entryOf(doc()->getSkills(), id);
    if (!entry) return;
    entry->evo_lv = SecurityUtil::doXor(_skillDoc->evo_lv);
    entry->evo_id = SecurityUtil::doXor(_skillDoc->evo_id);
    entry->level = SecurityUtil::doXor(_skillDoc->level);
}

// Sets level 1 whatever the level was, so it is meant for equipment that is still locked. It works
// on the entry directly and leaves the scratch record unchanged.
void UserDataManager::unlockEquip(int id) {
    EquipDoc* entry = entryOf(doc()->getEquips(), id);
    if (!entry) {
        eng::log("UserDataManager: no equipment %d to unlock", id);
        return;
    }
    entry->level = SecurityUtil::doXor(1);
    // The marks go into the same save as the unlock, so that a stop right
    // after it cannot lose the unlock announcement.
    NewbieSaver* newbie = doc()->getNewbieSaver();
    newbie->setEquipNewStatus(id, 0);
    newbie->setEquipUnlockStatus(id, 0);
    doc()->save(false);
}

void UserDataManager::skillUnlock(int id) {
    EquipDoc* entry = entryOf(doc()->getSkills(), id);
    if (!entry) return;
    entry->level = SecurityUtil::doXor(1);
    doc()->save(false);
}

void UserDataManager::unlockSoul(int id) {
    EquipDoc* entry = entryOf(doc()->getEquips(), id);
    if (!entry) {
        eng::log("UserDataManager: no equipment %d for a soul", id);
        return;
    }
    entry->soul = 1;
    // When this soul completes the bows, checkArrowSoul calls back into unlockSoul(33), which
    // announces and saves. That one event and save cover both souls, so they are skipped here.
    if (!checkArrowSoul()) {
        dispatch(Constants::DATAUPDATE_WEAPON);
        doc()->save(false);
    }
}

bool UserDataManager::checkArrowSoul() {
    auto& equips = doc()->getEquips();
    EquipDoc* arrow = entryOf(equips, 33);
    // Without an entry for 33 there is nothing to give: the caller saves.
    if (!arrow || arrow->soul == 1) return false;
    for (int bow = 11; bow <= 14; ++bow) {
        EquipDoc* entry = entryOf(equips, bow);
        if (!entry || entry->soul != 1) return false;
    }
    unlockSoul(33);
    return true;
}

void UserDataManager::updateWeapon(int) { dispatch(Constants::DATAUPDATE_WEAPON); }

void UserDataManager::updateSkill() { dispatch(Constants::DATAUPDATE_SKILL); }

void UserDataManager::updateWeaponEquipped(int kind) {
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(Constants::DATAUPDATE_WEAPON_EQUIPPED,
                                                                            kind);
}

void UserDataManager::updateHonor() { dispatch(Constants::DATAUPDATE_HONOR); }

void UserDataManager::updateEquipStatus() { dispatch(Constants::DATAUPDATE_EQUIP_STATUS); }

void UserDataManager::updateThews() { dispatch(Constants::DATAUPDATE_THEWS); }

bool UserDataManager::getShopItemAvailable(int id) const {
    const auto& items = doc()->getShopItems();
    auto it = items.find(id);
    return it != items.end() && it->second;
}

void UserDataManager::setShopItemAvailable(int id, bool available) {
    auto& items = doc()->getShopItems();
    auto it = items.find(id);
    // An unknown id is left out of the map, and nothing is saved for it.
    if (it == items.end()) return;
    it->second = available;
    doc()->save(false);
}
