#pragma once
// A grid action that ripples a grid node like water. Vertical waves move
// vertices sideways, horizontal waves move them up and down. Limits fade the
// ripple out toward one part of the screen: with setLimitY(from, to) rows
// below `from` (a fraction of the screen height) ripple fully, the ripple
// fades linearly up to `to` and is gone above it; setLimitX does the same
// across the width for the horizontal waves.
#include "engine/grid/NodeGrid.h"

class WavesEx : public eng::Grid3DAction {
public:
    static WavesEx* create(float duration, const eng::Size& gridSize, unsigned waves, float amplitude,
                           bool horizontal, bool vertical);
    bool initWithDuration(float duration, const eng::Size& gridSize, unsigned waves, float amplitude,
                          bool horizontal, bool vertical);

    void setLimitX(float from, float to);
    void setLimitY(float from, float to);

    // Same duration, grid size, waves, amplitude and flags; no limits.
    WavesEx* clone() const override;
    void update(float t) override;

protected:
    WavesEx() = default;

private:
    struct Limit {
        float from = 0.f;
        float to = 0.f;
    };
    // How much of the ripple is left at grid fraction `f` under a limit
    // over `pixels` of a `potPixels` grid picture.
    static float fadeRate(float f, const Limit& limit, int pixels, int potPixels);

    unsigned _waves = 0;
    float _amplitude = 0.f;
    float _amplitudeRate = 1.f;
    bool _vertical = false;
    bool _horizontal = false;
    int _winWidth = 0;
    int _winHeight = 0;
    int _potWidth = 0;
    int _potHeight = 0;
    Limit _limitX;
    bool _hasLimitX = false;
    Limit _limitY;
    bool _hasLimitY = false;
};
