#pragma once
// Textures by path. Every picture loaded by path comes through here: a file
// that is a two-image container is packed into one RGBA texture, anything
// else is decoded as one picture. Textures are cached under the file's full
// path; the name a caller used is remembered too, so later lookups and
// removals by that name need no file access. GL thread only.
//
// While the director has no renderer that draws (headless: none, or the
// null renderer), files are not decoded: their headers give each texture its
// size and format, and the pixels are decoded the first time something asks
// for them (a renderer attached later, on its first upload). Container and
// size rules are checked on the headers, so a file is refused alike either
// way unless its pixel data is damaged past the header.
#include <map>
#include <string>
#include <vector>

#include "engine/base/RefContainers.h"
#include "engine/render/Texture2D.h"

namespace eng {

class Image;

class TextureCache {
public:
    static TextureCache* getInstance();

    // The cached texture of `path` (asset name or full path), loading it on
    // first use; nullptr (with a log line) when it cannot be loaded.
    Texture2D* addImage(const std::string& path);
    // A texture made from a decoded picture, cached under `key` as given.
    // An existing texture under `key` is answered as it is.
    Texture2D* addImage(const Image& image, const std::string& key);

    // nullptr when nothing is cached under the key (an asset name, a full
    // path or a key given to addImage).
    Texture2D* getTextureForKey(const std::string& key) const;
    // Drops the cache's reference; answers whether something was removed.
    bool removeTextureForKey(const std::string& key);
    void removeTexture(Texture2D* texture);
    void removeAllTextures();

    // The key a texture is cached under, "" when it is not cached.
    std::string getTextureKey(const Texture2D* texture) const;
    size_t getTextureCount() const { return _textures.size(); }
    std::vector<std::string> getKeys() const { return _textures.keys(); }

    // Rebuilds every texture that came from a picture file by reading the
    // file again (after a renderer lost its context). A container that no
    // longer decodes is rebuilt as one ordinary picture; a file that is gone
    // keeps the pixels it had. Answers how many textures were rebuilt.
    int reloadAllTextures();

private:
    TextureCache() = default;
    std::string resolveKey(const std::string& name) const;
    void forgetAliasesOf(const std::string& key);
    Texture2D* loadFile(const std::string& fullPath);
    static bool reloadTexture(Texture2D* texture);
    // Whether a renderer that draws is attached (pixels are then decoded on
    // load, where the loading screen pays for them).
    static bool decodesOnLoad();
    // One picture into `texture` (whose file path is set): decoded now, or
    // from its header with the bytes kept for later.
    static bool decodePicture(Texture2D* texture, const std::vector<uint8_t>& bytes);
    static bool readPicture(Texture2D* texture, std::vector<uint8_t> bytes);

    RefMap<std::string, Texture2D*> _textures;  // full path (or given key) -> texture
    std::map<std::string, std::string> _aliases;  // name used by a caller -> key
};

}  // namespace eng
