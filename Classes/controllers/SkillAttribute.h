#pragma once
// The numbers through which a skill reaches the battle, built by
// SkillController::getAttribute; the debuff fields are filled in afterwards
// by SkillModel and PassiveSkillModel.

struct SkillAttribute {
    // Longest cool-down a skill runs, in seconds: far above any table's
    // (22 s), and a bound a downloaded record's numbers are held to.
    static constexpr float MAX_CD = 1000.0f;

    int element = 0;
    int value = 0;       // main number: damage, or the bonus of a passive skill
    int damageRate = 0;  // extra damage in thousandths
    int cdWhole = 0;     // cool-down in whole seconds, as the table has it
    float cd = 0.0f;     // cool-down in seconds, as the battle runs it
    int cost = 0;        // mana cost
    bool breakFlag = false;
    bool hasDebuff = false;
    int debuffType = 0;  // 2 burn, 3 freeze, 4 paralysis, 5 stun
    float duration = 0.0f;
    float damageFreq = 0.0f;  // seconds between damage ticks, or the effect's strength
    int damage = 0;           // damage per tick
};
