/*
 * Keeps a frame size in pixels and a design size, and derives from them the scale that maps design
 * units to pixels. A change of either size or of the policy goes through updateScale, so the
 * visible area and the pixel conversion work with current factors. Sizes that are not positive are
 * logged and refused before anything is stored, which keeps zero out of the divisions.
 */
#include "engine/scene/GLView.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace eng {

GLView* GLView::create(const std::string& title, const Size& frameSize) {
    GLView* view = new GLView();
    if (view->init(title, frameSize)) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

bool GLView::init(const std::string& title, const Size& frameSize) {
    // The negated comparison refuses NaN as well as zero and negative sizes.
    if (!(frameSize.width > 0.f) || !(frameSize.height > 0.f)) {
        log("GLView: frame size %gx%g is not positive", frameSize.width, frameSize.height);
        return false;
    }
    _title = title;
    _frameSize = frameSize;
    // Until told otherwise, one design unit per pixel.
    _designSize = frameSize;
    updateScale();
    return true;
}

void GLView::setFrameSize(const Size& size) {
    if (!(size.width > 0.f) || !(size.height > 0.f)) {
        log("GLView::setFrameSize: %gx%g is not positive; ignored", size.width, size.height);
        return;
    }
    _frameSize = size;
    updateScale();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!(width > 0.f) || !(height > 0.f)) {
        log("GLView::setDesignResolutionSize: %gx%g is not positive; ignored", width, height);
        return;
    }
    _designSize = Size(width, height);
    _policy = policy;
    updateScale();
}

void GLView::updateScale() {
    if (_designSize.width <= 0.f || _designSize.height <= 0.f) return;
    float sx = _frameSize.width / _designSize.width;
    float sy = _frameSize.height / _designSize.height;
    switch (_policy) {
        case ResolutionPolicy::NO_BORDER:
            // With a 960x640 design in a 1920x1080 frame, sx is 2 and sy is 1.6875: this case
            // takes 2, SHOW_ALL takes 1.6875.
            _scaleX = _scaleY = std::max(sx, sy);
            break;
        case ResolutionPolicy::SHOW_ALL:
            _scaleX = _scaleY = std::min(sx, sy);
            break;
        case ResolutionPolicy::EXACT_FIT:
            _scaleX = sx;
            _scaleY = sy;
            break;
    }
}

Size GLView::getVisibleSize() const {
    if (_policy == ResolutionPolicy::NO_BORDER)
        return Size(_frameSize.width / _scaleX, _frameSize.height / _scaleY);
    return _designSize;
}

Vec2 GLView::getVisibleOrigin() const {
    if (_policy == ResolutionPolicy::NO_BORDER) {
        Size visible = getVisibleSize();
        // For that 960x640 design in 1920x1080 the visible size is 960x540, so the origin is (0,
        // 50): 50 units are cut off at the bottom and 50 at the top.
        return Vec2((_designSize.width - visible.width) / 2.f, (_designSize.height - visible.height) / 2.f);
    }
    return Vec2::ZERO;
}

Vec2 GLView::convertFrameToDesign(const Vec2& pixel) const {
    // The scaled design area is centred in the frame (it overhangs it with
    // no border, leaves bars when all is shown).
    float offsetX = (_frameSize.width - _designSize.width * _scaleX) / 2.f;
    float offsetY = (_frameSize.height - _designSize.height * _scaleY) / 2.f;
    // Flip y before taking off the offset. In the same setup pixel (0, 0) gives yUp 1080, offsetY
    // -100 and the design point (0, 590), the top left of the visible area.
    float yUp = _frameSize.height - pixel.y;
    return Vec2((pixel.x - offsetX) / _scaleX, (yUp - offsetY) / _scaleY);
}

}  // namespace eng
