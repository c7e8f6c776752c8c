#pragma once
// One picture inside a texture. `rect` is the frame's place in the texture
// in texture pixels (origin top-left, y down) with the frame's upright size;
// a rotated frame is stored turned 90 degrees clockwise, so it covers
// rect.size.height x rect.size.width of the texture. `originalSize` is the
// picture before transparent borders were trimmed and `offset` moves the
// trimmed rectangle's centre from the original's centre (y up). A sprite
// showing the frame has the original size as its content size.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class Texture2D;

class SpriteFrame : public Ref {
public:
    // A frame covering `rect` of the picture at `textureFile` (through the
    // texture cache); nullptr when the picture does not load.
    static SpriteFrame* create(const std::string& textureFile, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                          const Size& originalSize);

    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize);
    SpriteFrame* clone() const;
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return _texture; }
    void setTexture(Texture2D* texture);
    const Rect& getRect() const { return _rect; }
    void setRect(const Rect& rect) { _rect = rect; }
    // The part of the texture the frame's pixels occupy (sides swapped when
    // rotated).
    Rect getTextureRect() const;
    bool isRotated() const { return _rotated; }
    void setRotated(bool rotated) { _rotated = rotated; }
    const Vec2& getOffset() const { return _offset; }
    void setOffset(const Vec2& offset) { _offset = offset; }
    const Size& getOriginalSize() const { return _originalSize; }
    void setOriginalSize(const Size& size) { _originalSize = size; }

private:
    Texture2D* _texture = nullptr;  // retained
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
};

}  // namespace eng
