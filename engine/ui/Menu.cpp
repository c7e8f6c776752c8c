/*
 * Turns one touch at a time into selecting and activating the menu's child items. A claimed touch
 * moves the state from WAITING to TRACKING_TOUCH; its end, its cancellation or the menu leaving
 * the scene moves it back. In between, moves swap the selected item, which gets selected() and
 * unselected() calls to change its look. The menu holds a reference to that item, and
 * setSelectedItem is the one place that swaps it.
 */
#include "engine/ui/Menu.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/ui/MenuItem.h"

namespace eng {

Menu* Menu::create() { return createWithArray(RefVector<MenuItem*>()); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    RefVector<MenuItem*> list;
    for (MenuItem* item : items) {
        if (item) list.pushBack(item);
    }
    return createWithArray(list);
}

Menu* Menu::createWithArray(const RefVector<MenuItem*>& items) {
    auto* menu = new Menu();
    if (!menu->initWithArray(items)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool Menu::init() { return initWithArray(RefVector<MenuItem*>()); }

bool Menu::initWithArray(const RefVector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    _enabled = true;
    _state = State::WAITING;
    int z = 0;
    // Rising z in list order: where items overlap, the later one is drawn on top and is also hit
    // first.
    for (MenuItem* item : items) addChild(item, z++);

    // A second init call keeps the first listener instead of registering another.
    if (!_listener) {
        _listener = EventListenerTouchOneByOne::create();
        _listener->retain();
        _listener->setSwallowTouches(true);
        _listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        _listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        _listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        _listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
    }
    return true;
}

Menu::~Menu() {
    // Gives back the reference to an item that is still selected.
    setSelectedItem(nullptr);
    // The node's own destructor takes the listener off the dispatcher.
    if (_listener) _listener->release();
}

void Menu::onEnter() {
    // Clean-up on an earlier removal took the listener off; a menu added
    // again listens again.
    if (_listener && !_listener->isRegistered()) {
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
    }
    Layer::onEnter();
}

void Menu::setSelectedItem(MenuItem* item) {
    if (item == _selectedItem) return;
    // The new item is retained first, since releasing the old one could free the new one if
    // nothing else held it.
    if (item) item->retain();
    if (_selectedItem) _selectedItem->release();
    _selectedItem = item;
}

bool Menu::isShownOnScreen() const {
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

MenuItem* Menu::getItemForLocation(const Vec2& worldPoint) const {
    // Items are children of the menu, so their rectangles are in the menu's own space and one
    // conversion serves them all.
    const Vec2 local = convertToNodeSpace(worldPoint);
    const auto& children = getChildren();
    // Topmost first: the reverse of the drawing order.
    for (auto it = children.data().rbegin(); it != children.data().rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        // A disabled or hidden item does not block the touch; an enabled item beneath it can still
        // be hit.
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->rect().containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // The state test refuses a second finger while the first is being tracked.
    if (_state != State::WAITING || !_enabled || !isShownOnScreen()) return false;
    MenuItem* item = getItemForLocation(touch->getLocation());
    if (!item) return false;
    setSelectedItem(item);
    _state = State::TRACKING_TOUCH;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (_state != State::TRACKING_TOUCH) return;
    MenuItem* item = getItemForLocation(touch->getLocation());
    if (item == _selectedItem) return;
    if (_selectedItem) _selectedItem->unselected();
    // The item may be null when the finger is off every item. Tracking goes on, and moving back
    // onto an item selects it again.
    setSelectedItem(item);
    if (item) item->selected();
}

void Menu::onTouchEnded(Touch* touch, Event*) {
    if (_state != State::TRACKING_TOUCH) return;
    // State and selection are cleared before the callback runs, so if it removes the menu or the
    // item, onExit and removeChild find no touch in progress.
    _state = State::WAITING;
    MenuItem* item = _selectedItem;
    if (!item) return;
    // Keeps the item alive after the menu's own reference is dropped on the next line.
    item->retain();
    setSelectedItem(nullptr);
    // Done before the hit test below, so that an item enlarged while selected is measured at its
    // resting size.
    item->unselected();
    // Only a release on the pressed item activates it.
    if (item->getParent() == this && getItemForLocation(touch->getLocation()) == item) {
        retain();  // the callback may remove the menu
        item->activate();
        release();
    }
    item->release();
}

void Menu::onTouchCancelled(Touch*, Event*) {
    if (_state != State::TRACKING_TOUCH) return;
    _state = State::WAITING;
    if (_selectedItem) _selectedItem->unselected();
    setSelectedItem(nullptr);
}

void Menu::removeChild(Node* child, bool cleanup) {
    // An item taken away under the finger is unselected first. The state stays TRACKING_TOUCH, so
    // the same touch can still move to another item.
    if (child && child == _selectedItem) {
        _selectedItem->unselected();
        setSelectedItem(nullptr);
    }
    Layer::removeChild(child, cleanup);
}

void Menu::onExit() {
    // Without the return to WAITING, a menu that left in mid-touch would refuse every touch after
    // being added again.
    if (_state == State::TRACKING_TOUCH) {
        if (_selectedItem) _selectedItem->unselected();
        setSelectedItem(nullptr);
        _state = State::WAITING;
    }
    Layer::onExit();
}

}  // namespace eng
