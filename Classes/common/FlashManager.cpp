/*
 * Loads and unloads skeletal animation sets and adjusts armatures that the caller has already
 * built; it keeps no state of its own. Loading registers the sheet before the description, while
 * releasing undoes only the description.
 */
#include "common/FlashManager.h"

#include <string>

#include "common/ResourceManager.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/render/Program.h"
#include "engine/sprite/Sprite.h"

void FlashManager::loadFlash(eng::Node* owner, const FlashData& data) {
    ResourceManager::getInstance()->loadPlist(owner, data.plist, data.png, false);
    // A failure is logged but not returned to the caller, and the sheet registered above stays
    // with the owner.
    if (!eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(data.xml))
        eng::log("FlashManager: cannot load the animation %s", data.xml);
}

void FlashManager::releaseFlash(eng::Node* /*owner*/, const FlashData& data) {
    eng::ArmatureDataManager::getInstance()->removeArmatureFileInfo(data.xml);
}

void FlashManager::playCompleteAutoRemove(eng::Armature* animation) {
    if (!animation) {
        eng::log("FlashManager: no animation to remove on completion");
        return;
    }
    animation->getAnimation()->setMovementEventCallFunc(
        [](eng::Armature* armature, eng::MovementEventType type, const std::string&) {
            // The callback captures nothing and acts on the armature passed to it; event types
            // other than COMPLETE are ignored.
            if (type == eng::MovementEventType::COMPLETE) armature->removeFromParentAndCleanup(true);
        });
}

void FlashManager::shaderFlash(eng::Armature* animation, eng::Program* program) {
    if (!animation || !program) {
        eng::log("FlashManager: no animation or no program to draw it with");
        return;
    }
    eng::ProgramState* state = eng::ProgramState::getOrCreateWithProgram(program);
    // The bones share one state object, so a value set on it shows on them all. Bones with no
    // picture at this moment are skipped.
    for (const auto& [name, bone] : animation->getBoneDic()) {
        if (eng::Sprite* display = bone->getDisplayRenderNode()) display->setProgramState(state);
    }
}
