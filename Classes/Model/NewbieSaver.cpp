#include "Model/NewbieSaver.h"

#include "Model/NewbieDocument.h"
#include "controllers/EquipController.h"
#include "net/JSONHelper.h"
#include "Model/DocIdUtil.h"

namespace {

template <class Map, class Read>
void readIdMap(const JSONNode& parent, const char* name, Map& out, Read read) {
    auto it = parent.find(name);
    if (it == parent.end()) return;
    for (const JSONNode& member : *it) {
        int id = 0;
        if (!DocIdUtil::parse(member.name(), id)) continue;
        out[id] = read(member);
    }
}

template <class Map, class Make>
void writeIdMap(JSONNode& parent, const char* name, const Map& map, Make make) {
    JSONNode object(JSON_NODE);
    object.set_name(name);
    for (const auto& [id, value] : map) object.push_back(make(std::to_string(id), value));
    parent.push_back(object);
}

}  // namespace

NewbieSaver::NewbieSaver() : m_keyName("newbie") {}

void NewbieSaver::clear() {
    m_bowNew = false;
    m_turretNew = false;
    m_newStatus.clear();
    m_unlockStatus.clear();
}

void NewbieSaver::resetForTests() {
    clear();
    m_tutorial.clear();
    m_resist.clear();
}

void NewbieSaver::loadNew() { clear(); }

void NewbieSaver::load(const JSONNode& data) {
    auto it = data.find(m_keyName);
    if (it == data.end()) {
        loadNewbieDoc();
        return;
    }
    const JSONNode newbie = JSONHelper::opt(data, m_keyName.c_str());
    m_bowNew = JSONHelper::optBool(newbie, "bow_new", false);
    m_turretNew = JSONHelper::optBool(newbie, "turret_new", false);
    auto asInt = [](const JSONNode& n) { return n.as_int(); };
    auto asBool = [](const JSONNode& n) { return n.as_bool(); };
    readIdMap(newbie, "new", m_newStatus, asInt);
    readIdMap(newbie, "unlock", m_unlockStatus, asInt);
    readIdMap(newbie, "tutorial", m_tutorial, asBool);
    readIdMap(newbie, "resist", m_resist, asBool);
}

void NewbieSaver::save(JSONNode& data) const {
    JSONNode newbie(JSON_NODE);
    newbie.set_name(m_keyName);
    newbie.push_back(JSONNode("bow_new", m_bowNew));
    newbie.push_back(JSONNode("turret_new", m_turretNew));
    auto makeInt = [](const std::string& name, int v) { return JSONNode(name, v); };
    auto makeBool = [](const std::string& name, bool v) { return JSONNode(name, v); };
    writeIdMap(newbie, "new", m_newStatus, makeInt);
    writeIdMap(newbie, "unlock", m_unlockStatus, makeInt);
    writeIdMap(newbie, "tutorial", m_tutorial, makeBool);
    writeIdMap(newbie, "resist", m_resist, makeBool);
    data.push_back(newbie);
}

int NewbieSaver::getEquipNewStatus(int id) const {
    auto it = m_newStatus.find(id);
    return it == m_newStatus.end() ? -1 : it->second;
}

int NewbieSaver::getEquipUnlockStatus(int id) const {
    auto it = m_unlockStatus.find(id);
    return it == m_unlockStatus.end() ? -1 : it->second;
}

int NewbieSaver::setEquipNewStatus(int id, int status) {
    m_newStatus[id] = status;
    const int kind = EquipController::getInstance()->getPosId(id);
    if (status == 0) {
        if (kind == 1) m_bowNew = true;
        if (kind == 2) m_turretNew = true;
    }
    return kind;
}

bool NewbieSaver::getTutorialState(int id) const {
    auto it = m_tutorial.find(id);
    return it != m_tutorial.end() && it->second;
}

void NewbieSaver::loadNewbieDoc() {
    NewbieDocument* old = NewbieDocument::getInstance();
    m_bowNew = old->hasNewBow();
    m_turretNew = old->hasNewTurret();
    for (const auto& [id, status] : old->getEquips()) {
        m_newStatus[id] = status.newStatus;
        m_unlockStatus[id] = status.unlockStatus;
    }
    for (const auto& [id, seen] : old->getTutorials()) m_tutorial[id] = seen;
}
