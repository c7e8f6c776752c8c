/*
 * Keeps a scrolling list or grid filled with just the cells its view can show. reloadData()
 * empties the used list, measures the cells through the data source, then loads the visible range;
 * after that a scroll runs loadVisibleCells() alone. Cells move between two lists: recycleCell()
 * takes one from used to freed, and placeCell() puts whatever the data source answers into use.
 * Both call out to user code, so retain and release pairs hold a cell across the work. Nothing
 * loads until layoutCells() has run once.
 */
#include "engine/ui/TableView.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/event/Event.h"

namespace eng {

TableViewCell* TableViewCell::create() {
    TableViewCell* cell = new TableViewCell();
    if (cell->init()) {
        cell->autorelease();
        return cell;
    }
    delete cell;
    return nullptr;
}

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize, Node* container) {
    TableView* table = new TableView();
    if (table->initWithViewSize(viewSize, container)) {
        table->autorelease();
        table->setDataSource(dataSource);
        return table;
    }
    delete table;
    return nullptr;
}

bool TableView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!ScrollView::initWithViewSize(viewSize, container)) return false;
    setDirection(Direction::VERTICAL);
    return true;
}

TableView::~TableView() {
    if (_touchedCell) _touchedCell->release();
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    _tableDelegate = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (order == _fillOrder) return;
    _fillOrder = order;
    // Before the first layout the new order is just stored; the first reload uses it.
    if (_laidOut) reloadData();
}

void TableView::dropTouchedCell() {
    if (!_touchedCell) return;
    TableViewCell* cell = _touchedCell;
    // Cleared before the callback, so a delegate that reloads from there finds no touched cell and
    // cannot cause a second release.
    _touchedCell = nullptr;
    if (_tableDelegate) _tableDelegate->tableCellUnhighlight(this, cell);
    cell->release();
}

void TableView::reloadData() {
    dropTouchedCell();
    // Makes onScroll() ignore the offset changes of layoutCells(), which would otherwise ask for
    // cells halfway through the reload.
    _reloading = true;
    // A copy, since recycleCell() erases from _cellsUsed while the loop runs.
    std::vector<TableViewCell*> used(_cellsUsed.begin(), _cellsUsed.end());
    for (TableViewCell* cell : used) recycleCell(cell);
    layoutCells();
    _reloading = false;
    loadVisibleCells();
}

void TableView::layoutCells() {
    long count = 0;
    std::vector<Size> sizes;
    if (_dataSource) {
        count = _dataSource->numberOfCellsInTableView(this);
        if (count < 0) count = 0;
        if (count > MAX_CELLS) {
            log("TableView: %ld cells asked for; showing the first %ld", count, MAX_CELLS);
            count = MAX_CELLS;
        }
        sizes.reserve(size_t(count));
        for (long i = 0; i < count; ++i) sizes.push_back(_dataSource->tableCellSizeForIndex(this, i));
    }
    _layout.compute(sizes, getDirection(), _fillOrder, _grid, getViewSize());
    getContainer()->setContentSize(_layout.getContentSize());
    // A changed direction counts as a first layout too, because the old offset belongs to the
    // other axis.
    if (!_laidOut || _laidOutDirection != getDirection()) {
        // First layout: show the start of the content.
        Vec2 start = getDirection() == Direction::HORIZONTAL ? Vec2::ZERO : Vec2(0.f, getMinContainerOffset().y);
        setContentOffset(start, false);
        _laidOut = true;
        _laidOutDirection = getDirection();
    } else {
        Vec2 now = getContentOffset();
        Vec2 inside = clampOffset(now);
        if (inside != now) setContentOffset(inside, false);
    }
}

void TableView::onScroll() {
    if (!_reloading) loadVisibleCells();
}

void TableView::loadVisibleCells() {
    if (!_laidOut) return;
    Node* container = getContainer();
    const Vec2 o = container->getPosition();
    // A scale of 0 is read as 1 to keep the divisions below finite. The visible rect is in
    // container units: at y offset -300, scale 2 and a view 200 high, it starts at 150 and is 100
    // high.
    const float sx = container->getScaleX() != 0.f ? container->getScaleX() : 1.f;
    const float sy = container->getScaleY() != 0.f ? container->getScaleY() : 1.f;
    const Size& view = getViewSize();
    Rect visible(-o.x / sx, -o.y / sy, view.width / sx, view.height / sy);
    auto [first, last] = _layout.visibleRange(visible);

    std::vector<TableViewCell*> used(_cellsUsed.begin(), _cellsUsed.end());
    // Leaving cells are freed before new ones are asked for, so dequeueCell() can reuse them in
    // the same pass. When last is below first, every used cell goes and none is loaded.
    for (TableViewCell* cell : used)
        if (cell->getIdx() < first || cell->getIdx() > last) recycleCell(cell);
    for (long idx = first; idx <= last; ++idx)
        if (!cellAtIndex(idx)) placeCell(idx);
}

void TableView::recycleCell(TableViewCell* cell) {
    // Holds the cell while the lists and the container let go of it. The delegate is called before
    // reset(), so it still sees the index.
    cell->retain();
    if (_tableDelegate) _tableDelegate->tableCellWillRecycle(this, cell);
    if (cell == _touchedCell) dropTouchedCell();
    _cellsUsed.eraseObject(cell);
    if (!_cellsFreed.contains(cell)) _cellsFreed.pushBack(cell);
    cell->reset();
    // No clean-up: the cell may come back, and its listeners with it.
    if (cell->getParent() == getContainer()) getContainer()->removeChild(cell, false);
    cell->release();
}

void TableView::placeCell(long idx) {
    if (!_dataSource || idx < 0 || idx >= getNumberOfCells()) return;
    TableViewCell* cell = _dataSource->tableCellAtIndex(this, idx);
    if (!cell) {
        log("TableView: the data source gave no cell for index %ld", idx);
        return;
    }
    cell->retain();
    // Out of the free list first, or a later dequeueCell() could hand out a cell that is on
    // screen.
    _cellsFreed.eraseObject(cell);
    if (_cellsUsed.contains(cell)) {
        // The same cell for a second index: it can be in one place only.
        _cellsUsed.eraseObject(cell);
    }
    cell->setIdx(idx);
    cell->setAnchorPoint(Vec2::ZERO);
    cell->setPosition(_layout.getCellRect(size_t(idx)).origin);
    if (cell->getParent() != getContainer()) {
        if (cell->getParent()) cell->removeFromParentAndCleanup(false);
        getContainer()->addChild(cell);
    }
    // Finds the place that keeps the list sorted: with 3 and 5 loaded, index 4 goes in at position
    // 1.
    size_t pos = 0;
    while (pos < _cellsUsed.size() && _cellsUsed.at(pos)->getIdx() < idx) ++pos;
    _cellsUsed.insert(pos, cell);
    cell->release();
}

TableViewCell* TableView::dequeueCell() {
    if (_cellsFreed.empty()) return nullptr;
    TableViewCell* cell = _cellsFreed.front();
    // The extra reference outlives the erase; autorelease then gives the caller time to use or
    // retain the cell.
    cell->retain();
    _cellsFreed.erase(0);
    cell->autorelease();
    return cell;
}

TableViewCell* TableView::cellAtIndex(long idx) const {
    for (TableViewCell* cell : _cellsUsed)
        if (cell->getIdx() == idx) return cell;
    return nullptr;
}

void TableView::updateCellAtIndex(long idx) {
    if (idx < 0 || idx >= getNumberOfCells()) return;
    if (TableViewCell* cell = cellAtIndex(idx)) {
        // Recycled first, so the data source may get this same cell back from dequeueCell().
        recycleCell(cell);
        placeCell(idx);
    }
}

Rect TableView::getCellRect(long idx) const {
    if (idx < 0 || idx >= getNumberOfCells()) return Rect::ZERO;
    return _layout.getCellRect(size_t(idx));
}

std::vector<TableViewCell*> TableView::getLoadedCells() const {
    return std::vector<TableViewCell*>(_cellsUsed.begin(), _cellsUsed.end());
}

long TableView::indexAt(const Vec2& containerPoint) const {
    // Searches loaded cells only; a point that falls in none of their rects gives -1.
    for (TableViewCell* cell : _cellsUsed)
        if (_layout.getCellRect(size_t(cell->getIdx())).containsPoint(containerPoint)) return cell->getIdx();
    return -1;
}

bool TableView::onTouchBegan(Touch* touch, Event* event) {
    if (!ScrollView::onTouchBegan(touch, event)) return false;
    dropTouchedCell();
    long idx = indexAt(getContainer()->convertToNodeSpace(touch->getLocation()));
    if (idx >= 0) {
        // Not null: indexAt() takes its answer from the same list.
        _touchedCell = cellAtIndex(idx);
        _touchedCell->retain();
        if (_tableDelegate) _tableDelegate->tableCellHighlight(this, _touchedCell);
    }
    return true;
}

void TableView::onTouchMoved(Touch* touch, Event* event) {
    ScrollView::onTouchMoved(touch, event);
    if (_touchedCell && isTouchMoved()) dropTouchedCell();
}

void TableView::onTouchEnded(Touch* touch, Event* event) {
    if (touch->getId() != _touchId) return;
    // The delegate may reload, move or even remove this table.
    retain();
    if (_touchedCell) {
        TableViewCell* cell = _touchedCell;
        cell->retain();
        // Decided before the unhighlight callback, which may reload and so reset the cell's index;
        // the index test below drops the report if the cell is no longer shown.
        bool tap = !isTouchMoved() && getViewRect().containsPoint(touch->getLocation());
        dropTouchedCell();
        if (tap && _tableDelegate && cell->getIdx() != TableViewCell::INVALID_INDEX)
            _tableDelegate->tableCellTouched(this, cell);
        cell->release();
    }
    if (isRunning()) {
        ScrollView::onTouchEnded(touch, event);
    } else {
        // Taken out by the delegate: nothing more to scroll, and the data
        // source may be gone.
        _touchId = -1;
        _dragging = false;
        _touchMoved = false;
    }
    release();
}

void TableView::onTouchCancelled(Touch* touch, Event* event) {
    if (touch->getId() != _touchId) return;
    dropTouchedCell();
    ScrollView::onTouchCancelled(touch, event);
}

}  // namespace eng
