/*
 * Builds the shop screen from two tables: a tab column whose data source is the dialog, and a
 * goods grid whose data source is the panel. A touched tab reaches onTabClicked, which moves the
 * highlight, asks the panel for the page of the same number and lays the screen out again. The
 * panel builds a page's rows on first use, keeps them, and reloads its table, which then calls
 * back for count, size and cells. Both classes hand raw pointers to themselves to their tables and
 * must take them back before they die.
 */
#include "ui/ShopDialog.h"

#include <algorithm>
#include <cstdio>

#include "Base/LabelEx.h"
#include "common/Constants.h"
#include "common/LabelManager.h"
#include "common/ResourceManager.h"
#include "common/SceneManager.h"
#include "common/Screen.h"
#include "common/SoundManager.h"
#include "common/SoundsConst.h"
#include "common/StringManager.h"
#include "common/TextDefine.h"
#include "common/TexturesConst.h"
#include "controllers/ShopController.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "ui/AssetBar.h"
#include "ui/GoodsItem.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

namespace {
// Equal to the source height given for the bar's picture, so the bar stretches in width only.
constexpr float BAR_HEIGHT = 86.f;
// Shop tabs of the table shown on each page.
constexpr int PAGE_SHOP_TABS[GoodsPanel::PAGES] = {1, 2};
// Indexed by tab. The same number is passed on as the page, so this list, PAGE_SHOP_TABS and the
// row types chosen in loadData must stay in the same order.
const char* const TAB_ICONS[ShopDialog::TABS] = {TexturesConst::SHOP_ICON_RECHARGE, TexturesConst::SHOP_ICON_GIFT};
}  // namespace

// ---- ShopTabItem

ShopTabItem* ShopTabItem::create(int index, const char* icon) {
    return eng::createWithInit<ShopTabItem>(index, icon);
}

// ---- GoodsPanel

GoodsPanel* GoodsPanel::create(const eng::Size& size) { return eng::createWithInit<GoodsPanel>(size); }

// The table knows this panel only by raw pointer; if something else still holds the table, it must
// not ask a destroyed panel for cells. The listener is null if init failed before adding it.
GoodsPanel::~GoodsPanel() {
    if (_listener) getEventDispatcher()->removeEventListener(_listener);
    if (_table) {
        _table->setDataSource(nullptr);
        _table->setDelegate(nullptr);
    }
    for (auto& cells : _cells) cells.clear();
}

// The table may already ask for cells while it is being set up; _page is still -1, so the
// callbacks answer with no rows until loadData is called.
bool GoodsPanel::init(const eng::Size& size) {
    if (!eng::Node::init()) return false;
    setContentSize(size);
    _table = eng::TableView::create(this, size);
    if (!_table) return false;
    _table->setColumns(2);
    _table->setCellMargin(8.f, 8.f);
    _table->setBorder(8.f);
    _table->setDirection(eng::ScrollView::Direction::VERTICAL);
    _table->setDelegate(this);
    _table->setVerticalFillOrder(eng::VerticalFillOrder::TOP_DOWN);
    _table->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    _table->setIgnoreAnchorPointForPosition(false);
    addChild(_table, 1);
    LayoutUtil::layoutParentCenter(_table);
    initData();
    // The lambda uses nothing of the panel, yet it must be removed with it: a listener left behind
    // by each visit to the shop would show one more toast per purchase.
    _listener = getEventDispatcher()->addCustomEventListener(Constants::EVENT_PURCHASE_SUCCESS, [](eng::EventCustom*) {
        SceneManager::getInstance()->showToarstView(
            StringManager::getInstance()->getString(TextDefine::SHOP_RECHARGE_SUCCESS));
    });
    return true;
}

// Page numbers start at 0 and shop tabs at 1: page 0 reads tab 1 and page 1 reads tab 2. Rows are
// made from these lists later, in loadData.
void GoodsPanel::initData() {
    for (int page = 0; page < PAGES; ++page)
        _items[page] = ShopController::getInstance()->getShopItemsByTab(PAGE_SHOP_TABS[page]);
}

// Asking for the current page does nothing, not even a reload. A page out of range is logged and
// leaves the current one in place.
void GoodsPanel::loadData(int page) {
    if (page == _page) return;
    if (page < 0 || page >= PAGES) {
        eng::log("GoodsPanel: no page %d", page);
        return;
    }
    _page = page;
    eng::RefVector<GoodsItem*>& cells = _cells[page];
    // An empty list means the page has not been built yet. A page without goods stays empty, so it
    // passes through here again on each visit, at no real cost.
    if (cells.empty()) {
        // Half of the panel's width less 64: a panel 913 wide gives rows of 424.5.
        const float width = (getContentSize().width - 40.f - 24.f) * 0.5f;
        for (const ShopItem* item : _items[page]) {
            GoodsItem* cell = nullptr;
            if (page == 0)
                cell = RechargeGoodsItem::create(width);
            else
                cell = WeaponGoodsItem::create(width);
            // A row that fails is left out, so cell indexes follow the rows built and can differ
            // from positions in _items.
            if (!cell) continue;
            cell->loadData(item);
            cells.pushBack(cell);
        }
    }
    // Comes last because the reload reads _page and its cells through the callbacks below.
    _table->reloadData();
}

// The first row's size stands for the whole page, so the rows of one page must be equally large.
// Without a page or rows the size is zero.
eng::Size GoodsPanel::cellSizeForTable(eng::TableView*) {
    if (_page < 0 || _cells[_page].empty()) return eng::Size::ZERO;
    return _cells[_page].at(0)->getContentSize();
}

// Hands out the kept row itself instead of reusing a cell from the table, so a row keeps its
// loaded goods while it is scrolled out of view. An index out of range gives null.
eng::TableViewCell* GoodsPanel::tableCellAtIndex(eng::TableView*, long idx) {
    if (_page < 0 || idx < 0 || idx >= long(_cells[_page].size())) return nullptr;
    return _cells[_page].at(size_t(idx));
}

// Counts the rows built, not the goods listed, so that it agrees with tableCellAtIndex when a row
// was skipped.
long GoodsPanel::numberOfCellsInTableView(eng::TableView*) {
    return _page < 0 ? 0 : long(_cells[_page].size());
}

// ---- ShopDialog

ShopDialog* ShopDialog::create(int tab) { return eng::createWithInit<ShopDialog>(tab); }

// The tab table is detached before _tabs is emptied, so it cannot ask for cells of a dialog that
// is going away.
ShopDialog::~ShopDialog() {
    if (_tabTable) {
        _tabTable->setDataSource(nullptr);
        _tabTable->setDelegate(nullptr);
    }
    // The pictures it loaded go with the base's release.
    _tabs.clear();
}

// A wrong tab number does not fail the dialog; it falls back to 0.
bool ShopDialog::init(int tab) {
    if (tab < 0 || tab >= TABS) {
        eng::log("ShopDialog: no tab %d, the first is shown", tab);
        tab = 0;
    }
    _tab = tab;
    if (!VigilorUI::init()) return false;
    ShopController::getInstance()->update();
    // The first page is loaded as a change from none.
    const int first = _tab;
    // At -1 getTab finds no old tab, so onTabClicked only selects the new one.
    _tab = -1;
    onTabClicked(first);
    return true;
}

// Must run before the buttons, labels and items: they attach to the bar, side bar and countdown
// holder made here.
bool ShopDialog::initBackground() {
    if (!VigilorUI::initBackground()) return false;
    ResourceManager* resources = ResourceManager::getInstance();
    const float width = _contentNode->getContentSize().width;
    resources->loadTexture(this, TexturesConst::COMMON_BG_TOP, false);
    _bar = VigilorUtil::createScale9Sprite(TexturesConst::COMMON_BG_TOP, 128, 86, 1, 0, 128, 1);
    if (_bar) {
        _bar->setPreferredSize(eng::Size(width, BAR_HEIGHT));
        _contentNode->addChild(_bar, 1);
    }
    _sidebar = resources->createSprite(this, TexturesConst::COMMON_SIDEBAR_BG, false);
    if (_sidebar) _contentNode->addChild(_sidebar);
    resources->loadTexture(this, TexturesConst::ASSET_COIN_BG, false);
    _countdownBox = VigilorUtil::createScale9Sprite(TexturesConst::ASSET_COIN_BG, 44, 42, 20, 20, 20, 20);
    // Made even if the box picture is missing, because the clock and the countdown label are added
    // to it without a test.
    _countdownHolder = eng::Node::create();
    if (_countdownBox) {
        _countdownBox->setPreferredSize(eng::Size(214.f, 42.f));
        // The holder takes the stretched size of 214 by 42, which layout uses to place the refresh
        // button at its right edge.
        _countdownHolder->setContentSize(_countdownBox->getContentSize());
        _countdownHolder->addChild(_countdownBox);
    }
    _clock = resources->createSprite(this, TexturesConst::QUEST_CLOCK, false);
    if (_clock) _countdownHolder->addChild(_clock, 1);
    _contentNode->addChild(_countdownHolder, 1);
    return true;
}

bool ShopDialog::initButtons() {
    eng::Menu* menu = eng::Menu::create();
    // The menu covers the content node from its origin, so button positions can be worked out
    // against the bar and the holder. Its order of 2 puts it above both.
    menu->setPosition(0.f, 0.f);
    menu->setContentSize(_contentNode->getContentSize());
    _contentNode->addChild(menu, 2);
    _back = createBackButton(2.f);
    if (_back) menu->addChild(_back);
    _refresh = createRefreshButton([this](eng::Ref*) { onRefreshCallback(); });
    if (_refresh) menu->addChild(_refresh);
    return true;
}

bool ShopDialog::initLabels() {
    _title = LabelManager::createLabel(TextDefine::SHOP_TITLE, 3, 16, eng::Color3B::WHITE, false);
    // The title is a child of the bar and is not shown without one.
    if (_title && _bar) _bar->addChild(_title, 1);
    // Starts empty; its text comes from update().
    _countdown = LabelManager::createLabel("", 0, 28, eng::Color3B(255, 255, 0), false);
    if (_countdown) {
        _countdown->enableShadow(eng::Color4B(0, 0, 0, 255), eng::Size(2.f, -2.f));
        _countdownHolder->addChild(_countdown, 2);
    }
    return true;
}

// The tabs are created before the table because the table's cell count is the size of _tabs.
// reloadData follows once direction, fill order and margin are set.
bool ShopDialog::initItems() {
    for (int i = 0; i < TABS; ++i)
        if (ShopTabItem* tab = ShopTabItem::create(i, TAB_ICONS[i])) _tabs.pushBack(tab);
    _tabTable = eng::TableView::create(this, eng::Size(102.f, 380.f));
    if (_tabTable) {
        _tabTable->setDelegate(this);
        _tabTable->setDirection(eng::ScrollView::Direction::VERTICAL);
        _tabTable->setVerticalFillOrder(eng::VerticalFillOrder::TOP_DOWN);
        _tabTable->setCellMargin(0.f, 2.f);
        _tabTable->setAnchorPoint(eng::Vec2(0.f, 0.f));
        _tabTable->setIgnoreAnchorPointForPosition(false);
        _tabTable->reloadData();
        // Without a side bar the table still goes on the content node, so the pages can be
        // reached; layout then leaves it unplaced.
        if (_sidebar)
            _sidebar->addChild(_tabTable, 1);
        else
            _contentNode->addChild(_tabTable, 1);
    }
    _assetBar = AssetBar::create();
    if (_assetBar) {
        _assetBar->setAddEnabled(false);
        _contentNode->addChild(_assetBar, 1);
    }
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    // At the design size the panel is 913 by 536, and it grows or shrinks by the same amount as
    // the window: a window 100 wider gives 1013. The int casts drop any fraction.
    const eng::Size panel(float(int(win.width + 913.f - Screen::DESIGN_WIDTH)),
                          float(int(win.height + 536.f - Screen::DESIGN_HEIGHT)));
    _goodsPanel = GoodsPanel::create(panel);
    if (_goodsPanel) _contentNode->addChild(_goodsPanel, 1);
    return true;
}

// Safe to repeat, as each position is computed afresh and not moved from the last. The order
// matters: the bar is placed before what hangs from it, and the countdown holder before the
// refresh button and the asset bar.
void ShopDialog::layout() {
    VigilorUI::layout();
    if (_bar) {
        LayoutUtil::layoutParentTop(_bar);
        if (_back) LayoutUtil::layout(_back, 0.f, 0.5f, _bar, 0.f, 0.5f, false, 22.f, 0.f);
        // The title is a child of the bar, unlike the other nodes placed against it here, and is
        // the one call that passes true.
        if (_title) LayoutUtil::layout(_title, 0.f, 0.5f, _bar, 0.f, 0.4f, true, 120.f, 0.f);
        if (_sidebar) LayoutUtil::layout(_sidebar, 0.f, 1.f, _bar, 0.f, 0.f, false, 0.f, 5.f);
        if (_goodsPanel) LayoutUtil::layout(_goodsPanel, 0.f, 1.f, _bar, 0.f, 0.f, false, 130.f, -10.f);
    }
    if (_tabTable && _sidebar) {
        // Placed by its corner: its top 15 below the side bar's.
        const eng::Size bar = _sidebar->getContentSize(), table = _tabTable->getViewSize();
        // For a side bar 110 wide and 420 high, the 102 by 380 table gets its lower left corner at
        // (4, 25).
        _tabTable->setPosition((bar.width - table.width) / 2.f, bar.height - 15.f - table.height);
    }
    if (_countdownHolder) {
        LayoutUtil::layoutParentRightTop(_countdownHolder, -40.f, -20.f);
        if (_countdownBox) {
            LayoutUtil::layoutParentCenter(_countdownBox);
            if (_countdown) LayoutUtil::layoutCenter(_countdown, _countdownBox, 8.f, -5.f);
            if (_clock) LayoutUtil::layout(_clock, 0.f, 0.5f, _countdownBox, 0.f, 0.5f, false, 10.f, 0.f);
        }
        if (_refresh) LayoutUtil::layout(_refresh, 0.5f, 0.5f, _countdownHolder, 1.f, 0.5f, false);
    }
    if (_assetBar) {
        // REFRESH_TAB is 2 while the tabs are 0 and 1, so these take the second branch and the
        // asset bar sits in the corner itself.
        if (_tab == REFRESH_TAB && _countdownHolder)
            LayoutUtil::layoutLeft(_assetBar, _countdownHolder, -20.f, 0.f);
        else
            LayoutUtil::layoutParentRightTop(_assetBar, -20.f, -20.f);
    }
}

// The old tab is deselected while _tab still holds its number; getTab gives null for -1, which
// covers the first call from init. layout comes last because the asset bar's place depends on
// _tab.
void ShopDialog::onTabClicked(int tab) {
    if (ShopTabItem* old = getTab(_tab)) old->unselected();
    _tab = tab;
    if (ShopTabItem* now = getTab(_tab)) now->selected();
    const bool refreshing = tab == REFRESH_TAB;
    // The clock goes with its box: alone it would point at nothing.
    for (eng::Node* node : {static_cast<eng::Node*>(_refresh), static_cast<eng::Node*>(_countdownBox),
                            static_cast<eng::Node*>(_countdown), static_cast<eng::Node*>(_clock)})
        if (node) node->setVisible(refreshing);
    if (_goodsPanel) _goodsPanel->loadData(tab);
    layout();
}

// A touch on the tab already shown is dropped before the sound, so it stays silent and reloads
// nothing.
void ShopDialog::tableCellTouched(eng::TableView*, eng::TableViewCell* cell) {
    if (!cell || int(cell->getIdx()) == _tab) return;
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_PRESS);
    onTabClicked(int(cell->getIdx()));
}

// The table gets the tab items kept in _tabs, so their selected look lasts through scrolling. Out
// of range gives null.
eng::TableViewCell* ShopDialog::tableCellAtIndex(eng::TableView*, long idx) {
    return idx >= 0 && idx < long(_tabs.size()) ? _tabs.at(size_t(idx)) : nullptr;
}

void ShopDialog::onBackCallback() {
    SceneManager::getInstance()->slideBackFromShopScene(SceneManager::TRANSITION_SLIDE_IN_L);
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_BACK);
}

// Nothing is refreshed here; that happens in the message box's callback, which captures this
// dialog by raw pointer.
void ShopDialog::onRefreshCallback() {
    SceneManager::getInstance()->showMessageBox("Are you sure to refresh the Goods!", 2,
                                                [this](QFMessageBox*) { onSureRefreshCallback(); });
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_NEXT);
}

void ShopDialog::onSureRefreshCallback() {
    ShopController::getInstance()->refresh();
    if (_goodsPanel) {
        _goodsPanel->refresh();
        _goodsPanel->loadData(_tab);
    }
}

// A negative time left counts as 0.
void ShopDialog::update(float) {
    int s = ShopController::getInstance()->getItemRefreshLeftDuration();
    if (s < 0) s = 0;
    if (_countdown) {
        char text[32];
        // 3725 seconds become 01:02:05. Hours are not wrapped at a day, so 90000 seconds show as
        // 25:00:00.
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
        _countdown->setString(text);
    }
    // One new draw when the time is up (the confirmed refresh draws it).
    if (s == 0) onSureRefreshCallback();
    if (_refresh) _refresh->setEnabled(s == 0);
    // The new text can differ in width, so the label is centred in its box again.
    layout();
}
