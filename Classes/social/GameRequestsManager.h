#pragma once
// The player's pending Facebook game requests for the game objects asked
// about: fetched through the Facebook bridge, grouped by sender and action
// for display, and accepted a group at a time (every request of the group is
// deleted on Facebook; the listener hears once per group). GL thread only.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "social/GameRequestData.h"

class GameRequestsManager {
public:
    using FetchedListener = std::function<void()>;
    using AcceptedListener = std::function<void(const std::string& requestId, bool success)>;

    static GameRequestsManager* getInstance();
    ~GameRequestsManager();
    GameRequestsManager(const GameRequestsManager&) = delete;
    GameRequestsManager& operator=(const GameRequestsManager&) = delete;

    // Refused while deletions are pending, unless forced.
    void fetchGameRequests(const std::vector<std::string>& objectIds, bool force);
    // The bridge's report: the Graph API's list of app requests.
    void onGameRequestFetched(const std::string& json);
    void acceptRequest(const GameRequestData* request);
    void acceptRequest(const std::string& requestId);
    // The bridge's report that one request was deleted.
    void onRequestAccepted(const std::string& requestId, bool success);

    // One record per sender and action, in arrival order.
    const std::vector<GameRequestData*>& getRequestDatas() const { return _requestList; }
    void registerOnGameRequestFetchedListener(const FetchedListener& listener) { _fetchedListener = listener; }
    void registerOnRequestAcceptedListener(const AcceptedListener& listener) { _acceptedListener = listener; }
    void clear();

    // Test support only: clear(), no ids, no listeners.
    void resetForTests();

private:
    GameRequestsManager() = default;

    std::vector<std::string> _objectIds;
    std::vector<GameRequestData*> _allRequests;  // owning
    std::vector<GameRequestData*> _requestList;  // not owning
    FetchedListener _fetchedListener;
    AcceptedListener _acceptedListener;
    std::set<std::string> _deletingIds;
    std::set<std::string> _awaitedIds;
};
