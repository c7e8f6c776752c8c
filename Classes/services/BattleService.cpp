/*
 * Runs an opponent search as a chain of two requests and sends the local record in a separate one.
 * The match reply leads to a download or to a failure event, and the download's reply ends in a
 * success or failure event, so each handler either closes the search or passes it on. The battle
 * id links the two steps: it is stored from the first reply and ends the second one's URL. The
 * lambdas capture the singleton, a function-local static that outlives the call that queued them.
 */
#include "services/BattleService.h"

#include "Model/BattleModel.h"
#include "Model/BattleRecordModel.h"
#include "Model/GameDocument.h"
#include "common/Constants.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "net/JSONHelper.h"
#include "net/RequestUtil.h"
#include "net/ServerConstants.h"
#include "services/GameCfgService.h"

namespace {

// The id names one file of the record folder: letters, digits, "-", "_" and
// "." only, not starting with "." (so neither "." nor ".." nor a query).
bool isRecordName(const std::string& id) {
    // Emptiness is tested first because id[0] is read next. "a1-b.json" passes, "../x" fails on
    // its first character, and "a/b" fails on the slash, which would change the folder in the
    // download URL.
    if (id.empty() || id[0] == '.') return false;
    for (char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                        c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

BattleService* BattleService::getInstance() {
    static BattleService instance;
    return &instance;
}

std::string BattleService::getUploadPath() const {
    return eng::FileUtils::getInstance()->getWritablePath() + UPLOAD_FILE;
}

std::string BattleService::getDownloadPath() const {
    return eng::FileUtils::getInstance()->getWritablePath() + DOWNLOAD_FILE;
}

void BattleService::matchBattle() {
    GameDocument* doc = GameDocument::getInstance();
    const int map = BattleModel::getInstance()->getMapId(false);
    // Text values are form-encoded, since an "&" inside one would split the field. Capacity and
    // level are those of the same map that is sent.
    const std::string params = "game=" + RequestUtil::encodeFormValue(RequestUtil::getInstance()->getPackageName()) +
                               "&userid=" + RequestUtil::encodeFormValue(doc->getUuid()) +
                               "&version=" + std::to_string(BattleRecordModel::BATTLE_REQUEST_VERSION) +
                               "&time=" + std::to_string(doc->getBattleCapacity(map)) +
                               "&level=" + std::to_string(doc->getBattleLv(map)) + "&map=" + std::to_string(map);
    RequestUtil::getInstance()->addNormalRequest(
        ServerConstants::BATTLE_URL_MATCH().c_str(), params.c_str(),
        [this](int& code, std::string& text) { responseMatchBattle(code, text); });
}

void BattleService::responseMatchBattle(int code, const std::string& text) {
    JSONNode reply;
    if (code == 0 && GameCfgService::isValidDocument(text) && JSONNode::parse(text, reply) &&
        reply.type() != JSON_NULL) {
        _newRandom = JSONHelper::optBool(reply, "need", false);
        _battleId = JSONHelper::optString(reply, "battleid");
        // A missing errorcode reads as -1 and fails like a reported error, so only an explicit 0
        // leads to the download.
        if (JSONHelper::optInt(reply, "errorcode", -1) == 0 && isRecordName(_battleId)) {
            downloadBattle();
            return;
        }
    }
    onMatchFinished(false);
}

void BattleService::downloadBattle() {
    // The id is appended without encoding, which relies on responseMatchBattle having passed it
    // through isRecordName.
    const std::string url = ServerConstants::BATTLE_URL_DOWNLOAD() + _battleId;
    const std::string path = getDownloadPath();
    RequestUtil::getInstance()->addDownloadRequest(
        url.c_str(), path.c_str(), "", [this](int& code, std::string& text) { responseDownloadBattle(code, text); });
}

void BattleService::responseDownloadBattle(int code, const std::string&) {
    if (code != 0) {
        onMatchFinished(false);
        return;
    }
    // Checked whole before the match counts: an error page or a hostile
    // record is no opponent.
    if (!BattleModel::getInstance()->parse(false)) {
        eng::log("BattleService: the record of battle %s is refused; the match failed", _battleId.c_str());
        auto* files = eng::FileUtils::getInstance();
        // Removed before the failure event goes out, so that its listeners do not find the refused
        // record.
        if (files->isFileExist(getDownloadPath())) files->removeFile(getDownloadPath());
        onMatchFinished(false);
        return;
    }
    onMatchFinished(true);
}

void BattleService::onMatchFinished(bool success) {
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        success ? Constants::EVENT_BATTLE_MATCH_SUCCESS : Constants::EVENT_BATTLE_MATCH_FAILED);
}

void BattleService::uploadBattle() {
    const std::string path = getUploadPath();
    RequestUtil::getInstance()->addUploadRequest(ServerConstants::BATTLE_URL_UPLOAD().c_str(), path.c_str(),
                                                 [](int&, std::string&) {});
}
