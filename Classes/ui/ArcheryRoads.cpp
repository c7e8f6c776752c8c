#include "ui/ArcheryRoads.h"

#include "engine/base/Log.h"

namespace {
std::function<void(int)> pendingWithId(const char* what) {
    return [what](int id) { eng::log("archery: the %s popup (%d) is not part of this build yet", what, id); };
}
std::function<void()> pending(const char* what) {
    return [what] { eng::log("archery: the %s popup is not part of this build yet", what); };
}
}  // namespace

std::function<void(int)> ArcheryRoads::openUpgrade = pendingWithId("equipment upgrade");
std::function<void(int)> ArcheryRoads::openResearchUpgrade = pendingWithId("research upgrade");
std::function<void(int)> ArcheryRoads::openEvolve = pendingWithId("evolve");
std::function<void(int)> ArcheryRoads::openSkillUpgrade = pendingWithId("skill upgrade");
std::function<void(int)> ArcheryRoads::openSkillEvolve = pendingWithId("skill evolve");
std::function<void()> ArcheryRoads::openMatch = pending("match");
std::function<void()> ArcheryRoads::openTurntable = pending("turntable");

void ArcheryRoads::reset() {
    openUpgrade = pendingWithId("equipment upgrade");
    openResearchUpgrade = pendingWithId("research upgrade");
    openEvolve = pendingWithId("evolve");
    openSkillUpgrade = pendingWithId("skill upgrade");
    openSkillEvolve = pendingWithId("skill evolve");
    openMatch = pending("match");
    openTurntable = pending("turntable");
}
