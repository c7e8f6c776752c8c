#pragma once
// The short splinter animation where a blow lands on the wall. It goes back
// to RecycleManager's pool and leaves its parent when it ends.
#include "engine/sprite/Sprite.h"

namespace eng {
class Action;
}

class WallEffect : public eng::Sprite {
public:
    static constexpr const char* PLIST = "images/game/effects/wall_effect/wall_behit.plist";
    static constexpr int FRAME_COUNT = 5;
    static constexpr float FRAME_DELAY = 0.1f;

    static WallEffect* create();
    ~WallEffect() override;
    bool init() override;
    void playEffect();
    void wallEffectActionFinished();

protected:
    WallEffect() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    eng::Action* _action = nullptr;  // retained
};
