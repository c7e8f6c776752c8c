/*
 * Cuts a sprite frame into up to nine slices and works out where each is drawn. The factories all
 * end in initWithSpriteFrame, which records the picture's size, clamps the insets to it and takes
 * it as the first content size. getSlices then derives the pieces from the frame, the insets and
 * the current content size on each call, so a resize needs no extra update here. draw only hands
 * the node to the renderer.
 */
#include "engine/sprite/Scale9Sprite.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Program.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/Renderer.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"

namespace eng {

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log("Scale9Sprite: cannot load %s", file.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(SpriteFrame::createWithTexture(texture, rect), capInsets);
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
    // Loaded here to learn the picture's size; the overload called below asks the cache for the
    // same file again.
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log("Scale9Sprite: cannot load %s", file.c_str());
        return nullptr;
    }
    return create(file, Rect(Vec2::ZERO, texture->getContentSize()), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    auto* s = new Scale9Sprite();
    if (!s->initWithSpriteFrame(frame, capInsets)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        log("Scale9Sprite: no sprite frame named %s", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame, capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!Node::init() || !frame || !frame->getTexture()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setProgramState(ProgramState::getOrCreateWithProgramName(Program::SHADER_POSITION_TEXTURE_COLOR_NO_MVP));
    // The order matters: setSpriteFrame records _originalSize, which setCapInsets clamps against
    // and setContentSize then uses.
    setSpriteFrame(frame);
    setCapInsets(capInsets);
    setContentSize(_originalSize);
    return true;
}

Scale9Sprite::~Scale9Sprite() {
    if (_frame) _frame->release();
    if (_programState) _programState->release();
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    // Null is ignored and the current frame stays.
    if (!frame || frame == _frame) return;
    frame->retain();
    if (_frame) _frame->release();
    _frame = frame;
    _originalSize = frame->getRect().size;
    Texture2D* t = frame->getTexture();
    // Follows the new texture's alpha format and so replaces a blend function set earlier; a
    // custom one has to be set after the frame.
    _blendFunc = (!t || t->hasPremultipliedAlpha()) ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    // Fits the insets to the new picture's size. Passing the member itself works because
    // setCapInsets writes it only at its end.
    setCapInsets(_capInsets);
}

Texture2D* Scale9Sprite::getTexture() const { return _frame ? _frame->getTexture() : nullptr; }

void Scale9Sprite::setCapInsets(const Rect& insets) {
    // Clamp into the picture so that no slice has a negative size.
    const float w = _originalSize.width, h = _originalSize.height;
    float left = std::clamp(insets.origin.x, 0.f, w);
    float top = std::clamp(insets.origin.y, 0.f, h);
    // The limit is what remains beside the left inset: in a picture 30 wide, left 10 and centre 40
    // give a centre of 20 and a right inset of 0. Clamping left first also keeps this upper bound
    // from going below 0, which std::clamp requires.
    float cw = std::clamp(insets.size.width, 0.f, w - left);
    float ch = std::clamp(insets.size.height, 0.f, h - top);
    // An empty rectangle at the origin means no caps, so the centre covers the whole picture. With
    // any other origin, an empty size stays an empty centre.
    if (insets.size.width <= 0 && insets.size.height <= 0 && insets.origin == Vec2::ZERO) {
        cw = w;
        ch = h;
    }
    _capInsets = Rect(left, top, cw, ch);
}

float Scale9Sprite::getInsetRight() const {
    return _originalSize.width - _capInsets.origin.x - _capInsets.size.width;
}

float Scale9Sprite::getInsetBottom() const {
    return _originalSize.height - _capInsets.origin.y - _capInsets.size.height;
}

void Scale9Sprite::setInsets(float left, float top, float right, float bottom) {
    // Insets that overlap give a negative centre, which is clamped to 0. In a picture 100 wide,
    // left 60 and right 60 end up as 60 and 40.
    setCapInsets(Rect(left, top, _originalSize.width - left - right, _originalSize.height - top - bottom));
}

void Scale9Sprite::setProgramState(ProgramState* state) {
    if (state == _programState) return;
    if (state) state->retain();
    if (_programState) _programState->release();
    _programState = state;
}

std::vector<Scale9Sprite::Slice> Scale9Sprite::getSlices() const {
    std::vector<Slice> out;
    if (!_frame) return out;
    const Rect& r = _frame->getRect();
    const float left = getInsetLeft(), right = getInsetRight();
    const float top = getInsetTop(), bottom = getInsetBottom();
    const Size& size = getContentSize();

    // Drawn widths of the three columns and heights of the three rows.
    float l = left, rr = right, cw = size.width - left - right;
    if (cw < 0) {
        // Both caps shrink by one factor: insets 20 and 30 at width 25 give k = 0.5, so they are
        // drawn 10 and 15 wide with no centre. The source pieces keep their size, so the caps are
        // squeezed and not cropped.
        const float k = left + right > 0 ? size.width / (left + right) : 0.f;
        l = left * k;
        rr = right * k;
        cw = 0;
    }
    float b = bottom, t = top, chh = size.height - top - bottom;
    if (chh < 0) {
        const float k = top + bottom > 0 ? size.height / (top + bottom) : 0.f;
        b = bottom * k;
        t = top * k;
        chh = 0;
    }
    // Source rows count down from the top of the picture, while the destination rows below count
    // up from the bottom of the node. Both arrays list the top row first, so one row index pairs
    // them.
    const float srcX[3] = {r.origin.x, r.origin.x + left, r.origin.x + r.size.width - right};
    const float srcW[3] = {left, r.size.width - left - right, right};
    const float srcY[3] = {r.origin.y, r.origin.y + top, r.origin.y + r.size.height - bottom};  // top row first
    const float srcH[3] = {top, r.size.height - top - bottom, bottom};
    const float dstX[3] = {0, l, l + cw};
    const float dstW[3] = {l, cw, rr};
    // At height 100 with top 10 and bottom 20, the rows start at 90, 20 and 0 and are 10, 70 and
    // 20 high.
    const float dstY[3] = {b + chh, b, 0};  // top row first, y up
    const float dstH[3] = {t, chh, b};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // A slice needs area on both sides. Without caps only the centre is left, so the whole
            // picture becomes one slice.
            if (srcW[col] <= 0 || srcH[row] <= 0 || dstW[col] <= 0 || dstH[row] <= 0) continue;
            out.push_back(Slice{Rect(srcX[col], srcY[row], srcW[col], srcH[row]),
                                Rect(dstX[col], dstY[row], dstW[col], dstH[row])});
        }
    }
    return out;
}

void Scale9Sprite::draw(Renderer* renderer, const AffineTransform& worldTransform) {
    // A content size that is zero or negative in either direction draws nothing.
    if (renderer && _frame && getContentSize().width > 0 && getContentSize().height > 0) {
        renderer->drawNode(this, worldTransform);
    }
}

}  // namespace eng
