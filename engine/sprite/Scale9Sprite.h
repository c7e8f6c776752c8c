#pragma once
// A nine-slice sprite: a picture (or frame) cut by its cap insets into four
// corners that keep their size, four edges that stretch along one side and
// a centre that stretches both ways, drawn at the preferred size (its
// content size). The insets are the stretchable centre of the picture:
// capInsets.origin is (left, top) from the picture's top-left corner and its
// size is the centre's, so right = width - left - centre width and bottom =
// height - top - centre height. An empty inset rectangle stretches the whole
// picture. When the preferred size is smaller than two caps, the caps shrink
// in proportion.
#include <string>
#include <vector>

#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"

namespace eng {

class ProgramState;
class SpriteFrame;
class Texture2D;

class Scale9Sprite : public Node {
public:
    // One of the nine pieces: where it lies in the texture (pixels, origin
    // top-left; for a rotated frame, as if upright) and where it is drawn.
    struct Slice {
        Rect source;
        Rect dest;  // in the node's space, origin bottom-left
    };

    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    // The whole picture.
    static Scale9Sprite* create(const std::string& file, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect::ZERO);
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    ~Scale9Sprite() override;

    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }
    // The picture's own size.
    const Size& getOriginalSize() const { return _originalSize; }

    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return _capInsets; }
    float getInsetLeft() const { return _capInsets.origin.x; }
    float getInsetTop() const { return _capInsets.origin.y; }
    float getInsetRight() const;
    float getInsetBottom() const;
    void setInsets(float left, float top, float right, float bottom);

    // Shows another frame with the same insets and preferred size.
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return _frame; }
    Texture2D* getTexture() const;

    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    void setProgramState(ProgramState* state);
    ProgramState* getProgramState() const { return _programState; }

    // The pieces to draw at the current preferred size; empty ones are left
    // out.
    std::vector<Slice> getSlices() const;

    void draw(Renderer* renderer, const AffineTransform& worldTransform) override;

protected:
    Scale9Sprite() = default;

    SpriteFrame* _frame = nullptr;          // retained
    ProgramState* _programState = nullptr;  // retained
    Rect _capInsets;
    Size _originalSize;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace eng
