#include "common/Screen.h"

#include <memory>

#include "engine/base/Log.h"

namespace {
std::unique_ptr<Screen>& current() {
    static std::unique_ptr<Screen> screen;
    return screen;
}
}  // namespace

Screen* Screen::init(float width, float height) {
    if (!(width > 0.f) || !(height > 0.f)) {
        // Every metric divides by the window size; take the design size.
        eng::log("Screen::init: window size %g x %g is not usable; using the design size", width, height);
        width = DESIGN_WIDTH;
        height = DESIGN_HEIGHT;
    }
    current().reset(new Screen(width, height));
    return current().get();
}

Screen* Screen::getCurrentScreen() { return current().get(); }

Screen::Screen(float width, float height) : _screenWidth(width), _screenHeight(height) {
    // The smaller of the two ratios, so that the whole design area fits.
    float scale = height / DESIGN_HEIGHT;
    if (width * (1.f / DESIGN_WIDTH) < scale) scale = width / DESIGN_WIDTH;
    _scaledDesignedWidth = width / scale;
    _scaledDesignedHeight = height / scale;
    _fitScreenScaleX = _scaledDesignedWidth / DESIGN_WIDTH;
    _fitScreenScaleY = _scaledDesignedHeight / DESIGN_HEIGHT;
    // The margin is measured against 5 : 3, not against the design ratio.
    _marginHeight = (_scaledDesignedHeight - _scaledDesignedWidth / (5.f / 3.f)) * 0.5f;
    if (_marginHeight > 0.f) {
        _contentHeight = _scaledDesignedHeight - 2.f * _marginHeight;
    } else {
        _marginHeight = 0.f;
        _contentHeight = _scaledDesignedHeight;
    }
    _contentHeightScale = _contentHeight / DESIGN_HEIGHT;
}
