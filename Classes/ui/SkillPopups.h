#pragma once
// The skill popups. SkillUpgradePopup raises a skill one level a press for a
// price and up to three materials: the skill's icon on a stage with the
// materials round it, and below its description, its main value with the gain
// of the next level and its mana cost with the change. At the maximum its
// button leads to SkillEvolvePopup, whose button leads back while the skill
// is below its maximum.
#include <array>

#include "ui/EvolvePopup.h"
#include "ui/UpgradePopup.h"

namespace eng {
class EventListenerCustom;
class Scale9Sprite;
class Sprite;
}  // namespace eng
struct EquipDoc;
class CommonFrame;
class MaterialNeedItem2;
class RichTextBox;

class SkillUpgradePopup : public UpgradePopup {
public:
    static constexpr int NEED_COUNT = 3;

    static SkillUpgradePopup* create(int skillId);
    using UpgradePopup::init;
    virtual bool init(int skillId);
    virtual void initIntroPanel();
    virtual void initSkillPart();
    void layout() override;
    void onCloseCallback() override;
    void onUpgradeCallback() override;
    void onEnter() override;
    void updateData();
    void startUpgradeAction();
    void goShopScene();

    int getSkillId() const { return _skillId; }
    LabelEx* getLevelLabel() const { return _levelLabel; }
    MaterialNeedItem2* getNeedItem(int i) const { return _needItems[size_t(i)]; }
    RichTextBox* getDescription() const { return _description; }
    LabelEx* getKeyNameLabel() const { return _keyName; }
    LabelEx* getPowerValue() const { return _powerValue; }
    LabelEx* getPowerPlus() const { return _powerPlus; }
    LabelEx* getManaLabel() const { return _manaLabel; }
    LabelEx* getManaValue() const { return _manaValue; }
    LabelEx* getManaPlus() const { return _manaPlus; }
    eng::Scale9Sprite* getPowerBox() const { return _powerBox; }
    eng::Scale9Sprite* getManaBox() const { return _manaBox; }
    eng::Scale9Sprite* getIntroPanel() const { return _introPanel; }
    eng::MenuItem* getCloseButton() const { return _closeBtn; }

protected:
    SkillUpgradePopup() = default;
    ~SkillUpgradePopup() override;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
    CommonFrame* createSkillItem(const EquipDoc& doc);
    bool atMax() const;
    bool evolveUnlocked() const;

    eng::Sprite* _stage = nullptr;
    CommonFrame* _skillItem = nullptr;
    LabelEx* _levelLabel = nullptr;
    std::array<MaterialNeedItem2*, NEED_COUNT> _needItems{};
    std::array<eng::Vec2, NEED_COUNT> _needHomes{};
    eng::Scale9Sprite* _introPanel = nullptr;
    RichTextBox* _description = nullptr;
    LabelEx* _keyName = nullptr;
    eng::Scale9Sprite* _powerBox = nullptr;
    LabelEx* _powerValue = nullptr;
    LabelEx* _powerPlus = nullptr;
    LabelEx* _manaLabel = nullptr;
    eng::Scale9Sprite* _manaBox = nullptr;
    LabelEx* _manaValue = nullptr;
    LabelEx* _manaPlus = nullptr;
    int _skillId = 0;
    eng::EventListenerCustom* _materialListener = nullptr;
};

class SkillEvolvePopup : public EvolvePopup {
public:
    static SkillEvolvePopup* create(int skillId);
    using EvolvePopup::init;
    virtual bool init(int skillId);
    void updateData() override;
    bool initItems() override;
    bool initData() override;
    void onEvolveCallback() override;
    void playEvolveAnimation() override;
    void onEndAnimation() override;
    void goShopScene();

    int getSkillId() const { return _skillId; }
    eng::Sprite* getIcon(int panel) const { return _icons[size_t(panel)]; }

protected:
    SkillEvolvePopup() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
    bool atMax() const;

    int _skillId = 0;
    std::array<CommonFrame*, 2> _frames{};
    std::array<eng::Sprite*, 2> _icons{};
};

// The figures of a skill's main value as the upgrade popup shows them: the
// value and its gain scaled by the show rate (thousandths), truncated, with
// "%" for a critical rate.
struct SkillFigures {
    std::string value;
    std::string gain;  // empty when the scaled gain is 0
};
SkillFigures skillFigures(int current, int next, int showRate, bool percent);
