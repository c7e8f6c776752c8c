/*
 * Bends a grid with sine waves that can fade out along each axis. Init stores the wave settings
 * and the window and picture sizes, setLimitX() and setLimitY() switch on a fade, and update()
 * shifts the grid vertices for the given time. An axis without a limit keeps the waves at full
 * strength.
 */
#include "Base/WavesEx.h"

#include <algorithm>
#include <cmath>

#include "engine/grid/Grid3D.h"
#include "engine/scene/Director.h"

namespace {
constexpr float PI = 3.14159265358979323846f;
}

WavesEx* WavesEx::create(float duration, const eng::Size& gridSize, unsigned waves, float amplitude, bool horizontal,
                         bool vertical) {
    auto* action = new WavesEx();
    if (action->initWithDuration(duration, gridSize, waves, amplitude, horizontal, vertical)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

bool WavesEx::initWithDuration(float duration, const eng::Size& gridSize, unsigned waves, float amplitude,
                               bool horizontal, bool vertical) {
    if (!eng::Grid3DAction::initWithDuration(duration, gridSize)) return false;
    _amplitudeRate = 1.f;
    _waves = waves;
    _amplitude = amplitude;
    _horizontal = horizontal;
    _vertical = vertical;
    const eng::Size pixels = eng::Director::getInstance()->getWinSizeInPixels();
    _winWidth = int(pixels.width);
    _winHeight = int(pixels.height);
    _potWidth = eng::Grid3D::nextPowerOfTwo(_winWidth);
    _potHeight = eng::Grid3D::nextPowerOfTwo(_winHeight);
    return true;
}

void WavesEx::setLimitX(float from, float to) {
    _limitX.from = from;
    _limitX.to = to;
    _hasLimitX = true;
}

void WavesEx::setLimitY(float from, float to) {
    _limitY.from = from;
    _limitY.to = to;
    _hasLimitY = true;
}

WavesEx* WavesEx::clone() const {
    return create(_duration, _gridSize, _waves, _amplitude, _horizontal, _vertical);
}

// Gives 1 before the fade band and 0 past it. With limits 0.25 and 0.75 and 768 pixels of 1024, a
// is 0.1875 and b is 0.5625, so f = 0.375 lies halfway and gives 0.5. When from is larger than to,
// the result rises from 0 to 1 instead.
float WavesEx::fadeRate(float f, const Limit& limit, int pixels, int potPixels) {
    if (potPixels <= 0) return 1.f;
    // The window covers only part of the grid picture.
    const float a = float(pixels) * limit.from / float(potPixels);
    const float b = float(pixels) * limit.to / float(potPixels);
    float g;
    if (b == a)
        g = f < a ? 0.f : 1.f;  // no fade band: a sharp edge
    else
        g = std::clamp((f - a) / (b - a), 0.f, 1.f);
    return 1.f - g;
}

void WavesEx::update(float t) {
    const int columns = int(_gridSize.width);
    const int rows = int(_gridSize.height);
    // The phase makes one full turn per wave over the action: 3 waves at t = 0.5 give 3 pi.
    const float phase = t * PI * float(_waves) * 2.f;
    // A grid of n columns has n + 1 lines of vertices, hence the inclusive ends of both loops.
    for (int i = 0; i <= columns; ++i) {
        const float rateX = _hasLimitX ? fadeRate(float(i) / float(columns), _limitX, _winWidth, _potWidth) : 1.f;
        for (int j = 0; j <= rows; ++j) {
            const eng::Vec2 position{float(i), float(j)};
            eng::Vec3 v = getOriginalVertex(position);
            if (_vertical) {
                const float rateY =
                    _hasLimitY ? fadeRate(float(j) / float(rows), _limitY, _winHeight, _potHeight) : 1.f;
                v.x += std::sin(phase + v.y * 0.01f) * _amplitude * _amplitudeRate * rateY;
            }
            // With both directions on, v.x already holds the shift made above, so swapping the two
            // steps would change the shape.
            if (_horizontal) v.y += std::sin(phase + v.x * 0.01f) * _amplitude * _amplitudeRate * rateX;
            setVertex(position, v);
        }
    }
}
