/*
 * Picks a skeletal flash by monster type, starts it without looping and hands it to FlashManager
 * for removal on completion.
 */
#include "sprite/bullet/CastFactory.h"

#include "common/FlashManager.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"

CastFactory* CastFactory::getInstance() {
    static CastFactory instance;
    return &instance;
}

eng::Node* CastFactory::createMonsterCast(eng::Node* /*monster*/, int type) {
    const char* name = nullptr;
    switch (type) {
        case 204: name = "lizard_master_cast"; break;
        case 304: name = "devil_cast"; break;
        case 404: name = "magic_eye_cast"; break;
        default: return nullptr;
    }
    eng::Armature* cast = eng::Armature::create(name);
    // Callers must check for null: it means a type without a flash or an armature that could not
    // be created.
    if (!cast) return nullptr;
    cast->getAnimation()->play("play", -1, 0);
    cast->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    FlashManager::playCompleteAutoRemove(cast);
    return cast;
}
