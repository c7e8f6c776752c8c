/*
 * Builds sprites and keeps texture, rectangle, flips and placement in step for drawing. The create
 * functions run an init that leads to the three-argument initWithTexture, and finishCreate then
 * settles ownership. Later changes of picture go through setTextureInternal, which swaps the
 * texture reference, and the three-argument setTextureRect, which derives the content size and
 * _offsetPosition. That second step reads the flip flags and the unflipped offset, so both must be
 * up to date before it runs. getQuad computes the corners from this state on request.
 */
#include "engine/sprite/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/Program.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/Renderer.h"
#include "engine/sprite/SpriteBatchNode.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"

namespace eng {

// An init can fail before anything was retained; the delete still works because the destructor
// tests each pointer for null.
Sprite* Sprite::finishCreate(Sprite* sprite, bool ok) {
    if (!ok) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::create() {
    auto* s = new Sprite();
    return finishCreate(s, s->init());
}
Sprite* Sprite::create(const std::string& file) {
    auto* s = new Sprite();
    return finishCreate(s, s->initWithFile(file));
}
Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    auto* s = new Sprite();
    return finishCreate(s, s->initWithFile(file, rect));
}
Sprite* Sprite::createWithTexture(Texture2D* texture) {
    auto* s = new Sprite();
    return finishCreate(s, s->initWithTexture(texture));
}
Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    auto* s = new Sprite();
    return finishCreate(s, s->initWithTexture(texture, rect, rotated));
}
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* s = new Sprite();
    return finishCreate(s, s->initWithSpriteFrame(frame));
}
Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    auto* s = new Sprite();
    return finishCreate(s, s->initWithSpriteFrameName(name));
}

// Succeeds without a texture: the rectangle is empty, so draw skips the sprite until a picture is
// set.
bool Sprite::init() { return initWithTexture(nullptr, Rect::ZERO, false); }

bool Sprite::initWithFile(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log("Sprite: cannot load %s", file.c_str());
        return false;
    }
    return initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log("Sprite: cannot load %s", file.c_str());
        return false;
    }
    return initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    Rect rect = texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO;
    return initWithTexture(texture, rect, false);
}

// The other inits end here. The flips and the offset are reset first because setTextureRect
// computes the placement from them.
bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _flippedX = _flippedY = false;
    _unflippedOffsetPositionFromCenter = Vec2::ZERO;
    // A program state already set is kept, so running init again does not replace a custom one.
    if (!_programState) {
        setProgramState(ProgramState::getOrCreateWithProgramName(Program::SHADER_POSITION_TEXTURE_COLOR_NO_MVP));
    }
    setTextureInternal(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite: no sprite frame");
        return false;
    }
    // This first pass treats the frame as untrimmed; setSpriteFrame then puts in the frame's
    // offset and original size and retains the frame.
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        log("Sprite: no sprite frame named %s", name.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

Sprite::~Sprite() {
    if (_texture) _texture->release();
    if (_spriteFrame) _spriteFrame->release();
    if (_programState) _programState->release();
}

// Swaps the retained texture, taking the new reference before dropping the old one. The blend
// function is recomputed even when the texture is unchanged, so a value given to setBlendFunc does
// not outlast this call.
void Sprite::setTextureInternal(Texture2D* texture) {
    if (texture != _texture) {
        if (texture) texture->retain();
        if (_texture) _texture->release();
        _texture = texture;
    }
    updateBlendFunc();
}

// No texture counts as premultiplied, which agrees with the initial value of _blendFunc.
void Sprite::updateBlendFunc() {
    _blendFunc = (!_texture || _texture->hasPremultipliedAlpha()) ? BlendFunc::ALPHA_PREMULTIPLIED
                                                                  : BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

void Sprite::setTexture(Texture2D* texture) {
    // The frame no longer describes what is shown; if it were kept, getSpriteFrame would go on
    // returning it.
    if (_spriteFrame) {
        _spriteFrame->release();
        _spriteFrame = nullptr;
    }
    // Cleared before setTextureRect, or the old frame's trim offset would shift the new picture.
    // The flip flags stay as they are.
    _unflippedOffsetPositionFromCenter = Vec2::ZERO;
    setTextureInternal(texture);
    Rect rect = texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO;
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTexture(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    // A failed load leaves the sprite showing what it showed before.
    if (!texture) {
        log("Sprite: cannot load %s", file.c_str());
        return;
    }
    setTexture(texture);
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    _rectRotated = rotated;
    _rect = rect;
    setContentSize(untrimmedSize);
    // The trimmed rectangle sits centred in the untrimmed box, moved by the
    // frame's offset; flipping mirrors that placement.
    Vec2 relative = _unflippedOffsetPositionFromCenter;
    if (_flippedX) relative.x = -relative.x;
    if (_flippedY) relative.y = -relative.y;
    // Example: a 60 x 40 rectangle in a 100 x 80 box with offset (5, -3) gets x = 5 + 20 = 25 and
    // y = -3 + 20 = 17. Flipped in x, it gets x = -5 + 20 = 15, which was the margin on its right
    // before (100 - 25 - 60).
    _offsetPosition.x = relative.x + (untrimmedSize.width - rect.size.width) / 2;
    _offsetPosition.y = relative.y + (untrimmedSize.height - rect.size.height) / 2;
}

// Null is ignored and the current picture stays. Setting the same frame again still rereads its
// fields, so changes made to the frame reach the sprite.
void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    if (frame != _spriteFrame) {
        frame->retain();
        if (_spriteFrame) _spriteFrame->release();
        _spriteFrame = frame;
    }
    _unflippedOffsetPositionFromCenter = frame->getOffset();
    // Frames of one texture skip the texture swap, so a custom blend function survives the change
    // from one to the next.
    if (frame->getTexture() != _texture) setTextureInternal(frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        log("Sprite: no sprite frame named %s", frameName.c_str());
        return;
    }
    setSpriteFrame(frame);
}

// Without a set frame, each call makes a new autoreleased one; a caller that wants to keep it must
// retain it. It carries the unflipped offset, so a flip is not baked into the frame.
SpriteFrame* Sprite::getSpriteFrame() const {
    if (_spriteFrame) return _spriteFrame;
    if (!_texture) return nullptr;
    return SpriteFrame::createWithTexture(_texture, _rect, _rectRotated, _unflippedOffsetPositionFromCenter,
                                          getContentSize());
}

// Compares contents, not pointers: two separate frames with equal fields both count as displayed.
// Flipping makes no difference, as the unflipped offset is compared.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    if (!frame) return false;
    return frame->getTexture() == _texture && frame->getRect() == _rect && frame->isRotated() == _rectRotated &&
           frame->getOffset() == _unflippedOffsetPositionFromCenter && frame->getOriginalSize() == getContentSize();
}

void Sprite::setFlippedX(bool flipped) {
    if (_flippedX == flipped) return;
    _flippedX = flipped;
    // The flag must already hold its new value, since a trimmed picture's placement is mirrored
    // here; the texture coordinates follow in getQuad.
    setTextureRect(_rect, _rectRotated, getContentSize());
}

void Sprite::setFlippedY(bool flipped) {
    if (_flippedY == flipped) return;
    _flippedY = flipped;
    setTextureRect(_rect, _rectRotated, getContentSize());
}

void Sprite::setProgramState(ProgramState* state) {
    if (state == _programState) return;
    if (state) state->retain();
    if (_programState) _programState->release();
    _programState = state;
}

SpriteQuad Sprite::getQuad() const {
    SpriteQuad q;
    // Positions use the upright size even for a rotated frame, and _offsetPosition already has the
    // flips applied.
    const float x0 = _offsetPosition.x, y0 = _offsetPosition.y;
    const float x1 = x0 + _rect.size.width, y1 = y0 + _rect.size.height;
    q.bl.position = Vec2(x0, y0);
    q.br.position = Vec2(x1, y0);
    q.tl.position = Vec2(x0, y1);
    q.tr.position = Vec2(x1, y1);
    // Returns with positions only, as the coordinates below divide by the texture's size.
    if (!_texture || _texture->getPixelsWide() == 0 || _texture->getPixelsHigh() == 0) return q;

    const float tw = float(_texture->getPixelsWide()), th = float(_texture->getPixelsHigh());
    // Texture rectangle in 0..1, origin top-left.
    const float w = _rectRotated ? _rect.size.height : _rect.size.width;
    const float h = _rectRotated ? _rect.size.width : _rect.size.height;
    // Example: origin (10, 20), size 30 x 50, rotated, in a 100 x 100 texture covers 50 x 30
    // pixels, so left = 0.1, right = 0.6, top = 0.2 and bottom = 0.5.
    float left = _rect.origin.x / tw, right = (_rect.origin.x + w) / tw;
    float top = _rect.origin.y / th, bottom = (_rect.origin.y + h) / th;
    if (!_rectRotated) {
        // Flips exchange texture coordinates and leave the corner positions alone, so the quad's
        // winding stays the same.
        if (_flippedX) std::swap(left, right);
        if (_flippedY) std::swap(top, bottom);
        q.bl.texCoord = Vec2(left, bottom);
        q.br.texCoord = Vec2(right, bottom);
        q.tl.texCoord = Vec2(left, top);
        q.tr.texCoord = Vec2(right, top);
    } else {
        // Stored turned 90 degrees clockwise: the frame's top edge runs down
        // the right side of the stored rectangle.
        if (_flippedX) std::swap(top, bottom);
        // The sprite's vertical axis runs along the texture's horizontal one here, so the flips
        // swap the opposite pairs from the upright case.
        if (_flippedY) std::swap(left, right);
        q.bl.texCoord = Vec2(left, top);
        q.br.texCoord = Vec2(left, bottom);
        q.tl.texCoord = Vec2(right, top);
        q.tr.texCoord = Vec2(right, bottom);
    }
    return q;
}

// Looked up from the parent on each call, so there is no stored pointer to keep current when the
// sprite moves to another parent.
SpriteBatchNode* Sprite::getBatchNode() const { return dynamic_cast<SpriteBatchNode*>(getParent()); }

void Sprite::draw(Renderer* renderer, const AffineTransform& worldTransform) {
    if (renderer && _texture && _rect.size.width > 0 && _rect.size.height > 0) {
        renderer->drawNode(this, worldTransform);
    }
}

}  // namespace eng
