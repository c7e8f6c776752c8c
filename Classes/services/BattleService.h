#pragma once
// The remote-battle service: carries the record files of the asynchronous
// versus battles. matchBattle asks the server for an opponent and downloads
// that opponent's record; the outcome is announced with the custom event
// Constants::EVENT_BATTLE_MATCH_SUCCESS or EVENT_BATTLE_MATCH_FAILED.
// uploadBattle sends the player's own record after a versus battle.
//
// The downloaded record comes from another client: it is checked whole by
// the battle data (BattleModel::parse) before the match counts as found; a
// refused record is deleted and the match fails. A battle id that is not a
// plain file name (letters, digits, "-", "_", "." and no leading ".") is no
// match either.
#include <string>

class BattleService {
public:
    static constexpr const char* UPLOAD_FILE = "battle.json";
    static constexpr const char* DOWNLOAD_FILE = "battle_tmp";

    static BattleService* getInstance();

    // The match reply's "need" flag: true lets the player's battle draw its
    // own random seed instead of the opponent's. False until a reply sets it.
    bool isNewRandom() const { return _newRandom; }
    void setNewRandom(bool newRandom) { _newRandom = newRandom; }
    const std::string& getBattleId() const { return _battleId; }

    // Where the player's record file is written after a versus battle, and
    // where the opponent's downloaded record file lies (writable directory).
    std::string getUploadPath() const;
    std::string getDownloadPath() const;

    // GL thread. The outcome arrives later as one of the two events.
    void matchBattle();
    // Uploads the file at the upload path; the reply is not read.
    void uploadBattle();

    // The steps, for the service itself and its tests.
    void responseMatchBattle(int code, const std::string& text);
    void downloadBattle();
    void responseDownloadBattle(int code, const std::string& text);
    void onMatchFinished(bool success);

private:
    BattleService() = default;

    std::string _battleId;
    bool _newRandom = false;
};
