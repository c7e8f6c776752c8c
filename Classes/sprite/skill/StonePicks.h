#pragma once
// Stone spikes burst from the ground in rings around the target, one ring
// every 0.25 s: the centre, then 5, then 10 spikes 130 further out each.
// Every spike hits the monsters near it, knocks them back and stuns them
// (the stun comes with the skill's attribute).
#include "sprite/skill/Skill.h"

class StonePicks : public Skill {
public:
    static constexpr float RING_STEP = 130.f;
    static constexpr float RING_INTERVAL = 0.25f;
    static constexpr float SPIKE_INTERVAL = 0.1f;
    static constexpr float HIT_RADIUS = 150.f;
    static constexpr float KNOCK_BACK = 20.f;

    static StonePicks* create();

    using eng::Node::init;
    bool init() override;
    void setLevel(int level) override;
    void cast(PointF target) override;

    virtual void appear(PointF p);
    virtual void appearFinished(eng::Node* spike);

    PointF getTarget() const { return _target; }
    int getWavesDone() const { return _wavesDone; }
    int getWavesTotal() const { return _wavesTotal; }
    // Spikes of ring k: 1 for the centre, 5 k further out.
    static int spikesInRing(int k) { return k == 0 ? 1 : 5 * k; }

protected:
    StonePicks() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    void startBoom();

    PointF _target;
    int _wavesDone = 0;
    int _wavesTotal = 0;
};
