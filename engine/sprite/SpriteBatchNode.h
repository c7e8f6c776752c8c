#pragma once
// A parent for sprites that all show one texture, so that a renderer can
// draw them together. Only sprites of the batch's texture are taken as
// children; anything else is refused with a log line.
#include <string>

#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"

namespace eng {

class Texture2D;

class SpriteBatchNode : public Node {
public:
    static constexpr size_t DEFAULT_CAPACITY = 29;

    // nullptr when the picture does not load.
    static SpriteBatchNode* create(const std::string& file, size_t capacity = DEFAULT_CAPACITY);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, size_t capacity = DEFAULT_CAPACITY);
    bool initWithTexture(Texture2D* texture, size_t capacity);
    ~SpriteBatchNode() override;

    Texture2D* getTexture() const { return _texture; }
    // Sprites the batch expects to hold; more are taken all the same.
    size_t getCapacity() const { return _capacity; }
    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

protected:
    SpriteBatchNode() = default;
    void insertChild(Node* child, int z) override;

    Texture2D* _texture = nullptr;  // retained
    size_t _capacity = DEFAULT_CAPACITY;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace eng
