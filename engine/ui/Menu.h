#pragma once
// A layer of menu items with one touch listener (one touch at a time, by
// scene-graph priority, swallowing what it claims). A touch that begins on
// an enabled, visible item (the topmost one whose tappable rectangle holds
// it) is claimed and selects the item; moving selects the item under the
// finger; releasing activates the selected item only when the finger is
// still on it. A touch on no item, or while the menu (or any of its
// parents) is hidden or disabled, is not claimed and goes on to the nodes
// below.
#include <initializer_list>

#include "engine/base/RefContainers.h"
#include "engine/scene/Layer.h"

namespace eng {

class Event;
class EventListenerTouchOneByOne;
class MenuItem;
struct Touch;

class Menu : public Layer {
public:
    enum class State { WAITING, TRACKING_TOUCH };

    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const RefVector<MenuItem*>& items);
    bool init() override;
    bool initWithArray(const RefVector<MenuItem*>& items);
    ~Menu() override;

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    State getState() const { return _state; }
    MenuItem* getSelectedItem() const { return _selectedItem; }

    // The topmost enabled, visible item whose tappable rectangle holds the
    // point (in world space), else nullptr.
    MenuItem* getItemForLocation(const Vec2& worldPoint) const;

    void removeChild(Node* child, bool cleanup = true) override;
    void onEnter() override;
    void onExit() override;

    // The touch listener's handlers.
    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);

protected:
    Menu() = default;
    void setSelectedItem(MenuItem* item);
    bool isShownOnScreen() const;

    bool _enabled = true;
    State _state = State::WAITING;
    MenuItem* _selectedItem = nullptr;  // retained while tracking
    EventListenerTouchOneByOne* _listener = nullptr;
};

}  // namespace eng
