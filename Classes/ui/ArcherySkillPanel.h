/*
 * Declares a scene node that loadData fills from an equipment id and a choice. Both are kept as
 * members, so a refresh can run the same load again. The child pointers begin null and the two
 * indices begin at -1, so the node has nothing to show until it has been set up and loaded.
 * Getters give other code the child nodes, the chosen index and the texts.
 */
#pragma once
// The lower band of the equipment info panel: the piece's three skills and
// its soul as icons; a tap shows that one's name, description, figures and
// an upgrade/evolve button or what it still needs. With nothing chosen the
// band describes the piece itself.
#include <string>

#include "engine/scene/Node.h"

namespace eng {
class EventListener;
class Label;
class MenuItemSprite;
class Scale9Sprite;
class Sprite;
struct Touch;
class Event;
}  // namespace eng
class BowSoulItem;
class CommonFrame;
class LabelEx;
class RichTextBox;
class SkillItem;

class ArcherySkillPanel : public eng::Node {
public:
    // Indices 0 to 2 are the skills and SOUL, 3, is the last of the ITEMS frames, so a loop over
    // the skills alone stops before SOUL.
    static constexpr int ITEMS = 4, SOUL = 3;
    // Strip numbers are not item numbers: strip 0 belongs to the piece itself, while item 0 is its
    // first skill. They index _strips, whose size must grow with any new strip.
    static constexpr int STRIP_EQUIP = 0, STRIP_ACTIVE = 1, STRIP_PASSIVE = 2, STRIP_SOUL = 3;
    static ArcherySkillPanel* create(const eng::Size& size);
    using eng::Node::init;
    bool init(const eng::Size& size);
    virtual void layout();
    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);

    void loadData(int equipId, int choice);
    void selectItem(int index);
    // Feeds the stored id and choice back in, so new data is shown without losing the player's
    // selection.
    void onDataUpdate() { loadData(_equipId, _chosen); }
    void setToggleNodeVisible(int index);
    void onUpgradeCallback();
    void onShopCallback();
    void unlock() {}

    eng::Node* getSkillNode() const { return _skillNode; }
    CommonFrame* getFirstItem() const;
    CommonFrame* getItem(int i) const;
    eng::MenuItemSprite* getUpgradeButton() const { return _upgradeBtn; }
    eng::MenuItemSprite* getNeedButton() const { return _needBtn; }
    eng::MenuItemSprite* getShopButton() const { return _shopBtn; }
    int getChosenIndex() const { return _chosen; }
    int getVisibleStrip() const;
    std::string getName() const;
    // Returns a reference to the member, so it must not outlive the panel and its text changes
    // with the next description.
    const std::string& getDescription() const { return _description; }
    std::string getNeedText() const;
    std::string getUpgradeText() const;
    // The figures of the shown strip: maximum level, mana cost, cool-down.
    std::string getMaxLevelText() const;
    LabelEx* getMaxLevelTitle() const;
    LabelEx* getMaxLevelValue() const;
    std::string getManaText() const;
    std::string getCoolDownText() const;

protected:
    ArcherySkillPanel() = default;
    ~ArcherySkillPanel() override;
    // The constructor is protected, so the engine's factory template needs this friendship to
    // build the panel.
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    eng::Sprite* makeStrip(const char* picture);
    LabelEx* addStripLabel(eng::Sprite* strip, int textId, const eng::Color3B& color);
    void placePair(eng::Sprite* strip, LabelEx* title, LabelEx* value, float fraction);
    void setDescription(const std::string& text);

    eng::Scale9Sprite* _background = nullptr;
    eng::Sprite* _titlePlate = nullptr;
    eng::Scale9Sprite* _bottomBar = nullptr;
    CommonFrame* _items[ITEMS] = {};
    LabelEx* _nameLabel = nullptr;
    RichTextBox* _descriptionBox = nullptr;
    std::string _description;
    eng::Scale9Sprite* _selectFrame = nullptr;
    LabelEx* _upgradeLabel = nullptr;
    eng::MenuItemSprite* _upgradeBtn = nullptr;
    eng::MenuItemSprite* _shopBtn = nullptr;
    eng::MenuItemSprite* _needBtn = nullptr;
    LabelEx* _needTitle = nullptr;
    LabelEx* _needText = nullptr;
    eng::Sprite* _strips[4] = {};
    LabelEx* _equipMaxTitle = nullptr;
    LabelEx* _equipMaxValue = nullptr;
    LabelEx* _manaTitle = nullptr;
    LabelEx* _manaValue = nullptr;
    LabelEx* _cdTitle = nullptr;
    LabelEx* _cdValue = nullptr;
    LabelEx* _activeMaxTitle = nullptr;
    LabelEx* _activeMaxValue = nullptr;
    LabelEx* _passiveTitle = nullptr;
    LabelEx* _passiveMaxTitle = nullptr;
    LabelEx* _passiveMaxValue = nullptr;
    LabelEx* _soulTitle = nullptr;
    eng::Node* _skillNode = nullptr;
    // -1 means that nothing is chosen; valid choices start at 0.
    int _chosen = -1;
    int _touched = -1;
    int _equipId = 0;
    eng::EventListener* _listener = nullptr;
};
