#pragma once
// The direction arrow of an arrow skill: a stretchable arrow from the bow
// toward the finger, never shorter than its picture.
#include "common/PointF.h"
#include "engine/scene/Node.h"

namespace eng {
class Scale9Sprite;
}

class AimArrow : public eng::Node {
public:
    static AimArrow* create() { return eng::createWithInit<AimArrow>(); }
    ~AimArrow() override;
    bool init() override;
    void aimAt(PointF target);
    void finishedAimAt() {}
    float getBaseLength() const { return _baseLength; }
    float getLength() const;

protected:
    AimArrow() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    eng::Scale9Sprite* _arrow = nullptr;
    float _baseLength = 0.f;
};
