/*
 * Builds the versus rank screen: a popup with two tabs over one table, and the rows that table
 * shows. loadRank asks the rank service for lists; either the data event or a refused request
 * leads to onDataLoaded, which turns the service's records into RankItem rows for both tabs. The
 * table then reads the rows through currentRows, so a change of tab or rows needs a reloadData to
 * be seen. Rows hold bare pointers to the service's records, so they are thrown away before a new
 * request goes out. While a request runs, update polls the request handler and animates the
 * loading text.
 */
#include "ui/RankPopup.h"

#include <cstdlib>

#include "Base/LabelEx.h"
#include "Model/GameDocument.h"
#include "common/Constants.h"
#include "common/GameResources.h"
#include "common/LabelManager.h"
#include "common/ResourceManager.h"
#include "common/StringManager.h"
#include "common/TextDefine.h"
#include "common/TexturesConst.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "services/RankItemData.h"
#include "services/RankService.h"
#include "social/FacebookHelper.h"
#include "social/RequestHandler.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

namespace {

const eng::Color4B BLACK(0, 0, 0, 255);
const eng::Color3B DARK_RED(60, 10, 5);
const eng::Color3B BROWN(71, 15, 14);

// Also guards the picture tables indexed with rank - 1 below; the unranked value -1 and 0 both
// give false.
bool isMedalRank(int rank) { return rank >= 1 && rank <= 3; }

// For setString, which needs the finished text; createLabel is given the string id itself.
std::string text(int id) { return StringManager::getInstance()->getString(id); }

}  // namespace

// ---- RankItem

RankItem* RankItem::create(int type, const RankItemData* data) {
    // Gives null for a missing record or a failed part, and onDataLoaded then leaves that row out.
    // The order of steps matters: initBackground sets _isMe for initLabels and loadData, and
    // loadData may create the medal that layout places.
    if (!data) return nullptr;
    auto* item = new RankItem(type, data);
    if (item->eng::Node::init() && item->initBackground() && item->initLabels()) {
        item->loadData();
        item->layout();
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

// Gives back the textures and frames requested with this row as their owner.
RankItem::~RankItem() { ResourceManager::getInstance()->releaseResources(this); }

// Picks the background by row kind, which also fixes the row's height: 72 for the player's own
// row, 50 for ranks 1 to 3, 40 for others. The own row is tested first, so a player ranked 2nd
// gets the personal background but still receives a silver medal in loadData.
bool RankItem::initBackground() {
    _isMe = _data->userId == GameDocument::getInstance()->getUuid();
    const int rank = _data->rank;
    if (_isMe) {
        _backgroundPicture = TexturesConst::RANK_ITEM_BG_PERSONAL;
        _background = VigilorUtil::createScale9Sprite(TexturesConst::RANK_ITEM_BG_PERSONAL, 256, 72, 15, 15, 15, 15);
        if (_background) _background->setPreferredSize(eng::Size(WIDTH, 72.f));
    } else if (isMedalRank(rank)) {
        static const char* const pictures[] = {TexturesConst::RANK_ITEM_BG_GOLDEN, TexturesConst::RANK_ITEM_BG_SILVER,
                                               TexturesConst::RANK_ITEM_BG_COPPER};
        _backgroundPicture = pictures[rank - 1];
        if (rank == 1)
            _background = VigilorUtil::createScale9Sprite(TexturesConst::RANK_ITEM_BG_GOLDEN, 256, 50, 10, 10, 10, 10);
        else if (rank == 2)
            _background = VigilorUtil::createScale9Sprite(TexturesConst::RANK_ITEM_BG_SILVER, 256, 50, 10, 10, 10, 10);
        else
            _background = VigilorUtil::createScale9Sprite(TexturesConst::RANK_ITEM_BG_COPPER, 256, 50, 10, 10, 10, 10);
        if (_background) _background->setPreferredSize(eng::Size(WIDTH, 50.f));
    } else {
        _backgroundPicture = TexturesConst::RANK_ITEM_BG_NORMAL;
        _background = VigilorUtil::createScale9Sprite(TexturesConst::RANK_ITEM_BG_NORMAL, 128, 40, 15, 15, 15, 15);
        if (_background) _background->setPreferredSize(eng::Size(WIDTH, 40.f));
    }
    if (!_background) return false;
    ResourceManager::getInstance()->loadTexture(this, _backgroundPicture, false);
    addChild(_background);
    // The table asks for this size in tableCellSizeForIndex, so the row must take on the
    // background's height here.
    setContentSize(_background->getContentSize());
    return true;
}

bool RankItem::initLabels() {
    ResourceManager* resources = ResourceManager::getInstance();
    // Each label is made with its final text: a label lays its text out
    // every time the text changes.
    _rankChange = 0;
    if (_isMe) {
        RankService* service = RankService::getInstance();
        // The previous rank comes from the same list this row belongs to, as the two lists rank
        // the player separately.
        const int before = _type == 0 ? service->getGlobalRankPrev() : service->getFacebookRankPrev();
        // Positive means a climb: from 12 to 9 gives 3, from 9 to 12 gives -3. With -1 (unranked)
        // on either side there is nothing to compare and the change stays 0.
        if (before != -1 && _data->rank != -1) _rankChange = before - _data->rank;
    }
    _rankLabel = LabelManager::createLabel(std::to_string(_data->rank), 0, 18, DARK_RED, false);
    _noRankLabel = LabelManager::createLabel(TextDefine::NO_RANKING, 0, 16, eng::Color3B::WHITE, false);
    _nameLabel = LabelManager::createLabel(_data->name, 6, 18, eng::Color3B::WHITE, false);
    _allScoreLabel = LabelManager::createLabel(std::to_string(_data->allScore), 0, 18, DARK_RED, false);
    // Shows the size of the change without a sign, since the arrow tells the direction. Other
    // players' rows get an empty text and loadData hides it.
    _changeLabel = LabelManager::createLabel(_isMe ? std::to_string(std::abs(_rankChange)) : std::string(), 0, 18,
                                             eng::Color3B(160, 200, 50), false);
    _cup = resources->createSprite(this, TexturesConst::CUP, false);
    _arrowPicture = TexturesConst::RANK_ICON_ASCEND;
    _arrow = resources->createSprite(this, TexturesConst::RANK_ICON_ASCEND, false);
    if (!_rankLabel || !_noRankLabel || !_nameLabel || !_allScoreLabel || !_changeLabel || !_cup || !_arrow)
        return false;
    _allScoreLabel->enableOutline(eng::Color4B(BROWN.r, BROWN.g, BROWN.b, 255), 1);
    _changeLabel->enableOutline(BLACK, 1);
    _cup->setScale(0.9f);
    for (LabelEx* label : {_rankLabel, _noRankLabel, _nameLabel, _allScoreLabel, _changeLabel}) addChild(label);
    addChild(_cup);
    addChild(_arrow);
    for (int i = 0; i < 4; ++i) {
        // Starts with the level 1 picture; loadData swaps in the one for the record's level.
        _mapIcons[i] = resources->createSprite(this, GameResources::getRankIcon(i + 1, 1), false);
        _scoreLabels[i] =
            LabelManager::createLabel(std::to_string(_data->scores[i]), 0, 18, eng::Color3B::WHITE, false);
        if (!_mapIcons[i] || !_scoreLabels[i]) return false;
        _mapIcons[i]->setScale(0.7f);
        _scoreLabels[i]->enableOutline(BLACK, 1);
        addChild(_mapIcons[i]);
        addChild(_scoreLabels[i]);
    }
    return true;
}

// Fits the parts made by the init steps to the record: icons, colours, outlines and which parts
// are visible. It uses those parts without null checks, so it may run only after both init steps
// succeeded.
void RankItem::loadData() {
    const int rank = _data->rank;
    ResourceManager* resources = ResourceManager::getInstance();
    for (int i = 0; i < 4; ++i) {
        // If the frame can't be had, the level 1 picture from initLabels stays.
        if (eng::SpriteFrame* frame = resources->createFrame(this, GameResources::getRankIcon(i + 1, _data->levels[i]), false))
            _mapIcons[i]->setSpriteFrame(frame);
        _mapIcons[i]->setScale(_isMe ? 0.9f : 0.7f);
    }

    eng::Color3B colour = BROWN;
    // The own row wins over the medal colours, so a player in 1st place is written in white, not
    // yellow.
    if (_isMe || rank == 2)
        colour = eng::Color3B::WHITE;
    else if (rank == 1)
        colour = eng::Color3B(255, 240, 0);
    else if (rank == 3)
        colour = eng::Color3B(255, 153, 0);
    for (LabelEx* label : {_nameLabel, _rankLabel, _allScoreLabel, _noRankLabel}) label->setColor(colour);
    if (_isMe || isMedalRank(rank)) {
        _noRankLabel->enableOutline(BLACK, 1);
        _nameLabel->enableOutline(BLACK, 2);
        _rankLabel->enableOutline(BLACK, 1);
        _allScoreLabel->enableOutline(BLACK, 1);
    } else {
        _nameLabel->disableEffects();
        _allScoreLabel->disableEffects();
    }

    // The arrow was made pointing up, so only a fall needs another picture.
    if (_isMe && _rankChange < 0) {
        _arrowPicture = TexturesConst::RANK_ICON_DESCEND;
        if (eng::SpriteFrame* down = resources->createFrame(this, TexturesConst::RANK_ICON_DESCEND, false))
            _arrow->setSpriteFrame(down);
    }
    // The change hangs below the rank number, and on medal rows the medal takes that number's
    // place, so no change is shown there.
    const bool changeShown = _isMe && _rankChange != 0 && !isMedalRank(rank);
    _arrow->setVisible(changeShown);
    _changeLabel->setVisible(changeShown);
    // One of three things fills the rank column: rank 5 shows its number, rank 2 its medal, and
    // rank -1 the no-ranking text.
    _rankLabel->setVisible(rank != -1 && !isMedalRank(rank));
    _noRankLabel->setVisible(rank == -1);

    // The _medal test keeps a second call from adding another medal on top of the first.
    if (isMedalRank(rank) && !_medal) {
        static const char* const medals[] = {TexturesConst::RANK_ITEM_ICON_GOLD, TexturesConst::RANK_ITEM_ICON_SILVER,
                                             TexturesConst::RANK_ITEM_ICON_COPPER};
        _medalPicture = medals[rank - 1];
        _medal = resources->createSprite(this, _medalPicture, false);
        if (_medal) addChild(_medal, 1);
    }
}

// Places parts in order of dependence: the rank label before the change label below it, and that
// before the arrow; the cup before the total score beside it.
void RankItem::layout() {
    LayoutUtil::layoutParentCenter(_background);
    // Centres a node at the fraction fx across the background and at half its height, shifted by
    // dy.
    auto at = [this](eng::Node* node, float fx, float dy = 0.f) {
        LayoutUtil::layout(node, 0.5f, 0.5f, _background, fx, 0.5f, false, 0.f, dy);
    };
    at(_rankLabel, 0.05f, -2.f);
    at(_nameLabel, 0.2155f);
    for (int i = 0; i < 4; ++i) {
        // The four icons sit at fractions 0.366, 0.495, 0.624 and 0.753, each with its score to
        // the right.
        at(_mapIcons[i], 0.366f + 0.129f * float(i));
        LayoutUtil::layoutRight(_scoreLabels[i], _mapIcons[i], 0.f, -2.f);
    }
    LayoutUtil::layout(_cup, 1.f, 0.5f, _background, 1.f, 0.5f, false, -12.f, 0.f);
    LayoutUtil::layoutLeft(_allScoreLabel, _cup, 0.f, -2.f);
    LayoutUtil::layoutBottom(_changeLabel, _rankLabel, 0.f, 4.f);
    LayoutUtil::layoutLeft(_arrow, _changeLabel, -2.f, 1.f);
    // The rank label is hidden on medal rows but is still positioned, so it can serve as the
    // anchor here.
    if (_medal) LayoutUtil::layoutCenter(_medal, _rankLabel, 0.f, 2.f);
    LayoutUtil::layoutCenter(_noRankLabel, _rankLabel);
}

// ---- RankPopup

RankPopup* RankPopup::create() { return eng::createWithInit<RankPopup>(); }

// The listeners' callbacks capture this, so they must go before the popup does. Either may be null
// if init stopped early.
RankPopup::~RankPopup() {
    eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
    if (_dataListener) events->removeEventListener(_dataListener);
    if (_loginListener) events->removeEventListener(_loginListener);
    // The rows give back their own pictures; the popup's go with PopupNode.
    _globalRows.clear();
    _friendsRows.clear();
}

// initBackground comes first because the labels and the table are added to _innerBg. The listeners
// are registered before loadRank so that they are in place when the reply arrives.
bool RankPopup::init() {
    if (!PopupDialog::init()) return false;
    if (!initBackground() || !initButtons() || !initLabels() || !initItems()) return false;
    eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
    _dataListener = events->addCustomEventListener(Constants::EVENT_RANK_DATALOADED,
                                                   [this](eng::EventCustom*) { onDataLoaded(); });
    _loginListener = events->addCustomEventListener(Constants::EVENT_FACEBOOK_LOGIN,
                                                    [this](eng::EventCustom*) { onFacebookLogin(); });
    // No tab is chosen yet, so the table reports no rows during this call. The later
    // onGlobalCallback picks tab 0 and reloads the table, which shows the rows if the held lists
    // were used at once.
    loadRank();
    _connectBtn->setVisible(false);
    onGlobalCallback();
    layout();
    return true;
}

bool RankPopup::initBackground() {
    const eng::Size size(WIDTH, HEIGHT);
    if (_frame) _frame->setPreferredSize(size);
    setContentSize(size);
    ResourceManager::getInstance()->loadTexture(this, TexturesConst::RANK_BG, false);
    _innerBg = VigilorUtil::createScale9Sprite(TexturesConst::RANK_BG, 128, 128, 12, 12, 12, 12);
    if (!_innerBg) return false;
    _innerBg->setPreferredSize(eng::Size(INNER_WIDTH, INNER_HEIGHT));
    addChild(_innerBg);
    return true;
}

bool RankPopup::initButtons() {
    _globalTab = VigilorUtil::createHighlightButton(TexturesConst::RANK_TAB_GB, this,
                                                    [this](eng::Ref*) { onGlobalCallback(); });
    _friendsTab = VigilorUtil::createHighlightButton(TexturesConst::RANK_TAB_FB, this,
                                                     [this](eng::Ref*) { onFacebookCallback(); });
    _connectBtn = VigilorUtil::createScale9Button(TexturesConst::COMMON_BUTTON_BLUE, this,
                                                  [this](eng::Ref*) { onFbConnectCallback(); }, 150, 60, 20, 20, 20,
                                                  20, eng::Size(220.f, 60.f), true);
    // _menu comes from the base dialog; without it the buttons would have no parent. The connect
    // button's icon and label below are optional.
    if (!_globalTab || !_friendsTab || !_connectBtn || !_menu) return false;
    eng::Sprite* icon = ResourceManager::getInstance()->createSprite(this, TexturesConst::ICON_FB, false);
    LabelEx* label = LabelManager::createLabel(TextDefine::CONNECT, 0, 22, eng::Color3B::WHITE, false);
    if (icon) {
        _connectBtn->addChild(icon);
        LayoutUtil::layoutParentLeft(icon, 30.f);
    }
    if (label) {
        _connectBtn->addChild(label);
        if (icon)
            LayoutUtil::layoutRight(label, icon, 10.f, -2.f);
        else
            LayoutUtil::layoutParentCenter(label);
    }
    _menu->addChild(_globalTab);
    _menu->addChild(_friendsTab);
    _menu->addChild(_connectBtn);
    return true;
}

bool RankPopup::initLabels() {
    if (_titleLabel) _titleLabel->setString(text(TextDefine::RANKING_TITLE));
    _loadingLabel = LabelManager::createLabel(TextDefine::LOADING, 0, 24, eng::Color3B::WHITE, false);
    if (!_loadingLabel) return false;
    _loadingLabel->enableOutline(BLACK, 1);
    _loadingLabel->enableShadow(BLACK, eng::Size(2.f, -2.f));
    _loadingLabel->setVisible(false);
    // Order 1 keeps the text above the table, which initItems adds to the same parent later.
    _innerBg->addChild(_loadingLabel, 1);
    return true;
}

bool RankPopup::initItems() {
    const eng::Size inner = _innerBg->getContentSize();
    // Leaves 6 units free on each side: 812 - 12 = 800, just the width of a RankItem.
    _table = eng::TableView::create(this, eng::Size(inner.width - 12.f, inner.height - 12.f));
    if (!_table) return false;
    _table->setDirection(eng::ScrollView::Direction::VERTICAL);
    // Row 0, the first record in the service's list, goes at the top.
    _table->setVerticalFillOrder(eng::VerticalFillOrder::TOP_DOWN);
    _table->setDelegate(this);
    _table->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    _table->setIgnoreAnchorPointForPosition(false);
    _innerBg->addChild(_table);
    return true;
}

// Runs again on each tab change, because the tabs' scale has changed by then. The tabs stand with
// their bottom edge on the top edge of the inner background.
void RankPopup::layout() {
    PopupDialog::layout();
    if (!_innerBg) return;
    LayoutUtil::layoutParentBottom(_innerBg, 0.f, 20.f);
    if (_table) LayoutUtil::layoutParentCenter(_table);
    if (_globalTab) LayoutUtil::layout(_globalTab, 0.5f, 0.f, _innerBg, 0.11f, 1.f, false);
    if (_friendsTab) LayoutUtil::layout(_friendsTab, 0.5f, 0.f, _innerBg, 0.30f, 1.f, false);
    if (_loadingLabel) LayoutUtil::layoutParentCenter(_loadingLabel);
    if (_connectBtn) LayoutUtil::layoutCenter(_connectBtn, _innerBg);
}

// Starts a fresh load, both on opening and after a Facebook login. When the service declines the
// request, the rows are rebuilt from its held lists within this call.
void RankPopup::loadRank() {
    _globalRows.clear();
    _friendsRows.clear();
    // The old rows point into lists the coming reply replaces.
    if (_table) _table->reloadData();
    if (!RankService::getInstance()->loadRank()) {
        // Throttled: the lists the service holds are current.
        onDataLoaded();
        return;
    }
    _dots = 0;
    _elapsed = 0.f;
    _loadingLabel->setString(text(TextDefine::LOADING));
    _loadingLabel->setVisible(true);
    _loading = true;
    scheduleUpdate();
}

void RankPopup::update(float dt) {
    if (!_loading) return;
    _elapsed += dt;
    RequestHandler* handler = RequestHandler::getInstance();
    // Polling settles only the loading text: hidden on success, replaced by the failure text
    // otherwise. Rows are built in onDataLoaded.
    if (handler->isRankLoadFinished()) {
        if (handler->isRankLoaded())
            _loadingLabel->setVisible(false);
        else
            _loadingLabel->setString(text(TextDefine::LOAD_FAILED));
        unscheduleUpdate();
        return;
    }
    if (_elapsed > DOT_INTERVAL) {
        // The dots run 0, 1, 2, 3 and back to 0, one step each time more than DOT_INTERVAL has
        // passed.
        _loadingLabel->setString(text(TextDefine::LOADING) + std::string(size_t(_dots), '.'));
        _elapsed = 0.f;
        _dots = (_dots + 1) % 4;
    }
}

// Reached through the data event or straight from loadRank. Rows for both tabs are built here, so
// changing tabs later only reloads the table.
void RankPopup::onDataLoaded() {
    _dataLoaded = true;
    _loading = false;
    unscheduleUpdate();
    _loadingLabel->setVisible(false);
    _globalRows.clear();
    _friendsRows.clear();
    RankService* service = RankService::getInstance();
    // A new row is autoreleased; the vector's reference is what keeps it alive beyond this frame.
    for (const RankItemData* data : service->getGlobalList())
        if (RankItem* row = RankItem::create(0, data)) _globalRows.pushBack(row);
    // Without a Facebook login the friends tab stays empty, which leaves its middle free for the
    // connect button.
    if (GameDocument::getInstance()->isFacebookLogin())
        for (const RankItemData* data : service->getFacebookList())
            if (RankItem* row = RankItem::create(1, data)) _friendsRows.pushBack(row);
    if (_table) _table->reloadData();
}

// Returns false for the tab already shown, so tapping it again does no work. _currentTab starts at
// -1, which lets the first call with 0 through.
bool RankPopup::onTabChange(int tab) {
    if (tab == _currentTab) return false;
    _currentTab = tab;
    _globalTab->setScale(tab == 0 ? 1.f : 0.9f);
    _friendsTab->setScale(tab == 1 ? 1.f : 0.9f);
    layout();
    return true;
}

void RankPopup::onGlobalCallback() {
    if (!onTabChange(0)) return;
    _connectBtn->setVisible(false);
    _table->reloadData();
}

void RankPopup::onFacebookCallback() {
    if (!onTabChange(1)) return;
    _table->reloadData();
    // The button and the loading text are both centred on the inner background, so the button is
    // held back while a load is running.
    _connectBtn->setVisible(!GameDocument::getInstance()->isFacebookLogin() && !_loading);
}

// The result is not read here; a login reaches the popup through the listener that calls
// onFacebookLogin.
void RankPopup::onFbConnectCallback() { FacebookHelper::getInstance()->login(); }

// Loads again because friends rows are built only for a logged-in player.
void RankPopup::onFacebookLogin() {
    _connectBtn->setVisible(false);
    loadRank();
}

// Null until a tab has been chosen; the table callbacks below treat that as an empty list.
const eng::RefVector<RankItem*>* RankPopup::currentRows() const {
    if (_currentTab == 0) return &_globalRows;
    if (_currentTab == 1) return &_friendsRows;
    return nullptr;
}

// Asked per row because heights differ between the own row, medal rows and plain ones. An index
// outside the list gives a zero size.
eng::Size RankPopup::tableCellSizeForIndex(eng::TableView*, long idx) {
    const auto* rows = currentRows();
    if (!rows || idx < 0 || size_t(idx) >= rows->size()) return eng::Size::ZERO;
    return rows->at(size_t(idx))->getContentSize();
}

// Hands out the stored row itself instead of refilling a used cell, so a row scrolled away and
// back is the same object.
eng::TableViewCell* RankPopup::tableCellAtIndex(eng::TableView*, long idx) {
    const auto* rows = currentRows();
    if (!rows || idx < 0 || size_t(idx) >= rows->size()) return nullptr;
    return rows->at(size_t(idx));
}

long RankPopup::numberOfCellsInTableView(eng::TableView*) {
    const auto* rows = currentRows();
    return rows ? long(rows->size()) : 0;
}
