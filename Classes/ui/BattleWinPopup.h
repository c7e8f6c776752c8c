#pragma once
// Ends every battle: the title of a cleared stage or a fallen wall, the data
// panel counting the results up, in a duel the summary of both survival
// times with the winner's stamp, and on the last touch the way out of the
// battle. The opponent's replay scene gets its own instance that shows the
// fallen title only and never takes a touch.
#include "ui/PopupNode.h"

namespace eng {
class Sprite;
}
class BattleDataPanel;
class LabelEx;
class ShakeContainer;

class BattleWinPopup : public PopupNode {
public:
    static constexpr float WIDTH = 616.f;
    static constexpr float HEIGHT = 600.f;

    // win: a cleared stage; isVirtual: the popup of the opponent's scene.
    static BattleWinPopup* create(bool win, bool isVirtual);
    using PopupNode::init;
    virtual bool init(bool win, bool isVirtual);
    virtual bool initBackground();
    virtual bool initItems();
    virtual void layout();
    virtual void initActions();
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;

    void startAction();
    // The duel summary; starts the data panel.
    void onShowBattleInfo();
    // The data panel's show is over.
    void onShowFinished();

    // "%02d : %02d" of whole minutes and seconds.
    static std::string formatTime(int seconds);

    bool isWin() const { return _win; }
    bool getVirtual() const { return _virtual; }
    bool isLeaveAllowed() const { return _leaveAllowed; }
    bool isBattleInfoShown() const { return _infoShown; }
    bool isBattleInfoPending() const { return _infoPending; }
    BattleDataPanel* getDataPanel() const { return _panel; }
    ShakeContainer* getShakeContainer() const { return _shake; }
    eng::Sprite* getClearTitle() const { return _clearTitle; }
    eng::Sprite* getLossTitle() const { return _lossTitle; }
    eng::Sprite* getTip() const { return _tip; }
    eng::Sprite* getWinnerStamp() const { return _stamp; }
    LabelEx* getNameLabel(bool opponent) const { return _names[opponent ? 1 : 0]; }
    LabelEx* getTimeLabel(bool opponent) const { return _times[opponent ? 1 : 0]; }

protected:
    BattleWinPopup() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    void leave();

    bool _win = false;
    bool _virtual = false;
    bool _leaveAllowed = false;
    bool _infoShown = true;
    bool _infoPending = false;
    bool _left = false;
    ShakeContainer* _shake = nullptr;
    BattleDataPanel* _panel = nullptr;
    eng::Sprite* _shine = nullptr;
    eng::Sprite* _clearTitle = nullptr;
    eng::Sprite* _lossTitle = nullptr;
    eng::Sprite* _tip = nullptr;
    eng::Sprite* _stamp = nullptr;
    LabelEx* _names[2] = {};
    LabelEx* _times[2] = {};
};
