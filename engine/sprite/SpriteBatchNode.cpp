/*
 * Holds one retained texture and lets in as children only sprites that use it. Creation loads or
 * takes the texture, and insertChild compares each new child against it before handing over to
 * Node.
 */
#include "engine/sprite/SpriteBatchNode.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"

namespace eng {

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, size_t capacity) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log("SpriteBatchNode: cannot load %s", file.c_str());
        return nullptr;
    }
    return createWithTexture(texture, capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, size_t capacity) {
    auto* batch = new SpriteBatchNode();
    if (!batch->initWithTexture(texture, capacity)) {
        delete batch;
        return nullptr;
    }
    batch->autorelease();
    return batch;
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, size_t capacity) {
    if (!Node::init() || !texture) return false;
    // Retaining before releasing keeps the texture alive when init runs again with the one already
    // held.
    texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
    _capacity = capacity;
    _blendFunc = texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    return true;
}

SpriteBatchNode::~SpriteBatchNode() {
    if (_texture) _texture->release();
}

// A refused child never reaches Node::insertChild. A null child fails the cast and is refused too.
// Textures are compared by pointer, so an equal picture loaded as a separate texture does not
// match.
void SpriteBatchNode::insertChild(Node* child, int z) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (!sprite) {
        log("SpriteBatchNode: only sprites can be added");
        return;
    }
    if (sprite->getTexture() != _texture) {
        log("SpriteBatchNode: a sprite of another texture cannot be added");
        return;
    }
    Node::insertChild(child, z);
}

}  // namespace eng
