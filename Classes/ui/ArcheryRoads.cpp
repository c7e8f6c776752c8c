/*
 * Gives each popup road a default that builds its popup and hands it to the scene manager, and
 * installs these defaults while the program's static objects are being set up.
 */
#include "ui/ArcheryRoads.h"

#include "common/SceneManager.h"
#include "engine/base/Log.h"
#include "ui/ArcheryUpgradePopup.h"
#include "ui/BattleMatchPopup.h"
#include "ui/EvolvePopup.h"
#include "ui/ResearchUpgradePopup.h"
#include "ui/SkillPopups.h"
#include "ui/TurntablePopup.h"

// These definitions must stay above roadsSet: objects in one source file are initialised from top
// to bottom, and reset() assigns to all seven, so they have to be constructed first.
std::function<void(int)> ArcheryRoads::openUpgrade;
std::function<void(int)> ArcheryRoads::openResearchUpgrade;
std::function<void(int)> ArcheryRoads::openEvolve;
std::function<void(int)> ArcheryRoads::openSkillUpgrade;
std::function<void(int)> ArcheryRoads::openSkillEvolve;
std::function<void()> ArcheryRoads::openMatch;
std::function<void()> ArcheryRoads::openTurntable;

namespace {
void popup(eng::Node* node) {
    // A create() that returned null is dropped here, so a road does nothing when its popup could
    // not be built.
    if (node) SceneManager::getInstance()->addPopup(node, false);
}
// The roads start at their defaults before anything can call them.
const bool roadsSet = (ArcheryRoads::reset(), true);
}  // namespace

void ArcheryRoads::reset() {
    openUpgrade = [](int id) { popup(ArcheryUpgradePopup::create(id)); };
    openResearchUpgrade = [](int id) { popup(ResearchUpgradePopup::create(id)); };
    openEvolve = [](int id) { popup(ArcheryEvolvePopup::create(id)); };
    openSkillUpgrade = [](int id) { popup(SkillUpgradePopup::create(id)); };
    openSkillEvolve = [](int id) { popup(SkillEvolvePopup::create(id)); };
    openMatch = [] { popup(BattleMatchPopup::create()); };
    openTurntable = [] { popup(TurntablePopup::create()); };
}
