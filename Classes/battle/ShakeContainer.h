#pragma once
// The node that holds everything that shakes (background, wall, bow,
// monsters) and performs the screen shake: steps at most every 0.03 s of
// game time, the amplitude falling by 15 points a second. The step timer is
// shared by every container of the player's scene; the opponent's scene
// steps on a timer of its own, so that its shakes never move the player's.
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

    // isVirtual: the container of the opponent's scene, whose random shake
    // draws from that scene's generator.
    static ShakeContainer* createContainer(bool isVirtual = false);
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
    // The opponent's scene's step timer.
    static float s_virtualStepTimer;

protected:
    ShakeContainer() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    float& stepTimer() { return _virtual ? s_virtualStepTimer : s_stepTimer; }

    bool _virtual = false;
    ShakeMode _mode = SHAKE_RANDOM;
    float _amplitude = 0.f;
    eng::Vec2 _direction;
    eng::Vec2 _target;
};
