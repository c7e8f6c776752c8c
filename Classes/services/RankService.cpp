/*
 * Sends the player's cups as a rank request and turns the reply into two sorted lists. loadRank
 * gathers the texts from generateScores and generateFriendsId; the answer comes back through the
 * listener set by init to loadRankResponse, which has parseRanklist refill each list present in
 * the reply. The service owns the rows, so a pointer taken from a list is valid only until the
 * next reply replaces that list.
 */
#include "services/RankService.h"

#include "Model/GameDocument.h"
#include "Model/PlayerModel.h"
#include "common/Constants.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "net/JSONHelper.h"
#include "social/RequestHandler.h"
#include "social/User.h"
#include "social/UsersManager.h"
#include "utils/JSONNode.h"
#include "utils/LocalTime.h"

namespace {
// 32u << 20 is 33554432 bytes; a longer reply is not parsed at all.
constexpr size_t MAX_REPLY_BYTES = 32u << 20;
}

RankService* RankService::getInstance() {
    static RankService instance;
    return &instance;
}

RankService::~RankService() {
    clearList(_globalList);
    clearList(_friendsList);
}

void RankService::clearList(std::list<RankItemData*>& list) {
    for (RankItemData* item : list) delete item;
    list.clear();
}

void RankService::init() {
    RequestHandler::getInstance()->registerOnRankLoadedListener(
        [this](bool ok, const std::string& text) { loadRankResponse(ok, text); });
}

std::string RankService::generateScores() {
    GameDocument* doc = GameDocument::getInstance();
    JSONNode scores;
    // The total is a member that the loop adds to, so it must start at zero on every call. Cups of
    // 10, 0, 5 and 20 give 35.
    _scoreTotal = 0;
    for (int map = 1; map <= 4; ++map) {
        const int cups = PlayerModel::getInstance()->getBattleCup(doc->getBattleLv(map), doc->getBattleCapacity(map));
        scores.push_back(std::to_string(map), cups);
        _scoreTotal += cups;
    }
    return scores.write();
}

std::string RankService::generateFriendsId() const {
    JSONNode ids(JSON_ARRAY);
    if (GameDocument::getInstance()->isFacebookLogin()) {
        UsersManager* users = UsersManager::getInstance();
        for (const auto& [id, user] : users->getFriends()) ids.push_back("", id);
        // The player's own id is added only when a user is known, as getUser can be null.
        if (users->getUser()) ids.push_back("", users->getUser()->getFacebookId());
    }
    return ids.write();
}

int RankService::loadRank() {
    // This must run before the throttle test, because it refreshes _scoreTotal.
    const std::string scores = generateScores();
    const long long now = LocalTime::getInstance()->getCurrentTime();
    // Both conditions are needed to hold a request back: with an unchanged total, 299 seconds
    // returns 0 and 300 sends, while a changed total goes out at once.
    if (_scoreTotal == _lastTotal && now - _lastRequestTime < RANK_REQUEST_INTERVAL) return 0;
    // Time and total are recorded on sending, so a request that later fails still counts towards
    // the interval.
    _lastRequestTime = now;
    _lastTotal = _scoreTotal;
    RequestHandler::getInstance()->loadRank(GameDocument::getInstance()->getUuid(), scores, std::to_string(_scoreTotal),
                                            generateFriendsId());
    return 1;
}

void RankService::loadRankResponse(bool ok, const std::string& text) {
    // A failed request leaves the lists and ranks as they were and raises no event.
    if (!ok) return;
    JSONNode reply;
    if (text.size() <= MAX_REPLY_BYTES && JSONNode::parse(text, reply)) {
        GameDocument* doc = GameDocument::getInstance();
        const std::string& uuid = doc->getUuid();
        if (reply.find("rank") != reply.end()) {
            const int rank = parseRanklist(JSONHelper::optArray(reply, "rank"), _globalList, uuid);
            // The stored rank has to be read before setGlobalRank overwrites it: with 12 stored
            // and 9 in the reply, getGlobalRankPrev gives 12.
            _globalRankBefore = doc->getGlobalRank();
            doc->setGlobalRank(rank);
        }
        if (reply.find("friends") != reply.end()) {
            const int rank = parseRanklist(JSONHelper::optArray(reply, "friends"), _friendsList, uuid);
            _friendsRankBefore = doc->getFriendRank();
            doc->setFriendRank(rank);
        }
        doc->save(false);
    }
    // This also runs when the reply was too long or unreadable; listeners then find the earlier
    // lists.
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(Constants::EVENT_RANK_DATALOADED);
}

int RankService::parseRanklist(const JSONNode& array, std::list<RankItemData*>& list, const std::string& uuid) {
    clearList(list);
    int mine = -1;
    PlayerModel* player = PlayerModel::getInstance();
    for (const JSONNode& row : array) {
        auto* item = new RankItemData();
        item->userId = JSONHelper::optString(row, "userid");
        item->name = JSONHelper::optString(row, "name");
        item->allScore = JSONHelper::optInt(row, "allscore", 0);
        for (int i = 0; i < 4; ++i) {
            item->scores[i] = JSONHelper::optInt(row, ("score" + std::to_string(i + 1)).c_str(), 0);
            item->levels[i] = player->getBattleLvByCup(item->scores[i]);
        }
        item->facebookId = JSONHelper::optString(row, "facebookid");
        item->rank = JSONHelper::optInt(row, "rank", -1);
        if (item->userId == uuid) mine = item->rank;
        list.push_back(item);
    }
    // Rows without a rank (-1) go last, so 3, -1, 1 becomes 1, 3, -1. The first test also keeps
    // two unranked rows equal, as a strict ordering requires.
    list.sort([](const RankItemData* a, const RankItemData* b) {
        return a->rank != -1 && (b->rank == -1 || a->rank < b->rank);
    });
    return mine;
}

void RankService::resetForTests() {
    clearList(_globalList);
    clearList(_friendsList);
    _lastTotal = 0;
    _globalRankBefore = _friendsRankBefore = -1;
    _lastRequestTime = 0;
    _scoreTotal = 0;
}
