#pragma once
// Screen metrics: the design resolution the engine is given at launch, the
// scale factors that stretch pictures to fill the window, and the vertical
// margin and content height of windows taller than 5 : 3. One exists at a
// time.

class Screen {
public:
    static constexpr float DESIGN_WIDTH = 1024.f;
    static constexpr float DESIGN_HEIGHT = 614.f;
    static constexpr float MIN_ASPECT_RATIO = 1024.f / 614.f;

    // Replaces the current screen with one built from the window size in
    // pixels and answers it.
    static Screen* init(float width, float height);
    // None before the first init.
    static Screen* getCurrentScreen();

    float getScreenWidth() const { return _screenWidth; }
    float getScreenHeight() const { return _screenHeight; }
    float getScaledDesignedWidth() const { return _scaledDesignedWidth; }
    float getScaledDesignedHeight() const { return _scaledDesignedHeight; }
    float getFitScreenScaleX() const { return _fitScreenScaleX; }
    float getFitScreenScaleY() const { return _fitScreenScaleY; }
    float getContentHeight() const { return _contentHeight; }
    float getMarginHeight() const { return _marginHeight; }
    float getContentHeightScale() const { return _contentHeightScale; }

    float getScaledX(float x) const { return x * _fitScreenScaleX; }
    float getScaledY(float y) const { return y * _fitScreenScaleY; }

private:
    Screen(float width, float height);

    float _screenWidth;
    float _screenHeight;
    float _scaledDesignedWidth;
    float _scaledDesignedHeight;
    float _fitScreenScaleX;
    float _fitScreenScaleY;
    float _contentHeight;
    float _marginHeight;
    float _contentHeightScale;
};
