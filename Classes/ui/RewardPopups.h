#pragma once
// Three small reward popups with one look, a turning shine behind a centred
// picture. LevelupPopup: one level's reward, shown inside the battle result
// and closed by its OK button. ItemShowPopup: a won item and its count,
// closed by a touch once it has been on screen for a second. UnlockPopup: a
// newly unlocked bow or turret, closed by its OK button.
#include "engine/base/Ref.h"
#include "ui/PopupDialog.h"

namespace eng {
class MenuItem;
class Sprite;
}  // namespace eng
class LabelEx;

class LevelupPopup : public PopupDialog {
public:
    // type and count: the level's reward (PlayerModel::getLevelupReward).
    static LevelupPopup* create(int type, int count);
    void layout() override;
    using PopupDialog::init;
    virtual bool init(int type, int count);
    virtual bool initBackground();
    virtual bool initButtons();
    virtual bool initItemNode(int type, int count);
    virtual void onOkCallback();

    eng::Node* getItemNode() const { return _itemNode; }
    LabelEx* getPlateLabel() const { return _plateLabel; }
    LabelEx* getGainLabel() const { return _gainLabel; }
    eng::Sprite* getPicture() const { return _picture; }
    eng::MenuItem* getOkButton() const { return _okBtn; }

protected:
    LevelupPopup() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    eng::Sprite* _shine = nullptr;
    eng::Sprite* _rainbow = nullptr;
    eng::MenuItem* _okBtn = nullptr;
    eng::Node* _itemNode = nullptr;
    eng::Sprite* _picture = nullptr;
    LabelEx* _plateLabel = nullptr;
    LabelEx* _gainLabel = nullptr;
};

class UnlockPopup : public PopupDialog {
public:
    static UnlockPopup* create(int equipId);
    void layout() override;
    using PopupDialog::init;
    virtual bool init(int equipId);
    virtual bool initBackground();
    virtual bool initButtons();
    virtual bool initItemNode(int equipId);
    virtual void onOkCallback();

    int getEquipId() const { return _equipId; }
    eng::Node* getItemNode() const { return _itemNode; }
    eng::MenuItem* getOkButton() const { return _okBtn; }

protected:
    UnlockPopup() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    eng::Sprite* _shine = nullptr;
    eng::Sprite* _rainbow = nullptr;
    eng::MenuItem* _okBtn = nullptr;
    eng::Node* _itemNode = nullptr;
    int _equipId = 0;
};

class ItemShowPopup : public PopupNode {
public:
    static ItemShowPopup* create(int materialId, int count);
    using PopupNode::init;
    virtual bool init(int materialId, int count);
    void onEnter() override;
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    virtual void onCloseCallback();
    bool isCloseAllowed() const { return _closeAllowed; }
    eng::Sprite* getPicture() const { return _picture; }
    LabelEx* getCountLabel() const { return _countLabel; }

protected:
    ItemShowPopup() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    int _materialId = 0;
    int _count = 0;
    bool _closeAllowed = false;
    eng::Sprite* _shine = nullptr;
    eng::Sprite* _picture = nullptr;
    LabelEx* _countLabel = nullptr;
};
