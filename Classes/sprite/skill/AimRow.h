#pragma once
// The aiming row of a row skill: two dashed edges from the wall to the
// right edge of the screen, as far apart as the skill's range; only its
// height follows the finger.
#include "common/PointF.h"
#include "engine/scene/Node.h"

class AimRow : public eng::Node {
public:
    static AimRow* create() { return eng::createWithInit<AimRow>(); }
    ~AimRow() override;
    bool init() override;
    void setWidth(float width);
    float getWidth() const { return _width; }
    void aimAt(PointF target);
    void finishedAimAt() {}

protected:
    AimRow() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    float _width = 0.f;
    eng::Node* _upper = nullptr;
    eng::Node* _lower = nullptr;
};
