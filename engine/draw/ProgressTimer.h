#pragma once
// A node that shows part of a picture node by a percentage: a radial sweep
// or a bar (see ProgressGeometry.h for the exact regions). The picture node
// is held, not made a child; the timer takes its content size and passes its
// own colour and opacity on to it. ProgressTo and ProgressFromTo move the
// percentage over time.
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace eng {

class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    // nullptr when no picture node is given.
    static ProgressTimer* create(Node* sprite);
    bool initWithSprite(Node* sprite);
    ~ProgressTimer() override;

    Node* getSprite() const { return _sprite; }
    void setSprite(Node* sprite);  // retained; the content size follows it

    Type getType() const { return _type; }
    void setType(Type type) { _type = type; }
    // 0..100; values outside are clamped.
    void setPercentage(float percentage);
    float getPercentage() const { return _percentage; }
    // Radial: the sweep's centre. Bar: where the bar grows from (see
    // ProgressGeometry.h). Fractions of the picture, clamped to 0..1.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return _midpoint; }
    // Bar only: how much each axis follows the percentage (0..1).
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return _barChangeRate; }
    // Radial only: counter-clockwise instead of clockwise.
    void setReverseDirection(bool reverse) { _reverse = reverse; }
    bool isReverseDirection() const { return _reverse; }
    void setReverseProgress(bool reverse) { _reverse = reverse; }

    // The shown part in the timer's space (points): the bar's rectangle, or
    // the radial fan (empty at 0 %).
    Rect getBarRegion() const;
    std::vector<Vec2> getRadialRegion() const;

    void setColor(const Color3B& color) override;
    void setOpacity(uint8_t opacity) override;
    void draw(Renderer* renderer, const AffineTransform& worldTransform) override;

protected:
    ProgressTimer() = default;

private:
    Node* _sprite = nullptr;
    Type _type = Type::RADIAL;
    float _percentage = 0.f;
    Vec2 _midpoint{0.5f, 0.5f};
    Vec2 _barChangeRate{1.f, 1.f};
    bool _reverse = false;
};

// Moves a ProgressTimer's percentage from its value at the start to `to`.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percentage);
    bool init(float duration, float percentage);
    ProgressTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float _to = 0.f;
    float _from = 0.f;
    ProgressTimer* _timer = nullptr;
};

// From `from` to `to`, whatever the timer showed before.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float from, float to);
    bool init(float duration, float from, float to);
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float _from = 0.f;
    float _to = 0.f;
    ProgressTimer* _timer = nullptr;
};

}  // namespace eng
