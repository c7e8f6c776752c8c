/*
 * Maps a scene id to a picture-set name and builds the wall from it.
 */
#include "sprite/wall/WallFactory.h"

#include <array>

#include "engine/base/Log.h"
#include "sprite/wall/WallSprite.h"

std::string WallFactory::getWallName(int sceneId) {
    // The position in this table is the scene id, so reordering the entries changes which pictures
    // a scene gets.
    static const std::array<const char*, 5> names = {"forest", "desert", "snow", "volcano", "devil"};
    if (sceneId < 0 || sceneId >= int(names.size())) {
        eng::log("WallFactory: no wall pictures for scene %d; the forest's are used", sceneId);
        return names[0];
    }
    return names[size_t(sceneId)];
}

WallSprite* WallFactory::create(int sceneId) { return WallSprite::create(getWallName(sceneId)); }
