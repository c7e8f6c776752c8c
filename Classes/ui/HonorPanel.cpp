/*
 * Feeds a two-column table with achievement cards. The panel is the table's data source and
 * delegate: at build it copies the ids from the GameDocument, and the table then asks it for the
 * cell size, the count and each card by index. The index picks an id in _records, and the card's
 * loadData does the rest. An update event only reloads the table; it does not take the ids again.
 */
#include "ui/HonorPanel.h"

#include <algorithm>

#include "Model/GameDocument.h"
#include "common/Constants.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "ui/HonorItem.h"
#include "utils/LayoutUtil.h"

HonorPanel* HonorPanel::create(const eng::Size& size) { return eng::createWithInit<HonorPanel>(size); }

HonorPanel::~HonorPanel() {
    // The listener's callback captures this, so it must be gone before the panel is.
    if (_listener) getEventDispatcher()->removeEventListener(_listener);
}

bool HonorPanel::init(const eng::Size& size) {
    if (!eng::Node::init()) return false;
    setContentSize(size);
    for (const auto& entry : GameDocument::getInstance()->getAchvs()) _records.push_back(entry.first);
    // Two cells and the gap fill the table's width: a panel 930 wide gives (930 - 16 - 14) / 2 =
    // 450, and 450 + 14 + 450 = 914, the table's own width.
    _cellSize = eng::Size((size.width - 16.f - GAP) * 0.5f, CELL_HEIGHT);

    _table = eng::TableView::create(this, eng::Size(size.width - 16.f, size.height - 16.f));
    if (!_table) return false;
    _table->setDirection(eng::ScrollView::Direction::VERTICAL);
    _table->setVerticalFillOrder(eng::VerticalFillOrder::TOP_DOWN);
    _table->setColumns(COLUMNS);
    _table->setCellMargin(GAP, GAP);
    _table->setDelegate(this);
    _table->setAnchorPoint(eng::Vec2(0.f, 0.f));
    _table->setIgnoreAnchorPointForPosition(false);
    addChild(_table);
    LayoutUtil::layoutParentCenter(_table);
    _table->reloadData();

    _listener = getEventDispatcher()->addCustomEventListener(Constants::DATAUPDATE_HONOR,
                                                             [this](eng::EventCustom*) { _table->reloadData(); });
    return true;
}

eng::Size HonorPanel::cellSizeForTable(eng::TableView*) { return _cellSize; }

long HonorPanel::numberOfCellsInTableView(eng::TableView*) {
    // Asked of the document each time, never past the ids taken at build.
    const long now = long(GameDocument::getInstance()->getAchvs().size());
    // With 10 ids taken at build, 12 records now still give 10 cells, and 8 records give 8.
    return std::min(now, long(_records.size()));
}

eng::TableViewCell* HonorPanel::tableCellAtIndex(eng::TableView* table, long idx) {
    // dynamic_cast turns a null from the queue into null too, so one test covers both no free cell
    // and a cell of another type.
    auto* item = dynamic_cast<HonorItem*>(table->dequeueCell());
    if (!item) item = HonorItem::create(_cellSize);
    if (!item) return nullptr;
    if (idx >= 0 && idx < long(_records.size())) item->loadData(_records[size_t(idx)]);
    return item;
}
