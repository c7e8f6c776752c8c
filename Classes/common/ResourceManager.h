#pragma once
// Who uses which texture and sprite sheet. Each registration by an owner
// node counts one use of the path; when the owner goes
// (releaseResources(owner)), every path whose count falls to zero is dropped
// from the engine's texture cache or sprite-frame cache. Paths registered as
// global are not counted and not dropped for it. The picture factories
// register their texture on the way. GL thread only.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/ResourceHolder.h"

namespace eng {
class Node;
class Sprite;
class SpriteFrame;
}  // namespace eng

class ResourceManager {
public:
    static ResourceManager* getInstance();
    virtual ~ResourceManager();

    void addTexture(eng::Node* owner, const std::string& path, bool global);
    void addPlistFile(eng::Node* owner, const std::string& path, bool global);
    void addGlobalTexture(const std::string& path);
    void addGlobalPlistFile(const std::string& path);

    // Registers, then loads the picture into the texture cache.
    void loadTexture(eng::Node* owner, const std::string& path, bool global);
    // Registers both, then loads the sheet's frames with that picture.
    void loadPlist(eng::Node* owner, const std::string& plist, const std::string& texture, bool global);

    // A sprite of the cached frame named `path` when there is one, else of
    // the picture file; nullptr when neither exists.
    eng::Sprite* createSprite(eng::Node* owner, const std::string& path, bool global);
    // The cached frame named `path`, else a frame of the whole picture,
    // which is then cached under the path; nullptr when the picture does not
    // load.
    eng::SpriteFrame* createFrame(eng::Node* owner, const std::string& path, bool global);

    // Gives back every use the owner registered; nothing for an owner
    // without registrations.
    void releaseResources(eng::Node* owner);
    // Count down one use per entry.
    void releaseTextures(const std::vector<std::string>& paths);
    void releasePlist(const std::vector<std::string>& paths);

    // Uses counted now; 0 for a path without a count.
    int getTextureCount(const std::string& path) const;
    int getPlistCount(const std::string& path) const;
    bool hasHolder(const eng::Node* owner) const;
    bool isGlobalTexture(const std::string& path) const { return _globalTextures.count(path) > 0; }
    bool isGlobalPlist(const std::string& path) const { return _globalPlists.count(path) > 0; }

private:
    ResourceManager() = default;
    ResourceHolder* holderFor(eng::Node* owner);

    std::map<std::string, int> _textureCounts;
    std::map<std::string, int> _plistCounts;
    std::map<const eng::Node*, std::unique_ptr<ResourceHolder>> _holders;
    std::set<std::string> _globalTextures;
    std::set<std::string> _globalPlists;
};
