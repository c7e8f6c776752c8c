/*
 * Joins an animated picture and a particle trail to the flight that PiercingProjectile sets up.
 * init fails without the picture or the flight, but a missing trail only leaves the pike without
 * one.
 */
#include "sprite/skill/FirePike.h"

#include "engine/armature/Armature.h"
#include "engine/particle/ParticleSystem.h"

FirePike* FirePike::create(PointF start, float angle, SkillAttribute* attribute) {
    return eng::createWithInit<FirePike>(start, angle, attribute);
}

bool FirePike::init(PointF start, float angle, SkillAttribute* attribute) {
    eng::Armature* picture = eng::Armature::create("huge_arrow");
    // Stops before any flight is set up; FirePikeSkill::launch skips a pike that could not be
    // made.
    if (!picture) return false;
    static constexpr Flight flight{100.f, 60.f, KNOCK_BACK, 0.4f, 0.2f, "sound/skill/firepike.mp3"};
    if (!initFlight(start, angle, attribute, picture, flight)) return false;
    addChild(picture, 1024);
    picture->getAnimation()->setSpeedScale(0.7f);
    picture->getAnimation()->play("play", -1, 1);
    // The trail stays where it was emitted, behind the flying pike.
    if (eng::ParticleSystem* trail = eng::ParticleSystem::create("effects/trail/trail_huge_arrow.plist")) {
        trail->setPositionType(eng::ParticleSystem::PositionType::FREE);
        addChild(trail);
    }
    return true;
}
