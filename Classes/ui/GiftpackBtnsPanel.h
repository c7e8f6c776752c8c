#pragma once
// The home screen's timed offers, over its whole window: one chest per gift
// pack on offer now (bow, crystal, material), each with the countdown of its
// offer, down the left edge, and the turntable button at the top right while
// a rewarded video is ready. A chest opens its pack's offer popup, the
// button the turntable. Entering the home screen opens the discount poster
// once a run and each pack's popup once an offer (the controllers' flags).
//
// Touches elsewhere pass through to the screen under it.
#include <functional>
#include <vector>

#include <string>

#include "engine/base/RefContainers.h"
#include "engine/event/Event.h"
#include "engine/scene/Node.h"

namespace eng {
class Armature;
class EventListenerCustom;
class Sprite;
}  // namespace eng
class LabelEx;

class GiftpackBtnsPanel : public eng::Node {
public:
    static GiftpackBtnsPanel* create();

    bool init() override;
    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchMoved(eng::Touch* touch, eng::Event* event);
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);
    virtual void onTouchCancelled(eng::Touch* touch, eng::Event* event);
    virtual void initButtons();
    virtual void layout();
    void onEnterTransitionDidFinish() override;
    void update(float dt) override;

    void onBowCallback();
    void onCrystalCallback();
    void onMaterialCallback();
    void onTurntableCallback();
    void onCheckVideoAdReady();
    void onPurchaseSuccess();

    // The packs' popups that open by themselves on entering a screen: the
    // crystal or material pack's and then the bow pack's, each once an
    // offer. The home screen and the archery dialog call it on entering.
    // True when it marked the crystal or material offer as shown, a mark
    // the caller saves.
    static bool openPackOffers();
    // "hh:mm:ss" of a number of seconds.
    static std::string formatCountdown(int seconds);

    // For tests. The chests in list order (bow, crystal, material).
    const eng::RefVector<eng::Armature*>& getChests() const { return _chests; }
    eng::Armature* getBowChest() const { return _bowChest; }
    eng::Armature* getOtherChest() const { return _otherChest; }
    eng::Sprite* getTurntableButton() const { return _turntableBtn; }
    LabelEx* getBowLabel() const { return _bowLabel; }
    LabelEx* getOtherLabel() const { return _otherLabel; }
    // The visible chest (its index) or the shown turntable button (the
    // number of chests) at a point in the panel's space; -1 for none.
    int hitTest(const eng::Vec2& pointInPanel) const;

protected:
    GiftpackBtnsPanel() = default;
    ~GiftpackBtnsPanel() override;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    eng::RefVector<eng::Armature*> _chests;
    std::vector<std::function<void()>> _chestActions;
    eng::Armature* _otherChest = nullptr;
    eng::Armature* _bowChest = nullptr;
    eng::Sprite* _turntableBtn = nullptr;
    int _touched = -1;
    LabelEx* _otherLabel = nullptr;
    LabelEx* _bowLabel = nullptr;
    eng::EventListenerCustom* _videoListener = nullptr;
    eng::EventListenerCustom* _purchaseListener = nullptr;
};
