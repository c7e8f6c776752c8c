#pragma once
// The hint shown once at the start of a normal stage whose monsters resist
// elements: the stage's listed monsters walk one after another in a banner
// on the left, each with its health bar and resistance badges, and on the
// right one line per element the monster shown resists. The battle waits, paused, until the player closes it; it is
// resumed exactly once, by the close button or, failing that, when the
// popup goes.
#include <vector>

#include "engine/base/Ref.h"
#include "ui/PopupNode.h"

namespace eng {
class ClippingNode;
class MenuItem;
class MenuItemSprite;
class Scale9Sprite;
class Sprite;
}  // namespace eng
class BloodPanel;
class MonsterSprite;
class RichTextBox;

class ResistPopup : public PopupNode {
public:
    // Elements in table order: 0 wind, 1 earth, 2 water, 3 fire.
    static constexpr int ELEMENT_COUNT = 4;
    // A defence above this (in thousandths) counts as resistant.
    static constexpr int RESIST_THRESHOLD = 499;
    static constexpr float LINE_HEIGHT = 55.f;
    static constexpr float ROTATE_INTERVAL = 1.f;

    static ResistPopup* create();
    ~ResistPopup() override;
    bool init() override;

    virtual bool initBackground();
    virtual bool initButtons();
    virtual bool initLabels();
    virtual bool initItems();
    virtual void startShow();
    virtual void layout();

    // Monster i (and its bar) visible or not; other indexes are ignored.
    void show(int i);
    void hide(int i);
    void onLeftCallback();
    void onRightCallback();
    void onCloseCallback();

    int getIndex() const { return _index; }
    int getMonsterCount() const { return _count; }
    const std::vector<MonsterSprite*>& getMonsters() const { return _monsters; }
    const std::vector<BloodPanel*>& getBloods() const { return _bloods; }
    const std::vector<std::vector<int>>& getResists() const { return _resists; }
    eng::Sprite* getElementPicture(int element) const { return _pictures[element]; }
    RichTextBox* getElementText(int element) const { return _texts[element]; }
    eng::Scale9Sprite* getSeparator(int k) const { return _separators[k]; }
    eng::Sprite* getBanner() const { return _banner; }

protected:
    ResistPopup() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
    void rotate();

    eng::Scale9Sprite* _frame = nullptr;
    eng::Sprite* _banner = nullptr;
    eng::ClippingNode* _bannerClip = nullptr;
    eng::MenuItemSprite* _closeBtn = nullptr;
    eng::MenuItem* _leftBtn = nullptr;
    eng::MenuItem* _rightBtn = nullptr;
    RichTextBox* _texts[ELEMENT_COUNT] = {};
    eng::Sprite* _pictures[ELEMENT_COUNT] = {};
    eng::Scale9Sprite* _separators[ELEMENT_COUNT - 1] = {};
    std::vector<MonsterSprite*> _monsters;
    std::vector<BloodPanel*> _bloods;  // one per monster, same order
    std::vector<std::vector<int>> _resists;
    int _count = 0;
    int _index = -1;
    int _stageId = 0;
};
