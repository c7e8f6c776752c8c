#pragma once
// The night ghost's ball: a six-frame flight and an eight-frame burst,
// tested 100 points to the left of its node.
#include "sprite/bullet/MonsterBullet.h"

namespace eng {
class Action;
class Sprite;
}  // namespace eng

class NightGhostMagicball : public MonsterBullet {
public:
    static constexpr int TYPE = 105;
    static constexpr const char* MOVE_FRAME = "images/game/monsters/forest/night_ghost/night_ghost_magicball_move_%03d.png";
    static constexpr const char* BOOM_FRAME = "images/game/monsters/forest/night_ghost/night_ghost_boom_%03d.png";
    static constexpr int MOVE_FRAMES = 6;
    static constexpr int BOOM_FRAMES = 8;
    static constexpr float FRAME_TIME = 0.1f;

    static NightGhostMagicball* createNightGhostMagicball(const PointF& start, int power, int type);
    ~NightGhostMagicball() override;

    using MonsterBullet::init;
    bool init(const PointF& start, int power, int type, bool withPictures) override;
    virtual void boomFinished();
    void boom() override;

protected:
    NightGhostMagicball();
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
    eng::Node* createBody(int type) override;
    // Frame n (1-based) of a numbered picture.
    static std::string frameName(const char* pattern, int n);

    eng::Action* _moveAction = nullptr;  // retained
    eng::Action* _boomAction = nullptr;  // retained
};
