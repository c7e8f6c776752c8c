#pragma once
// The lucky turntable: a wheel of prize slots 45 degrees apart under a
// pointer, with a GO button in the middle. GO asks for a rewarded video;
// when the video has been watched to its end the wheel speeds up, runs and
// brakes to a stop with the pointer on the slot TurntableController drew,
// the prize is paid, the popup closes and the item-show popup presents it.
//
// The spin is deterministic for a given frame time: it accelerates at
// ACCELERATION to TOP_SPEED, runs at that speed for exactly the distance
// that leaves BRAKE_DISTANCE to the target, then brakes at DECELERATION, so
// the rotation at rest is congruent to the target angle (modulo 360).
#include "ui/PopupNode.h"

namespace eng {
class EventListenerCustom;
class MenuItemSprite;
class Sprite;
}  // namespace eng

class TurntablePopup : public PopupNode {
public:
    static constexpr float SLOT_ANGLE = 45.f;
    static constexpr float TOP_SPEED = 400.f;      // degrees per second
    static constexpr float ACCELERATION = 400.f;   // degrees per second²
    static constexpr float DECELERATION = 60.f;    // degrees per second²
    // TOP_SPEED² / (2 · DECELERATION), as the spin has always used it.
    static constexpr double BRAKE_DISTANCE = 1333.3332341512037;
    static constexpr float ICON_RADIUS = 130.f, LABEL_RADIUS = 80.f;
    enum Phase { ACCELERATING = 0, CONSTANT = 1, BRAKING = 2 };

    static TurntablePopup* create();
    bool init() override;
    virtual void initItems();
    virtual void layout();
    void update(float dt) override;
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    // A popup taken away before its spin ended (the back key, a new
    // screen) still pays the prize the watched video earned.
    void onExit() override;

    void onGoCallback();
    void onVideoAdCompleteCallback();
    void onCloseCallback();
    void onTurnFinished();
    // Turns the wheel on by `degrees` (clockwise) and sounds the tick of
    // each slot edge passed, at most one a frame.
    void updateTurntable(float degrees);

    // The angle the wheel comes to rest at (0 to 360) for a slot and a
    // random offset 0..39 within it.
    static float targetAngle(int slot, int offset);

    // For tests.
    eng::MenuItemSprite* getGoButton() const { return _goBtn; }
    eng::Sprite* getWheel() const { return _wheel; }
    eng::Sprite* getPointer() const { return _pointer; }
    eng::Sprite* getDragon() const { return _dragon; }
    bool isSpinning() const { return _spinning; }
    int getPhase() const { return _phase; }
    float getSpeed() const { return _speed; }
    float getTargetAngle() const { return _targetAngle; }
    int getTickIndex() const { return _tickIndex; }

protected:
    TurntablePopup() = default;
    ~TurntablePopup() override;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    eng::MenuItemSprite* _goBtn = nullptr;
    eng::Sprite* _dragon = nullptr;
    eng::Sprite* _wheel = nullptr;
    eng::Sprite* _pointer = nullptr;
    eng::EventListenerCustom* _videoListener = nullptr;
    bool _touchBeganInside = false;
    bool _spinning = false;
    int _phase = ACCELERATING;
    float _speed = 0.f;
    float _targetAngle = 0.f;
    float _remainingTime = 0.f;
    float _lastTick = -22.5f;
    int _tickIndex = 0;
    bool _paid = false;
};
