#pragma once
// The wall panel of a player-versus-player stage: both walls' hit point and
// mana bars, the two players' names and cups, and the crystal button.
// Side 0 is the player, side 1 the opponent; each side follows its own
// battle scene from the first frame on.
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace eng {
class MenuItemSprite;
class ProgressTimer;
class Scale9Sprite;
class Sprite;
}  // namespace eng
class LabelEx;

class BattlePanel : public eng::Node {
public:
    struct Side {
        eng::Sprite* hpFrame = nullptr;
        eng::Scale9Sprite* hpHighlight = nullptr;
        eng::Sprite* mpFrame = nullptr;
        eng::Scale9Sprite* mpHighlight = nullptr;
        eng::ProgressTimer* hpBar = nullptr;
        eng::ProgressTimer* mpBar = nullptr;
        LabelEx* hpLabel = nullptr;
        LabelEx* mpLabel = nullptr;
        LabelEx* nameLabel = nullptr;
        LabelEx* cupsLabel = nullptr;
        int shownHp = 0;
        int hpStep = 0;
        int fullHp = 0;
        int lastHp = 0;
        int shownMp = 0;
        int mpStep = 0;
        int fullMp = 0;
        int lastMp = 0;
        bool lowHpWarning = false;
    };

    static BattlePanel* create();
    bool init() override;
    void update(float dt) override;

    virtual bool initBackground();
    virtual bool initLabels() { return true; }
    virtual bool initItems();
    virtual void layout();
    virtual void initData();

    const Side& getSide(int i) const { return _sides[i]; }
    bool isInitialised() const { return _initialised; }
    eng::MenuItemSprite* getCrystalButton() const { return _crystalBtn; }
    void onCrystalCallback();

protected:
    BattlePanel() = default;
    // Gives back the textures it took.
    ~BattlePanel() override;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
    bool initSide(int i);
    void layoutSide(int i);
    void updateSide(int i);

    eng::Sprite* _vsFrame = nullptr;
    eng::Sprite* _wallIcon = nullptr;
    eng::MenuItemSprite* _crystalBtn = nullptr;
    bool _initialised = false;
    Side _sides[2];
};
