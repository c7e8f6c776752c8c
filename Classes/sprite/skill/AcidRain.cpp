/*
 * Rains acid over the field for a set time. cast() builds two sprite batches on first use and
 * schedules update(), which in each frame dims the background and wall, launches drops and hands
 * the corrosion debuff to the live monsters. A landed drop leaves a splash or a shadow, and all
 * three kinds of sprite return to a pool when their actions end. The pools hold plain pointers to
 * hidden sprites that remain children of their batch, so the batches must outlive any use of the
 * pools.
 */
#include "sprite/skill/AcidRain.h"

#include <algorithm>

#include "battle/MainGameScene.h"
#include "common/Constants.h"
#include "common/GameCommon.h"
#include "common/ResourceManager.h"
#include "controllers/SkillAttribute.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Animate.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteBatchNode.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "sprite/monster/Monster.h"
#include "sprite/wall/WallSprite.h"
#include "utils/SystemRandom.h"

namespace {
constexpr const char* DROP_FRAME = "raindrop.png";
constexpr const char* SPLASH_FRAMES[] = {"rain_splash_01.png", "rain_splash_02.png", "rain_splash_03.png"};
constexpr float SPLASH_FRAME_TIME = 0.1f;
constexpr float SHADOW_TIME = 0.3f;
// The drops fall 15 degrees off the vertical: tan 15.
constexpr float TAN_15 = 0.2679492f;
const eng::Color3B SPLASH_TINT(159, 159, 159);

// A batch's child is stopped with its actions when the batch goes.
void dropBatch(eng::SpriteBatchNode* batch) {
    if (!batch) return;
    batch->cleanup();
    batch->removeFromParent();
    batch->release();
}
}  // namespace

AcidRain* AcidRain::create() {
    return eng::createWithInit<AcidRain>();
}

AcidRain::~AcidRain() {
    // The pooled sprites' actions call back here: they go first.
    dropBatch(_rainBatch);
    dropBatch(_shadowBatch);
    if (_splashAnimation) _splashAnimation->release();
    ResourceManager::getInstance()->releaseResources(this);
}

bool AcidRain::init() {
    if (!eng::Node::init()) return false;
    ResourceManager* resources = ResourceManager::getInstance();
    // Loaded before the loop below, which looks the splash frames up by name in the shared frame
    // cache.
    resources->loadPlist(this, RAIN_SHEET, RAIN_PICTURE, false);
    resources->loadTexture(this, Monster::SHADOW_IMAGE, false);
    eng::RefVector<eng::SpriteFrame*> frames;
    for (const char* name : SPLASH_FRAMES) {
        eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        if (!frame) {
            eng::log("AcidRain: no frame \"%s\" in %s", name, RAIN_SHEET);
            return false;
        }
        frames.pushBack(frame);
    }
    _splashAnimation = eng::Animation::createWithSpriteFrames(frames, SPLASH_FRAME_TIME);
    if (!_splashAnimation) return false;
    _splashAnimation->retain();
    setCastType(CAST_RECT);
    return true;
}

void AcidRain::setLevel(int level) {
    // Levels outside 1 to 3 are pulled in: 0 becomes 1 and 7 becomes 3.
    Skill::setLevel(std::clamp(level, 1, 3));
    setCastType(CAST_RECT);
    setRange(RANGE);
    // The rain's rectangle covers the screen's width less the strip up to the x where monsters hit
    // the wall.
    setWidth(eng::Director::getInstance()->getWinSize().width - float(Constants::MONSTER_HIT_WALL_X));
}

void AcidRain::cast(PointF) {
    // The target point is ignored, as the rain falls on the whole field. Later casts reuse the
    // batches and the sprites pooled in them.
    if (!_rainBatch) {
        _rainBatch = eng::SpriteBatchNode::create(RAIN_PICTURE, BATCH_CAPACITY);
        _shadowBatch = eng::SpriteBatchNode::create(Monster::SHADOW_IMAGE, BATCH_CAPACITY);
        if (!_rainBatch || !_shadowBatch) {
            eng::log("AcidRain: the rain's pictures did not load");
            // Both are set back to null, so the next cast tries again from the start and no update
            // runs with half the pictures.
            _rainBatch = _shadowBatch = nullptr;
            return;
        }
        _rainBatch->retain();
        _shadowBatch->retain();
        _rainBatch->setBlendFunc(eng::BlendFunc::ADDITIVE);
        addEffect(_rainBatch, float(RAIN_Z), false);
        addEffect(_shadowBatch, float(SHADOW_Z), false);
    }
    // A cast while it rains starts the five seconds again.
    _elapsed = 0.f;
    // A cast during the rain finds the update already scheduled and just resets the clock.
    if (!_raining) scheduleUpdate();
    _raining = true;
    playSound("sound/skill/acidrain.mp3");
}

void AcidRain::tintField(int grey) const {
    MainGameScene* scene = getScene();
    if (!scene) return;
    const auto g = static_cast<uint8_t>(grey);
    const eng::Color3B colour{g, g, g};
    if (eng::Sprite* bg = scene->getBgSprite()) bg->setColor(colour);
    if (WallSprite* wall = scene->getWall()) {
        if (eng::Sprite* picture = wall->getSprite()) picture->setColor(colour);
        if (eng::Sprite* overlay = wall->getOverlay()) overlay->setColor(colour);
    }
}

void AcidRain::update(float dt) {
    _elapsed += dt;
    if (_elapsed >= _duration) {
        // 255 gives the background and wall their full colour back. Drops still in the air land
        // through their own actions.
        tintField(255);
        _raining = false;
        unscheduleUpdate();
        return;
    }
    // Darkens to 60 % in the first 0.4 s, brightens back in the last 0.4 s.
    float light = std::max(1.f - _elapsed, 0.6f);
    // With a duration of 5, the light is 0.9 at 0.1 s, 0.6 from 0.4 s on, and 4.8 - 5 + 1 = 0.8 at
    // 4.8 s. The floor of 0.6 makes a grey of 153.
    if (_duration - _elapsed < 0.4f) light = std::max(_elapsed - _duration + 1.f, 0.6f);
    tintField(int(light * 255.f));

    for (int i = 0; i < dropsPerFrame(); ++i) launchDrop();

    SkillAttribute* attribute = getAttribute();
    // The share of the value that falls to half a second, matching the 0.5 passed below: a value
    // of 100 over 5 s gives 10, and ten halves make up the 100. Without an attribute the debuff
    // carries no damage.
    const float damage = attribute ? float(attribute->value) * 0.5f / _duration : 0.f;
    for (Monster* monster : getLiveMonsters()) monster->addDebuff(corrosionType(), 0.5f, 0.5f, damage);
}

eng::Sprite* AcidRain::takeFromPool(std::deque<eng::Sprite*>& pool) {
    // Null tells the caller to create a sprite and add it to its batch; a pooled one is a child
    // already and must not be added twice.
    if (pool.empty()) return nullptr;
    eng::Sprite* sprite = pool.front();
    pool.pop_front();
    sprite->setVisible(true);
    return sprite;
}

void AcidRain::returnToPool(std::deque<eng::Sprite*>& pool, eng::Sprite* sprite) {
    sprite->setVisible(false);
    pool.push_back(sprite);
}

void AcidRain::launchDrop() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    // Size, x and y are drawn in this order, before anything can fail, so a missing picture does
    // not change the number of draws.
    const int r = nextSkillInt(10);
    // Larger drops fall faster: a draw of 5 gives s = 1.6, hence a scale of 0.8 and a speed of
    // 1280 units a second.
    const float s = float(double(r + 5) * 0.8 / 5.0);
    const float scale = s * 0.5f;
    const float speed = s * 800.f;
    PointF p;
    p.x = float(nextSkillInt(int(win.width)));
    p.y = float(nextSkillInt(int(win.height)));
    const int z = GameCommon::getBattleZOrder(p.y);

    eng::Sprite* drop = takeFromPool(_dropPool);
    if (drop) {
        _rainBatch->reorderChild(drop, z);
    } else {
        drop = eng::Sprite::createWithSpriteFrameName(DROP_FRAME);
        if (!drop) return;
        _rainBatch->addChild(drop, z);
    }
    drop->setBlendFunc(eng::BlendFunc::ADDITIVE);
    drop->setOpacity(200);
    drop->setScale(scale);
    drop->setRotation(-15.f);
    // The drop starts at the top edge, moved left so that its slant ends at p. A landing point 500
    // below the top starts int(500 * 0.2679) = 133 to the left.
    const PointF start(p.x - float(int((win.height - p.y) * TAN_15)), win.height);
    drop->setPosition(start);
    ++_dropsInFlight;
    drop->runAction(
        eng::Sequence::create(eng::MoveTo::create(start.distance(p) / speed, p),
                              eng::CallFunc::create([this, drop, p, scale] { dropLanded(drop, p, scale); })));
}

void AcidRain::dropLanded(eng::Sprite* drop, PointF at, float scale) {
    // Only for the looks: the scene's own generator, never a battle stream.
    if (SystemRandom::forScene(isVirtualScene()).next() % 2 == 1)
        showShadow(at, scale);
    else
        showSplash(at, scale);
    // The looks are chosen first, from position and scale passed by value, so the drop can be
    // hidden and reused right after.
    returnToPool(_dropPool, drop);
    --_dropsInFlight;
}

void AcidRain::showShadow(PointF at, float scale) {
    eng::Sprite* shadow = takeFromPool(_shadowPool);
    if (!shadow) {
        // A batch draws from a single texture, so shadows need their own batch, while splashes
        // share the rain sheet with the drops.
        shadow = eng::Sprite::createWithTexture(_shadowBatch->getTexture());
        if (!shadow) return;
        _shadowBatch->addChild(shadow);
    }
    // A pooled shadow comes back enlarged and fully faded, so scale and opacity are set anew. For
    // a drop of scale 0.8 it grows from 0.1 to 0.16.
    shadow->setScale(0.1f);
    shadow->setPosition(at);
    shadow->setOpacity(100);
    shadow->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::ScaleTo::create(SHADOW_TIME, scale * 0.2f), eng::FadeOut::create(SHADOW_TIME)),
        eng::CallFunc::create([this, shadow] { returnToPool(_shadowPool, shadow); })));
}

void AcidRain::showSplash(PointF at, float scale) {
    // Kept apart from the drops, since a splash has its own tint and ends on a splash frame. Its
    // three frames of 0.1 s last 0.3 s, as long as a shadow.
    eng::Sprite* splash = takeFromPool(_splashPool);
    if (!splash) {
        splash = eng::Sprite::createWithSpriteFrameName(SPLASH_FRAMES[0]);
        if (!splash) return;
        _rainBatch->addChild(splash);
    }
    splash->setBlendFunc(eng::BlendFunc::ADDITIVE);
    splash->setPosition(at);
    splash->setScale(scale);
    splash->setColor(SPLASH_TINT);
    splash->setOpacity(175);
    splash->runAction(
        eng::Sequence::create(eng::Animate::create(_splashAnimation),
                              eng::CallFunc::create([this, splash] { returnToPool(_splashPool, splash); })));
}
