#pragma once
// The common base of the big bosses: a death that throws the boss backward
// and shakes the battle, and the large explosion the monster controller
// shows when the last boss of a normal stage falls. Every boss kind reads
// the strength of its special skill from the boss parameter table when its
// grade is set.
#include "sprite/monster/Monster.h"

class BossMonster : public Monster {
public:
    // The band of lanes a boss leaps or drifts to (design pixels above the
    // bottom margin).
    static constexpr float BOSS_DESIGN_RANGE_Y = 260.f;
    static constexpr float BOSS_DESIGN_MIN_Y = 100.f;
    static constexpr const char* DEAD_LINE_ARMATURE = "boss_dead_xian_play";
    static constexpr const char* DEAD_BURST_ARMATURE = "boss_dead_baodian_play";

    void die() override;
    // The two explosion animations on the boss's parent; each plays once
    // and removes itself.
    virtual void showDeadEffect();
    virtual void dieJump();

protected:
    // What a floating boss (the dragon, the ghost) does next.
    enum NextAction { NEXT_HOVER, NEXT_ATTACK, NEXT_SPECIAL_ATTACK };

    BossMonster();
    // A random lane of the boss band, from the boss location stream of the
    // boss's own side.
    float randomBossLaneY();
    bool wallStands() const;
    // The start of a floating boss's frame update: the wall found, the wait
    // counted down, then visible and idle with a full attack timer, its move
    // noted. False when nothing more happens this frame (waiting, just
    // entered, dead).
    bool updateFloating(float dt);
    // One draw of the action stream: a hover while the attack cools down,
    // else the plain attack seven times in ten and the special one three.
    NextAction drawNextAction();
    // The attack timer runs down at the attack factor's rate, never below 0.
    void coolDown(float dt);
    // A life from the pool starts from its kind's move, not from the last
    // random speed of the previous life.
    void restoreBaseMove();

    int _baseMove = -1;  // its move when it entered; -1 before
};
