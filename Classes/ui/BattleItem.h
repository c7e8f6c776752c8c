#pragma once
// One arena map's row on the battle-mode screen: its picture and name, the
// player's battle level, rank badge and cups on it, the rewards of its
// current battle stage, and the fight button that sets up the versus battle
// and opens the archery dialog. A map stays locked (rewards and level
// hidden, fight disabled, the stage it needs in red) until the player's
// progress reaches it.
#include <vector>

#include "engine/scene/Node.h"

class LabelEx;
class MaterialItem;
namespace eng {
class MenuItemSprite;
class Scale9Sprite;
class Sprite;
}  // namespace eng

class BattleItem : public eng::Node {
public:
    static constexpr int MAP_COUNT = 4;
    static constexpr float WIDTH = 760.f, HEIGHT = 108.f;
    static constexpr float INFO_WIDTH = 195.f, INFO_HEIGHT = 70.f;

    // map: 1 to 4.
    static BattleItem* create(int map);
    // The stage the map needs: 5 for the first, (map - 1) x 10 for the others.
    static int requiredStage(int map);
    // The map's picture and name text id.
    static const char* picture(int map);
    static int nameId(int map);

    bool init() override;
    virtual bool initBackground();
    virtual bool initLabels();
    virtual bool initButtons();
    virtual bool initItems();
    virtual void layout();
    virtual void loadData();
    virtual void onFightCallback();

    int getMap() const { return _map; }
    int getBattleStageId() const { return _battleStageId; }
    bool isLocked() const { return _locked; }
    eng::Sprite* getPicture() const { return _picture; }
    LabelEx* getTitleLabel() const { return _titleLabel; }
    LabelEx* getLockLabel() const { return _lockLabel; }
    LabelEx* getLevelLabel() const { return _levelLabel; }
    LabelEx* getCupLabel() const { return _cupLabel; }
    eng::Sprite* getRankBadge() const { return _rankBadge; }
    eng::Node* getInfoNode() const { return _infoNode; }
    eng::MenuItemSprite* getFightButton() const { return _fightBtn; }
    const std::vector<MaterialItem*>& getRewardItems() const { return _rewardItems; }

protected:
    explicit BattleItem(int map) : _map(map) {}
    ~BattleItem() override;

private:
    eng::Scale9Sprite* _titleBg = nullptr;
    eng::Scale9Sprite* _rowBg = nullptr;
    eng::Sprite* _picture = nullptr;
    LabelEx* _titleLabel = nullptr;
    LabelEx* _lockLabel = nullptr;
    eng::Node* _infoNode = nullptr;
    eng::Sprite* _rankBadge = nullptr;
    LabelEx* _levelLabel = nullptr;
    eng::Scale9Sprite* _levelBox = nullptr;
    eng::Sprite* _cupSprite = nullptr;
    LabelEx* _cupLabel = nullptr;
    eng::Scale9Sprite* _cupBox = nullptr;
    eng::MenuItemSprite* _fightBtn = nullptr;
    // Children of the info node; the node keeps them alive.
    std::vector<MaterialItem*> _rewardItems;
    int _map = 1;
    int _battleStageId = 0;
    bool _locked = false;
};
