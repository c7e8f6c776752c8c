#pragma once
// The barbarian boss: a share of equipment hits is blocked by its shield, a
// smaller share makes it leap to another lane while it walks, and a
// breaking skill throws it to the far right.
#include "sprite/monster/particular/BossMonster.h"

class Barbarian : public BossMonster {
public:
    static constexpr const char* JUMP_FRAME = "barbarian_move_003.png";

    static Barbarian* create(const MonsterConfigItem* row, MonsterSpriteProperty* property, const PointF& position,
                             int hp, int attack);

    void setPosition(const eng::Vec2& position) override;
    using Monster::init;
    using Monster::setPosition;
    bool init(const PointF& position, int hp, int attack) override;
    void beHitByEquip(EquipAttribute* attack, float factor) override;
    void beHitBySkill(SkillAttribute* attack, float distance) override;
    void addDebuff(int type, float duration, float damageFreq, float damage) override;
    void die() override;
    void setBossParam(int grade) override;
    // A leap to x on a random lane; nothing while a leap runs.
    virtual void jump(float x);
    virtual void jumpFinished();

    bool isJumping() const { return _jumping; }
    int getBlockChance() const { return _blockChance; }
    int getJumpChance() const { return _jumpChance; }

protected:
    Barbarian() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    bool _jumping = false;
    int _blockChance = -1;  // percent of equipment hits blocked; -1 no skill
    int _jumpChance = -1;   // percent of equipment hits that make it leap
};
