/*
 * Decides by server time and stage whether a gift pack is on offer, and credits it once bought.
 * The bow pack runs on its own timer, while the crystal and material packs share one set of
 * document fields, so only one of those two can be open at a time. isPackAvailable also moves
 * these cycles on, so asking it can write the document. Contents and prices come from the row
 * getConfigItem picks by level and stage; verifyPurchase credits them and, for the two shared
 * packs, closes the offer.
 */
#include "controllers/GiftpackController.h"

#include <algorithm>
#include <cstdio>

#include "Model/GameDocument.h"
#include "common/Constants.h"
#include "config/GiftPackNewConfig.h"
#include "controllers/GameController.h"
#include "controllers/IAPHelper.h"
#include "controllers/UserDataManager.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "net/RequestController.h"

namespace {
GameDocument* doc() {
    return GameDocument::getInstance();
}
long now() {
    return RequestController::getInstance()->getServerTime();
}
// Table types of the pack rows.
constexpr int ROW_CRYSTAL = 1;
constexpr int ROW_MATERIAL = 2;
}  // namespace

GiftpackController* GiftpackController::getInstance() {
    static GiftpackController instance;
    return &instance;
}

bool GiftpackController::isPackAvailable(int kind) {
    const int stage = doc()->getStageId();
    const long t = now();
    if (kind == PACK_BOW) {
        // A new window opens only once BOWPACK_CD has passed since the last one began; the popup
        // flag is cleared with it, so it reads false for the new offer.
        if (t - doc()->getBowpackAppearTime() > Constants::BOWPACK_CD && stage > 6) {
            doc()->setBowpackAppearTime(t);
            doc()->save(false);
            _bowpackPopup = false;
        }
        // Ids 11 to 14 are the ones verifyPurchase unlocks for this pack; with two or more of them
        // holding a soul, the offer is withheld.
        int owned = 0;
        for (int id = 11; id <= 14; ++id) {
            auto& equips = doc()->getEquips();
            auto it = equips.find(id);
            if (it != equips.end() && it->second && it->second->soul != 0) ++owned;
        }
        return t - doc()->getBowpackAppearTime() < Constants::BOWPACK_KEEP_CD && owned <= 1 && stage > 6;
    }
    if (stage <= 7) return false;
    const long appear = doc()->getGiftpackAppearTime();
    if (t < appear || t > appear + Constants::GIFTPACK_KEEP_CD) {
        // The pause runs from the end of the old window, not from the purchase. A clock reading
        // before the appear time also ends here instead of starting an offer.
        if (appear + Constants::GIFTPACK_KEEP_CD + doc()->getGiftpackCooldown() >= t) return false;
        // From a count of 0, the first ten new offers raise it to 10 and the eleventh finds it
        // above 9, which puts level 2 back to 1.
        if (doc()->getGiftpackNobuyTimes() > 9 && doc()->getGiftpackLevel() == 2) {
            doc()->setGiftpackLevel(1);
            doc()->setGiftpackNobuyTimes(0);
        } else {
            doc()->setGiftpackNobuyTimes(doc()->getGiftpackNobuyTimes() + 1);
        }
        doc()->setGiftpackType(doc()->getGiftpackType() == PACK_CRYSTAL ? PACK_MATERIAL : PACK_CRYSTAL);
        doc()->setGiftpackAppearTime(static_cast<int>(t));
        doc()->setGiftpackCooldown(Constants::GIFTPACK_NO_PURCHASE_CD);
        doc()->setGiftpackVisible(true);
        doc()->save(false);
        _otherpackPopup = false;
    } else if (!doc()->isGiftpackVisible()) {
        // purchaseBookkeeping hides a bought pack, which keeps it shut for the rest of its window.
        return false;
    }
    // The offer just started may be of the other kind, so a call about crystal can open a material
    // offer and still return false.
    return doc()->getGiftpackType() == kind;
}

int GiftpackController::getPackDisappearTime() const {
    const long t = now();
    const long appear = doc()->getGiftpackAppearTime();
    if (t < appear) return 0;
    return static_cast<int>(std::max(0L, appear + Constants::GIFTPACK_KEEP_CD - t));
}

int GiftpackController::getBowpackDisappearTime() const {
    return static_cast<int>(std::max(0L, doc()->getBowpackAppearTime() + Constants::BOWPACK_KEEP_CD - now()));
}

GiftPackNewConfigItem* GiftpackController::getConfigItem(int type) const {
    const int level = doc()->getGiftpackLevel();
    const int stage = doc()->getStageId();
    GiftPackNewConfigItem* best = nullptr;
    for (GiftPackNewConfigItem* row : GiftPackNewConfig::getConfig()->getItems()) {
        if (!row || row->getType() != type || row->getLevel() != level) continue;
        const int from = row->getStage();
        if (from > stage || from <= 0) continue;
        // The highest starting stage not above the player's wins: of rows from 1, 10 and 20, stage
        // 15 gets the one from 10.
        if (!best || from > best->getStage()) best = row;
    }
    return best;
}

int GiftpackController::getCoin() const {
    GiftPackNewConfigItem* row = getConfigItem(ROW_CRYSTAL);
    return row ? row->getItem1Num() : 0;
}

int GiftpackController::getCrystal() const {
    GiftPackNewConfigItem* row = getConfigItem(ROW_CRYSTAL);
    return row ? row->getItem2Num() : 0;
}

std::string GiftpackController::getPrice(int kind) const {
    GiftPackNewConfigItem* row = nullptr;
    if (kind == PACK_MATERIAL) row = getConfigItem(ROW_MATERIAL);
    if (kind == PACK_CRYSTAL) row = getConfigItem(ROW_CRYSTAL);
    return row ? row->getPrice() : std::string();
}

std::map<int, int>* GiftpackController::getMaterialItems() const {
    GiftPackNewConfigItem* row = getConfigItem(ROW_MATERIAL);
    if (!row) return nullptr;
    auto* items = new std::map<int, int>();
    // Item type 2 gives ids 3102, 3202, 3302 and 3402, each with the same count.
    for (int base : {3100, 3200, 3300, 3400}) (*items)[row->getItemType() + base] = row->getItem1Num();
    return items;
}

std::string GiftpackController::getPurchaseItemId(const std::string& purchaseKey) const {
    if (purchaseKey == PURCHASE_BOW) return PURCHASE_BOW;
    GiftPackNewConfigItem* row = nullptr;
    if (purchaseKey == PURCHASE_MATERIAL) row = getConfigItem(ROW_MATERIAL);
    if (purchaseKey == PURCHASE_CRYSTAL) row = getConfigItem(ROW_CRYSTAL);
    if (!row) return std::string();
    char digits[8];
    // Two digits follow the key because IAPHelper::deliver cuts two characters off again: config
    // id 7 gives 07, 112 gives 12.
    std::snprintf(digits, sizeof digits, "%02d", ((row->getConfigId() % 100) + 100) % 100);
    return purchaseKey + digits;
}

bool GiftpackController::purchase(const std::string& purchaseKey) {
    return IAPHelper::startPurchase(getPurchaseItemId(purchaseKey), false, 0);
}

void GiftpackController::purchaseBookkeeping() {
    if (doc()->getGiftpackLevel() == 1) doc()->setGiftpackLevel(2);
    doc()->setGiftpackNobuyTimes(0);
    doc()->setGiftpackVisible(false);
    doc()->setGiftpackCooldown(Constants::GIFTPACK_PURCHASE_CD);
    doc()->save(false);
    _otherpackPopup = false;
}

void GiftpackController::verifyPurchase(const std::string& key, int, int) {
    UserDataManager* user = UserDataManager::getInstance();
    if (key == KEY_BOW) {
        for (int id = 11; id <= 14; ++id) user->unlockSoul(id);
    } else if (key == KEY_MATERIAL) {
        // Contents are read before purchaseBookkeeping, which can raise the level from 1 to 2 and
        // so change the row getConfigItem picks.
        std::map<int, int>* items = getMaterialItems();
        if (items) {
            for (const auto& [id, count] : *items) user->updateMaterial(id, count, 6);
            delete items;
        }
        purchaseBookkeeping();
    } else if (key == KEY_CRYSTAL) {
        user->updateCoin(getCoin(), 6);
        user->updateCrystal(getCrystal(), 6);
        purchaseBookkeeping();
    } else {
        purchaseBookkeeping();
    }
    GameController::getInstance()->uploadDocument();
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(Constants::EVENT_PURCHASE_SUCCESS);
}
