#pragma once
// Where a table view puts its cells, as plain geometry.
//
// Cells are laid out in lines across the scroll direction: in a vertical
// table a line is a row of `columns` cells side by side and rows stack
// downwards (top-down fill) or upwards (bottom-up fill); in a horizontal
// table a line is a column of `columns` cells stacked vertically (from the
// top with top-down fill) and columns follow each other to the right.
// With one column this is the plain list.
//
// Spacing: `marginH` is the gap between horizontally neighbouring cells and
// `marginV` between vertically neighbouring ones; `borderH` is kept free at
// the left and right edges of the content and `borderV` at the top and the
// bottom. A line is as long along the scroll direction as its longest cell;
// shorter cells sit at the line's start (its top in a top-down vertical
// table, its left in a horizontal one). The content is at least as large as
// the view across the scroll direction.
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {

enum class ScrollDirection { NONE = -1, HORIZONTAL = 0, VERTICAL = 1, BOTH = 2 };
enum class VerticalFillOrder { TOP_DOWN = 0, BOTTOM_UP = 1 };

struct TableGrid {
    int columns = 1;
    float marginH = 0.f;
    float marginV = 0.f;
    float borderH = 0.f;
    float borderV = 0.f;
};

class TableLayout {
public:
    // Lays out one cell per size. A columns value below 1 counts as 1;
    // negative sizes, margins and borders count as 0.
    void compute(const std::vector<Size>& cellSizes, ScrollDirection direction, VerticalFillOrder order,
                 const TableGrid& grid, const Size& viewSize);

    const Size& getContentSize() const { return _contentSize; }
    size_t getCellCount() const { return _rects.size(); }
    // The cell's rectangle in the content's space (origin bottom-left).
    const Rect& getCellRect(size_t index) const { return _rects.at(index); }

    // First and last index of the cells whose lines overlap `visible` (in
    // the content's space) along the scroll direction; first > last when
    // none does.
    std::pair<long, long> visibleRange(const Rect& visible) const;

private:
    struct Line {
        size_t first = 0, last = 0;  // cell indices, inclusive
        float start = 0.f, end = 0.f;  // along the scroll axis, in content coordinates
    };
    std::vector<Rect> _rects;
    std::vector<Line> _lines;  // sorted by start
    Size _contentSize;
    bool _vertical = true;
};

}  // namespace eng
