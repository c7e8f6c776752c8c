#pragma once
// A scroll view that shows a list or grid of cells from a data source,
// loading only the cells inside the view. Cells that scroll out go to a
// free list (taken out without clean-up, so their buttons keep working when
// they come back) where dequeueCell() hands them out again; a data source
// may also keep its own cells and answer the same cell for an index each
// time.
//
// Layout (TableLayout.h): setColumns, setCellMargin (gaps between
// neighbouring cells, horizontal and vertical) and setBorder (space kept
// free at the content's left/right and top/bottom edges). Cells are placed
// by their bottom-left corner (their anchor is set to (0, 0)).
//
// reloadData() asks the data source again for the number and sizes of the
// cells and reloads the visible ones. The first reload of a vertical
// top-down table shows its top; later reloads keep the offset (moved back
// inside the content when the content shrank).
//
// Touches: a touch that begins on a cell and ends inside the view without
// having dragged reports that cell to the delegate (tableCellTouched).
#include <set>
#include <vector>

#include "engine/base/RefContainers.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TableLayout.h"

namespace eng {

class TableView;

class TableViewCell : public Node {
public:
    static constexpr long INVALID_INDEX = -1;
    static TableViewCell* create();

    long getIdx() const { return _idx; }
    void setIdx(long idx) { _idx = idx; }
    // Forgets its index (it is no longer shown).
    void reset() { _idx = INVALID_INDEX; }

protected:
    TableViewCell() = default;

private:
    long _idx = INVALID_INDEX;
};

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    // Per-index size; by default cellSizeForTable.
    virtual Size tableCellSizeForIndex(TableView* table, long idx) {
        (void)idx;
        return cellSizeForTable(table);
    }
    virtual Size cellSizeForTable(TableView* table) {
        (void)table;
        return Size::ZERO;
    }
    virtual TableViewCell* tableCellAtIndex(TableView* table, long idx) = 0;
    virtual long numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    virtual void tableCellHighlight(TableView* table, TableViewCell* cell) { (void)table, (void)cell; }
    virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) { (void)table, (void)cell; }
    virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) { (void)table, (void)cell; }
};

class TableView : public ScrollView {
public:
    // The most cells a table takes from its data source; more are not shown.
    static constexpr long MAX_CELLS = 100000;

    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize, Node* container = nullptr);
    bool initWithViewSize(const Size& viewSize, Node* container = nullptr);
    ~TableView() override;

    void setDataSource(TableViewDataSource* source) { _dataSource = source; }
    TableViewDataSource* getDataSource() const { return _dataSource; }
    // Also the scroll view's delegate.
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return _tableDelegate; }

    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return _fillOrder; }

    // Grid settings; they take effect at the next reloadData.
    void setColumns(int columns) { _grid.columns = columns < 1 ? 1 : columns; }
    int getColumns() const { return _grid.columns; }
    void setCellMargin(float horizontal, float vertical) {
        _grid.marginH = horizontal;
        _grid.marginV = vertical;
    }
    float getCellMarginH() const { return _grid.marginH; }
    float getCellMarginV() const { return _grid.marginV; }
    void setBorder(float horizontal, float vertical) {
        _grid.borderH = horizontal;
        _grid.borderV = vertical;
    }
    void setBorder(float border) { setBorder(border, border); }
    float getBorderH() const { return _grid.borderH; }
    float getBorderV() const { return _grid.borderV; }

    void reloadData();
    // A cell from the free list, or nullptr.
    TableViewCell* dequeueCell();
    // The loaded cell of an index, or nullptr.
    TableViewCell* cellAtIndex(long idx) const;
    // Asks the data source for that index's cell again (when it is loaded).
    void updateCellAtIndex(long idx);
    // Where a cell sits in the container (bottom-left origin).
    Rect getCellRect(long idx) const;
    long getNumberOfCells() const { return long(_layout.getCellCount()); }
    // Loaded cells, by index.
    std::vector<TableViewCell*> getLoadedCells() const;
    size_t getFreeCellCount() const { return _cellsFreed.size(); }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

protected:
    TableView() = default;
    void onScroll() override;

private:
    void layoutCells();
    void loadVisibleCells();
    void recycleCell(TableViewCell* cell);
    void placeCell(long idx);
    long indexAt(const Vec2& containerPoint) const;
    void dropTouchedCell();

    TableViewDataSource* _dataSource = nullptr;
    TableViewDelegate* _tableDelegate = nullptr;
    VerticalFillOrder _fillOrder = VerticalFillOrder::BOTTOM_UP;
    TableGrid _grid;
    TableLayout _layout;
    RefVector<TableViewCell*> _cellsUsed;   // sorted by index
    RefVector<TableViewCell*> _cellsFreed;  // oldest first
    bool _laidOut = false;
    Direction _laidOutDirection = Direction::NONE;
    bool _reloading = false;
    TableViewCell* _touchedCell = nullptr;  // retained while touched
};

}  // namespace eng
