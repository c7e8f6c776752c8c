#pragma once
// The achievement (honor) screen: the common frame with a top bar, a back
// button, the title and the achievement list.
#include "engine/sprite/Scale9Sprite.h"
#include "ui/VigilorUI.h"

class HonorPanel;
class LabelEx;
namespace eng {
class MenuItemSprite;
}

class HonorScene : public VigilorUI {
public:
    static constexpr float BAR_HEIGHT = 86.f;

    static HonorScene* create();
    bool initBackground() override;
    bool initButtons() override;
    bool initLabels() override;
    bool initItems() override;
    void layout() override;
    void onBackCallback() override;

    HonorPanel* getPanel() const { return _panel; }
    eng::MenuItemSprite* getBackButton() const { return _back; }
    eng::Scale9Sprite* getTopBar() const { return _bar; }

protected:
    HonorScene() = default;
    ~HonorScene() override;
    // create() makes it through the engine's helper.
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

private:
    eng::Scale9Sprite* _bar = nullptr;
    eng::MenuItemSprite* _back = nullptr;
    LabelEx* _title = nullptr;
    HonorPanel* _panel = nullptr;
};
