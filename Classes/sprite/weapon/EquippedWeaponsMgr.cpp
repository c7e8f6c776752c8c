/*
 * Builds the bows, turrets and skill buttons of one battle side and joins them into the lists the
 * skill panel reads. init takes the equipped ids from the opponent's record or the player's
 * document, creates the weapons and files skills and buttons under their weapon id.
 * onUpdateSkillNodes then joins the entries of the bow in hand and both turrets, but only while
 * _dirty is set; changing bow flips the index and sets it. Weapons and buttons are retained here
 * and released in the destructor.
 */
#include "sprite/weapon/EquippedWeaponsMgr.h"

#include "Model/BattleModel.h"
#include "Model/BattleRecordModel.h"
#include "Model/GameDocument.h"
#include "Model/UserModel.h"
#include "controllers/EquipController.h"
#include "sprite/skill/SkillNode.h"
#include "sprite/weapon/Bow.h"
#include "sprite/weapon/Turret.h"
#include "sprite/weapon/TurretFactory.h"

EquippedWeaponsMgr::~EquippedWeaponsMgr() {
    for (Bow*& bow : _bows) {
        if (bow) bow->release();
        bow = nullptr;
    }
    for (Turret*& turret : _turrets) {
        if (turret) turret->release();
        turret = nullptr;
    }
    releaseSkillNodes();
}

// Each button is retained once, through _weaponNodes. The other two containers hold the same
// pointers without a retain, so they are cleared along with it rather than left dangling.
void EquippedWeaponsMgr::releaseSkillNodes() {
    for (auto& [weapon, nodes] : _weaponNodes)
        for (SkillNode* node : nodes) node->release();
    _weaponNodes.clear();
    _nodeBySkill.clear();
    _currentNodes.clear();
}

SkillNode* EquippedWeaponsMgr::getSkillNode(int skillId) const {
    auto it = _nodeBySkill.find(skillId);
    return it != _nodeBySkill.end() ? it->second : nullptr;
}

void EquippedWeaponsMgr::init(bool isVirtual) {
    _virtual = isVirtual;
    BattleRecordModel* record = BattleModel::getInstance()->getBattleVirtualModel();
    GameDocument* doc = UserModel::getInstance()->getDoc();
    for (int i = 0; i < 2; ++i) {
        if (isVirtual) {
            // The record takes the kind first and the position second; the document below takes
            // them the other way round. Kind 1 is a bow, 2 a turret, and a missing source counts
            // as an empty position.
            _bowIds[i] = record ? record->getEquippedInfo(1, i) : 0;
            _turretIds[i] = record ? record->getEquippedInfo(2, i) : 0;
        } else {
            _bowIds[i] = doc ? doc->getPositionEquip(i, 1) : 0;
            _turretIds[i] = doc ? doc->getPositionEquip(i, 2) : 0;
        }
    }
    for (int i = 0; i < 2; ++i) {
        if (_bows[i]) _bows[i]->release();
        // An equipped bow whose attribute or document is missing is logged
        // by the bow and left out.
        _bows[i] = _bowIds[i] != 0 ? Bow::createBow(_bowIds[i], isVirtual) : nullptr;
        if (_bows[i]) _bows[i]->retain();
        if (_turrets[i]) _turrets[i]->release();
        // A turret whose creation failed is left out.
        _turrets[i] = TurretFactory::createTurret(_turretIds[i], isVirtual);
        if (_turrets[i]) _turrets[i]->retain();
    }
    EquipController* equip = EquipController::getInstance();
    releaseSkillNodes();
    for (const int* ids : {_bowIds, _turretIds}) {
        // Compares array addresses, not contents, to tell which of the two lists is being walked.
        const bool tower = ids == _turretIds;
        for (int i = 0; i < 2; ++i) {
            if (ids[i] == 0) continue;
            std::vector<int>& list = _weaponSkills[ids[i]];
            list = equip->getSkills(ids[i], isVirtual, true);
            eng::Node* weapon = tower ? static_cast<eng::Node*>(_turrets[i]) : static_cast<eng::Node*>(_bows[i]);
            if (!weapon) continue;  // a weapon that was not built carries no buttons
            std::vector<SkillNode*>& nodes = _weaponNodes[ids[i]];
            for (int skill : list) {
                // Recorded before the button is made, so hasSkill still answers true for a skill
                // whose button failed.
                _skillOwner[skill] = ids[i];
                SkillNode* node = SkillNode::create(skill, isVirtual);
                if (!node) continue;
                node->retain();
                node->setWeaponNode(weapon, tower);
                nodes.push_back(node);
                _nodeBySkill[skill] = node;
            }
        }
    }
    onUpdateSkillNodes();
}

void EquippedWeaponsMgr::onUpdateSkillNodes() {
    if (!_dirty) return;
    _currentSkills.clear();
    _currentNodes.clear();
    // The lists are already empty here, and the flag stays set so that the next call tries again.
    if (_bowIds[_currentBow] == 0) return;  // stays dirty
    // Uses find rather than [] so that looking up a weapon without skills or buttons adds no empty
    // map entry.
    auto append = [this](int weapon) {
        auto it = _weaponSkills.find(weapon);
        if (it != _weaponSkills.end()) _currentSkills.insert(_currentSkills.end(), it->second.begin(), it->second.end());
        auto nodes = _weaponNodes.find(weapon);
        if (nodes != _weaponNodes.end())
            _currentNodes.insert(_currentNodes.end(), nodes->second.begin(), nodes->second.end());
    };
    append(_bowIds[_currentBow]);
    for (int turret : _turretIds)
        if (turret != 0) append(turret);
    _dirty = false;
}

bool EquippedWeaponsMgr::onEquipChanged(int kind) {
    if (kind == 1 && isBowChangeEnable()) {
        // Flips 0 to 1 and 1 to 0. Both positions are known to be filled, so the change never
        // lands on an empty one.
        _currentBow = 1 - _currentBow;
        _dirty = true;
    }
    // Read before the update, which clears the flag when it succeeds.
    const bool changed = _dirty;
    onUpdateSkillNodes();
    return changed;
}
