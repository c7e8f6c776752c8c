#pragma once
// One material an action needs: its icon with the owned and the needed count,
// red and grey when the player has too few, and a blinking plus sign that
// invites a purchase; tapping a short item opens MaterialBuyPopup over the
// popup that holds it. The item changes when its owner calls loadData again
// (the owners listen to "dataupdate_material").
//
// MaterialNeedItem is framed, its count on a plate under the frame;
// MaterialNeedItem2 is the bare icon with the count on its lower edge.
#include "engine/base/Ref.h"
#include "ui/CommonFrame.h"

class MaterialNeedItem : public CommonFrame {
public:
    static MaterialNeedItem* create();
    bool init() override;
    void layout() override;
    virtual int getId() const { return _id; }
    // The need.
    virtual int getCount() const { return _need; }
    virtual bool getReplenishEnable() const { return _replenish; }
    virtual void setReplenishEnable(bool enable) { _replenish = enable; }
    virtual bool getPure() const { return _pure; }
    virtual void setPure(bool pure) { _pure = pure; }
    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);

    void loadData(int id, int need);
    bool isSatisfied() const { return _satisfied; }
    eng::Sprite* getIcon() const { return _icon; }
    eng::Scale9Sprite* getPlate() const { return _plate; }
    LabelEx* getCountLabel() const { return _countLabel; }
    eng::Sprite* getPlus() const { return _plus; }

protected:
    MaterialNeedItem() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    int _id = 0;
    int _need = 0;
    bool _replenish = true;
    bool _pure = false;
    eng::Sprite* _icon = nullptr;
    eng::Scale9Sprite* _plate = nullptr;
    LabelEx* _countLabel = nullptr;
    eng::Sprite* _lockIcon = nullptr;
    eng::Sprite* _plus = nullptr;
    bool _pressed = false;
    bool _satisfied = true;
};

class MaterialNeedItem2 : public eng::Node {
public:
    static MaterialNeedItem2* create();
    bool init() override;
    virtual int getId() const { return _id; }
    virtual int getCount() const { return _need; }
    virtual bool getReplenishEnable() const { return _replenish; }
    virtual void setReplenishEnable(bool enable) { _replenish = enable; }
    virtual bool getPure() const { return _pure; }
    virtual void setPure(bool pure) { _pure = pure; }
    virtual void layout();
    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);

    void loadData(int id, int need);
    bool isSatisfied() const { return _satisfied; }
    eng::Sprite* getIcon() const { return _icon; }
    LabelEx* getCountLabel() const { return _countLabel; }
    eng::Sprite* getPlus() const { return _plus; }

protected:
    MaterialNeedItem2() = default;
    ~MaterialNeedItem2() override;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    int _id = 0;
    int _need = 0;
    bool _replenish = true;
    bool _pure = false;
    eng::Sprite* _icon = nullptr;
    LabelEx* _countLabel = nullptr;
    eng::Sprite* _plus = nullptr;
    bool _pressed = false;
    bool _satisfied = true;
};
