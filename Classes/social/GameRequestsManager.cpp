/*
 * Keeps the pending game requests and accepts them in groups of the same sender and action.
 * _allRequests owns every record, while _requestList shows one per group. After a fetch,
 * onGameRequestFetched fills both; acceptRequest removes a whole group and asks for the deletion
 * of each member, and onRequestAccepted handles the results.
 */
#include "social/GameRequestsManager.h"

#include <algorithm>
#include <utility>

#include "net/JSONHelper.h"
#include "social/FacebookHelper.h"
#include "utils/JSONNode.h"

GameRequestsManager* GameRequestsManager::getInstance() {
    static GameRequestsManager instance;
    return &instance;
}

GameRequestsManager::~GameRequestsManager() {
    clear();
}

void GameRequestsManager::clear() {
    // Records are deleted through _allRequests only, since _requestList holds the same pointers.
    for (GameRequestData* request : _allRequests) delete request;
    _allRequests.clear();
    _requestList.clear();
}

void GameRequestsManager::fetchGameRequests(const std::vector<std::string>& objectIds, bool force) {
    // While deletions are pending, an unforced fetch does nothing. A forced one forgets them, so
    // their late results reach no listener.
    if (!_deletingIds.empty() && !force) return;
    clear();
    _deletingIds.clear();
    _awaitedIds.clear();
    _objectIds = objectIds;
    FacebookHelper::getInstance()->fetchGameRequests();
}

void GameRequestsManager::onGameRequestFetched(const std::string& json) {
    clear();
    JSONNode root(JSON_NULL);
    JSONNode::parse(json, root);
    const JSONNode data = JSONHelper::optArray(root, "data");
    std::set<std::pair<std::string, std::string>> senders;  // (action, sender) already listed
    for (const JSONNode& element : data) {
        const std::string objectId = JSONHelper::optString(JSONHelper::opt(element, "object"), "id");
        if (std::find(_objectIds.begin(), _objectIds.end(), objectId) == _objectIds.end()) continue;
        const std::string action = JSONHelper::optString(element, "action_type");
        if (action != GameRequestData::ACTION_SEND && action != GameRequestData::ACTION_ASKFOR) continue;
        const std::string fromId = JSONHelper::optString(JSONHelper::opt(element, "from"), "id");
        auto* request = new GameRequestData(JSONHelper::optString(element, "id"), objectId, action, fromId);
        _allRequests.push_back(request);
        // second is true only for a new pair: two "send" requests from one friend are both kept,
        // but only the first is listed.
        if (senders.insert({action, fromId}).second) _requestList.push_back(request);
    }
    if (_fetchedListener) _fetchedListener();
}

void GameRequestsManager::acceptRequest(const GameRequestData* request) {
    if (!request || _deletingIds.count(request->getRequestId())) return;
    // Copies: the record itself is released below.
    const std::string fromId = request->getFromId();
    const std::string action = request->getActionType();
    auto sameGroup = [&](const GameRequestData* r) { return r->getFromId() == fromId && r->getActionType() == action; };

    auto listed = std::find_if(_requestList.begin(), _requestList.end(), sameGroup);
    if (listed != _requestList.end()) {
        // Only the listed request's id is awaited, so accepting a group of three deletes three
        // requests but notifies the listener once.
        _awaitedIds.insert((*listed)->getRequestId());
        _requestList.erase(listed);
    }
    // The group leaves _allRequests before any request goes out, so the loop below doesn't depend
    // on that list staying unchanged.
    std::vector<GameRequestData*> group;
    for (auto it = _allRequests.begin(); it != _allRequests.end();) {
        if (sameGroup(*it)) {
            group.push_back(*it);
            it = _allRequests.erase(it);
        } else {
            ++it;
        }
    }
    for (GameRequestData* r : group) {
        const std::string id = r->getRequestId();
        delete r;
        // Recorded before the call, so that the result finds the id however soon it arrives.
        _deletingIds.insert(id);
        FacebookHelper::getInstance()->acceptRequest(id);
    }
}

void GameRequestsManager::acceptRequest(const std::string& requestId) {
    auto it = std::find_if(_allRequests.begin(), _allRequests.end(),
                           [&](const GameRequestData* r) { return r->getRequestId() == requestId; });
    if (it != _allRequests.end()) {
        acceptRequest(*it);
    } else if (_acceptedListener) {
        // An id that is not pending is reported as failed at once.
        _acceptedListener(requestId, false);
    }
}

void GameRequestsManager::onRequestAccepted(const std::string& requestId, bool success) {
    // Both ids are erased before the listener runs, so after the last deletion it can start a new
    // fetch without force.
    const bool awaited = _awaitedIds.erase(requestId) != 0;
    _deletingIds.erase(requestId);
    if (awaited && _acceptedListener) _acceptedListener(requestId, success);
}

void GameRequestsManager::resetForTests() {
    clear();
    _objectIds.clear();
    _deletingIds.clear();
    _awaitedIds.clear();
    _fetchedListener = nullptr;
    _acceptedListener = nullptr;
}
