/*
 * Creates sprite frames and manages their hold on a texture. The create functions and clone lead
 * to the five-argument createWithTexture, which deletes the frame if its init fails and
 * autoreleases it otherwise.
 */
#include "engine/sprite/SpriteFrame.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace eng {

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (!texture) return nullptr;
    return createWithTexture(texture, rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    auto* frame = new SpriteFrame();
    if (!frame->initWithTexture(texture, rect, rotated, offset, originalSize)) {
        delete frame;
        return nullptr;
    }
    frame->autorelease();
    return frame;
}

// Refuses a null texture but does not compare the rectangle with the texture's size; that is left
// to the caller.
bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                  const Size& originalSize) {
    if (!texture) {
        log("SpriteFrame: no texture");
        return false;
    }
    setTexture(texture);
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    _originalSize = originalSize;
    return true;
}

SpriteFrame::~SpriteFrame() {
    if (_texture) _texture->release();
}

// The copy shares the texture and has its own fields, so changing one frame leaves the other as it
// was.
SpriteFrame* SpriteFrame::clone() const {
    return createWithTexture(_texture, _rect, _rotated, _offset, _originalSize);
}

void SpriteFrame::setTexture(Texture2D* texture) {
    // With the same texture the reference count must stay as it is, so nothing is done.
    if (texture == _texture) return;
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
}

Rect SpriteFrame::getTextureRect() const {
    if (!_rotated) return _rect;
    // Example: a rotated frame at (10, 20) with upright size 30 x 50 gives (10, 20, 50, 30).
    return Rect(_rect.origin.x, _rect.origin.y, _rect.size.height, _rect.size.width);
}

}  // namespace eng
