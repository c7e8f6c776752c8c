#pragma once
// The body of the battle result popup: counts the battle's results up row
// by row (kills, life, coins, crystals, stamina or cups), pops the drops in,
// counts the experience into the level bar and pops one level-up popup in
// per level gained. It reads the result BattleController computed and
// changes no game state. Built hidden by its popup, started once; tells the
// popup (its grandparent) when the show is over.
#include <vector>

#include "ui/PopupNode.h"

namespace eng {
class Label;
class Scale9Sprite;
class Sprite;
class ProgressBar;
}  // namespace eng
class LabelEx;
class LevelupPopup;
class MaterialItem;

class BattleDataPanel : public PopupNode {
public:
    static constexpr float WIDTH = 616.f;
    static constexpr float HEIGHT = 400.f;
    static constexpr int VALUE_COUNT = 5;

    static BattleDataPanel* create();
    bool init() override;
    virtual bool initBackground();
    virtual bool initLabels();
    virtual bool initItems();
    virtual void layout();
    virtual void loadData();
    virtual void layoutExp();
    virtual void layoutData();

    void startAction();
    void stepAction();
    void onShowFinished();
    void updateExp();
    void update(float dt) override;

    // What the show has reached, for the popup and its tests.
    int getShownValue(int i) const { return _values[i]; }
    int getCountingIndex() const { return _countingIndex; }
    int getStep() const { return _step; }
    int getShownExp() const { return _exp; }
    int getLevel() const { return _level; }
    int getFullExp() const { return _fullExp; }
    bool isExpDone() const { return _expDone; }
    bool isValuesDone() const { return _valuesDone; }
    // 0 kills, 1 life, 2 coins, 3 crystals, 4 stamina, 5 cups.
    eng::Label* getNumberLabel(int i) const { return _numbers[i]; }
    LabelEx* getTitle(int i) const { return _titles[i]; }
    LabelEx* getLevelLabel() const { return _levelLabel; }
    LabelEx* getExpLabel() const { return _expLabel; }
    eng::ProgressBar* getLevelBar() const { return _levelBar; }
    eng::Sprite* getCoinIcon() const { return _coinIcon; }
    eng::Sprite* getCrystalIcon() const { return _crystalIcon; }
    eng::Sprite* getThewIcon() const { return _thewIcon; }
    eng::Sprite* getCup() const { return _cup; }
    eng::Sprite* getLevelupMark() const { return _lvupMark; }
    const std::vector<MaterialItem*>& getDropItems() const { return _drops; }
    const std::vector<LevelupPopup*>& getLevelupPopups() const { return _levelups; }

protected:
    BattleDataPanel() = default;
    ~BattleDataPanel() override;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    int target(int i) const;
    // The text of a number: ";" for minus, ":" after the life per cent.
    static std::string numberText(int value, bool percent);
    void popLevelups();

    eng::Scale9Sprite* _lines[4] = {};
    LabelEx* _titles[4] = {};
    eng::Label* _numbers[6] = {};
    eng::Sprite* _coinIcon = nullptr;
    eng::Sprite* _crystalIcon = nullptr;
    eng::Sprite* _thewIcon = nullptr;
    eng::Sprite* _cup = nullptr;
    LabelEx* _levelLabel = nullptr;
    eng::Scale9Sprite* _barBg = nullptr;
    eng::ProgressBar* _levelBar = nullptr;
    LabelEx* _expLabel = nullptr;
    eng::Sprite* _lvupMark = nullptr;
    std::vector<MaterialItem*> _drops;
    std::vector<LevelupPopup*> _levelups;

    int _values[VALUE_COUNT] = {};
    int _countingIndex = 0;
    int _step = 0;
    int _exp = 0;
    int _level = 0;
    int _fullExp = 0;
    int _expTotal = 0;
    int _expLeft = 0;
    int _thewCount = 0;
    bool _expDone = false;
    bool _valuesDone = false;
    unsigned _countSound = 0;
    bool _counting = false;
};
