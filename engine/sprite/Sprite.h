#pragma once
// A node that shows one rectangle of a texture: a whole picture, a part of
// it, or a sprite frame (trimmed, possibly rotated in its sheet). Its content
// size is the frame's untrimmed size, so its bounding box follows the frame,
// its scale and its anchor (the middle by default). Flipping, the blend
// function and the program state change only how it is drawn.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"

namespace eng {

class ProgramState;
class SpriteBatchNode;
class SpriteFrame;
class Texture2D;

// One corner of the drawn quad: where it lies in the sprite's space and
// which point of the texture it shows (0..1, origin top-left).
struct QuadVertex {
    Vec2 position;
    Vec2 texCoord;
};

struct SpriteQuad {
    QuadVertex bl, br, tl, tr;
};

class Sprite : public Node {
public:
    static Sprite* create();
    // The picture at `file` through the texture cache; nullptr when it does
    // not load.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // The frame cache's frame of that name; nullptr (with a log line) when
    // the cache has none.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithFile(const std::string& file, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);
    ~Sprite() override;

    // --- what is shown ----------------------------------------------------
    // A new texture shows all of it (a null texture shows nothing).
    virtual void setTexture(Texture2D* texture);
    virtual void setTexture(const std::string& file);
    Texture2D* getTexture() const { return _texture; }
    // Part of the texture, untrimmed (the content size becomes its size).
    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }
    // Shows the frame: its texture, rectangle, rotation, offset and size.
    virtual void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    // The frame shown (the one set, or one made of the current rectangle).
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;
    // Bottom-left of the trimmed rectangle inside the content box.
    const Vec2& getOffsetPosition() const { return _offsetPosition; }

    // --- how it is drawn --------------------------------------------------
    void setFlippedX(bool flipped);
    bool isFlippedX() const { return _flippedX; }
    void setFlippedY(bool flipped);
    bool isFlippedY() const { return _flippedY; }
    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    // The program state the sprite is drawn with (retained); the default is
    // the shared state of the built-in sprite program.
    void setProgramState(ProgramState* state);
    ProgramState* getProgramState() const { return _programState; }
    // The quad a renderer draws, in the sprite's space.
    SpriteQuad getQuad() const;

    // The batch node the sprite is a child of, else nullptr.
    SpriteBatchNode* getBatchNode() const;

    void draw(Renderer* renderer, const AffineTransform& worldTransform) override;

protected:
    Sprite() = default;
    // Deletes the sprite when `ok` is false, else autoreleases it.
    static Sprite* finishCreate(Sprite* sprite, bool ok);
    void setTextureInternal(Texture2D* texture);
    void updateBlendFunc();

    Texture2D* _texture = nullptr;       // retained
    SpriteFrame* _spriteFrame = nullptr;  // retained: the frame last set
    ProgramState* _programState = nullptr;  // retained
    Rect _rect;
    bool _rectRotated = false;
    Vec2 _unflippedOffsetPositionFromCenter;
    Vec2 _offsetPosition;
    bool _flippedX = false;
    bool _flippedY = false;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace eng
