#pragma once
// Interval actions that change one property of the target over a duration:
// moves, jumps, scales, rotations, fades, tints, and the plain delay.
//
// The "To" forms read the target's value when they start and land exactly
// on the given value in their last update. Moves and jumps add up: when
// something else moves the node while they run (another move, a shake), the
// difference is kept instead of being overwritten.
#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace eng {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);

    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 _delta;
    Vec2 _startPosition;
    Vec2 _previousPosition;
    Vec2 _drift;  // moves made by others since the start
    Vec2 _endPosition;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);

    MoveTo* clone() const override;
    MoveTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

protected:
    Vec2 _targetPosition;
};

// Parabolic hops: `jumps` arcs of the given height while moving by delta.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    bool init(float duration, const Vec2& delta, float height, int jumps);

    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 _delta;
    float _height = 0.f;
    int _jumps = 1;
    Vec2 _startPosition;
    Vec2 _previousPosition;
    Vec2 _drift;
    Vec2 _endPosition;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    bool init(float duration, const Vec2& position, float height, int jumps);

    JumpTo* clone() const override;
    JumpTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

protected:
    Vec2 _targetPosition;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);

    ScaleTo* clone() const override;
    ScaleTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float _endScaleX = 1.f, _endScaleY = 1.f;
    float _startScaleX = 1.f, _startScaleY = 1.f;
};

// Multiplies the scale the target has when the action starts.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    bool init(float duration, float factorX, float factorY);

    ScaleBy* clone() const override;
    // nullptr when a factor is 0 (no way back).
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    float _factorX = 1.f, _factorY = 1.f;
};

// Turns the short way round to the angle (degrees, clockwise); the last
// update sets the angle exactly as given.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);

    RotateTo* clone() const override;
    RotateTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float _endAngle = 0.f;
    float _startAngle = 0.f;
    float _diff = 0.f;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaDegrees);
    bool init(float duration, float deltaDegrees);

    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float _delta = 0.f;
    float _startAngle = 0.f;
};

// Fades from the opacity the target has when the action starts.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);

    FadeTo* clone() const override;
    FadeTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t _toOpacity = 255;
    uint8_t _fromOpacity = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    bool init(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;  // a FadeOut
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    bool init(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;  // a FadeIn
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    bool init(float duration, const Color3B& color);

    TintTo* clone() const override;
    TintTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Color3B _to;
    Color3B _from;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration);

    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    void update(float) override {}
};

}  // namespace eng
