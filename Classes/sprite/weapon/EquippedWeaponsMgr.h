#pragma once
// The weapons of one battle scene: the two bows and the two turrets the
// player (or, in the opponent's scene, the opponent's record) has equipped,
// the skills that belong to them, and the list of skills the skill panel
// shows: those of the bow in hand, then those of turret position 0 and 1.
// It switches between the two bows when the player changes bow.
//
// The bows are built here (Bow, one per equipped position); until the
// turret and skill-button actors exist, turrets are held by id and the
// panel's list by skill id, and the turret getters answer none.
#include <map>
#include <vector>

namespace eng {
class Node;
}
class Bow;

class EquippedWeaponsMgr {
public:
    EquippedWeaponsMgr() = default;
    ~EquippedWeaponsMgr();
    EquippedWeaponsMgr(const EquippedWeaponsMgr&) = delete;
    EquippedWeaponsMgr& operator=(const EquippedWeaponsMgr&) = delete;

    void init(bool isVirtual);

    // The bow at the current index; none while the position is empty.
    Bow* getBow() const { return _bows[_currentBow]; }
    Bow* getBow(int position) const { return _bows[position & 1]; }
    eng::Node* getTurretUp() const { return nullptr; }
    eng::Node* getTurretDown() const { return nullptr; }
    int getBowId() const { return _bowIds[_currentBow]; }
    int getBowId(int position) const { return _bowIds[position & 1]; }
    int getTurretId(int position) const { return _turretIds[position & 1]; }
    int getCurrentBowIndex() const { return _currentBow; }

    // The skills the panel shows, in order.
    std::vector<int> getSkillIds() const { return _currentSkills; }
    // Whether an equipped weapon carries the skill.
    bool hasSkill(int skillId) const { return _skillOwner.count(skillId) > 0; }
    bool isBowChangeEnable() const { return _bowIds[0] != 0 && _bowIds[1] != 0; }
    bool isTurretChangeEnable() const { return false; }
    // kind 1 asks to change bow; answers whether the skill list was rebuilt.
    bool onEquipChanged(int kind);

private:
    void onUpdateSkillNodes();

    std::vector<int> _currentSkills;
    std::map<int, int> _skillOwner;               // skill id -> weapon id
    std::map<int, std::vector<int>> _weaponSkills;  // weapon id -> its skills
    int _bowIds[2] = {0, 0};
    int _turretIds[2] = {0, 0};
    int _currentBow = 0;
    Bow* _bows[2] = {nullptr, nullptr};  // retained
    bool _dirty = true;
    bool _virtual = false;
};
