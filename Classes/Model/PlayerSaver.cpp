/*
 * Holds the player's identity, currencies and progress and nests the stamina and equipment
 * sections inside its own object. Coins and crystals exist in two states: plain during clear, load
 * and save, and masked while the getters and setters are in use. doXor() switches between the two,
 * so a caller has to know which state the values are in.
 */
#include "Model/PlayerSaver.h"

#include "Model/DocFieldMacros.h"
#include "engine/base/Log.h"
#include "utils/AndroidDeviceUtil.h"
#include "utils/SecurityUtil.h"

// A document without a uuid gets a new one at load.
#define PLAYER_FIELDS(X)                         \
    X(KEY_UUID, _uuid, String, getNewUuid())     \
    X(KEY_PLAYER_NAME, _name, String, "")        \
    X(KEY_COIN, _coin, Int, 0)                   \
    X(KEY_CRYSTAL, _crystal, Int, 0)             \
    X(KEY_STAGE, _stage, Int, 1)                 \
    X(KEY_EXP, _exp, Int, 0)                     \
    X(KEY_LEVEL, _level, Int, 1)                 \
    X(KEY_RATED, _rated, Flag, false)            \
    X(KEY_RATE_UPDATE_TIME, _rateUpdateTime, Long, 0)

// Leaves the uuid empty; loadNew() and load() are the ways to get a new one.
void PlayerSaver::clear() {
    _uuid.clear();
    _name = "Player";
    _coin = 0;
    _crystal = 0;
    _stage = 1;
    _exp = 0;
    _level = 1;
    _rated = false;
    _rateUpdateTime = 0;
    _thewSaver.clear();
    _equippedSaver.clear();
}

void PlayerSaver::loadNew() {
    clear();
    // A new player's starting purse.
    _uuid = getNewUuid();
    // Written to the fields directly, since setCoin() would mask the value while this stage still
    // expects plain ones.
    _coin = 500;
    _crystal = 5;
    _thewSaver.loadNew();
    _equippedSaver.loadNew();
}

void PlayerSaver::load(const JSONNode& data) {
    // A missing "info" reads every key as absent; the nested sections then
    // find nothing and stay as they are.
    auto member = data.find(KEY_NAME);
    const JSONNode info = member == data.end() ? JSONNode(JSON_NULL) : *member;
    VG_DOC_READ(PLAYER_FIELDS, info, *this);
    _thewSaver.load(info);
    _equippedSaver.load(info);
}

void PlayerSaver::save(JSONWriter& data) const {
    data.key(KEY_NAME).beginObject();
    VG_DOC_WRITE(PLAYER_FIELDS, *this, data);
    // The nested sections write their members before endObject(), which places them inside "info",
    // where load() looks for them.
    _thewSaver.save(data);
    _equippedSaver.save(data);
    data.endObject();
}

// Gives the real amount only while the field is masked; on a plain field it would answer the
// masked number.
int PlayerSaver::getCoin() const { return SecurityUtil::doXor(_coin); }

void PlayerSaver::setCoin(int coin) { _coin = SecurityUtil::doXor(coin); }

int PlayerSaver::getCrystal() const { return SecurityUtil::doXor(_crystal); }

void PlayerSaver::setCrystal(int crystal) { _crystal = SecurityUtil::doXor(crystal); }

// Flips both currencies together so they share one state. A second call restores the first state,
// so calls around a save must come in pairs.
void PlayerSaver::doXor() {
    _coin = SecurityUtil::doXor(_coin);
    _crystal = SecurityUtil::doXor(_crystal);
}

std::string PlayerSaver::getNewUuid() const {
    std::string uuid = AndroidDeviceUtil::getNewUuidJNI();
    // An empty id is logged and still returned, so the player can be left without a uuid.
    if (uuid.empty()) eng::log("PlayerSaver: the device gave no new player id");
    return uuid;
}
