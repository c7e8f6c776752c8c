/*
 * Connects the launch services to their callbacks and moves the save document between the device
 * and the social server. The configuration callback loads the document, and both it and the server
 * callback must have run before isDataReady is true. A Facebook login requests the cloud save;
 * onDataLoaded then either uploads the current document or, when the document reports itself as
 * new, repairs and saves it and returns to the cover scene. Logout and a failed load share
 * afterLogout.
 */
#include "controllers/GameController.h"

#include "Model/GameDocument.h"
#include "Model/NewbieDocument.h"
#include "battle/RandomManager.h"
#include "common/Constants.h"
#include "common/SceneManager.h"
#include "controllers/GameDataChecker.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "net/ServerConstants.h"
#include "engine/base/Log.h"
#include "services/CommonServerService.h"
#include "services/GameCfgService.h"
#include "services/RankService.h"
#include "social/FacebookHelper.h"
#include "social/RequestHandler.h"
#include "social/User.h"
#include "social/UsersManager.h"
#include "sprite/monster/MonsterCenter.h"
#include "utils/SecurityUtil.h"

namespace {

void dispatch(const char* event) {
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event);
}

}  // namespace

GameController* GameController::getInstance() {
    static GameController instance;
    return &instance;
}

// The listeners are registered before the configuration service starts, since onConfigLoaded may
// log in to Facebook straight away and needs them in place. Capturing `this` is fine because the
// instance lives as long as the program.
void GameController::init() {
    RankService::getInstance()->init();
    RequestHandler::getInstance()->init(ServerConstants::COMMON_SERVER_SERVICE(), RequestHandler::getAppKeySetting(),
                                        "");
    FacebookHelper::getInstance()->registerOnLoginListener([this](bool success) { onFacebookLogin(success); });
    FacebookHelper::getInstance()->registerOnLogoutListener([this](bool success) { onFacebookLogout(success); });
    RequestHandler::getInstance()->registerOnDataLoadedListener(
        [this](bool success, const std::string& data) { onDataLoaded(success, data); });

    // A new scrambling key per run. A document already in memory is masked
    // with the old key: unmask it first, mask it again with the new one.
    GameDocument* doc = GameDocument::getInstance();
    const bool loaded = doc->isLoaded();
    // XOR with the same key twice restores a value, so the key may change only between these two
    // calls. A 5 stored under key 3 is 6; it goes back to 5 here and becomes 12 under a new key 9.
    if (loaded) doc->doXor();
    SecurityUtil::_xorKey = RandomManager::getGameNextInt(1000000000);
    if (loaded) doc->doXor();

    MonsterCenter::getInstance()->loadData(MonsterCenter::MODEL_FILE);
    GameCfgService::getInstance()->init([this] { onConfigLoaded(); });
    CommonServerService::getInstance()->init([this] { onServerLoaded(); });
}

// Does nothing without a Facebook login. An empty text is not sent, so it cannot replace the cloud
// copy.
void GameController::uploadDocument() {
    GameDocument* doc = GameDocument::getInstance();
    if (!doc->isFacebookLogin()) return;
    const std::string text = doc->save(true);
    if (text.empty()) return;
    RequestHandler::getInstance()->saveData(doc->getFacebookId(), text);
}

void GameController::onConfigLoaded() {
    NewbieDocument::getInstance()->init();
    GameDocument* doc = GameDocument::getInstance();
    // Must come before the login flag is read, because that flag comes from the loaded document.
    // _configLoaded is set last, so isDataReady does not turn true before the document is there.
    doc->init();  // loads, repairs (GameDataChecker) and saves
    CommonServerService::getInstance()->saveProfile();
    if (doc->isFacebookLogin()) FacebookHelper::getInstance()->login();
    _configLoaded = true;
}

void GameController::onServerLoaded() {
    _serverLoaded = true;
}

void GameController::onFacebookLogin(bool success) {
    if (!success) return;
    const User* user = UsersManager::getInstance()->getUser();
    if (!user) {
        // Without the player's id there is no cloud save to ask for: as a
        // failed load, the player is logged out again.
        eng::log("GameController: Facebook login without a player record");
        onDataLoaded(false, "");
        return;
    }
    // Set before the cloud save arrives; onDataLoaded clears it again if the load fails.
    GameDocument::getInstance()->setFacebookLogin(true);
    RequestHandler::getInstance()->loadData(user->getFacebookId());
}

void GameController::afterLogout() {
    dispatch(Constants::EVENT_FACEBOOK_LOGOUT);
    CommonServerService::getInstance()->saveProfile();
    RankService::getInstance()->resetRankRequestLimit();
}

void GameController::onFacebookLogout(bool success) {
    if (!success) return;
    GameDocument* doc = GameDocument::getInstance();
    // Cleared before the save so that the saved document holds the logged-out state.
    doc->setFacebookLogin(false);
    doc->save(false);
    afterLogout();
}

void GameController::onDataLoaded(bool success, const std::string& data) {
    GameDocument* doc = GameDocument::getInstance();
    if (!success) {
        FacebookHelper::getInstance()->logout();
        doc->setFacebookLogin(false);
        afterLogout();
        return;
    }
    doc->onServerDataLoaded(data);
    // A cloud copy is a load like any other: it is repaired before use.
    if (doc->isNewDoc()) {
        GameDataChecker().checkLoaded(doc);
        doc->save(false);
    }
    CommonServerService::getInstance()->bindFacebook();
    RankService::getInstance()->resetRankRequestLimit();
    dispatch(Constants::EVENT_FACEBOOK_LOGIN);
    // A document that is not new is sent up to the server; a new one is not uploaded here.
    if (!doc->isNewDoc()) {
        uploadDocument();
    } else {
        SceneManager::getInstance()->slideToCoverScene(SceneManager::TRANSITION_SLIDE_IN_R);
    }
}

void GameController::resetForTests() {
    _configLoaded = false;
    _serverLoaded = false;
    _cacheLoaded = false;
}
