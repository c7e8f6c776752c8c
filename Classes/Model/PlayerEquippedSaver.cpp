#include "Model/PlayerEquippedSaver.h"

#include "engine/base/Log.h"
#include "net/JSONHelper.h"

namespace {
const char* const POSITION_KEYS[PlayerEquippedSaver::POSITION_COUNT] = {"0", "1"};
}

PlayerEquippedSaver::PlayerEquippedSaver() : m_keyName("equipped") {}

void PlayerEquippedSaver::clear() {
    for (int p = 0; p < POSITION_COUNT; ++p) {
        m_bow[p] = 0;
        m_turret[p] = 0;
    }
}

void PlayerEquippedSaver::loadNew() {
    clear();
    m_bow[0] = 11;
}

void PlayerEquippedSaver::load(const JSONNode& info) {
    if (info.find(m_keyName) == info.end()) return;
    const JSONNode equipped = JSONHelper::opt(info, m_keyName.c_str());
    for (int p = 0; p < POSITION_COUNT; ++p) {
        if (equipped.find(POSITION_KEYS[p]) == equipped.end()) continue;
        const JSONNode position = JSONHelper::opt(equipped, POSITION_KEYS[p]);
        m_bow[p] = JSONHelper::optInt(position, "bow", 0);
        m_turret[p] = JSONHelper::optInt(position, "turret", 0);
    }
}

void PlayerEquippedSaver::save(JSONNode& info) const {
    JSONNode equipped(JSON_NODE);
    equipped.set_name(m_keyName);
    for (int p = 0; p < POSITION_COUNT; ++p) {
        JSONNode position(JSON_NODE);
        position.set_name(POSITION_KEYS[p]);
        position.push_back(JSONNode("bow", m_bow[p]));
        position.push_back(JSONNode("turret", m_turret[p]));
        equipped.push_back(position);
    }
    info.push_back(equipped);
}

int PlayerEquippedSaver::getBow(int position) const { return isPosition(position) ? m_bow[position] : 0; }

int PlayerEquippedSaver::getTurret(int position) const { return isPosition(position) ? m_turret[position] : 0; }

void PlayerEquippedSaver::setBow(int position, int id) {
    if (!isPosition(position)) {
        eng::log("PlayerEquippedSaver: no bow position %d", position);
        return;
    }
    m_bow[position] = id;
}

void PlayerEquippedSaver::setTurret(int position, int id) {
    if (!isPosition(position)) {
        eng::log("PlayerEquippedSaver: no turret position %d", position);
        return;
    }
    m_turret[position] = id;
}
