#include "Model/PlayerSaver.h"

#include "engine/base/Log.h"
#include "net/JSONHelper.h"
#include "utils/AndroidDeviceUtil.h"
#include "utils/SecurityUtil.h"

void PlayerSaver::clear() {
    m_uuid.clear();
    m_name = "Player";
    m_coin = 0;
    m_crystal = 0;
    m_stage = 1;
    m_exp = 0;
    m_level = 1;
    m_rated = false;
    m_rateUpdateTime = 0;
    m_thewSaver.clear();
    m_equippedSaver.clear();
}

void PlayerSaver::loadNew() {
    clear();
    // A new player's starting purse.
    m_uuid = getNewUuid();
    m_coin = 500;
    m_crystal = 5;
    m_thewSaver.loadNew();
    m_equippedSaver.loadNew();
}

void PlayerSaver::load(const JSONNode& data) {
    // A missing "info" reads every key as absent; the nested sections then
    // find nothing and stay as they are.
    const JSONNode info = JSONHelper::opt(data, KEY_NAME);
    if (info.find(KEY_UUID) != info.end()) {
        m_uuid = JSONHelper::optString(info, KEY_UUID);
    } else {
        m_uuid = getNewUuid();
    }
    m_name = JSONHelper::optString(info, KEY_PLAYER_NAME);
    m_coin = JSONHelper::optInt(info, KEY_COIN, 0);
    m_crystal = JSONHelper::optInt(info, KEY_CRYSTAL, 0);
    m_stage = JSONHelper::optInt(info, KEY_STAGE, 1);
    m_exp = JSONHelper::optInt(info, KEY_EXP, 0);
    m_level = JSONHelper::optInt(info, KEY_LEVEL, 1);
    m_rated = JSONHelper::optBool(info, KEY_RATED, false);
    m_rateUpdateTime = JSONHelper::optLong(info, KEY_RATE_UPDATE_TIME, 0);
    m_thewSaver.load(info);
    m_equippedSaver.load(info);
}

void PlayerSaver::save(JSONNode& data) const {
    JSONNode info(JSON_NODE);
    info.set_name(KEY_NAME);
    info.push_back(JSONNode(KEY_UUID, m_uuid));
    info.push_back(JSONNode(KEY_PLAYER_NAME, m_name));
    info.push_back(JSONNode(KEY_COIN, m_coin));
    info.push_back(JSONNode(KEY_CRYSTAL, m_crystal));
    info.push_back(JSONNode(KEY_STAGE, m_stage));
    info.push_back(JSONNode(KEY_EXP, m_exp));
    info.push_back(JSONNode(KEY_LEVEL, m_level));
    info.push_back(JSONNode(KEY_RATED, m_rated ? 1 : 0));
    info.push_back(JSONNode(KEY_RATE_UPDATE_TIME, m_rateUpdateTime));
    m_thewSaver.save(info);
    m_equippedSaver.save(info);
    data.push_back(info);
}

int PlayerSaver::getCoin() const { return SecurityUtil::doXor(m_coin); }

void PlayerSaver::setCoin(int coin) { m_coin = SecurityUtil::doXor(coin); }

int PlayerSaver::getCrystal() const { return SecurityUtil::doXor(m_crystal); }

void PlayerSaver::setCrystal(int crystal) { m_crystal = SecurityUtil::doXor(crystal); }

void PlayerSaver::doXor() {
    m_coin = SecurityUtil::doXor(m_coin);
    m_crystal = SecurityUtil::doXor(m_crystal);
}

std::string PlayerSaver::getNewUuid() const {
    std::string uuid = AndroidDeviceUtil::getNewUuidJNI();
    if (uuid.empty()) eng::log("PlayerSaver: the device gave no new player id");
    return uuid;
}
