#pragma once
// The scrolling list of the player's achievements, two cards a row; it
// reloads the visible cards when the records change ("dataupdate_honor").
#include <vector>

#include "engine/ui/TableView.h"

struct EquipDoc;
namespace eng {
class EventListenerCustom;
}

class HonorPanel : public eng::Node, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    static constexpr int COLUMNS = 2;
    static constexpr float GAP = 14.f, CELL_HEIGHT = 160.f;

    static HonorPanel* create(const eng::Size& size);
    using eng::Node::init;
    virtual bool init(const eng::Size& size);

    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}
    void tableCellTouched(eng::TableView*, eng::TableViewCell*) override {}
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, long idx) override;
    long numberOfCellsInTableView(eng::TableView* table) override;

    eng::TableView* getTableView() const { return _table; }
    const eng::Size& getCellSize() const { return _cellSize; }

protected:
    HonorPanel() = default;
    ~HonorPanel() override;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

private:
    eng::TableView* _table = nullptr;
    eng::EventListenerCustom* _listener = nullptr;
    eng::Size _cellSize;
    // Achievement ids in ascending order, taken when the panel is built.
    std::vector<int> _records;
};
