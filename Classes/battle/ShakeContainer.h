#pragma once
// The node that holds everything that shakes (background, wall, bow,
// monsters) and performs the screen shake: steps at most every 0.03 s of
// game time, the amplitude falling by 15 points a second. The step timer is
// shared by every container.
#include "engine/scene/Node.h"

class ShakeContainer : public eng::Node {
public:
    enum ShakeMode {
        SHAKE_RANDOM = 0,
        SHAKE_HORIZONTAL = 1,
        SHAKE_VERTICAL = 2,
    };
    static constexpr float STEP_TIME = 0.03f;
    static constexpr float DECAY_PER_SECOND = 15.f;

    static ShakeContainer* createContainer();
    // Ignored while a stronger shake runs.
    void shake(float amplitude, ShakeMode mode);
    void update(float dt) override;

    // Pauses the container and every node below it, except a battle scene
    // (the opponent's view keeps running) and what is below one.
    void pauseGame();
    // Resumes the container and every node below it, battle scenes included.
    void resumeGame();
    static void pauseObject(eng::Node* node, bool recursive);
    static void resumeObject(eng::Node* node, bool recursive);

    float getAmplitude() const { return _amplitude; }
    ShakeMode getShakeMode() const { return _mode; }
    static float s_stepTimer;

protected:
    ShakeContainer() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    ShakeMode _mode = SHAKE_RANDOM;
    float _amplitude = 0.f;
    eng::Vec2 _direction;
    eng::Vec2 _target;
};
