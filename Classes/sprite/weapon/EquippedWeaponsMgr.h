#pragma once
// The weapons of one battle scene: the two bows and the two turrets the
// player (or, in the opponent's scene, the opponent's record) has equipped,
// the skills that belong to them, and the list of skills the skill panel
// shows: those of the bow in hand, then those of turret position 0 and 1.
// It switches between the two bows when the player changes bow.
//
// The bows, the turrets (an empty turret position gets the plain turret
// that never fires) and the skill buttons (one SkillNode per skill of an
// equipped weapon) are built here.
#include <map>
#include <vector>

namespace eng {
class Node;
}
class Bow;
class SkillNode;
class Turret;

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
    Turret* getTurretUp() const { return _turrets[0]; }
    Turret* getTurretDown() const { return _turrets[1]; }
    int getBowId() const { return _bowIds[_currentBow]; }
    int getBowId(int position) const { return _bowIds[position & 1]; }
    int getTurretId(int position) const { return _turretIds[position & 1]; }
    int getCurrentBowIndex() const { return _currentBow; }

    // The skills the panel shows, in order.
    std::vector<int> getSkillIds() const { return _currentSkills; }
    // The buttons the panel shows, in the order of getSkillIds() (a skill
    // whose button could not be made is left out).
    std::vector<SkillNode*> getSkillNodes() const { return _currentNodes; }
    // The button of a skill an equipped weapon carries, or none.
    SkillNode* getSkillNode(int skillId) const;
    // Whether an equipped weapon carries the skill.
    bool hasSkill(int skillId) const { return _skillOwner.count(skillId) > 0; }
    bool isBowChangeEnable() const { return _bowIds[0] != 0 && _bowIds[1] != 0; }
    bool isTurretChangeEnable() const { return false; }
    // kind 1 asks to change bow; answers whether the skill list was rebuilt.
    bool onEquipChanged(int kind);

private:
    void onUpdateSkillNodes();
    void releaseSkillNodes();

    std::vector<int> _currentSkills;
    std::map<int, int> _skillOwner;               // skill id -> weapon id
    std::map<int, std::vector<int>> _weaponSkills;  // weapon id -> its skills
    std::vector<SkillNode*> _currentNodes;
    std::map<int, std::vector<SkillNode*>> _weaponNodes;  // weapon id -> its buttons (retained)
    std::map<int, SkillNode*> _nodeBySkill;
    int _bowIds[2] = {0, 0};
    int _turretIds[2] = {0, 0};
    int _currentBow = 0;
    Bow* _bows[2] = {nullptr, nullptr};  // retained
    Turret* _turrets[2] = {nullptr, nullptr};  // retained
    bool _dirty = true;
    bool _virtual = false;
};
