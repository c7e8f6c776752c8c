#pragma once
// Chooses the wall's picture set by the battle's scene.
#include <string>

class WallSprite;

class WallFactory {
public:
    WallFactory() = delete;
    static WallSprite* create(int sceneId);
    // "forest", "desert", "snow", "volcano", "devil" for scenes 0 to 4;
    // other ids (logged) take the forest's.
    static std::string getWallName(int sceneId);
};
