#pragma once
// The waiting popup of a versus battle: asks the remote battle service for
// an opponent, shows a walking monster and a counting text, then moves on to
// the battle's loading screen (never sooner than 2 s after opening) or says
// the match failed, gives the battle stamina back and closes at a touch.
//
// The fight button spent one battle stamina before opening it. Whenever the
// popup goes away without having started the battle (the back key of the
// screen below closes it like any popup), that stamina comes back, once; a
// result that arrives after the close changes nothing.
#include "ui/PopupNode.h"

#include <cstdint>

namespace eng {
class EventListenerCustom;
class Scale9Sprite;
}  // namespace eng
class LabelEx;
class MonsterSprite;

class BattleMatchPopup : public PopupNode {
public:
    static constexpr int MONSTER_KIND = 402;
    static constexpr uint32_t MIN_WAIT_MS = 2000;

    static BattleMatchPopup* create();
    bool init() override;
    void update(float dt) override;
    void onExit() override;
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;

    void onLoadedSuccess();
    void onLoadedFailed();
    void stopLoading();

    bool isFailed() const { return _failed; }
    bool isStopped() const { return _stopped; }
    bool isLoadingStarted() const { return _loadingStarted; }
    bool isThewReturned() const { return _thewReturned; }
    LabelEx* getText() const { return _text; }
    MonsterSprite* getMonster() const { return _monster; }

protected:
    BattleMatchPopup() = default;
    ~BattleMatchPopup() override;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    // Gives the spent battle stamina back, at most once.
    void returnThew();
    // The popup is closing or gone: a result no longer counts.
    bool isClosed() const;
    void layoutText();
    void startLoading();

    eng::Scale9Sprite* _panel = nullptr;
    LabelEx* _text = nullptr;
    MonsterSprite* _monster = nullptr;
    int _dots = 0;
    int _dotsShown = -1;
    bool _failed = false;
    bool _stopped = false;
    bool _loadingStarted = false;
    bool _thewReturned = false;
    bool _closed = false;
    uint32_t _startTime = 0;
    eng::EventListenerCustom* _successListener = nullptr;
    eng::EventListenerCustom* _failedListener = nullptr;
};
