#pragma once
// The remote-battle service. So far only what the battle's data reads: the
// "need" flag of the last match reply and the two record file paths. The
// match request, the download and the upload's network side come with the
// online services; uploadBattle only notes the request for now.
#include <string>

class BattleService {
public:
    static BattleService* getInstance();

    // The match reply's "need" flag: true lets the player's battle draw its
    // own random seed instead of the opponent's. False until a reply sets it.
    bool isNewRandom() const { return _newRandom; }
    void setNewRandom(bool newRandom) { _newRandom = newRandom; }

    // Where the player's record file is written after a versus battle, and
    // where the opponent's downloaded record file lies (writable directory).
    std::string getUploadPath() const;
    std::string getDownloadPath() const;

    // Uploads the file at the upload path.
    void uploadBattle();

private:
    BattleService() = default;

    bool _newRandom = false;
};
