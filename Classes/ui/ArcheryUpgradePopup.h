#pragma once
// Where the player feeds upgrade materials to a bow or a turret: five slots
// round the piece, the stock beside it, a preview of the level, attributes
// and price, and one button whose role follows the slots (put materials,
// upgrade, evolve). An upgrade counts the experience and the attributes up
// level by level while a counting sound loops.
#include <array>
#include <string>

#include "ui/UpgradePopup.h"

namespace eng {
class EventCustom;
class EventListenerCustom;
}
class MaterialShowItem;
class UpgradeMaterialPanel;

class EquipUpgAttrNode : public UpgradeAttributeNode {
public:
    static EquipUpgAttrNode* create(const std::string& name, const std::string& icon, const std::string& bar);
    bool init(const std::string& name, const std::string& icon, const std::string& bar) override;
    // Fractions of the maximum and the texts, as the caller formats them.
    void updateData(float current, float next, const std::string& value, const std::string& plus, bool atMax);

protected:
    EquipUpgAttrNode() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
};

class ArcheryUpgradePopup : public UpgradePopup {
public:
    enum Role { ROLE_HIDDEN = 0, ROLE_PUT = 1, ROLE_UPGRADE = 2, ROLE_EVOLVE = 3 };
    static constexpr int SLOT_COUNT = 5;

    static ArcheryUpgradePopup* create(int equipId);
    using UpgradePopup::init;
    virtual bool init(int equipId);
    void layout() override;
    bool initBackground() override;
    bool initButtons() override;
    bool initLabels() override;
    bool initItems() override;
    virtual void updateData();
    virtual void initBowPart();
    virtual void initRightPanel();
    virtual void onButtonClicked();
    virtual void onAddCallback();
    virtual void onAutoselectCallback();
    void onUpgradeCallback() override;
    virtual void onEvolveCallback();
    virtual void onMaterialClicked(int id);
    bool onMaterialCallback(int id);
    void onCloseCallback() override;
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    int getRole() const { return _role; }
    int getPrice() const { return _price; }
    int getPreviewLevel() const { return _previewLevel; }
    bool isAnimating() const { return _animating; }
    MaterialShowItem* getSlot(int i) const { return _slots[size_t(i)]; }
    UpgradeMaterialPanel* getMaterialPanel() const { return _materialPanel; }
    EquipUpgAttrNode* getRow(int i) const { return _rows[size_t(i)]; }
    LabelEx* getLevelLabel() const { return _levelLabel; }
    LabelEx* getNextLevelLabel() const { return _nextLevelLabel; }
    LabelEx* getArrowLabel() const { return _arrowLabel; }
    LabelEx* getPutLabel() const { return _putLabel; }

protected:
    ArcheryUpgradePopup() = default;
    ~ArcheryUpgradePopup() override;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    void updateUpgInfo();
    void checkPreviewUpgrade();
    void checkUpgradeButton();
    void initExpActionData();
    void initAttrActionData(int a, int b);
    // Starts the upgrade animation.
    void onStartUpgradeAction() override;
    void updateExp();
    void updateAttr();
    void onUpgradeFinished();
    void goShopScene();
    // Shows the evolve popup of this equipment; false when there is none to
    // show, and this popup then stays.
    virtual bool openEvolvePopup();
    int upgExpAt(int level) const;
    int formId() const;

    eng::Scale9Sprite* _rightPanel = nullptr;
    eng::Scale9Sprite* _attrPanel = nullptr;
    eng::Sprite* _stage = nullptr;
    eng::Sprite* _plate = nullptr;
    eng::Sprite* _picture = nullptr;
    eng::Sprite* _elementPlate = nullptr;
    eng::Sprite* _elementIcon = nullptr;
    std::array<MaterialShowItem*, SLOT_COUNT> _slots{};
    LabelEx* _levelLabel = nullptr;
    LabelEx* _arrowLabel = nullptr;
    LabelEx* _nextLevelLabel = nullptr;
    LabelEx* _tipLabel = nullptr;
    LabelEx* _warningLabel = nullptr;
    std::array<EquipUpgAttrNode*, 3> _rows{};
    UpgradeMaterialPanel* _materialPanel = nullptr;
    LabelEx* _putLabel = nullptr;

    int _curExp = 0, _totalExp = 0, _leftExp = 0, _needExp = 0, _animLevel = 0;
    int _curAtk = 0, _stepAtk = 0, _leftAtk = 0, _maxAtk = 0;
    int _curSpd = 0, _stepSpd = 0, _leftSpd = 0, _maxSpd = 0;
    float _duration = 0.5f;
    int _priceType = 0;
    int _price = 0;
    int _previewLevel = 0;
    int _maxLevel = 0;
    int _balance = 0;
    int _equipId = 0;
    int _posId = 0;
    int _attrCount = 0;
    unsigned _countSound = 0;
    bool _animating = false;
    int _role = ROLE_PUT;
};
