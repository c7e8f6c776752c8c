#pragma once
// The two rank lists of the versus mode, the global one and the player's
// Facebook friends: the player's cups become the scores of the rank request
// (sent through the social score server client, throttled), the reply
// becomes RankItemData rows sorted by rank, the player's own ranks (and the
// ones before them) go to the save document, and
// Constants::EVENT_RANK_DATALOADED announces new data. GL thread only.
#include <list>
#include <string>

#include "services/RankItemData.h"

class JSONNode;

class RankService {
public:
    // An unchanged score total is sent at most once in this many seconds.
    static constexpr int RANK_REQUEST_INTERVAL = 300;

    static RankService* getInstance();
    virtual ~RankService();
    RankService(const RankService&) = delete;
    RankService& operator=(const RankService&) = delete;

    // Registers loadRankResponse as the rank listener of RequestHandler.
    void init();
    // 1 when a request was sent, 0 when it was throttled.
    int loadRank();
    // The next loadRank sends.
    void resetRankRequestLimit() { _lastRequestTime = 0; }

    const std::list<RankItemData*>& getGlobalList() const { return _globalList; }
    const std::list<RankItemData*>& getFacebookList() const { return _friendsList; }
    int getGlobalRankPrev() const { return _globalRankBefore; }
    int getFacebookRankPrev() const { return _friendsRankBefore; }

    void loadRankResponse(bool ok, const std::string& text);

    // The scores text ({"1":cups,...,"4":cups}); sets the score total.
    std::string generateScores();
    // The friends' Facebook ids (then the player's) as a JSON array text;
    // "[]" without a Facebook login.
    std::string generateFriendsId() const;
    // Replaces the list by the rows of `array`; the player's rank (-1: none).
    int parseRanklist(const JSONNode& array, std::list<RankItemData*>& list, const std::string& uuid);

    // Test support only: empty lists, throttle and ranks as at first use.
    void resetForTests();

private:
    RankService() = default;
    static void clearList(std::list<RankItemData*>& list);

    int _lastTotal = 0;
    int _globalRankBefore = -1;
    int _friendsRankBefore = -1;
    long long _lastRequestTime = 0;
    int _scoreTotal = 0;
    std::list<RankItemData*> _globalList;
    std::list<RankItemData*> _friendsList;
};
