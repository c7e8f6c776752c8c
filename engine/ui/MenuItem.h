#pragma once
// Menu items: a node that a Menu activates when a touch that began on it is
// released on it. The tappable rectangle is the item's bounding box scaled
// by its touch scale about its anchor (2 doubles the area a finger can hit
// around the same centre). A disabled or invisible item takes no touch.
//
// Looks: an image item shows its selected image while pressed and its
// disabled image while disabled (the normal image when it has none); a label
// item grows to 1.2 times its scale while pressed and shows its disabled
// colour while disabled; a toggle item shows one of its sub-items and moves
// to the next one on every activation.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/RefContainers.h"
#include "engine/scene/Node.h"

namespace eng {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(const Callback& callback = nullptr);
    bool initWithCallback(const Callback& callback);

    // The tappable rectangle in the parent's space.
    virtual Rect rect() const;
    // Calls the callback when the item is enabled.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    bool isSelected() const { return _selected; }
    void setCallback(const Callback& callback) { _callback = callback; }
    // 1 is the bounding box itself; values of 0 or below are refused.
    void setTouchScale(float scale);
    float getTouchScale() const { return _touchScale; }

protected:
    MenuItem() = default;
    bool _enabled = true;
    bool _selected = false;
    float _touchScale = 1.f;
    Callback _callback;
};

class MenuItemLabel : public MenuItem {
public:
    static constexpr float SELECTED_ZOOM = 1.2f;

    static MenuItemLabel* create(Node* label, const Callback& callback = nullptr);
    bool initWithLabel(Node* label, const Callback& callback);
    ~MenuItemLabel() override;

    void setLabel(Node* label);
    Node* getLabel() const { return _label; }
    // Sets the text when the label is a Label; the item takes its new size.
    void setString(const std::string& text);
    void setDisabledColor(const Color3B& color);
    const Color3B& getDisabledColor() const { return _disabledColor; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemLabel() = default;
    Node* _label = nullptr;  // a child, also retained here
    Color3B _colorBackup = Color3B::WHITE;
    Color3B _disabledColor = Color3B(126, 126, 126);
    float _originalScaleX = 1.f, _originalScaleY = 1.f;
    bool _zoomed = false;
};

class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                  const Callback& callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, const Callback& callback) {
        return create(normal, selected, nullptr, callback);
    }
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const Callback& callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return _normal; }
    Node* getSelectedImage() const { return _selectedImage; }
    Node* getDisabledImage() const { return _disabled; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;
    void replaceImage(Node*& slot, Node* image);
    void updateImagesVisibility();
    // Children of the item; owned through the children list.
    Node* _normal = nullptr;
    Node* _selectedImage = nullptr;
    Node* _disabled = nullptr;
};

class MenuItemImage : public MenuItemSprite {
public:
    // Pictures by path; an empty path means no such image. nullptr when the
    // normal picture (or a named other one) does not load.
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled = "", const Callback& callback = nullptr);
    static MenuItemImage* create(const std::string& normal, const std::string& selected, const Callback& callback) {
        return create(normal, selected, "", callback);
    }

protected:
    MenuItemImage() = default;
};

class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* createWithCallback(const Callback& callback, const std::vector<MenuItem*>& items);
    bool initWithCallback(const Callback& callback, const std::vector<MenuItem*>& items);

    void addSubItem(MenuItem* item);
    const RefVector<MenuItem*>& getSubItems() const { return _subItems; }
    void setSelectedIndex(unsigned index);
    unsigned getSelectedIndex() const { return _selectedIndex; }
    MenuItem* getSelectedItem() const;

    // Moves to the next sub-item, then calls the callback.
    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemToggle() = default;
    RefVector<MenuItem*> _subItems;
    unsigned _selectedIndex = 0;
    MenuItem* _shown = nullptr;  // the sub-item that is a child now
};

}  // namespace eng
