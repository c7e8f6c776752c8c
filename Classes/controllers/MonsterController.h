#pragma once
// Looks up a boss's skill strength in the boss parameter table.

class MonsterController {
public:
    MonsterController() = delete;

    // The "skill_param" of the first "boss_param" row with that id; -1 when
    // none has it.
    static int getSkillParam(int paramId);
};
