/*
 * Declares two bars and the item type each is made of. A bar reads the totals and pushes them into
 * its two items with setValue(); the items know nothing of the game data. The member pointers
 * refer to child nodes held by the scene tree, so the destructors do not delete them, whereas the
 * bars' event listeners must be removed explicitly. Objects are made through create(), since the
 * constructors are protected.
 */
#pragma once
// The player's coins and crystals, kept current through "dataupdate_asset".
// AssetBar: one wide plate with both amounts and one plus button (the shop
// dialog). AssetBar2: two plates, each with its own plus button (the home
// screen). A plus button opens the shop.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace eng {
class EventListenerCustom;
class MenuItem;
class Scale9Sprite;
class Sprite;
}  // namespace eng
class LabelEx;

// The enum has no entry for "none"; code that casts an integer to it must expect getTypeIcon() to
// return an empty string.
enum class AssetType { COIN = 0, CRYSTAL = 1 };

// The icon of a type; empty for any other value.
const char* getTypeIcon(AssetType type);

// Icon and number without a plate or a button; AssetBar supplies those once for both of its items.
class AssetItem : public eng::Node {
public:
    static AssetItem* create(AssetType type);
    using eng::Node::init;
    virtual bool init(AssetType type);
    virtual void layout();
    void setValue(int value);
    AssetType getType() const { return _type; }
    // Null when the type has no icon or the sprite could not be created.
    eng::Sprite* getIcon() const { return _icon; }
    LabelEx* getLabel() const { return _label; }

protected:
    AssetItem() = default;
    ~AssetItem() override;
    // Lets the factory helper reach the protected constructor.
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    AssetType _type = AssetType::COIN;
    eng::Sprite* _icon = nullptr;
    LabelEx* _label = nullptr;
};

class AssetBar : public eng::Node {
public:
    static AssetBar* create();
    bool init() override;
    virtual void layout();
    void loadData();
    // Shows or hides the plus button and makes onAddCallback() do nothing while disabled.
    void setAddEnabled(bool enabled);
    bool isAddEnabled() const { return _addEnabled; }
    void onAddCallback();
    AssetItem* getCoinItem() const { return _coinItem; }
    AssetItem* getCrystalItem() const { return _crystalItem; }
    eng::MenuItem* getAddButton() const { return _addBtn; }

protected:
    AssetBar() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
    ~AssetBar() override;

    eng::Scale9Sprite* _plate = nullptr;
    AssetItem* _coinItem = nullptr;
    AssetItem* _crystalItem = nullptr;
    eng::MenuItem* _addBtn = nullptr;
    bool _addEnabled = true;
    // Null until init() reaches its last step; removed in the destructor because its callback uses
    // this bar.
    eng::EventListenerCustom* _listener = nullptr;
};

// A self-contained item: plate, icon, number and its own plus button, which opens the shop without
// going through the bar.
class AssetItem2 : public eng::Node {
public:
    static AssetItem2* create(AssetType type, const eng::Size& size);
    using eng::Node::init;
    virtual bool init(AssetType type, const eng::Size& size);
    virtual void layout();
    void setValue(int value);
    void onAddCallback();
    LabelEx* getLabel() const { return _label; }
    eng::MenuItem* getAddButton() const { return _addBtn; }

protected:
    AssetItem2() = default;
    ~AssetItem2() override;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    AssetType _type = AssetType::COIN;
    eng::Scale9Sprite* _plate = nullptr;
    eng::Sprite* _icon = nullptr;
    LabelEx* _label = nullptr;
    eng::MenuItem* _addBtn = nullptr;
};

class AssetBar2 : public eng::Node {
public:
    static AssetBar2* create();
    bool init() override;
    virtual void layout();
    void loadData();
    AssetItem2* getCoinItem() const { return _coinItem; }
    AssetItem2* getCrystalItem() const { return _crystalItem; }

protected:
    AssetBar2() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
    ~AssetBar2() override;

    AssetItem2* _coinItem = nullptr;
    AssetItem2* _crystalItem = nullptr;
    // Same lifetime rule as in AssetBar: registered at the end of init(), removed in the
    // destructor.
    eng::EventListenerCustom* _listener = nullptr;
};
