#pragma once
// The ice bomb: an ice arrow leaves the bow for the target and bursts there
// into rings of freezing blasts, one ring every quarter second (a centre
// blast, then rings of 5, 10 and 17 at 130 apart; the level sets how many
// rings). Blasts that fall behind the wall line or above the lane are
// dropped. Aimed with a circle.
#include "engine/base/RefContainers.h"
#include "sprite/skill/Skill.h"

namespace eng {
class Sprite;
}

class IceBombArrow : public Skill {
public:
    static constexpr float ARROW_SPEED = 2000.f;
    static constexpr float WAVE_INTERVAL = 0.25f;
    static constexpr float RING_STEP = 130.f;
    static constexpr float BLAST_RADIUS = 150.f;
    static constexpr float KNOCK_BACK = 5.f;
    static constexpr int ARROW_Z = 1024;

    static IceBombArrow* create();
    ~IceBombArrow() override;

    bool init() override;
    void setLevel(int level) override;
    void cast(PointF target) override;

    // Blasts in wave k (0 the centre): 1, then (k + 1)^2 + 1.
    static int blastsInWave(int k) { return k == 0 ? 1 : (k + 1) * (k + 1) + 1; }
    PointF getTarget() const { return _target; }
    const eng::RefVector<eng::Sprite*>& getArrowsInFlight() const { return _arrows; }
    int getWavesDone() const { return _wavesDone; }
    int getWavesTotal() const { return _wavesTotal; }

protected:
    IceBombArrow() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    // The arrow has grown in: it flies to its target.
    void launchFinished(eng::Sprite* arrow, PointF target);
    // The arrow has arrived: it goes and the waves begin.
    void moveFinished(eng::Sprite* arrow, PointF target);
    // The wave `k` of the bomb at `target`, and the next one a moment later.
    void startBoom(PointF target, int k);
    void iceBoom(PointF p);

    PointF _target;
    // The arrows on their way, in the shake container; their actions call
    // back here, so they go with the skill.
    eng::RefVector<eng::Sprite*> _arrows;
    int _wavesDone = 0;
    int _wavesTotal = 0;
};
