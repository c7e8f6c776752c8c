#pragma once
// Asks the player to rate the game in the store, with the crystals the
// server promises for it. Its rate button hands the rating to the Java side,
// marks the player as having rated and grants the reward, once.
#include "ui/PopupWnd.h"

namespace eng {
class MenuItem;
class Scale9Sprite;
class Sprite;
}  // namespace eng
class LabelEx;

class RatePopup : public PopupWnd {
public:
    static constexpr float WIDTH = 408.f, HEIGHT = 264.f;
    // From the tap to the reward and the close.
    static constexpr float REWARD_DELAY = 0.5f;

    static RatePopup* create();

    bool init() override;
    void layout() override;
    virtual void initBackground();
    virtual void initButtons();
    virtual void initLabels();
    virtual void initItems();

    void onRateCallback();

    eng::MenuItem* getRateButton() const { return _rateBtn; }
    bool isRewardShown() const { return _rewardShown; }
    LabelEx* getInfoLabel() const { return _infoLabel; }
    LabelEx* getRewardNumberLabel() const { return _rewardNumLabel; }

protected:
    RatePopup() = default;
    ~RatePopup() override;
    // create() makes it through the engine's helper.
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

private:
    eng::Scale9Sprite* _panel = nullptr;
    LabelEx* _infoLabel = nullptr;
    LabelEx* _rewardTitleLabel = nullptr;
    LabelEx* _rewardNumLabel = nullptr;
    eng::Scale9Sprite* _rewardPill = nullptr;
    eng::Sprite* _crystalIcon = nullptr;
    eng::Sprite* _character = nullptr;
    eng::MenuItem* _rateBtn = nullptr;
    bool _rated = false;
    bool _rewardShown = false;
};
