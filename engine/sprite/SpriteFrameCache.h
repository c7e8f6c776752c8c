#pragma once
// Sprite frames by name. Sheets (XML property lists, see docs/formats.md) add
// all their frames at once and can be removed again as a whole; single
// frames can be added under any name. GL thread only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/RefContainers.h"
#include "engine/sprite/SpriteFrame.h"

namespace eng {

class Texture2D;

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Loads the sheet; its picture is the metadata's textureFileName (beside
    // the sheet), or the sheet's path with ".png" for ".plist". False with a
    // log line when the sheet or its picture cannot be loaded; a sheet loaded
    // before answers true at once.
    bool addSpriteFramesWithFile(const std::string& plist);
    // The same with the picture named by the caller.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // Frames from sheet text already in memory, recorded under `sheetKey`.
    bool addSpriteFramesWithContent(const std::string& content, Texture2D* texture, const std::string& sheetKey);

    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    // A later frame under the same name replaces the earlier one.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames the sheet added (those still under their names).
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();

    size_t getSpriteFrameCount() const { return _frames.size(); }
    // Names of the frames a sheet added, in sheet order.
    std::vector<std::string> getSheetFrameNames(const std::string& plist) const;

private:
    SpriteFrameCache() = default;
    std::string sheetKey(const std::string& plist) const;

    RefMap<std::string, SpriteFrame*> _frames;
    // Every placement of a frame under a name gets a new stamp, so that a
    // sheet removes only the frames that are still its own.
    std::map<std::string, uint64_t> _stamps;
    uint64_t _nextStamp = 1;
    std::map<std::string, std::vector<std::pair<std::string, uint64_t>>> _sheets;
};

}  // namespace eng
