#pragma once
// The wall panel of a normal stage: the wall's hit point and mana bars,
// which slide towards the wall's values a fixed step per frame, and the
// button that buys 100 mana for one crystal. The step rule, the blink and
// the crystal purchase are shared with the versus panel.
#include <functional>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace eng {
class Action;
class MenuItemSprite;
class ProgressTimer;
class Scale9Sprite;
class Sprite;
}  // namespace eng
class LabelEx;
class MainGameScene;

class BowPanel : public eng::Node {
public:
    static BowPanel* create();
    bool init() override;
    void update(float dt) override;

    virtual bool initBackground();
    virtual bool initLabels();
    virtual bool initItems();
    virtual void layout();

    void updateHp(int hp, int fullHp);
    void updateMp(int mp, int fullMp);

    // The per-frame step from shown to target: 9 % of the difference,
    // truncated, but at least 1 in size.
    static int getDecrValue(int shown, int target);
    // "shown/full" in the label; the bar at emptyPercent when empty, full
    // at full.
    static void showBar(eng::ProgressTimer* bar, LabelEx* label, int shown, int full, float emptyPercent);
    // Moves a shown value by its step, never past the target.
    static void slideShown(int& shown, int step, int target);
    // Fade in 0.3 s, wait `wait` s, fade to `low` in 0.2 s, forever.
    static eng::Action* createBlink(float wait, float low);
    // Spends one crystal for 100 of the player's wall's mana; false (and
    // nothing spent) without a crystal. recordUse: write it into the
    // battle record. The wall announces its new mana itself.
    static bool buyMana(bool recordUse);
    // A hidden, blinking crystal button in a menu over `parent`'s icon.
    static eng::MenuItemSprite* createCrystalButton(eng::Node* parent, eng::Node* owner,
                                                    const std::function<void()>& onPressed);

    int getShownHp() const { return _shownHp; }
    int getShownMp() const { return _shownMp; }
    int getHpStep() const { return _hpStep; }
    bool isLowHpWarning() const { return _lowHpWarning; }
    eng::ProgressTimer* getHpBar() const { return _hpBar; }
    eng::ProgressTimer* getMpBar() const { return _mpBar; }
    LabelEx* getHpLabel() const { return _hpLabel; }
    eng::MenuItemSprite* getCrystalButton() const { return _crystalBtn; }
    void onCrystalCallback();

protected:
    BowPanel() = default;
    // Gives back the textures it took.
    ~BowPanel() override;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
    void detectTutorial();

    LabelEx* _hpLabel = nullptr;
    LabelEx* _mpLabel = nullptr;
    eng::Scale9Sprite* _frame = nullptr;
    eng::Scale9Sprite* _frameFront = nullptr;
    eng::Scale9Sprite* _hpHighlight = nullptr;
    eng::Scale9Sprite* _mpHighlight = nullptr;
    eng::MenuItemSprite* _crystalBtn = nullptr;
    eng::Sprite* _wallIcon = nullptr;
    eng::ProgressTimer* _hpBar = nullptr;
    eng::ProgressTimer* _mpBar = nullptr;
    int _shownHp = 0;
    int _hpStep = 0;
    int _fullHp = 0;
    int _shownMp = 0;
    int _mpStep = 0;
    int _fullMp = 0;
    bool _lowHpWarning = false;
    bool _tutorialLooked = false;
};
