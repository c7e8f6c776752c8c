#pragma once
// The battle-mode (versus) screen: the common frame with a top bar (back,
// title, total cups, the rank list and the cup information), and one row per
// arena map. The rows show the document as it was when the screen was built.
#include "ui/VigilorUI.h"

class BattleItem;
class LabelEx;
namespace eng {
class MenuItemSprite;
class Scale9Sprite;
class Sprite;
}  // namespace eng

class BattleScene : public VigilorUI {
public:
    static constexpr float BAR_HEIGHT = 86.f;
    static constexpr int MAP_COUNT = 4;

    static BattleScene* create();

    bool initBackground() override;
    bool initButtons() override;
    bool initLabels() override;
    bool initItems() override;
    void layout() override;
    void onBackCallback() override;
    virtual void onInfoCallback();
    virtual void onRankCallback();

    // map: 1 to 4.
    BattleItem* getItem(int map) const { return map >= 1 && map <= MAP_COUNT ? _items[map - 1] : nullptr; }
    eng::Scale9Sprite* getTopBar() const { return _bar; }
    eng::MenuItemSprite* getBackButton() const { return _back; }
    eng::MenuItemSprite* getInfoButton() const { return _info; }
    eng::MenuItemSprite* getRankButton() const { return _rank; }
    LabelEx* getCupCountLabel() const { return _cupCount; }
    eng::Scale9Sprite* getCupBox() const { return _cupBox; }

protected:
    BattleScene() = default;
    ~BattleScene() override;
    // create() makes it through the engine's helper.
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

private:
    eng::Scale9Sprite* _bar = nullptr;
    eng::MenuItemSprite* _back = nullptr;
    eng::MenuItemSprite* _info = nullptr;
    eng::MenuItemSprite* _rank = nullptr;
    LabelEx* _title = nullptr;
    BattleItem* _items[MAP_COUNT] = {};
    eng::Scale9Sprite* _cupBox = nullptr;
    LabelEx* _total = nullptr;
    LabelEx* _cupCount = nullptr;
    eng::Sprite* _cup = nullptr;
};
