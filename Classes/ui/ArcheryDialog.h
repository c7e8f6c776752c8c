#pragma once
// The equipment screen; mode 0 is the one the scene manager opens.
#include "ui/VigilorUI.h"

class ArcheryDialog : public VigilorUI {
public:
    static ArcheryDialog* create(int mode);
    using VigilorUI::init;
    bool init(int mode);

protected:
    ArcheryDialog() = default;
};
