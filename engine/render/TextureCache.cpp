/*
 * Loads pictures by path and keeps one texture per file. addImage turns a caller's name into a
 * full path, loadFile reads the file and builds the texture, and the map then holds the cache's
 * reference while an alias remembers the name used. Removing a texture takes its aliases along, so
 * the two maps stay in step. Whether pixels are decoded at once or kept as file bytes is asked of
 * the director on each load and reload.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/LoadZCI.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace eng {

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

std::string TextureCache::resolveKey(const std::string& name) const {
    // The cheap answers come first: a key of the map, then a remembered alias, and only then a
    // search through the file system.
    if (name.empty()) return "";
    if (_textures.contains(name)) return name;
    auto alias = _aliases.find(name);
    if (alias != _aliases.end()) return alias->second;
    std::string full = FileUtils::getInstance()->fullPathForFilename(name);
    // A name that matches no file is returned unchanged; the lookup that follows then simply finds
    // nothing.
    return full.empty() ? name : full;
}

bool TextureCache::decodesOnLoad() {
    Renderer* renderer = Director::getInstance()->getRenderer();
    // The director hands out its own null renderer when none is set, so a null test alone would
    // not do. A class derived from NullRenderer counts as not drawing too.
    return renderer != nullptr && dynamic_cast<NullRenderer*>(renderer) == nullptr;
}

// Without a renderer that draws, only the headers are read: the texture
// learns its size and format, and its pixels are decoded if something asks
// for them later (a renderer attached after the load).
Texture2D* TextureCache::loadFile(const std::string& fullPath) {
    // The texture returned carries the reference from its creation, which the caller has to
    // release or hand on.
    std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(fullPath);
    if (bytes.empty()) {
        log("TextureCache: cannot read %s", fullPath.c_str());
        return nullptr;
    }
    const bool decode = decodesOnLoad();
    // The result decides what follows: a container yields a texture or is refused below, while a
    // file that is no container goes on to be read as one picture.
    ZCIResult result = ZCIResult::NotContainer;
    if (decode) {
        Texture2D* texture = LoadZCI::loadZCI(fullPath, bytes.data(), bytes.size(), &result);
        if (texture) return texture;
    } else {
        int width = 0, height = 0;
        result = LoadZCI::probe(fullPath, bytes.data(), bytes.size(), width, height);
        if (result == ZCIResult::Loaded) {
            auto* texture = new Texture2D();
            // The path is set first because log lines and the later decode name the file by it.
            texture->setFilePath(fullPath);
            if (texture->initWithEncodedZCI(std::move(bytes), width, height)) return texture;
            texture->release();
            return nullptr;
        }
    }
    if (result == ZCIResult::Damaged || result == ZCIResult::PackFailed) {
        // A container whose lengths lie, or whose images cannot be packed:
        // neither half is the picture, so nothing is made.
        log("TextureCache: refused texture container %s", fullPath.c_str());
        return nullptr;
    }
    auto* texture = new Texture2D();
    texture->setFilePath(fullPath);
    // Decoding only reads the bytes, whereas the header route moves them into the texture, which
    // keeps them until the pixels are wanted.
    if (!(decode ? decodePicture(texture, bytes) : readPicture(texture, std::move(bytes)))) {
        texture->release();
        return nullptr;
    }
    return texture;
}

// Decodes completely before touching the texture, so on a reload a damaged file leaves the old
// content in place.
bool TextureCache::decodePicture(Texture2D* texture, const std::vector<uint8_t>& bytes) {
    Image image;
    if (!image.initWithImageData(bytes.data(), bytes.size())) {
        log("TextureCache: cannot decode %s", texture->getFilePath().c_str());
        return false;
    }
    if (!texture->initWithImage(std::move(image))) {
        log("TextureCache: cannot make a texture of %s", texture->getFilePath().c_str());
        return false;
    }
    return true;
}

// Fails only on what the header shows; damage further on comes to light when the pixels are first
// asked for.
bool TextureCache::readPicture(Texture2D* texture, std::vector<uint8_t> bytes) {
    Image::Info info;
    if (!Image::readHeader(bytes.data(), bytes.size(), info)) {
        log("TextureCache: cannot decode %s", texture->getFilePath().c_str());
        return false;
    }
    if (!texture->initWithEncodedImage(std::move(bytes), info.width, info.height, info.channels)) {
        log("TextureCache: cannot make a texture of %s", texture->getFilePath().c_str());
        return false;
    }
    return true;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) {
        log("TextureCache: empty texture path");
        return nullptr;
    }
    auto alias = _aliases.find(path);
    // A known name skips the file search. If its key has no texture, the call carries on as for a
    // new name.
    if (alias != _aliases.end()) {
        if (Texture2D* cached = _textures.at(alias->second)) return cached;
    }
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) {
        log("TextureCache: file not found: %s", path.c_str());
        return nullptr;
    }
    // Different names of one file meet here under its full path and share the texture.
    Texture2D* texture = _textures.at(full);
    if (!texture) {
        texture = loadFile(full);
        if (!texture) return nullptr;
        _textures.insert(full, texture);
        texture->release();  // the cache's reference is the one left
    }
    // The full path is already a key of the map, so only other names need an alias.
    if (path != full) _aliases[path] = full;
    return texture;
}

Texture2D* TextureCache::addImage(const Image& image, const std::string& key) {
    if (key.empty()) {
        log("TextureCache: empty texture key");
        return nullptr;
    }
    // The image is ignored when the key is taken; to replace a texture, the old one has to be
    // removed first.
    if (Texture2D* cached = _textures.at(key)) return cached;
    auto* texture = new Texture2D();
    if (!texture->initWithImage(image)) {
        texture->release();
        return nullptr;
    }
    // Insert comes before release: in the other order the count would reach zero and the texture
    // would be gone before the cache held it. If the image carries a file path, the texture takes
    // it over and reloadAllTextures will read that file.
    _textures.insert(key, texture);
    texture->release();
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const { return _textures.at(resolveKey(key)); }

void TextureCache::forgetAliasesOf(const std::string& key) {
    // Several names may lead to one key, so the whole map is walked. erase returns the next entry,
    // since the erased iterator can no longer be advanced.
    for (auto it = _aliases.begin(); it != _aliases.end();) {
        if (it->second == key) {
            it = _aliases.erase(it);
        } else {
            ++it;
        }
    }
}

bool TextureCache::removeTextureForKey(const std::string& key) {
    std::string resolved = resolveKey(key);
    if (!_textures.contains(resolved)) return false;
    forgetAliasesOf(resolved);
    // Gives up only the cache's reference; a texture retained elsewhere lives on, but the next
    // addImage of its path makes a new one.
    _textures.erase(resolved);
    return true;
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    std::string key = getTextureKey(texture);
    if (!key.empty()) removeTextureForKey(key);
}

void TextureCache::removeAllTextures() {
    _aliases.clear();
    _textures.clear();
}

std::string TextureCache::getTextureKey(const Texture2D* texture) const {
    // Searches by pointer through the whole map, so the cost grows with the number of textures.
    for (const auto& kv : _textures) {
        if (kv.second == texture) return kv.first;
    }
    return "";
}

// Refills the same object, so pointers held by its users stay valid. When the file cannot be read,
// the texture is left untouched.
bool TextureCache::reloadTexture(Texture2D* texture) {
    const std::string& path = texture->getFilePath();
    std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(path);
    if (bytes.empty()) {
        log("TextureCache: cannot reload %s", path.c_str());
        return false;
    }
    const bool decode = decodesOnLoad();
    if (LoadZCI::isZCI(bytes.data(), bytes.size())) {
        if (decode) {
            Image colour, alpha;
            // A container that fails to decode falls through to the plain picture route below,
            // whereas loadFile refuses it.
            if (LoadZCI::decode(path, bytes.data(), bytes.size(), colour, alpha) == ZCIResult::Loaded) {
                return texture->initWithZCI(&colour, &alpha);
            }
        } else {
            int width = 0, height = 0;
            const ZCIResult result = LoadZCI::probe(path, bytes.data(), bytes.size(), width, height);
            if (result == ZCIResult::Loaded) return texture->initWithEncodedZCI(std::move(bytes), width, height);
            if (result == ZCIResult::PackFailed) return false;
        }
    }
    return decode ? decodePicture(texture, bytes) : readPicture(texture, std::move(bytes));
}

int TextureCache::reloadAllTextures() {
    int count = 0;
    for (const auto& kv : _textures) {
        // Textures made from memory have no file to read and are not counted. With three textures,
        // one from memory and one whose file is gone, the answer is 1.
        if (kv.second->getFilePath().empty()) continue;
        if (reloadTexture(kv.second)) ++count;
    }
    return count;
}

}  // namespace eng
