/*
 * Gives access to the save document and the device id, starts the models in a fixed order and
 * keeps four selections in memory. init settles the device id first, then brings up shop, skills,
 * quests and turntable, and checks the unlocks last.
 */
#include "Model/UserModel.h"

#include "Model/GameDocument.h"
#include "Model/QuestModel.h"
#include "controllers/EquipController.h"
#include "controllers/ShopController.h"
#include "controllers/SkillController.h"
#include "controllers/TurntableController.h"
#include "engine/base/Log.h"
#include "utils/AndroidDeviceUtil.h"
#include "utils/Preferences.h"

UserModel* UserModel::getInstance() {
    static UserModel instance;
    return &instance;
}

GameDocument* UserModel::getDoc() const { return GameDocument::getInstance(); }

NewbieSaver* UserModel::getNewbieDoc() const { return GameDocument::getInstance()->getNewbieSaver(); }

std::string UserModel::getDeviceId() {
    Preferences* settings = Preferences::sharedPreferences();
    // The text "null" stands for nothing stored yet; the answer is written back, so later calls
    // read it from the preferences.
    std::string id = settings->getStringForKey(SETTINGS_DEVICE_ID, "null");
    if (id == "null") {
        id = AndroidDeviceUtil::getAndroidDeviceIdJNI();
        settings->setStringForKey(SETTINGS_DEVICE_ID, id);
    }
    return id;
}

void UserModel::init() {
    _deviceId = getDeviceId();
    ShopController::getInstance()->init();
    ShopController::getInstance()->refresh();
    SkillController::getInstance()->init();
    // Can replace the day's quests and save the document, so start-up may write to it.
    QuestModel::getInstance()->checkQuestRefresh();
    TurntableController::getInstance()->init();
    // Passes the number before the document's stage id: 11 when it is 12.
    EquipController::getInstance()->checkStageEquipUnlock(getDoc()->getStageId() - 1);
    SkillController::getInstance()->checkSkillUnlock(0);
}

int UserModel::getEquipIdx(int index) const {
    if (index < 0 || index >= EQUIP_INDEX_COUNT) return 0;
    return _equipIdx[index];
}

void UserModel::setEquipIdx(int index, int value) {
    // The array has no bounds check of its own; index 4 would write past its end.
    if (index < 0 || index >= EQUIP_INDEX_COUNT) {
        eng::log("UserModel: no selection index %d", index);
        return;
    }
    _equipIdx[index] = value;
}
