/*
 * Keeps 26 item slots, four boards and one enlarged detail item in a single scene node, with an
 * index for the chosen slot and another for the slot being touched. Building is split into virtual
 * steps for background, labels and items, so a subclass can replace one step and keep the others.
 * The accessors that take an index give null outside their range, and also for a slot that has not
 * been filled yet.
 */
#pragma once
// The archery dialog's materials tab: the minerals, materials and essences
// the player holds, with the chosen one shown large with its name and
// description.
#include <string>

#include "engine/scene/Node.h"

namespace eng {
class Event;
class Label;
class Scale9Sprite;
class Sprite;
struct Touch;
}  // namespace eng
class LabelEx;
class MaterialItem;
class RichTextBox;

class MaterialPanel : public eng::Node {
public:
    static constexpr int ITEMS = 26;
    static MaterialPanel* create(const eng::Size& size);
    using eng::Node::init;
    // This overload would hide the base's init() without the using line above it.
    bool init(const eng::Size& size);
    virtual bool initBackground();
    virtual bool initLabels();
    virtual bool initItems();
    virtual void layout();
    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchMoved(eng::Touch*, eng::Event*) {}
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);
    // A cancelled touch only forgets the touched index, with -1 for none; _chosen stays as it was.
    virtual void onTouchCancelled(eng::Touch*, eng::Event*) { _touched = -1; }

    static int idOfItem(int index);
    void updateData();
    void selectItem(int index);
    int getSelectItem(const eng::Vec2& location) const;
    eng::Node* createMaterialBackground(int index);

    int getChosenIndex() const { return _chosen; }
    // Valid indices are 0 to 25; -1 or 26 gives null instead of reading past the array.
    MaterialItem* getItem(int i) const { return i >= 0 && i < ITEMS ? _items[i] : nullptr; }
    eng::Scale9Sprite* getBoard(int i) const { return i >= 0 && i < 4 ? _boards[i] : nullptr; }
    std::string getName() const;
    const std::string& getDescription() const { return _description; }
    MaterialItem* getDetailItem() const { return _detail; }
    eng::Sprite* getSelectMark() const { return _selectMark; }
    // The element tags' texts of the mineral column.
    std::string getTagText(int k) const;

protected:
    MaterialPanel() = default;
    ~MaterialPanel() override;
    // The constructor is protected, so the factory template needs friendship to build a panel.
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    eng::Scale9Sprite* _touchArea = nullptr;
    eng::Scale9Sprite* _boards[4] = {};
    MaterialItem* _items[ITEMS] = {};
    eng::Node* _materialBgs[4] = {};
    eng::Sprite* _selectMark = nullptr;
    int _chosen = 0;
    int _touched = -1;
    LabelEx* _titles[3] = {};
    MaterialItem* _detail = nullptr;
    LabelEx* _nameLabel = nullptr;
    RichTextBox* _descriptionBox = nullptr;
    std::string _description;
    eng::Sprite* _classicFrame = nullptr;
    eng::Label* _tagLabels[4] = {};
};
