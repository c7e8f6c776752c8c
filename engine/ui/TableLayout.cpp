/*
 * Turns a list of cell sizes into rectangles in bottom-left-origin content space, and answers
 * which cells a visible area touches. compute works in two passes, because top-down placement
 * measures from the content's top edge and so needs the total height first. visibleRange reads the
 * line spans that the last compute left behind.
 */
#include "engine/ui/TableLayout.h"

#include <algorithm>

namespace eng {

namespace {
// A NaN fails the comparison and becomes 0 too.
float nonNegative(float v) { return v > 0.f ? v : 0.f; }
}  // namespace

void TableLayout::compute(const std::vector<Size>& cellSizes, ScrollDirection direction, VerticalFillOrder order,
                          const TableGrid& gridIn, const Size& viewSize) {
    TableGrid grid = gridIn;
    // A count of 0 would keep the line loop below from ever advancing.
    grid.columns = std::max(grid.columns, 1);
    grid.marginH = nonNegative(grid.marginH);
    grid.marginV = nonNegative(grid.marginV);
    grid.borderH = nonNegative(grid.borderH);
    grid.borderV = nonNegative(grid.borderV);
    // NONE and BOTH are laid out as vertical.
    _vertical = direction != ScrollDirection::HORIZONTAL;
    const bool topDown = order == VerticalFillOrder::TOP_DOWN;
    const size_t n = cellSizes.size();
    const size_t perLine = size_t(grid.columns);

    auto sizeOf = [&](size_t i) {
        return Size(nonNegative(cellSizes[i].width), nonNegative(cellSizes[i].height));
    };
    // Along = the scroll axis, across = the other one.
    const float marginAlong = _vertical ? grid.marginV : grid.marginH;
    const float marginAcross = _vertical ? grid.marginH : grid.marginV;
    const float borderAlong = _vertical ? grid.borderV : grid.borderH;
    const float borderAcross = _vertical ? grid.borderH : grid.borderV;

    // First pass: line lengths along the axis and the widest line across.
    _lines.clear();
    std::vector<float> lineLength;
    float across = 0.f;
    for (size_t first = 0; first < n; first += perLine) {
        size_t last = std::min(first + perLine, n) - 1;
        float length = 0.f, width = 0.f;
        for (size_t i = first; i <= last; ++i) {
            Size s = sizeOf(i);
            length = std::max(length, _vertical ? s.height : s.width);
            width += (_vertical ? s.width : s.height) + (i > first ? marginAcross : 0.f);
        }
        lineLength.push_back(length);
        across = std::max(across, width);
        Line line;
        line.first = first;
        line.last = last;
        _lines.push_back(line);
    }
    float along = 2.f * borderAlong;
    // Margins go between lines only: three rows of 50 with margin 10 and border 5 give 10 + 150 +
    // 20 = 180. An empty table keeps just its two borders.
    for (size_t l = 0; l < lineLength.size(); ++l) along += lineLength[l] + (l > 0 ? marginAlong : 0.f);
    float acrossTotal = std::max(across + 2.f * borderAcross, _vertical ? viewSize.width : viewSize.height);
    _contentSize = _vertical ? Size(acrossTotal, along) : Size(along, acrossTotal);

    // Second pass: place the cells.
    _rects.assign(n, Rect());
    float cursor = borderAlong;  // distance of the line's start from the content's leading edge
    for (size_t l = 0; l < _lines.size(); ++l) {
        Line& line = _lines[l];
        float length = lineLength[l];
        float pos = borderAcross;  // from the leading edge across
        for (size_t i = line.first; i <= line.last; ++i) {
            Size s = sizeOf(i);
            Rect r;
            r.size = s;
            if (_vertical) {
                r.origin.x = pos;
                // Flips the distance from the top into an upward y. In that 180-high example the
                // rows land at y 125, 65 and 5; subtracting the cell's own height lines shorter
                // cells up at the row's top.
                r.origin.y = topDown ? _contentSize.height - cursor - s.height : cursor;
                pos += s.width + marginAcross;
            } else {
                r.origin.x = cursor;
                r.origin.y = topDown ? _contentSize.height - pos - s.height : pos;
                pos += s.height + marginAcross;
            }
            _rects[i] = r;
        }
        // Keeps start below end after the flip, as the overlap test expects; row 0 of the example
        // spans 125 to 175.
        if (_vertical && topDown) {
            line.start = _contentSize.height - cursor - length;
            line.end = _contentSize.height - cursor;
        } else {
            line.start = cursor;
            line.end = cursor + length;
        }
        cursor += length + marginAlong;
    }
}

// Checks every line, since top-down rows have falling positions while their indices rise. With the
// example rows in one column, a visible span of y 60 to 130 meets rows 0 and 1 and returns {0, 1}.
std::pair<long, long> TableLayout::visibleRange(const Rect& visible) const {
    const float lo = _vertical ? visible.getMinY() : visible.getMinX();
    const float hi = _vertical ? visible.getMaxY() : visible.getMaxX();
    long first = -1, last = -2;
    for (const Line& line : _lines) {
        // Touching edges do not count: a cell just outside stays unloaded.
        if (line.end <= lo || line.start >= hi) continue;
        if (first < 0 || long(line.first) < first) first = long(line.first);
        last = std::max(last, long(line.last));
    }
    // An empty range, so a loop from first to last runs zero times.
    if (first < 0) return {0, -1};
    return {first, last};
}

}  // namespace eng
