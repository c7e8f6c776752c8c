#pragma once
// The equipment screen; mode 0 is the one the scene manager opens.
#include "ui/VigilorUI.h"

class ArcheryDialog : public VigilorUI {
public:
    static ArcheryDialog* create(int mode);
    using VigilorUI::init;
    bool init(int mode);
    // Starts the screen's tutorial (after the turret's unlock); the screen
    // has none of its own yet.
    virtual void showTutorial();
    bool hasShownTutorial() const { return _tutorialShown; }

protected:
    ArcheryDialog() = default;
    // create() makes it through the engine's helper.
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    bool _tutorialShown = false;
};
