#pragma once
// Raises a research item (wall, magic or bow research) one level a press, for
// a price and no materials; at the maximum the button evolves it. The popup
// follows the level through the "dataupdate_weapon" announcement.
#include "ui/UpgradePopup.h"

namespace eng {
class EventCustom;
class EventListenerCustom;
}

class ResearchUpgradePopup : public UpgradePopup {
public:
    static ResearchUpgradePopup* create(int equipId);
    using UpgradePopup::init;
    virtual bool init(int equipId);
    virtual void updateData();
    virtual void initBowPart();
    virtual void initAttributePanel();
    void layout() override;
    void onCloseCallback() override;
    void onUpgradeCallback() override;

    UpgradeAttributeNode* getAttributeRow() const { return _row; }
    LabelEx* getLevelLabel() const { return _levelLabel; }
    bool isAtMax() const { return _atMax; }

protected:
    ResearchUpgradePopup() = default;
    ~ResearchUpgradePopup() override;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
    // Announces the new level.
    void onStartUpgradeAction() override;
    void goShopScene();
    // Shows the evolve popup of this research item; false when there is
    // none to show, and this popup then stays.
    virtual bool openEvolvePopup();
    int formId() const;

    eng::Sprite* _stage = nullptr;
    // Stands in for the showcase picture of the equipment info panel.
    eng::Sprite* _showItem = nullptr;
    eng::Scale9Sprite* _attrPanel = nullptr;
    eng::Scale9Sprite* _levelBar = nullptr;
    LabelEx* _levelLabel = nullptr;
    LabelEx* _descLabel = nullptr;
    UpgradeAttributeNode* _row = nullptr;
    int _equipId = 0;
    int _posId = 0;
    bool _atMax = false;
    eng::EventListenerCustom* _weaponListener = nullptr;
};
