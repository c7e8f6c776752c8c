#pragma once
// The battle's heads-up display over the player's own scene: the pause
// button, the coin and crystal read-outs, the stage label, the monster
// progress (normal stages) or the battle clock (player-versus-player), and
// the wall panel (BowPanel, or BattlePanel in a versus stage). The scene
// feeds it the wall's bars and the mission's progress.
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace eng {
class EventListenerCustom;
class MenuItemSprite;
}  // namespace eng
class BattlePanel;
class BowPanel;
class ClockNode;
class LabelEx;
class MonsterProgress;
class PriceNode;

class MainGameUI : public eng::Node {
public:
    // isBattleMode: a player-versus-player stage.
    static MainGameUI* create(bool isBattleMode);
    using eng::Node::init;
    virtual bool init(bool isBattleMode);
    virtual bool initBackground();
    virtual bool initButtons();
    virtual bool initItems();
    void layout();

    void updateHpBar(int hp, int fullHp);
    void updateMpBar(int mp, int fullMp);
    void setMonsterProgress(float progress);
    // The read-outs take the save document's coins and crystals.
    void updateCoin();
    void pauseCallback();

    bool isBattleMode() const { return _battleMode; }
    BowPanel* getBowPanel() const { return _bowPanel; }
    BattlePanel* getBattlePanel() const { return _battlePanel; }
    MonsterProgress* getMonsterProgress() const { return _monsterProgress; }
    ClockNode* getClock() const { return _clock; }
    PriceNode* getCoinNode() const { return _coinNode; }
    PriceNode* getCrystalNode() const { return _crystalNode; }
    LabelEx* getStageLabel() const { return _stageLabel; }
    eng::MenuItemSprite* getPauseButton() const { return _pauseBtn; }

protected:
    MainGameUI() = default;
    ~MainGameUI() override;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    MonsterProgress* _monsterProgress = nullptr;
    BowPanel* _bowPanel = nullptr;
    BattlePanel* _battlePanel = nullptr;
    eng::MenuItemSprite* _pauseBtn = nullptr;
    PriceNode* _coinNode = nullptr;
    PriceNode* _crystalNode = nullptr;
    ClockNode* _clock = nullptr;
    eng::EventListenerCustom* _bonusListener = nullptr;
    LabelEx* _stageLabel = nullptr;
    bool _battleMode = false;
};
