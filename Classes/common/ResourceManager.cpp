/*
 * Keeps two records of each counted path: an entry in the holder of its owner node and a number in
 * a map of uses per path. The loaders and picture factories register first and only then turn to
 * the engine caches. releaseResources() takes the owner's holder out of the map and counts its
 * lists down, so a path leaves its cache when the count reaches zero. Global registrations go into
 * separate sets and touch neither holder nor count.
 */
#include "common/ResourceManager.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"

using eng::Node;

ResourceManager* ResourceManager::getInstance() {
    // Never destroyed: at exit it must not outlive, or be outlived by, the
    // engine objects it refers to.
    static ResourceManager* instance = new ResourceManager();
    return instance;
}

ResourceManager::~ResourceManager() = default;

// Finds the owner's holder or makes it on first use. The map owns the holder, so the pointer is
// good until releaseResources() erases that entry. Uses with a null owner all share the one slot
// of the null key.
ResourceHolder* ResourceManager::holderFor(Node* owner) {
    if (!owner) eng::log("ResourceManager: a use without an owner is never given back");
    auto& slot = _holders[owner];
    if (!slot) slot = std::make_unique<ResourceHolder>();
    return slot.get();
}

void ResourceManager::addTexture(Node* owner, const std::string& path, bool global) {
    if (global) {
        _globalTextures.insert(path);
        return;
    }
    holderFor(owner)->addTexture(path);
    // A new path starts at 0, so its first use makes 1. An owner that registers a path twice adds
    // 2 here and two entries in its holder, which later count down one each.
    ++_textureCounts[path];
}

void ResourceManager::addPlistFile(Node* owner, const std::string& path, bool global) {
    if (global) {
        _globalPlists.insert(path);
        return;
    }
    holderFor(owner)->addPlist(path);
    ++_plistCounts[path];
}

void ResourceManager::addGlobalTexture(const std::string& path) { _globalTextures.insert(path); }

void ResourceManager::addGlobalPlistFile(const std::string& path) { _globalPlists.insert(path); }

void ResourceManager::loadTexture(Node* owner, const std::string& path, bool global) {
    // Registration does not depend on the load: a counted path keeps its use even when the picture
    // fails to load.
    addTexture(owner, path, global);
    eng::TextureCache::getInstance()->addImage(path);
}

void ResourceManager::loadPlist(Node* owner, const std::string& plist, const std::string& texture, bool global) {
    // The picture and the sheet are counted in different maps and dropped from different caches.
    addTexture(owner, texture, global);
    addPlistFile(owner, plist, global);
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist, texture);
}

eng::Sprite* ResourceManager::createSprite(Node* owner, const std::string& path, bool global) {
    addTexture(owner, path, global);
    // The frame cache is asked first, since the path may name a frame of a loaded sheet and not a
    // file.
    if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(path))
        return eng::Sprite::createWithSpriteFrame(frame);
    return eng::Sprite::create(path);
}

eng::SpriteFrame* ResourceManager::createFrame(Node* owner, const std::string& path, bool global) {
    addTexture(owner, path, global);
    auto* frames = eng::SpriteFrameCache::getInstance();
    if (eng::SpriteFrame* frame = frames->getSpriteFrameByName(path)) return frame;
    eng::Texture2D* texture = eng::TextureCache::getInstance()->addImage(path);
    if (!texture) return nullptr;
    const eng::Size& size = texture->getContentSize();
    // The rectangle covers the whole texture: a 64 by 32 picture gives (0, 0, 64, 32).
    eng::SpriteFrame* frame = eng::SpriteFrame::createWithTexture(texture, eng::Rect(0.f, 0.f, size.width, size.height));
    if (!frame) return nullptr;
    // Once cached, the next call with this path returns at the lookup above and builds no second
    // frame.
    frames->addSpriteFrame(frame, path);
    return frame;
}

void ResourceManager::releaseResources(Node* owner) {
    auto it = _holders.find(owner);
    if (it == _holders.end()) return;
    // Moved out so that the lists survive the erase below. With the entry gone first, a second
    // call for this owner returns early and cannot count the same uses down twice.
    std::unique_ptr<ResourceHolder> holder = std::move(it->second);
    _holders.erase(it);
    releaseTextures(holder->getTextures());
    releasePlist(holder->getPlists());
}

void ResourceManager::releaseTextures(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        auto count = _textureCounts.find(path);
        if (count == _textureCounts.end()) continue;
        // With a count of 3, two entries leave 1 and the texture stays; a third removes it.
        // Erasing the count lets a later use start again from 1.
        if (--count->second <= 0) {
            eng::TextureCache::getInstance()->removeTextureForKey(path);
            _textureCounts.erase(count);
        }
    }
}

void ResourceManager::releasePlist(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        auto count = _plistCounts.find(path);
        if (count == _plistCounts.end()) continue;
        if (--count->second <= 0) {
            eng::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(path);
            _plistCounts.erase(count);
        }
    }
}

int ResourceManager::getTextureCount(const std::string& path) const {
    auto it = _textureCounts.find(path);
    return it == _textureCounts.end() ? 0 : it->second;
}

int ResourceManager::getPlistCount(const std::string& path) const {
    auto it = _plistCounts.find(path);
    return it == _plistCounts.end() ? 0 : it->second;
}

bool ResourceManager::hasHolder(const Node* owner) const { return _holders.count(owner) > 0; }
