/*
 * Declares a table cell that holds one equipment id with its type, and the node that serves as
 * both data source and delegate of the table showing such cells. The table asks the node for the
 * row count, the cell size and the cell at an index. The row count is read from the node's own
 * list, so that list and the table's loaded rows have to change together. A touched cell comes
 * back through the delegate method, and the owner passes in a callback taking an id and a touched
 * flag.
 */
#pragma once
// The card column of the equipment info panel: one card per piece of one
// type (bows, turrets, research), the chosen card remembered per type, the
// equipped, new and locked marks.
#include <functional>
#include <vector>

#include "engine/base/RefContainers.h"
#include "engine/scene/Node.h"
#include "engine/ui/TableView.h"

namespace eng {
class Scale9Sprite;
class Sprite;
class EventListener;
}  // namespace eng
class BowSprite;
class MarkNewNode;

class ArcheryChooseItem : public eng::TableViewCell {
public:
    static constexpr float WIDTH = 146.f, HEIGHT = 120.f;
    static ArcheryChooseItem* create();
    bool init() override;
    int getEquipId() const { return _equipId; }
    void setEquipId(int id) { _equipId = id; }
    int getPosId() const { return _posId; }
    // The position id is the equipment type: updateData() hands it to loadData() as the type.
    void setPosId(int type) { _posId = type; }

    void loadData(int type, int id);
    // Repeats the load with the two stored numbers, so both must be set first; a new card would
    // load type 0, id 0.
    void updateData() { loadData(_posId, _equipId); }
    void select();
    void unselect();
    void equip();
    void unequip();
    void checkEquip();

    bool isSelected() const;
    bool isEquipped() const;
    bool isNewShown() const;
    bool isLocked() const;
    bool isGrey() const;
    eng::Sprite* getIcon() const { return _icon; }
    BowSprite* getBowSprite() const { return _bowSprite; }

protected:
    ArcheryChooseItem() = default;
    ~ArcheryChooseItem() override;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    int _equipId = 0, _posId = 0;
    eng::Sprite* _background = nullptr;
    eng::Sprite* _pedestal = nullptr;
    eng::Sprite* _icon = nullptr;
    BowSprite* _bowSprite = nullptr;
    eng::Scale9Sprite* _frame = nullptr;
    eng::Scale9Sprite* _selectFrame = nullptr;
    eng::Sprite* _equipMark = nullptr;
    MarkNewNode* _newMark = nullptr;
    eng::Sprite* _lock = nullptr;
    eng::EventListener* _listener = nullptr;
};

class ArcheryChooseNode : public eng::Node, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    using Callback = std::function<void(int id, bool touched)>;
    static ArcheryChooseNode* create(int type, const Callback& callback);
    using eng::Node::init;
    // Overloads the inherited init(), which the using line above keeps from being hidden.
    bool init(int type, const Callback& callback);

    void loadData(int type);
    void updateData();
    void equip();
    int getPosDefaultIdx(int type) const;
    std::vector<ArcheryChooseItem*> getItems() const;
    int getSelectedIndex() const { return _selectedIdx; }
    int getType() const { return _type; }
    eng::TableView* getTableView() const { return _table; }

    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    eng::Size cellSizeForTable(eng::TableView*) override { return {ArcheryChooseItem::WIDTH, ArcheryChooseItem::HEIGHT}; }
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, long idx) override;
    // Valid row indices run from 0 to this count minus 1; after _items changes the table needs a
    // reload.
    long numberOfCellsInTableView(eng::TableView*) override { return long(_items.size()); }

protected:
    ArcheryChooseNode() = default;
    ~ArcheryChooseNode() override;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    Callback _callback;
    eng::Scale9Sprite* _background = nullptr;
    eng::Scale9Sprite* _indicator = nullptr;
    eng::TableView* _table = nullptr;
    int _type = 1;
    // -1 lies outside the row range and so stands for no selected card.
    int _selectedIdx = -1;
    // Four entries, so an index into it has to stay within 0 to 3.
    int _remembered[4] = {-1, -1, -1, -1};
    eng::RefVector<ArcheryChooseItem*> _items;
};
