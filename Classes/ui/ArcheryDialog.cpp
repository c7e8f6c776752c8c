#include "ui/ArcheryDialog.h"

ArcheryDialog* ArcheryDialog::create(int mode) {
    return eng::createWithInit<ArcheryDialog>(mode);
}

bool ArcheryDialog::init(int) { return VigilorUI::init(); }

void ArcheryDialog::showTutorial() { _tutorialShown = true; }
