#pragma once
// The view: a frame (window) size in pixels and a design resolution. The
// headless view has no surface; the desktop view (eng_sdl) derives from it.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

enum class ResolutionPolicy {
    NO_BORDER,  // scale uniformly so that the design area covers the whole frame
    EXACT_FIT,
    SHOW_ALL,
};

class GLView : public Ref {
public:
    static GLView* create(const std::string& title, const Size& frameSize);
    bool init(const std::string& title, const Size& frameSize);

    const std::string& getTitle() const { return _title; }
    virtual void setFrameSize(const Size& size);
    const Size& getFrameSize() const { return _frameSize; }
    virtual void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    // Pixels per design unit.
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Part of the design area that shows in the frame.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Frame pixels (origin top-left, y down) to design units (origin
    // bottom-left, y up).
    Vec2 convertFrameToDesign(const Vec2& pixel) const;

    virtual bool isHeadless() const { return true; }
    virtual void swapBuffers() {}
    virtual void pollEvents() {}
    virtual bool windowShouldClose() const { return false; }

protected:
    GLView() = default;
    void updateScale();

    std::string _title;
    Size _frameSize;
    Size _designSize;
    ResolutionPolicy _policy = ResolutionPolicy::NO_BORDER;
    float _scaleX = 1.f;
    float _scaleY = 1.f;
};

}  // namespace eng
