#pragma once
// One row of a rank list of the versus mode. Owned by the list that holds it.
#include <string>

class RankItemData {
public:
    std::string userId;  // the player's uuid on the server
    std::string name;
    std::string facebookId;
    int scores[4] = {0, 0, 0, 0};  // cups on maps 1 to 4
    int levels[4] = {0, 0, 0, 0};  // the battle level of each score
    int allScore = 0;              // the sum the server reports
    int rank = -1;                 // -1: no rank
};
