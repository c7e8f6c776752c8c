#pragma once
// One daily quest on the quest screen: picture, name, description, up to
// three rewards, progress, and the claim button once it is finished; a
// claimed quest gets the seal stamped onto it.
#include "engine/scene/Node.h"
#include "engine/sprite/Scale9Sprite.h"

struct QuestDoc;
class LabelEx;
class MaterialItem;
namespace eng {
class Menu;
class MenuItemSprite;
class ProgressBar;
class Scale9Sprite;
class Sprite;
}  // namespace eng

class QuestPanel : public eng::Node {
public:
    static constexpr int REWARD_SLOTS = 3;
    static constexpr float WIDTH = 314.f, HEIGHT = 474.f;

    static QuestPanel* create();
    bool init() override;
    virtual bool initBackground();
    virtual bool initLabels();
    virtual bool initButtons();
    virtual bool initItems();
    virtual void layout();

    void loadData(int key, QuestDoc* quest);
    void onTakeCallback();

    int getKey() const { return _key; }
    int getRewardCount() const { return _rewardCount; }
    LabelEx* getNameLabel() const { return _name; }
    LabelEx* getDescLabel() const { return _desc; }
    LabelEx* getProgressLabel() const { return _progressLabel; }
    eng::ProgressBar* getProgressBar() const { return _progress; }
    eng::Node* getProgressBackground() const { return _progressBg; }
    eng::MenuItemSprite* getClaimButton() const { return _claim; }
    eng::Sprite* getSeal() const { return _seal; }
    eng::Sprite* getTakeSeal() const { return _takeSeal; }
    MaterialItem* getReward(int i) const { return _rewards[i]; }
    LabelEx* getRewardCountLabel(int i) const { return _rewardCounts[i]; }

protected:
    QuestPanel() = default;
    ~QuestPanel() override;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

private:
    eng::Scale9Sprite* _bg = nullptr;
    eng::Sprite* _titlePlate = nullptr;
    LabelEx* _name = nullptr;
    eng::Scale9Sprite* _questPlate = nullptr;
    eng::Sprite* _pictureFrame = nullptr;
    eng::Sprite* _picture = nullptr;
    LabelEx* _desc = nullptr;
    MaterialItem* _rewards[REWARD_SLOTS] = {};
    LabelEx* _rewardCounts[REWARD_SLOTS] = {};
    eng::Menu* _menu = nullptr;
    eng::MenuItemSprite* _claim = nullptr;
    eng::Scale9Sprite* _progressBg = nullptr;
    eng::ProgressBar* _progress = nullptr;
    LabelEx* _progressLabel = nullptr;
    eng::Sprite* _seal = nullptr;
    // Kept out of the scene until a reward is taken; held by its own reference.
    eng::Sprite* _takeSeal = nullptr;
    int _key = -1;
    QuestDoc* _quest = nullptr;
    int _rewardCount = 0;
};
