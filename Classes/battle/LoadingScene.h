#pragma once
// The loading screen between the menus and a battle: a picture and a label
// while the battle's cache node builds the set-up and loads the battle's
// resources one item per frame; at 100 % it slides to the battle.
#include "engine/scene/Layer.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng
class BattleCacheNode;

class LoadingScene : public eng::LayerColor {
public:
    static constexpr const char* PICTURE = "images/ui/loading/element_restriction.jpg";

    static LoadingScene* create();
    ~LoadingScene() override;
    bool init() override;

    void startCache();
    void layout();
    void onEnterTransitionDidFinish() override;
    void update(float dt) override;
    BattleCacheNode* getCacheNode() const { return _cacheNode; }
    bool isCaching() const { return _caching; }

protected:
    LoadingScene() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    eng::Sprite* _picture = nullptr;
    eng::Label* _label = nullptr;
    BattleCacheNode* _cacheNode = nullptr;
    bool _caching = false;
};
