/*
 * Loads sheets of sprite frames and keeps the frames by name. The addSpriteFramesWithFile
 * overloads find the picture, then the texture, then the text, and end in
 * addSpriteFramesWithContent, which checks the whole sheet before storing it. _frames holds the
 * frames, _stamps the latest placement under each name, and _sheets the names and stamps each
 * sheet added. Removing a sheet compares its stamps with the current ones, so _frames and _stamps
 * must change together.
 */
#include "engine/sprite/SpriteFrameCache.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/PropertyList.h"

namespace eng {

namespace {
// Replaces the extension, or appends one if the last dot belongs to a folder: "ui/hero.plist"
// gives "ui/hero.png", and "ui.v2/hero" gives "ui.v2/hero.png".
std::string defaultTextureFor(const std::string& plist) {
    size_t dot = plist.find_last_of('.');
    size_t slash = plist.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return plist + ".png";
    return plist.substr(0, dot) + ".png";
}

// Holds one checked entry until the whole sheet has passed, so no SpriteFrame is made for a sheet
// that is then refused.
struct ParsedFrame {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

// On failure `error` receives the end of a sentence that the caller starts with the frame's name,
// and `out` may be partly filled. The texture must not be null.
bool parseFrame(const std::string& name, const PlistValue& value, const Texture2D* texture, ParsedFrame& out,
                std::string& error) {
    out.name = name;
    if (!value.isDict()) {
        error = "is not a dictionary";
        return false;
    }
    const PlistValue* frame = value.find("frame");
    if (!frame || !frame->isString() || !parsePlistRect(frame->asString(), out.rect)) {
        error = "has no valid \"frame\" rectangle";
        return false;
    }
    if (out.rect.size.width <= 0 || out.rect.size.height <= 0 || out.rect.origin.x < 0 || out.rect.origin.y < 0) {
        error = "has an empty or negative rectangle";
        return false;
    }
    // A missing key leaves the default of false; a value of another type is an error and is not
    // read as false.
    if (const PlistValue* rotated = value.find("rotated")) {
        if (!rotated->asBool(out.rotated)) {
            error = "has a \"rotated\" that is not <true/> or <false/>";
            return false;
        }
    }
    out.offset = Vec2::ZERO;
    if (const PlistValue* offset = value.find("offset")) {
        if (!offset->isString() || !parsePlistPoint(offset->asString(), out.offset)) {
            error = "has a bad \"offset\"";
            return false;
        }
    }
    // The default for an untrimmed frame, replaced when the sheet gives a "sourceSize".
    out.originalSize = out.rect.size;
    if (const PlistValue* source = value.find("sourceSize")) {
        if (!source->isString() || !parsePlistSize(source->asString(), out.originalSize) ||
            out.originalSize.width <= 0 || out.originalSize.height <= 0) {
            error = "has a bad \"sourceSize\"";
            return false;
        }
    }
    // The bounds test needs the sides as stored. A rotated 30 x 50 frame at (10, 20) reaches x =
    // 60 and y = 50 and fits a 64 x 64 texture; tested upright it would reach y = 70 and be
    // refused.
    const float w = out.rotated ? out.rect.size.height : out.rect.size.width;
    const float h = out.rotated ? out.rect.size.width : out.rect.size.height;
    if (out.rect.origin.x + w > float(texture->getPixelsWide()) ||
        out.rect.origin.y + h > float(texture->getPixelsHigh())) {
        error = "lies outside its " + std::to_string(texture->getPixelsWide()) + " x " +
                std::to_string(texture->getPixelsHigh()) + " texture";
        return false;
    }
    return true;
}
}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return &instance;
}

// Gives the key for _sheets, so that different spellings of a path that resolve to the same full
// path count as one sheet.
std::string SpriteFrameCache::sheetKey(const std::string& plist) const {
    std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
    if (!full.empty()) return full;
    // A sheet whose file went away is still known under the full path it
    // was loaded from, or under the name itself.
    for (const auto& kv : _sheets) {
        // Matches whole path parts only: "a.plist" finds "res/ui/a.plist" but not "res/ba.plist",
        // where the character before the match is not a slash. The first match in key order is
        // taken.
        if (kv.first.size() >= plist.size() &&
            kv.first.compare(kv.first.size() - plist.size(), plist.size(), plist) == 0 &&
            (kv.first.size() == plist.size() || kv.first[kv.first.size() - plist.size() - 1] == '/')) {
            return kv.first;
        }
    }
    return plist;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return _sheets.count(sheetKey(plist)) != 0;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    // Answered before any reading, so a loaded sheet is not parsed again and its frames keep their
    // stamps.
    if (isSpriteFramesWithFileLoaded(plist)) return true;
    std::string content;
    if (!FileUtils::getInstance()->readFile(plist, content)) {
        log("SpriteFrameCache: cannot read sheet %s", plist.c_str());
        return false;
    }
    PlistValue root;
    std::string error;
    std::string textureFile = defaultTextureFor(plist);
    // Parsed here only to learn the picture's name. A parse error is not reported at this point:
    // the default picture name stands, and addSpriteFramesWithContent parses the text again and
    // logs the error if the picture loads.
    if (PlistValue::parse(content, root, error)) {
        const PlistValue* metadata = root.find("metadata");
        const PlistValue* name = metadata ? metadata->find("textureFileName") : nullptr;
        // A missing, empty or non-string name falls back to the default picture, while a name that
        // pathBeside refuses fails the whole sheet.
        if (name && name->isString() && !name->asString().empty() &&
            !FileUtils::pathBeside(plist, name->asString(), textureFile)) {
            log("SpriteFrameCache: sheet %s: picture \"%s\" refused: it must lie inside the sheet's folder",
                plist.c_str(), name->asString().c_str());
            return false;
        }
    }
    return addSpriteFramesWithFile(plist, textureFile);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    if (isSpriteFramesWithFileLoaded(plist)) return true;
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (!texture) {
        log("SpriteFrameCache: sheet %s: cannot load its picture %s", plist.c_str(), textureFile.c_str());
        return false;
    }
    return addSpriteFramesWithFile(plist, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    if (isSpriteFramesWithFileLoaded(plist)) return true;
    std::string content;
    if (!FileUtils::getInstance()->readFile(plist, content)) {
        log("SpriteFrameCache: cannot read sheet %s", plist.c_str());
        return false;
    }
    // The key is the resolved path, the same one isSpriteFramesWithFileLoaded looks up, so the
    // next call finds this sheet.
    return addSpriteFramesWithContent(content, texture, sheetKey(plist));
}

bool SpriteFrameCache::addSpriteFramesWithContent(const std::string& content, Texture2D* texture,
                                                  const std::string& key) {
    if (!texture) {
        log("SpriteFrameCache: sheet %s: no texture", key.c_str());
        return false;
    }
    PlistValue root;
    std::string error;
    if (!PlistValue::parse(content, root, error)) {
        log("SpriteFrameCache: sheet %s: %s", key.c_str(), error.c_str());
        return false;
    }
    const PlistValue* frames = root.find("frames");
    if (!frames || !frames->isDict()) {
        log("SpriteFrameCache: sheet %s has no \"frames\" dictionary", key.c_str());
        return false;
    }
    // Check every frame before adding any: a bad sheet adds nothing.
    std::vector<ParsedFrame> parsed;
    parsed.reserve(frames->entries().size());
    for (const auto& kv : frames->entries()) {
        ParsedFrame f;
        if (kv.first.empty()) {
            log("SpriteFrameCache: sheet %s: a frame has an empty name", key.c_str());
            return false;
        }
        if (!parseFrame(kv.first, kv.second, texture, f, error)) {
            log("SpriteFrameCache: sheet %s: frame %s %s", key.c_str(), kv.first.c_str(), error.c_str());
            return false;
        }
        parsed.push_back(f);
    }
    // Reached only when every frame has passed, so a failed sheet is not recorded and can be tried
    // again. A sheet with an empty "frames" dictionary is recorded as loaded.
    auto& record = _sheets[key];
    record.clear();
    for (const auto& f : parsed) {
        // Made here without the autorelease pool: the cache's reference is the only one.
        auto* frame = new SpriteFrame();
        frame->initWithTexture(texture, f.rect, f.rotated, f.offset, f.originalSize);
        addSpriteFrame(frame, f.name);
        // Gives up the reference from `new`; this has to come after addSpriteFrame, or the frame
        // would be destroyed before the cache holds it.
        frame->release();
        // Reads the stamp addSpriteFrame has just written, which ties this record to this
        // placement of the name.
        record.emplace_back(f.name, _stamps[f.name]);
    }
    return true;
}

// The stamp changes even when the same frame is added again under its name, so a sheet that placed
// it earlier no longer owns that entry.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame || name.empty()) return;
    _frames.insert(name, frame);
    _stamps[name] = _nextStamp++;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const { return _frames.at(name); }

// Sheet records are left alone; a sheet removed later finds no stamp for this name and skips it.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    _frames.erase(name);
    _stamps.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = _sheets.find(sheetKey(plist));
    if (it == _sheets.end()) return;
    for (const auto& [name, stamp] : it->second) {
        auto s = _stamps.find(name);
        // Example: sheet A places "hero" with stamp 1, then sheet B places it with stamp 2.
        // Removing A finds 2 instead of 1 and leaves B's frame; removing B finds 2 and takes it
        // out.
        if (s != _stamps.end() && s->second == stamp) removeSpriteFrameByName(name);
    }
    _sheets.erase(it);
}

// _nextStamp keeps counting, so stamps given out earlier are not used again.
void SpriteFrameCache::removeSpriteFrames() {
    _frames.clear();
    _stamps.clear();
    _sheets.clear();
}

// Reads the sheet's record, not the live frames: a name stays listed after its frame was removed
// or replaced singly. An unknown sheet gives an empty list.
std::vector<std::string> SpriteFrameCache::getSheetFrameNames(const std::string& plist) const {
    std::vector<std::string> out;
    auto it = _sheets.find(sheetKey(plist));
    if (it == _sheets.end()) return out;
    for (const auto& entry : it->second) out.push_back(entry.first);
    return out;
}

}  // namespace eng
