#pragma once
// The home screen's stamina read-out: for each kind (0 normal stages, 1
// versus battles) a box with its icon, count / maximum and a plus button
// that offers a refill, and under the box the time until the next point
// comes back (hidden while the kind is full). The frame update keeps the
// counts and countdowns current; "dataupdate_thews" refreshes at once.
#include <string>

#include "engine/scene/Node.h"

namespace eng {
class EventListenerCustom;
class MenuItem;
}  // namespace eng
class LabelEx;

class ThewBar2 : public eng::Node {
public:
    static constexpr float WIDTH = 290.f, HEIGHT = 35.f;
    static constexpr int BOX_WIDTH = 140, BOX_HEIGHT = 35;
    static constexpr int KINDS = 2;

    static ThewBar2* create();
    bool init() override;

    virtual eng::Node* initThewItem(int kind);
    virtual void layout();
    virtual void updateThew(int kind);
    virtual void onAddNormalCallback();
    virtual void onAddBattleCallback();

    void loadData();
    // Opens the refill popup of the kind unless the kind is full.
    void showThewPopup(int kind);
    void update(float dt) override;

    // For tests and the tutorial.
    eng::Node* getBox(int kind) const { return _boxes[index(kind)]; }
    LabelEx* getCountLabel(int kind) const { return _counts[index(kind)]; }
    LabelEx* getCountdownLabel(int kind) const { return _countdowns[index(kind)]; }
    eng::MenuItem* getAddButton(int kind) const { return _addButtons[index(kind)]; }
    // "hh:mm:ss" of a number of seconds.
    static std::string formatCountdown(int seconds);

protected:
    ThewBar2() = default;
    ~ThewBar2() override;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    static int index(int kind) { return kind != 0 ? 1 : 0; }

    eng::Node* _boxes[KINDS] = {};
    LabelEx* _counts[KINDS] = {};
    LabelEx* _countdowns[KINDS] = {};
    eng::MenuItem* _addButtons[KINDS] = {};
    eng::EventListenerCustom* _listener = nullptr;
};
