#pragma once
// One round button of the skill bar: the skill's icon, a radial cool-down
// sweep, a low-mana warning and a lock; it owns the skill actor it casts.
// The cool-down runs on the battle clock, so it stops while the battle is
// paused and follows the battle's speed.
#include "Model/EquipDoc.h"
#include "common/PointF.h"
#include "engine/scene/Node.h"

namespace eng {
class ProgramState;
class ProgressTimer;
class Sprite;
class Action;
}  // namespace eng
class MainGameScene;
class Skill;

class SkillNode : public eng::Node {
public:
    static constexpr int FLASH_COUNT = 5;

    static SkillNode* create(int skillId, bool isVirtual);
    ~SkillNode() override;

    virtual void cast(PointF target);
    virtual bool isReady() const { return _ready; }
    virtual bool isLock() const { return _lock; }
    virtual bool isTowerSkill() const { return _towerSkill; }
    virtual bool isLowMana() const { return _lowMana; }
    virtual void startBrightenEffect();
    virtual int getIndex() const { return _index; }
    virtual void setIndex(int index) { _index = index; }
    virtual Skill* getSkill() const { return _skill; }
    using eng::Node::init;
    virtual bool init(int skillId, bool isVirtual);
    virtual void playBrightenEffect(float dt);
    virtual void initActions() {}
    virtual void startCoolDown();
    virtual void coolDownFinished();
    virtual void showLowMana(bool show);

    void activeSkill();
    void releaseSkill();
    // The bow or turret that carries the skill; tower: it is a turret.
    void setWeaponNode(eng::Node* weapon, bool tower);
    eng::Node* getWeaponNode() const { return _weaponNode; }
    void detectTutorial();

    const EquipDoc& getInfo() const { return _info; }
    float getPercentage() const;
    float getCoolDown() const { return _cooldown; }
    float getBrightness() const { return _brightNow; }

    void update(float dt) override;

protected:
    SkillNode() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    // The battle scene above the button, or the one of its side while the
    // button is in none.
    MainGameScene* findScene() const;
    void runScale(float scale);

    int _index = 0;
    Skill* _skill = nullptr;
    eng::Sprite* _background = nullptr;
    eng::Sprite* _icon = nullptr;
    eng::Sprite* _front = nullptr;
    eng::Sprite* _shine = nullptr;
    eng::Sprite* _lockIcon = nullptr;
    eng::Sprite* _lowManaSprite = nullptr;
    eng::ProgressTimer* _progress = nullptr;
    eng::Sprite* _flashes[FLASH_COUNT] = {};
    eng::Action* _scaleAction = nullptr;
    eng::Node* _weaponNode = nullptr;
    EquipDoc _info;
    bool _ready = false;
    bool _towerSkill = false;
    bool _lock = false;
    bool _lowMana = false;
    float _cooldownWhole = 0.f;
    float _cooldown = 0.f;
    float _lastTime = 0.f;
    bool _virtual = false;
    float _brightNow = 1.f;
    float _brightStart = 1.f;
    float _brightEnd = 1.f;
    float _brightStep = 0.f;
    eng::ProgramState* _programState = nullptr;
    bool _brightening = false;
};
