#pragma once
// A turret on the wall above or below the bow. It keeps a list of target
// monsters (by id) and, each time its cool-down is over, fires a volley at
// every one it holds. Targets are chosen nearest the wall first and kept
// until they stop being valid, so the turret keeps firing at the same
// monster. The battle (the turret's grandparent, a BulletField) gives the
// battle time and the live monsters.
#include <string>
#include <vector>

#include "Model/TurretModel.h"
#include "common/PointF.h"
#include "engine/scene/Node.h"

namespace eng {
class Action;
class Sprite;
}  // namespace eng
class BulletField;
class Monster;

class Turret : public eng::Node, public TurretModel {
public:
    // Points: how far a turret reaches.
    static constexpr int RANGE = 700;
    static constexpr float GATHER_PERIOD = 0.2f;
    static constexpr int FALLBACK_COOL_DOWN_MS = 1000;

    ~Turret() override;

    bool init() override;
    void update(float dt) override;
    using eng::Node::setPosition;
    void setPosition(const PointF& position) override;

    virtual bool initSprite();
    virtual void initVariables();
    virtual void chooseTargets();
    virtual void shoot();
    virtual PointF getAttackPoint() const { return getPosition(); }
    virtual void launchBullet() {}
    virtual void gatherEnergy();
    virtual void releaseEnergy();
    virtual void generateEnergy();
    virtual void stopGatherEnergy();

    float getAimRadiansRotation(const PointF& point) const;
    float getEngineRotationDegree(float radians) const { return -radians * 57.29578f; }

    // Drops every held target that is no longer valid.
    void checkTargets();
    bool isValidTarget(Monster* monster) const;
    const std::vector<int>& getTargets() const { return _targets; }
    float getCoolDown() const { return _coolDown; }
    float getLastShotTime() const { return _lastShotTime; }
    bool isGathering() const { return _gathering; }
    const std::string& getTurretImg() const { return _turretImg; }
    eng::Sprite* getTurretSprite() const { return _turretSprite; }

protected:
    Turret() = default;

    BulletField* getField() const;
    float getBattleTime() const;
    Monster* findMonster(int id) const;
    // The turret picture (bottom centre) and the gather action.
    bool initPicture();
    // The energy glow on `host`, a sprite of `picture`.
    bool addGlow(eng::Sprite* host, const std::string& picture);
    // The scale a new spark starts at and a release grows by.
    virtual float sparkScale() const { return 1.5f; }
    virtual float releaseScale() const { return 2.f; }

    eng::Sprite* _turretSprite = nullptr;
    eng::Sprite* _energyGlow = nullptr;
    eng::Action* _gatherAction = nullptr;  // retained
    std::vector<int> _targets;
    float _lastShotTime = 0.f;
    float _coolDown = 0.f;
    std::string _turretImg;
    bool _gathering = false;
    eng::Sprite* _glowHost = nullptr;
    std::string _glowImg;
};
