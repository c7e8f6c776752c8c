#pragma once
// One cell of a screen's tab column: the tab's icon on the tab ground, which
// shows its lit picture while the tab is selected. The cell's index is the
// tab's.
#include "engine/ui/TableView.h"

namespace eng {
class Sprite;
}

class TabItem : public eng::TableViewCell {
public:
    using eng::TableViewCell::init;
    virtual bool init(int index, const char* icon);
    virtual void selected();
    virtual void unselected();
    bool isSelectedLook() const { return _selectedLook; }

protected:
    TabItem() = default;
    ~TabItem() override;

    eng::Sprite* _background = nullptr;
    eng::Sprite* _icon = nullptr;
    bool _selectedLook = false;
};
