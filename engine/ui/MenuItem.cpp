/*
 * Implements the items that a Menu tests for hits through rect() and drives through selected,
 * unselected and activate. MenuItem keeps the flags and runs the callback; the other types add a
 * look on top. The label item zooms, the sprite item shows one of up to three pictures, the image
 * item loads those pictures from files, and the toggle steps through sub-items of which one is
 * shown. The create functions pass a new item and the result of its init to finish, which settles
 * who owns it.
 */
#include "engine/ui/MenuItem.h"

#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"

namespace eng {

namespace {
// On success the item is autoreleased, so a caller who wants to keep it must retain it or add it
// to a parent. On failure it is deleted at once, which is right only because it has not been
// autoreleased yet.
template <class T>
T* finish(T* item, bool ok) {
    if (!ok) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}
}  // namespace

// --- MenuItem ----------------------------------------------------------------

MenuItem* MenuItem::create(const Callback& callback) {
    auto* item = new MenuItem();
    return finish(item, item->initWithCallback(callback));
}

bool MenuItem::initWithCallback(const Callback& callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _callback = callback;
    _enabled = true;
    _selected = false;
    return true;
}

Rect MenuItem::rect() const {
    const Rect box = getBoundingBox();
    if (_touchScale == 1.f) return box;
    // Scaled about the anchor's place in the parent.
    const Vec2 anchor = getNodeToParentTransform().apply(getAnchorPointInPoints());
    // Each edge moves away from the anchor by the scale. A box from x = 100, 40 wide, with its
    // anchor at 120 and a scale of 1.5 starts at 120 + (100 - 120) * 1.5 = 90 and is 60 wide. The
    // drawn size does not change.
    return Rect(anchor.x + (box.origin.x - anchor.x) * _touchScale, anchor.y + (box.origin.y - anchor.y) * _touchScale,
                box.size.width * _touchScale, box.size.height * _touchScale);
}

void MenuItem::activate() {
    if (_enabled && _callback) {
        retain();  // the callback may remove the item
        _callback(this);
        release();
    }
}

void MenuItem::selected() { _selected = true; }

void MenuItem::unselected() { _selected = false; }

void MenuItem::setEnabled(bool enabled) { _enabled = enabled; }

void MenuItem::setTouchScale(float scale) {
    // Written as a negation so that NaN is refused along with zero and negative values; the
    // previous scale stays.
    if (!(scale > 0.f)) {
        log("MenuItem: touch scale %g refused", double(scale));
        return;
    }
    _touchScale = scale;
}

// --- MenuItemLabel -----------------------------------------------------------

MenuItemLabel* MenuItemLabel::create(Node* label, const Callback& callback) {
    auto* item = new MenuItemLabel();
    return finish(item, item->initWithLabel(label, callback));
}

bool MenuItemLabel::initWithLabel(Node* label, const Callback& callback) {
    if (!label) {
        log("MenuItemLabel: no label");
        return false;
    }
    if (!initWithCallback(callback)) return false;
    // Lets a tint or fade set on the item reach the label, which is a child.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setLabel(label);
    return true;
}

MenuItemLabel::~MenuItemLabel() {
    if (_label) _label->release();
}

void MenuItemLabel::setLabel(Node* label) {
    if (label == _label) return;
    // The item holds its own reference besides the one it has through the child list; the
    // destructor or the next setLabel releases it.
    if (label) label->retain();
    if (_label) {
        removeChild(_label);
        _label->release();
    }
    _label = label;
    if (_label) {
        _label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        _label->setPosition(0, 0);
        addChild(_label);
        // The tappable rectangle comes from the item's bounding box, so the item must take the
        // label's size.
        setContentSize(_label->getContentSize());
        _colorBackup = _label->getColor();
    }
}

void MenuItemLabel::setString(const std::string& text) {
    // The label may be any node; one that is not a Label has no string to set and is left alone.
    if (auto* label = dynamic_cast<Label*>(_label)) {
        label->setString(text);
        setContentSize(label->getContentSize());
    }
}

void MenuItemLabel::setDisabledColor(const Color3B& color) {
    _disabledColor = color;
    // While the item is enabled the colour is only stored, and setEnabled(false) applies it later.
    if (!_enabled && _label) _label->setColor(color);
}

void MenuItemLabel::activate() {
    if (!_enabled) return;
    // Menu calls unselected before activate, so a zoom is left here only when activate is called
    // directly. It is undone first, so the callback sees the item at its normal scale.
    if (_zoomed) {
        setScale(_originalScaleX, _originalScaleY);
        _zoomed = false;
    }
    MenuItem::activate();
}

void MenuItemLabel::selected() {
    if (!_enabled) return;
    MenuItem::selected();
    // The scale is saved only when not yet zoomed. A second selected() in a row would otherwise
    // save the enlarged scale and enlarge it again.
    if (!_zoomed) {
        _originalScaleX = getScaleX();
        _originalScaleY = getScaleY();
        _zoomed = true;
    }
    setScale(_originalScaleX * SELECTED_ZOOM, _originalScaleY * SELECTED_ZOOM);
}

void MenuItemLabel::unselected() {
    if (!_enabled) return;
    MenuItem::unselected();
    if (_zoomed) {
        setScale(_originalScaleX, _originalScaleY);
        _zoomed = false;
    }
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Acts only on a real change: disabling twice would otherwise back up the disabled colour and
    // lose the true one. The base call comes last because this test needs the old flag.
    if (_enabled != enabled && _label) {
        if (!enabled) {
            _colorBackup = _label->getColor();
            _label->setColor(_disabledColor);
        } else {
            _label->setColor(_colorBackup);
        }
    }
    MenuItem::setEnabled(enabled);
}

// --- MenuItemSprite ----------------------------------------------------------

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, const Callback& callback) {
    auto* item = new MenuItemSprite();
    return finish(item, item->initWithNormalSprite(normal, selected, disabled, callback));
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const Callback& callback) {
    if (!normal) {
        log("MenuItemSprite: no normal image");
        return false;
    }
    if (!initWithCallback(callback)) return false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// The slot is a reference to one of the three picture members, so one routine serves them all. A
// null image just empties the slot.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (image == slot) return;
    if (slot) removeChild(slot);
    slot = image;
    if (image) {
        image->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        image->setPosition(0, 0);
        addChild(image);
    }
}

void MenuItemSprite::setNormalImage(Node* image) {
    // The normal picture cannot be cleared, since it stands in for the other two when they are
    // missing.
    if (!image) return;
    replaceImage(_normal, image);
    // Only the normal picture sets the size, so the touch area stays the same whichever picture is
    // shown.
    setContentSize(image->getContentSize());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(_selectedImage, image);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(_disabled, image);
    updateImagesVisibility();
}

// Disabled outranks selected, and a missing picture falls back to the normal one: a disabled item
// without a disabled picture shows the normal picture even while selected.
void MenuItemSprite::updateImagesVisibility() {
    Node* shown = _normal;
    if (!_enabled) {
        if (_disabled) shown = _disabled;
    } else if (_selected && _selectedImage) {
        shown = _selectedImage;
    }
    for (Node* image : {_normal, _selectedImage, _disabled}) {
        if (image) image->setVisible(image == shown);
    }
}

void MenuItemSprite::selected() {
    // The base call sets the flag that updateImagesVisibility reads, so it must come first; the
    // same holds in unselected and setEnabled.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

// --- MenuItemImage -----------------------------------------------------------

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, const Callback& callback) {
    Sprite* n = Sprite::create(normal);
    Sprite* s = selected.empty() ? nullptr : Sprite::create(selected);
    Sprite* d = disabled.empty() ? nullptr : Sprite::create(disabled);
    // An empty name means that the picture is left out on purpose, while a given name that fails
    // to load makes the whole creation fail.
    if (!n || (!selected.empty() && !s) || (!disabled.empty() && !d)) {
        log("MenuItemImage: cannot load its pictures (%s)", normal.c_str());
        return nullptr;
    }
    auto* item = new MenuItemImage();
    return finish(item, item->initWithNormalSprite(n, s, d, callback));
}

// --- MenuItemToggle ----------------------------------------------------------

MenuItemToggle* MenuItemToggle::createWithCallback(const Callback& callback, const std::vector<MenuItem*>& items) {
    auto* item = new MenuItemToggle();
    return finish(item, item->initWithCallback(callback, items));
}

bool MenuItemToggle::initWithCallback(const Callback& callback, const std::vector<MenuItem*>& items) {
    if (!MenuItem::initWithCallback(callback)) return false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    for (MenuItem* item : items) {
        if (item) _subItems.pushBack(item);
    }
    // An index that matches no item, so that setSelectedIndex(0) does not return early as
    // unchanged. With no sub-items it stays in place and getSelectedItem answers nullptr.
    _selectedIndex = unsigned(-1);
    setSelectedIndex(0);
    return true;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    _subItems.pushBack(item);
    // The first item added to an empty toggle is shown at once; later ones wait for their turn.
    if (_subItems.size() == 1) {
        _selectedIndex = unsigned(-1);
        setSelectedIndex(0);
    }
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    return _selectedIndex < _subItems.size() ? _subItems.at(_selectedIndex) : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (index >= _subItems.size() || index == _selectedIndex) return;
    _selectedIndex = index;
    // The old item stays in _subItems and may be shown again, so it is removed without cleanup.
    if (_shown) removeChild(_shown, false);
    _shown = _subItems.at(index);
    addChild(_shown);
    const Size size = _shown->getContentSize();
    setContentSize(size);
    // MenuItem's init puts the anchor in the middle, so a sub-item of 80x30 placed at (40, 15)
    // fills the toggle exactly.
    _shown->setPosition(size.width / 2, size.height / 2);
}

void MenuItemToggle::activate() {
    if (!_enabled || _subItems.empty()) return;
    // Wraps at the end: with three items, index 2 goes to (2 + 1) % 3 = 0. The switch comes before
    // the callback, which therefore reads the new choice. The callback run is the toggle's own,
    // not the sub-item's.
    setSelectedIndex((_selectedIndex + 1) % unsigned(_subItems.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    // Passed on so that the visible sub-item shows its own pressed look.
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    if (_enabled == enabled) return;
    MenuItem::setEnabled(enabled);
    // Hidden sub-items are updated too, so that each is already in the right state when it is
    // shown.
    for (MenuItem* item : _subItems) item->setEnabled(enabled);
}

}  // namespace eng
