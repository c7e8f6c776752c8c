#pragma once
// What the fire pike and the wind blade share: a skill projectile thrown from
// the bow that grows into view on the bow, then flies straight on, hits every
// monster whose weak part its shape meets (each one once) and leaves when it
// is off the window. Lives in the battle scene's shake container.
#include <set>
#include <string>
#include <vector>

#include "common/PointF.h"
#include "engine/scene/Node.h"

struct SkillAttribute;
class MainGameScene;

class PiercingProjectile : public eng::Node {
public:
    static constexpr float SPEED = 2000.f;  // per second

    void update(float dt) override;

    const std::set<int>& getHitIds() const { return _hitIds; }
    // The shape that hits this frame (empty before the flight and after it).
    const std::vector<PointF>& getShape() const { return _shape; }
    const PointF& getVelocity() const { return _velocity; }
    const PointF& getStart() const { return _start; }
    bool isFlying() const { return _flying; }

protected:
    // How one kind looks and hits.
    struct Flight {
        float length;     // the hit rectangle along the flight
        float width;      // and across it
        float knockBack;  // of every hit
        float growTime;   // the picture grows from (1, 0) to full size
        float fadeTime;   // while fading in
        const char* sound;
    };

    PiercingProjectile() = default;
    // Places the projectile at start turned by angle (degrees, clockwise),
    // adds the picture and starts its growing; the flight starts when it has
    // grown. False without a picture or an attribute.
    bool initFlight(PointF start, float angle, SkillAttribute* attribute, eng::Node* picture, const Flight& flight);

    // The battle scene of the shake container the projectile is in.
    MainGameScene* getScene() const;

private:
    void startFlight();

    PointF _velocity;
    std::set<int> _hitIds;
    SkillAttribute* _attribute = nullptr;  // BattleModel's
    std::vector<PointF> _baseShape;        // the hit rectangle at the start point
    std::vector<PointF> _shape;
    PointF _start;
    float _knockBack = 0.f;
    std::string _sound;
    bool _flying = false;
};
