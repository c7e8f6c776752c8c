/*
 * Runs table views in a headless scene and checks which cells are loaded at each scroll offset,
 * where they sit, and how taps and drags are told apart. A data source supplies the count, size
 * and cells; reloadData reads them, and scrolling then asks for cells as they come into view. One
 * source takes recycled cells from the table, the other keeps its own cell for each index, so both
 * ways of supplying cells are covered. Offsets are the container's position: 0 shows the bottom of
 * the content and the minimum, view height less content height, shows the top.
 */
#include <gtest/gtest.h>

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Scene.h"
#include "engine/testkit/HeadlessApp.h"
#include "engine/ui/TableView.h"

using namespace eng;

namespace {

// Makes cells through dequeueCell, counting how many it had to build.
class ReusingSource : public TableViewDataSource, public TableViewDelegate {
public:
    explicit ReusingSource(long count, Size size = Size(100, 50)) : count(count), size(size) {}
    Size cellSizeForTable(TableView*) override { return size; }
    // The index is ignored because the cells carry no content of their own; the tests read the
    // index from the cell afterwards. A new cell is built only when the table has none to hand
    // back, so built measures the reuse.
    TableViewCell* tableCellAtIndex(TableView* table, long) override {
        TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            ++built;
        }
        cell->setContentSize(size);
        return cell;
    }
    long numberOfCellsInTableView(TableView*) override { return count; }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }

    // Tests change this between reloads; the table is expected to notice only through reloadData.
    long count;
    Size size;
    int built = 0;
    int scrolls = 0;
    std::vector<long> touched;
};

// Keeps one cell per index and always answers it.
class OwnCellsSource : public TableViewDataSource {
public:
    explicit OwnCellsSource(int count) {
        for (int i = 0; i < count; ++i) {
            TableViewCell* c = TableViewCell::create();
            c->setContentSize(Size(100, 50));
            cells.pushBack(c);
        }
    }
    Size cellSizeForTable(TableView*) override { return Size(100, 50); }
    // Never dequeues, so cells the table has put aside must be able to return through this call
    // without being added twice.
    TableViewCell* tableCellAtIndex(TableView*, long idx) override { return cells.at(size_t(idx)); }
    long numberOfCellsInTableView(TableView*) override { return long(cells.size()); }
    // Holds the cells while they are scrolled out of view and have no parent.
    RefVector<TableViewCell*> cells;
};

struct TableFixture : ::testing::Test {
    testkit::HeadlessApp app;
    Scene* scene = nullptr;
    void SetUp() override {
        scene = Scene::create();
        app.runScene(scene);
    }
    // Leaves reloadData to the caller, so that columns, margins, borders and the delegate can be
    // set first. By default the view covers x 100 to 200 and y 100 to 300 of the scene, which is
    // what the touch positions in the tests rely on.
    TableView* makeTable(TableViewDataSource* source, Size view = Size(100, 200)) {
        TableView* t = TableView::create(source, view);
        t->setVerticalFillOrder(VerticalFillOrder::TOP_DOWN);
        t->setPosition(Vec2(100, 100));
        scene->addChild(t);
        return t;
    }
    // Keeps the table's own order, so comparing with a list also checks that loaded cells are in
    // index order.
    static std::vector<long> loadedIndices(TableView* t) {
        std::vector<long> out;
        for (TableViewCell* c : t->getLoadedCells()) out.push_back(c->getIdx());
        return out;
    }
};

}  // namespace

TEST_F(TableFixture, FillsTopDownAndReusesCellsWhileScrolling) {
    ReusingSource source(100);
    TableView* t = makeTable(&source);
    t->setDelegate(&source);
    t->reloadData();
    EXPECT_EQ(t->getContentSize(), Size(100, 5000));
    // 100 cells of 50 make 5000, and 200 - 5000 = -4800.
    EXPECT_EQ(t->getContentOffset(), Vec2(0, -4800));  // the top is shown
    EXPECT_EQ(loadedIndices(t), (std::vector<long>{0, 1, 2, 3}));
    EXPECT_EQ(source.built, 4);
    EXPECT_EQ(t->cellAtIndex(0)->getPosition(), Vec2(0, 4950));
    EXPECT_EQ(t->cellAtIndex(3)->getPosition(), Vec2(0, 4800));

    // Down the list a cell at a time: every new cell is a recycled one.
    for (int step = 1; step <= 40; ++step) t->setContentOffset(Vec2(0, -4800.f + 25.f * float(step)));
    EXPECT_LE(source.built, 5);
    EXPECT_EQ(loadedIndices(t), (std::vector<long>{20, 21, 22, 23}));
    for (TableViewCell* c : t->getLoadedCells()) {
        EXPECT_EQ(c->getParent(), t->getContainer());
        EXPECT_EQ(c->getPosition(), t->getCellRect(c->getIdx()).origin);
    }
    EXPECT_GT(source.scrolls, 40);

    // A jump far away still needs no new cells.
    t->setContentOffset(Vec2(0, 0));
    EXPECT_EQ(loadedIndices(t), (std::vector<long>{96, 97, 98, 99}));
    EXPECT_LE(source.built, 5);
    // Only loaded cells can be looked up; index 50 is valid but out of view.
    EXPECT_EQ(t->cellAtIndex(50), nullptr);
}

TEST_F(TableFixture, CellsKeptByTheDataSourceComeBackToTheirIndex) {
    OwnCellsSource source(10);
    TableView* t = makeTable(&source);
    t->reloadData();
    // Ten cells make 500, so offset 0 shows cells 6 to 9 and all of the first four have left the
    // view.
    t->setContentOffset(Vec2(0, 0));  // the bottom
    t->setContentOffset(t->getMinContainerOffset());  // back to the top
    EXPECT_EQ(loadedIndices(t), (std::vector<long>{0, 1, 2, 3}));
    for (long i = 0; i < 4; ++i) EXPECT_EQ(t->cellAtIndex(i), source.cells.at(size_t(i)));
    // Each cell is in the container once.
    EXPECT_EQ(t->getContainer()->getChildrenCount(), 4u);
}

TEST_F(TableFixture, GridPositionsFollowColumnsMarginsAndBorders) {
    // 7 cells of 100 x 50 in a 300 x 400 view; corners in the container.
    struct Case {
        int columns;
        float marginH, marginV, borderH, borderV;
        long index;
        Vec2 corner;
        Size content;
    };
    // Traced for the second case: 7 cells in two columns need 4 rows, so the height is 4 * 50 + 3
    // * 8 + 2 * 8 = 240. Cell 3 is in row 1, column 1: x is 8 + 100 + 8 = 116 and y is 240 - 8 -
    // 50 - 58 = 124.
    const Case cases[] = {
        {1, 0, 2, 0, 0, 2, {0, 208}, {300, 362}},     // a list with cells 2 apart
        {2, 8, 8, 8, 8, 3, {116, 124}, {300, 240}},   // two columns, 8 apart, border 8
        {2, 0, 5, 4, 5, 4, {4, 60}, {300, 225}},      // margins 0/5, borders 4/5
        {3, 10, 10, 0, 0, 5, {220, 60}, {320, 170}},  // wider than the view
    };
    for (const Case& c : cases) {
        ReusingSource source(7);
        TableView* t = makeTable(&source, Size(300, 400));
        t->setColumns(c.columns);
        t->setCellMargin(c.marginH, c.marginV);
        t->setBorder(c.borderH, c.borderV);
        t->reloadData();
        EXPECT_EQ(t->getContentSize(), c.content) << c.columns;
        EXPECT_EQ(t->getCellRect(c.index).origin, c.corner) << c.columns;
        TableViewCell* cell = t->cellAtIndex(c.index);
        ASSERT_NE(cell, nullptr) << c.columns;
        EXPECT_EQ(cell->getPosition(), c.corner);
        EXPECT_EQ(t->getLoadedCells().size(), 7u);  // all of them fit
        // The source ends with this pass of the loop, so its table leaves the scene first.
        t->removeFromParent();
    }
}

TEST_F(TableFixture, TapReportsTheCellAndDraggingScrollsInstead) {
    ReusingSource source(20);
    TableView* t = makeTable(&source);
    t->setDelegate(&source);
    t->reloadData();
    // Cell 1 lies 50..100 below the view's top (view from y 100 to 300).
    app.tap(Vec2(150, 225));
    EXPECT_EQ(source.touched, std::vector<long>{1});

    // A drag of 60 up: no tap, the content follows after the first 7 points.
    Vec2 before = t->getContentOffset();
    app.touchDown(1, Vec2(150, 150));
    app.touchMove(1, Vec2(150, 160));
    app.touchMove(1, Vec2(170, 210));
    // The first move of 10 passes the threshold and is used up in starting the drag; only the
    // second move, from 160 to 210, shifts the content.
    EXPECT_EQ(t->getContentOffset().y, before.y + 50.f);
    EXPECT_EQ(t->getContentOffset().x, before.x);  // vertical only
    app.touchUp(1, Vec2(170, 210));
    EXPECT_EQ(source.touched, std::vector<long>{1});
    app.step(120);  // the glide runs out
    EXPECT_FALSE(t->isScrolling());
    // After release the content glides on in the direction of the drag, so it ends beyond the 50
    // points dragged.
    EXPECT_GT(t->getContentOffset().y, before.y + 50.f);

    // A touch outside the view is not the table's.
    app.tap(Vec2(150, 350));
    EXPECT_EQ(source.touched, std::vector<long>{1});
}

TEST_F(TableFixture, PulledPastTheEndItSpringsBack) {
    ReusingSource source(20);
    TableView* t = makeTable(&source);
    t->reloadData();
    Vec2 top = t->getContentOffset();
    app.touchDown(1, Vec2(150, 250));
    app.touchMove(1, Vec2(150, 240));
    app.touchMove(1, Vec2(150, 160));  // pulls the top edge down by 80
    // While the finger is down the offset may pass its minimum: it goes from -800 to -880.
    EXPECT_EQ(t->getContentOffset().y, top.y - 80.f);
    app.touchUp(1, Vec2(150, 160));
    app.step(60);
    EXPECT_EQ(t->getContentOffset(), top);

    t->setBounceable(false);
    t->setContentOffset(Vec2(0, 500));
    // Without bouncing the offset is held to its range, whose upper end is 0 when the content is
    // taller than the view.
    EXPECT_EQ(t->getContentOffset(), Vec2(0, 0));
}

TEST_F(TableFixture, ReloadKeepsTheOffsetAndCellsKeepTheirListeners) {
    ReusingSource source(30);
    TableView* t = makeTable(&source);
    t->setDelegate(&source);
    t->reloadData();
    t->setContentOffset(Vec2(0, -1000));
    source.count = 25;
    t->reloadData();
    // 25 cells make 1250 and a minimum of -1050, so -1000 is still in range and must not move.
    EXPECT_EQ(t->getContentOffset(), Vec2(0, -1000));
    source.count = 2;  // shrinks below the view: back inside, top-aligned
    t->reloadData();
    // Two cells make 100 in a view of 200; the offset 200 - 100 = 100 puts them against the top
    // edge.
    EXPECT_EQ(t->getContentOffset(), Vec2(0, 100));
    EXPECT_EQ(loadedIndices(t), (std::vector<long>{0, 1}));

}

TEST_F(TableFixture, RecycledCellsKeepTheirListeners) {
    OwnCellsSource source(30);
    struct Delegate : TableViewDelegate {
        void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
        std::vector<long> touched;
    } delegate;
    TableView* t = makeTable(&source);
    t->setDelegate(&delegate);
    t->reloadData();
    TableViewCell* first = t->cellAtIndex(0);
    ASSERT_EQ(first, source.cells.at(0));
    int hits = 0;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        ++hits;
        // Declining the touch leaves it free for the table, so one tap can reach both this
        // listener and the delegate.
        return false;
    };
    first->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, first);
    t->setContentOffset(Vec2(0, 0));
    // The cell is detached while out of view, yet its listener has to stay registered for the
    // return.
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_FALSE(first->isRunning());
    t->setContentOffset(t->getMinContainerOffset());
    ASSERT_EQ(t->cellAtIndex(0), first);
    // 10 points below the view's top edge at 300, so inside cell 0. Exactly one hit shows that the
    // listener was neither lost nor doubled.
    app.tap(Vec2(150, 290));
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(delegate.touched, std::vector<long>{0});
}

TEST_F(TableFixture, MissingCellsAndDataSourceAreSurvived) {
    struct Holey : TableViewDataSource {
        Size cellSizeForTable(TableView*) override { return Size(100, 50); }
        TableViewCell* tableCellAtIndex(TableView*, long idx) override {
            // A null answer leaves a gap: the cells after it still load under their own indices.
            if (idx == 1) return nullptr;
            TableViewCell* c = TableViewCell::create();
            cells.pushBack(c);
            return c;
        }
        long numberOfCellsInTableView(TableView*) override { return 3; }
        RefVector<TableViewCell*> cells;
    } holey;
    TableView* t = makeTable(&holey);
    t->reloadData();
    EXPECT_EQ(loadedIndices(t), (std::vector<long>{0, 2}));

    TableView* empty = makeTable(nullptr);
    empty->reloadData();
    EXPECT_EQ(empty->getNumberOfCells(), 0);
    // With no cells even index 0 is out of range and answers an empty rectangle.
    EXPECT_EQ(empty->getCellRect(0), Rect::ZERO);
}
