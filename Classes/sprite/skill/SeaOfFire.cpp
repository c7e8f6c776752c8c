/*
 * Keeps a strip of the field burning while its flames stand, applying two debuffs in every frame
 * to the monsters inside. cast queues one appear per flame and starts update; each appear widens
 * the band by a flame, each appearFinished takes one off its left side, and the last one stops
 * update and detaches the skill. All of them share _left and _bandWidth, which cast resets.
 */
#include "sprite/skill/SeaOfFire.h"

#include <algorithm>

#include "controllers/SkillAttribute.h"
#include "engine/actions/Actions.h"
#include "engine/armature/Armature.h"
#include "sprite/monster/Monster.h"

namespace {
constexpr float RANGE = 500.f;
// The short burn of the ground, renewed every frame a monster stands in it.
constexpr int GROUND_BURN_TYPE = 0;
constexpr float GROUND_BURN_TIME = 0.4f;
constexpr float GROUND_BURN_TICK = 0.2f;
// Scales the attribute's value: 100 gives a ground burn of 20.
constexpr float GROUND_BURN_SHARE = 0.2f;
}  // namespace

SeaOfFire* SeaOfFire::create() {
    return eng::createWithInit<SeaOfFire>();
}

bool SeaOfFire::init() {
    if (!Skill::init()) return false;
    setCastType(CAST_RECT);
    setRange(RANGE);
    return true;
}

void SeaOfFire::setLevel(int level) {
    Skill::setLevel(level);
    _flameCount = std::clamp(level, 1, 3);
    // The width becomes 200, 400 or 600.
    setWidth(float(_flameCount * _flameWidth));
}

void SeaOfFire::cast(PointF target) {
    // Relies on setLevel having run: the width is 0 before that, and the band would start at the
    // target instead of half its width to the left.
    _left = target.x - getWidth() / 2.f;
    // Each flame adds its own share in appear, so nothing burns before the first one is up.
    _bandWidth = 0.f;
    for (int i = 0; i < _flameCount; ++i) {
        const int c = i - _flameCount / 2;
        float x = target.x + float(_flameWidth * c);
        // An even count has no middle flame, so the row moves by half a flame: two flames get -200
        // and 0 from the first step, then -100 and 100. Three stay at -200, 0 and 200.
        if (_flameCount % 2 == 0) x += float(_flameWidth) / 2.f;
        const PointF at(float(int(x)), target.y);
        runAfter(0.f, [this, at] { appear(at); });
    }
    playSound("sound/skill/firewall.mp3");
    scheduleUpdate();
}

void SeaOfFire::appear(PointF point) {
    eng::Armature* flame = createEffect("firewall", point);
    _bandWidth += float(_flameWidth);
    if (!flame) {
        // No picture: the band still burns for its time.
        runAfter(_lifetime, [this] { appearFinished(nullptr); });
        return;
    }
    flame->setScale(1.f, 1.2f);
    flame->setOpacity(0);
    addEffect(flame, 0.f, false);
    flame->getAnimation()->play("play", -1, 1);
    // The flame counts towards the band from the start of its fade in, so it burns for 0.3 + 4.3 =
    // 4.6 s. The fade out comes after its share is taken off.
    flame->runAction(eng::Sequence::create(eng::FadeIn::create(FADE_TIME), eng::DelayTime::create(_lifetime),
                                           eng::CallFuncN::create([this](eng::Node* n) { appearFinished(n); })));
}

void SeaOfFire::appearFinished(eng::Node* flame) {
    // Moving the left edge while narrowing keeps the right edge in place: 200 wide 600 becomes 400
    // wide 400, then 600 wide 200, then 800 wide 0.
    _left += float(_flameWidth);
    _bandWidth -= float(_flameWidth);
    if (flame) flame->runAction(eng::Sequence::create(eng::FadeOut::create(FADE_TIME), eng::RemoveSelf::create()));
    // The last flame is gone.
    if (_bandWidth < float(_flameWidth)) {
        // The removal below skips the cleanup, so it would not stop the updates by itself.
        unscheduleUpdate();
        // The next cast's button puts the skill back into the container.
        removeFromParentAndCleanup(false);
    }
}

void SeaOfFire::update(float dt) {
    _elapsed += dt;
    const SkillAttribute* attribute = getAttribute();
    if (!attribute) return;
    for (Monster* monster : getLiveMonsters()) {
        const float x = monster->getPositionX();
        // Both edges are excluded: a band from 200 with width 600 burns 200 < x < 800, and one of
        // width 0 burns nobody.
        if (x <= _left || x - _left >= _bandWidth) continue;
        monster->addDebuff(GROUND_BURN_TYPE, GROUND_BURN_TIME, GROUND_BURN_TICK,
                           float(attribute->value) * GROUND_BURN_SHARE);
        monster->addDebuff(attribute->debuffType, attribute->duration, attribute->damageFreq, float(attribute->damage));
    }
}
