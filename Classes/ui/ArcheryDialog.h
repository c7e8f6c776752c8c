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
    // create() makes it through the engine's helper.
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
};
