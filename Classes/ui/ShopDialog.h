#pragma once
// The shop screen: a column of tabs at the left chooses the page of the
// goods grid (0 the coin and crystal packs, 1 the bow-soul packs), the
// player's coins and crystals at the top right. Buying goes through each
// row's button (ShopController::purchaseItem); every completed purchase
// ("event_purchase_success") shows the success toast once.
//
// The refresh countdown, its clock and the refresh button belong to a page
// of refreshable goods the shop does not offer, so they stay hidden; the
// countdown step (update) is not scheduled.
#include <list>

#include "engine/base/RefContainers.h"
#include "engine/ui/TableView.h"
#include "ui/TabItem.h"
#include "ui/VigilorUI.h"

struct ShopItem;
class AssetBar;
class GoodsItem;
class LabelEx;
namespace eng {
class EventListenerCustom;
class MenuItemSprite;
class Scale9Sprite;
class Sprite;
}  // namespace eng

// One cell of the tab column.
class ShopTabItem : public TabItem {
public:
    static ShopTabItem* create(int index, const char* icon);

protected:
    ShopTabItem() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
};

// The goods grid: two columns of rows of the current page. Each page's rows
// are built the first time it is shown and kept for the panel's life.
class GoodsPanel : public eng::Node, public eng::TableViewDelegate, public eng::TableViewDataSource {
public:
    static constexpr int PAGES = 2;
    static GoodsPanel* create(const eng::Size& size);
    using eng::Node::init;
    virtual bool init(const eng::Size& size);
    virtual void initData();

    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}
    void tableCellTouched(eng::TableView*, eng::TableViewCell*) override {}
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, long idx) override;
    long numberOfCellsInTableView(eng::TableView* table) override;

    void loadData(int page);
    void refresh() {}

    int getCurrentPage() const { return _page; }
    eng::TableView* getTableView() const { return _table; }
    // The rows built for a page (empty until it was shown).
    const eng::RefVector<GoodsItem*>& getCells(int page) const { return _cells[page]; }
    const std::list<ShopItem*>& getItems(int page) const { return _items[page]; }

protected:
    GoodsPanel() = default;
    ~GoodsPanel() override;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    eng::TableView* _table = nullptr;
    eng::RefVector<GoodsItem*> _cells[PAGES];
    std::list<ShopItem*> _items[PAGES];
    int _page = -1;
    eng::EventListenerCustom* _listener = nullptr;
};

class ShopDialog : public VigilorUI, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    static constexpr int TABS = 2;
    // The page of refreshable goods the countdown belongs to.
    static constexpr int REFRESH_TAB = 2;

    static ShopDialog* create(int tab);
    using VigilorUI::init;
    bool init(int tab);
    bool initBackground() override;
    bool initButtons() override;
    bool initLabels() override;
    bool initItems() override;
    void layout() override;
    void onBackCallback() override;

    void onTabClicked(int tab);
    void onRefreshCallback();
    void onSureRefreshCallback();
    // The refresh countdown's step: the time left until the goods are drawn
    // again, and the new draw when it is up.
    void update(float dt) override;

    // The tab table.
    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    eng::Size cellSizeForTable(eng::TableView*) override { return eng::Size(102.f, 94.f); }
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, long idx) override;
    long numberOfCellsInTableView(eng::TableView*) override { return long(_tabs.size()); }

    int getCurrentTab() const { return _tab; }
    ShopTabItem* getTab(int i) const { return i >= 0 && i < int(_tabs.size()) ? _tabs.at(size_t(i)) : nullptr; }
    eng::TableView* getTabTable() const { return _tabTable; }
    GoodsPanel* getGoodsPanel() const { return _goodsPanel; }
    AssetBar* getAssetBar() const { return _assetBar; }
    eng::MenuItemSprite* getBackButton() const { return _back; }
    eng::MenuItemSprite* getRefreshButton() const { return _refresh; }
    eng::Scale9Sprite* getCountdownBox() const { return _countdownBox; }
    LabelEx* getCountdownLabel() const { return _countdown; }
    LabelEx* getTitle() const { return _title; }

protected:
    ShopDialog() = default;
    ~ShopDialog() override;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    eng::Scale9Sprite* _bar = nullptr;
    eng::MenuItemSprite* _back = nullptr;
    LabelEx* _title = nullptr;
    GoodsPanel* _goodsPanel = nullptr;
    eng::Sprite* _sidebar = nullptr;
    eng::RefVector<ShopTabItem*> _tabs;
    eng::TableView* _tabTable = nullptr;
    int _tab = 0;
    AssetBar* _assetBar = nullptr;
    eng::Scale9Sprite* _countdownBox = nullptr;
    eng::Sprite* _clock = nullptr;
    LabelEx* _countdown = nullptr;
    eng::MenuItemSprite* _refresh = nullptr;
    eng::Node* _countdownHolder = nullptr;
};
