#pragma once
// The pre-battle equipment screen: the equipped bow and turret slots, the
// coin and crystal plates, the turntable and fight buttons, the tab column
// (bows, turrets, research, materials) and the info or material panel. The
// fight button is the way from the menus into a battle.
#include <vector>

#include "engine/base/RefContainers.h"
#include "engine/event/Event.h"
#include "engine/ui/TableView.h"
#include "ui/TabItem.h"
#include "ui/VigilorUI.h"

namespace eng {
class Armature;
class EventListener;
class Label;
class MenuItemSprite;
class Scale9Sprite;
class Sprite;
}  // namespace eng
class ArcheryInfoPanel;
class CommonFrame;
class MaterialPanel;

// One cell of the tab column, with a red dot while the bows' or turrets'
// tab has a new piece unseen.
class ArcheryTabItem : public TabItem {
public:
    static ArcheryTabItem* create(int index, const char* icon);
    bool init(int index, const char* icon) override;
    void updateStatus();
    void selected() override;
    bool isRedDotShown() const;

protected:
    ArcheryTabItem() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    eng::Sprite* _redDot = nullptr;
};

// The strip of equipped-weapon slots of one type.
class ArcheryEquipGroup : public eng::Node {
public:
    static constexpr int TAG_PICTURE = 10, TAG_LOCK = 11;
    static ArcheryEquipGroup* create(int type, int count);
    using eng::Node::init;
    bool init(int type, int count);
    virtual void layout();
    void onUpdateData();
    void touchItem(int slot);
    int getTouchedItemIdx(const eng::Touch* touch) const;
    CommonFrame* getItem(int slot) const;
    int getSelectedIdx() const { return _selectedIdx; }
    int getType() const { return _type; }
    eng::Sprite* getPicture(int slot) const;
    bool isSlotLockShown(int slot) const;
    eng::Scale9Sprite* getSelectFrame() const { return _selectFrame; }

protected:
    ArcheryEquipGroup() = default;
    ~ArcheryEquipGroup() override;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    std::vector<CommonFrame*> _frames;
    eng::Scale9Sprite* _selectFrame = nullptr;
    int _type = 1, _count = 0;
    int _selectedIdx = -1, _touchedIdx = -1;
    eng::EventListener* _listener = nullptr;
};

class ArcheryDialog : public VigilorUI, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    static constexpr int TABS = 4, MATERIAL_TAB = 3;
    static ArcheryDialog* create(int tab);
    using VigilorUI::init;
    bool init(int tab);

    bool initBackground() override;
    bool initButtons() override;
    bool initItems() override;
    void layout() override;
    void onBackCallback() override;
    void onEnterTransitionDidFinish() override;
    // Leaving drops a fight whose effect still plays: it would start over
    // the next screen.
    void onExitTransitionDidStart() override;
    virtual eng::Vec2 getOriginPos() const { return _originPos; }
    virtual void setOriginPos(const eng::Vec2& pos) { _originPos = pos; }
    virtual void initAssetBar();

    void selectTab(int index);
    void startFightAction();
    void onFightCallback();
    void onAssetPlusCallback();
    void onTurntableCallback();
    void onAssetUpdate();
    void onHonorAchieved(eng::EventCustom* event);
    void onCheckVideoadReady();
    void checkUnlockShow();
    // Starts the turret tutorial once the turret's unlock popup is confirmed
    // (at stage 3; elsewhere nothing).
    virtual void showTutorial();
    // The unlock popup asked for the tutorial.
    bool hasShownTutorial() const { return _tutorialShown; }
    void onEquipCallback() {}
    void onDataUpdate(eng::EventCustom*) {}

    // Table of tabs.
    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    eng::Size cellSizeForTable(eng::TableView*) override { return eng::Size(102.f, 94.f); }
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, long idx) override;
    long numberOfCellsInTableView(eng::TableView*) override { return long(_tabs.size()); }

    int getSelectedTab() const { return _selectedTab; }
    ArcheryTabItem* getTab(int i) const { return i >= 0 && i < int(_tabs.size()) ? _tabs.at(size_t(i)) : nullptr; }
    eng::TableView* getTabTable() const { return _tabTable; }
    ArcheryInfoPanel* getInfoPanel() const { return _infoPanel; }
    MaterialPanel* getMaterialPanel() const { return _materialPanel; }
    ArcheryEquipGroup* getBowGroup() const { return _bowGroup; }
    ArcheryEquipGroup* getTurretGroup() const { return _turretGroup; }
    eng::MenuItemSprite* getFightButton() const { return _fightBtn; }
    eng::MenuItemSprite* getBackButton() const { return _backBtn; }
    eng::MenuItemSprite* getTurntableButton() const { return _turntableBtn; }
    eng::Armature* getFightEffect() const { return _fightEffect; }
    eng::Label* getCoinLabel() const { return _coinLabel; }
    eng::Label* getCrystalLabel() const { return _crystalLabel; }
    bool isFighting() const { return _fighting; }
    bool isResting() const { return _resting; }

protected:
    ArcheryDialog() = default;
    ~ArcheryDialog() override;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    void enterByStage();
    void popupRule();

    eng::Vec2 _originPos;
    eng::Scale9Sprite* _equipTop = nullptr;
    ArcheryEquipGroup* _bowGroup = nullptr;
    ArcheryEquipGroup* _turretGroup = nullptr;
    eng::TableView* _tabTable = nullptr;
    eng::Sprite* _sidebar = nullptr;
    ArcheryInfoPanel* _infoPanel = nullptr;
    MaterialPanel* _materialPanel = nullptr;
    eng::Node* _assetBar = nullptr;
    eng::RefVector<ArcheryTabItem*> _tabs;
    eng::MenuItemSprite* _backBtn = nullptr;
    eng::MenuItemSprite* _fightBtn = nullptr;
    eng::MenuItemSprite* _turntableBtn = nullptr;
    eng::Armature* _fightEffect = nullptr;
    int _selectedTab = -1;
    static constexpr int TAB_TYPES[3] = {1, 2, 3};
    bool _resting = true;
    bool _fighting = false;
    eng::Label* _coinLabel = nullptr;
    eng::Label* _crystalLabel = nullptr;
    eng::EventListener* _listeners[3] = {};
    bool _tutorialShown = false;
};
