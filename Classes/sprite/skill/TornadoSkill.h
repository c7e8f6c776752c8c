#pragma once
// Tornadoes sent from the wall to the right along a row: one wave per
// evolution stage, wave i of 2i + 1 tornadoes fanned up and down around the
// row, each wave half a second after the one before. Only the centre
// tornado of a wave strikes: a monster it has passed by 100 within the
// wave's reach of the row is hit and thrown back, at most once per wave.
#include <array>
#include <map>

#include "sprite/skill/Skill.h"

namespace eng {
class Armature;
}

class TornadoSkill : public Skill {
public:
    // One tracked tornado per wave; a level above this sends this many.
    static constexpr int MAX_WAVES = 3;

    static TornadoSkill* create();
    ~TornadoSkill() override;

    void setLevel(int level) override;
    void cast(PointF target) override;
    void update(float dt) override;

    // The waves a cast sends: the level, clamped to the slots there are.
    int getWaveCount() const;
    // The centre tornado of wave i while it still runs, else nullptr.
    eng::Armature* getTrackedTornado(int wave) const;
    // How far from the row a monster's centre may be for wave i to hit it.
    static float waveReach(int wave) { return (150.f * float(wave) + 200.f) / 2.f; }

protected:
    TornadoSkill() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

private:
    void startTornado(float offset, int wave, int ring);
    void track(int wave, eng::Armature* tornado);
    void onTornadoGrown();

    std::array<eng::Armature*, MAX_WAVES> _tornadoes{};  // retained
    PointF _target;
    // Monster id -> the last wave that hit it in this cast.
    std::map<int, int> _hitWave;
};
