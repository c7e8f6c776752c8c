#pragma once
// The versus rank lists: a global tab and a Facebook friends tab, each a
// table of RankItem rows built from the rank service's records. Opening it
// asks the service for fresh lists (unless its throttle says the held ones
// are current), animates the loading text while the request runs and shows
// the failure text when it fails. On the friends tab a player who is not
// logged in with Facebook is offered the connect button.
#include <string>

#include "engine/base/RefContainers.h"
#include "engine/ui/TableView.h"
#include "ui/PopupDialog.h"

class LabelEx;
class RankItemData;
namespace eng {
class EventListenerCustom;
class MenuItemSprite;
class Scale9Sprite;
class Sprite;
}  // namespace eng

// One row of a rank list, built once for one record (not owned: it belongs
// to the rank service) and never reused for another.
class RankItem : public eng::TableViewCell {
public:
    static constexpr float WIDTH = 800.f;
    // type: 0 global, 1 friends.
    static RankItem* create(int type, const RankItemData* data);

    using eng::TableViewCell::init;
    virtual bool initBackground();
    virtual bool initLabels();
    virtual void layout();
    virtual void loadData();

    bool isMe() const { return _isMe; }
    int getRankChange() const { return _rankChange; }
    const RankItemData* getData() const { return _data; }
    eng::Scale9Sprite* getBackground() const { return _background; }
    LabelEx* getRankLabel() const { return _rankLabel; }
    LabelEx* getNoRankLabel() const { return _noRankLabel; }
    LabelEx* getNameLabel() const { return _nameLabel; }
    LabelEx* getAllScoreLabel() const { return _allScoreLabel; }
    LabelEx* getChangeLabel() const { return _changeLabel; }
    eng::Sprite* getArrow() const { return _arrow; }
    eng::Sprite* getMedal() const { return _medal; }
    eng::Sprite* getMapIcon(int i) const { return _mapIcons[i]; }
    LabelEx* getScoreLabel(int i) const { return _scoreLabels[i]; }
    // The picture its background and medal were made of.
    const std::string& getBackgroundPicture() const { return _backgroundPicture; }
    const std::string& getMedalPicture() const { return _medalPicture; }
    const std::string& getArrowPicture() const { return _arrowPicture; }

protected:
    RankItem(int type, const RankItemData* data) : _type(type), _data(data) {}
    ~RankItem() override;

private:
    eng::Scale9Sprite* _background = nullptr;
    LabelEx* _rankLabel = nullptr;
    LabelEx* _noRankLabel = nullptr;
    LabelEx* _nameLabel = nullptr;
    LabelEx* _allScoreLabel = nullptr;
    eng::Sprite* _cup = nullptr;
    eng::Sprite* _arrow = nullptr;
    LabelEx* _changeLabel = nullptr;
    eng::Sprite* _mapIcons[4] = {};
    LabelEx* _scoreLabels[4] = {};
    bool _isMe = false;
    int _rankChange = 0;
    eng::Sprite* _medal = nullptr;
    int _type = 0;
    const RankItemData* _data = nullptr;
    std::string _backgroundPicture, _medalPicture, _arrowPicture;
};

class RankPopup : public PopupDialog, public eng::TableViewDelegate, public eng::TableViewDataSource {
public:
    static constexpr float WIDTH = 848.f, HEIGHT = 540.f;
    static constexpr float INNER_WIDTH = 812.f, INNER_HEIGHT = 413.f;
    // Seconds between two steps of the loading text's dots.
    static constexpr float DOT_INTERVAL = 0.3f;

    static RankPopup* create();
    bool init() override;
    virtual bool initBackground();
    virtual bool initButtons();
    virtual bool initLabels();
    virtual bool initItems();
    void layout() override;

    void loadRank();
    void update(float dt) override;
    void onDataLoaded();
    // Whether the tab changed.
    bool onTabChange(int tab);
    void onGlobalCallback();
    void onFacebookCallback();
    void onFbConnectCallback();
    void onFacebookLogin();

    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}
    void tableCellTouched(eng::TableView*, eng::TableViewCell*) override {}
    eng::Size tableCellSizeForIndex(eng::TableView* table, long idx) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, long idx) override;
    long numberOfCellsInTableView(eng::TableView* table) override;

    int getCurrentTab() const { return _currentTab; }
    bool isLoading() const { return _loading; }
    bool isDataLoaded() const { return _dataLoaded; }
    eng::TableView* getTableView() const { return _table; }
    LabelEx* getLoadingLabel() const { return _loadingLabel; }
    eng::MenuItemSprite* getGlobalTab() const { return _globalTab; }
    eng::MenuItemSprite* getFriendsTab() const { return _friendsTab; }
    eng::MenuItemSprite* getConnectButton() const { return _connectBtn; }
    const eng::RefVector<RankItem*>& getRows(int tab) const { return tab == 1 ? _friendsRows : _globalRows; }

protected:
    RankPopup() = default;
    ~RankPopup() override;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

private:
    const eng::RefVector<RankItem*>* currentRows() const;

    eng::TableView* _table = nullptr;
    eng::Scale9Sprite* _innerBg = nullptr;
    eng::MenuItemSprite* _globalTab = nullptr;
    eng::MenuItemSprite* _friendsTab = nullptr;
    eng::MenuItemSprite* _connectBtn = nullptr;
    LabelEx* _loadingLabel = nullptr;
    int _dots = 0;
    float _elapsed = 0.f;
    int _currentTab = -1;
    bool _dataLoaded = false;
    bool _loading = false;
    eng::RefVector<RankItem*> _globalRows;
    eng::RefVector<RankItem*> _friendsRows;
    eng::EventListenerCustom* _dataListener = nullptr;
    eng::EventListenerCustom* _loginListener = nullptr;
};
