#pragma once
// The wall picture at the left of the battlefield with its crack overlay,
// shown in two stages as the wall loses hit points.
#include <string>

#include "engine/scene/Node.h"

namespace eng {
class Sprite;
}

class WallSprite : public eng::Node {
public:
    // name: the scene's picture set ("forest", "desert", ...).
    static WallSprite* create(const std::string& name);
    ~WallSprite() override;

    using eng::Node::init;
    virtual bool init(const std::string& name);
    // ratio: hit points / full hit points.
    void updateFrames(float ratio);
    eng::Sprite* getSprite() const { return _wall; }
    eng::Sprite* getOverlay() const { return _overlay; }
    int getDamageStage() const { return _damageStage; }

protected:
    WallSprite() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
    void layout();

    int _damageStage = 0;  // 0 intact, 1 first cracks, 2 heavy cracks
    std::string _brokenPath1;
    std::string _brokenPath2;
    eng::Sprite* _overlay = nullptr;
    eng::Sprite* _wall = nullptr;
};
