#pragma once
// Sea of fire: one, two or three flames 200 wide side by side raise a band
// of fire across the lane for 4.3 s. Every monster between the band's edges,
// whatever its height, keeps burning while it stays there and for a while
// after.
#include "sprite/skill/Skill.h"

class SeaOfFire : public Skill {
public:
    static constexpr float LIFETIME = 4.3f;
    static constexpr int FLAME_WIDTH = 200;
    static constexpr float FADE_TIME = 0.3f;

    static SeaOfFire* create();
    bool init() override;
    void setLevel(int level) override;
    void cast(PointF target) override;
    void update(float dt) override;

    virtual void appear(PointF point);
    virtual void appearFinished(eng::Node* flame);

    int getFlameCount() const { return _flameCount; }
    // The burning band: from left to left + band width.
    float getLeft() const { return _left; }
    float getBandWidth() const { return _bandWidth; }

protected:
    SeaOfFire() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    float _elapsed = 0.f;
    float _left = 0.f;
    float _lifetime = LIFETIME;
    float _bandWidth = 0.f;
    int _flameCount = 1;
    int _flameWidth = FLAME_WIDTH;
};
