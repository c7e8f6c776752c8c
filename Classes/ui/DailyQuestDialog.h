#pragma once
// The daily quests screen: the player's three quests side by side and the
// time left until they are drawn again. Claiming a reward stamps a seal and
// shakes the whole screen.
#include "engine/sprite/Scale9Sprite.h"
#include "ui/VigilorUI.h"

class LabelEx;
class QuestPanel;
class ShakeContainer;
namespace eng {
class MenuItemSprite;
class Scale9Sprite;
class Sprite;
}  // namespace eng

class DailyQuestDialog : public VigilorUI {
public:
    static constexpr int PANELS = 3;

    static DailyQuestDialog* create();
    bool init() override;
    bool initBackground() override;
    bool initButtons() override;
    bool initLabels() override;
    bool initItems() override;
    void layout() override;
    void onBackCallback() override;
    virtual ShakeContainer* getShakeContainer() const { return _shake; }

    void loadData();
    void onRefreshCallback();
    void onSureRefreshCallback();
    void update(float dt) override;

    QuestPanel* getPanel(int i) const { return _panels[i]; }
    LabelEx* getCountdown() const { return _countdown; }
    eng::MenuItemSprite* getBackButton() const { return _back; }
    eng::MenuItemSprite* getRefreshButton() const { return _refresh; }
    eng::Node* getPanelBackground() const { return _panelBg; }

protected:
    DailyQuestDialog() = default;
    // create() makes it through the engine's helper.
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

private:
    ShakeContainer* _shake = nullptr;
    eng::Scale9Sprite* _bar = nullptr;
    LabelEx* _title = nullptr;
    eng::MenuItemSprite* _back = nullptr;
    eng::MenuItemSprite* _refresh = nullptr;
    eng::Scale9Sprite* _timerBox = nullptr;
    eng::Sprite* _clock = nullptr;
    LabelEx* _countdown = nullptr;
    eng::Scale9Sprite* _panelBg = nullptr;
    QuestPanel* _panels[PANELS] = {};
    bool _unsaved = false;  // a check at opening changed the quests
};
