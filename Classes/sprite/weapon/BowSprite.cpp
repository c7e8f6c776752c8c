/*
 * Draws a bow as one child sprite and hangs the soul effect's nodes on that sprite, so they move
 * and scale with the picture. A model may load before or after the soul is switched on: loadData
 * swaps the frame and refreshes an existing soul, while buildSoul picks up a model loaded earlier,
 * and both go through applyModelToSoul. A non-null _clipper is the sign that the soul has been
 * built; from then on it is only shown or hidden. Pictures are requested with this node as owner
 * and given back together in the destructor.
 */
#include "sprite/weapon/BowSprite.h"

#include <cstdio>

#include "common/GameResources.h"
#include "common/ResourceManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/draw/ClippingNode.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/BlendFunc.h"
#include "engine/sprite/Animate.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrame.h"
#include "utils/VigilorUtil.h"

namespace {

// The pattern must take exactly one int. With %02d the ten names end in 00 to 09; a name over 127
// characters would be cut by snprintf.
std::vector<std::string> numberedFrames(const char* pattern) {
    std::vector<std::string> names;
    char name[128];
    for (int i = 0; i < 10; ++i) {
        std::snprintf(name, sizeof name, pattern, i);
        names.push_back(name);
    }
    return names;
}

}  // namespace

BowSprite::~BowSprite() { ResourceManager::getInstance()->releaseResources(this); }

bool BowSprite::init() {
    if (!eng::Node::init()) return false;
    _sprite = ResourceManager::getInstance()->createSprite(this, DEFAULT_BOW, false);
    // Without the default picture the node still takes a model's picture.
    if (!_sprite) {
        eng::log("BowSprite: no picture %s", DEFAULT_BOW);
        // An empty sprite stands in because loadData and buildSoul use _sprite without a null
        // check; after a successful init it is always set.
        _sprite = eng::Sprite::create();
        if (!_sprite) return false;
    }
    addChild(_sprite);
    return true;
}

const std::vector<std::string>& BowSprite::getLightImgs() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<std::string> names = numberedFrames("images/game/effects/bow_light/bow_light_%02d.png");
    return names;
}

const std::vector<std::string>& BowSprite::getShineImgs() {
    static const std::vector<std::string> names = numberedFrames("images/game/bows/shine/bow_shine_%02d.png");
    return names;
}

eng::Color3B BowSprite::getSoulTint(int modelId) {
    // Integer division drops the last two digits: 1301 / 100 is 13, and 13 % 10 is 3, which gives
    // the light blue tint.
    switch ((modelId / 100) % 10) {
        case 1: return eng::Color3B(100, 255, 100);
        case 2: return eng::Color3B(255, 255, 100);
        case 3: return eng::Color3B(100, 220, 255);
        case 4: return eng::Color3B(255, 100, 100);
        default: return DEFAULT_TINT;
    }
}

bool BowSprite::loadData(int modelId) {
    eng::SpriteFrame* frame = ResourceManager::getInstance()->createFrame(this, GameResources::getBowImg(modelId), false);
    // Nothing has been changed yet at this point, so after a failure _modelId still names the
    // picture on screen.
    if (!frame) {
        eng::log("BowSprite: no picture for bow model %d", modelId);
        return false;
    }
    _modelId = modelId;
    _sprite->setSpriteFrame(frame);
    // Without a soul there is nothing to refresh; buildSoul reads _modelId when it runs.
    if (_clipper) applyModelToSoul();
    return true;
}

void BowSprite::enableSoul(bool on) {
    _soul = on;
    if (_clipper) {
        showSoul(on);
        return;
    }
    // Switching off a soul that was never built creates no nodes.
    if (on) buildSoul();
}

void BowSprite::showSoul(bool on) {
    // The casts give the braced list a single element type, which the loop needs. The light is
    // absent because it is a child of the clipper and is hidden with it.
    for (eng::Node* node : {static_cast<eng::Node*>(_shineAnimation), static_cast<eng::Node*>(_clipper),
                            static_cast<eng::Node*>(_shine), static_cast<eng::Node*>(_particles)})
        if (node) node->setVisible(on);
}

void BowSprite::buildSoul() {
    ResourceManager* resources = ResourceManager::getInstance();
    const eng::Size size = _sprite->getContentSize();
    // Children are placed from the sprite's lower left corner, so half the size is the middle of
    // the picture.
    const eng::Vec2 centre(size.width * 0.5f, size.height * 0.5f);

    // The light sweeps only where the bow itself is drawn.
    _stencil = resources->createSprite(this, DEFAULT_BOW, false);
    if (!_stencil) _stencil = eng::Sprite::create();
    _stencil->setPosition(centre);
    _clipper = eng::ClippingNode::create(_stencil);
    // Only stencil pixels with alpha above the threshold let the light through; otherwise the
    // picture's whole rectangle would count as the outline.
    _clipper->setAlphaThreshold(STENCIL_ALPHA_THRESHOLD);
    _sprite->addChild(_clipper);
    const std::vector<std::string>& lights = getLightImgs();
    _light = resources->createSprite(this, lights.front(), false);
    if (_light) {
        // Result is light x bow + bow: a light of 0.5 over a bow value of 0.6 gives 0.9. Black
        // parts of the light picture leave the bow unchanged.
        _light->setBlendFunc(eng::BlendFunc{eng::blend::DST_COLOR, eng::blend::ONE});
        _light->setPosition(centre);
        // Without an animation the first frame stays as a still light.
        if (eng::Animation* animation = VigilorUtil::createAnimation(lights, this, FRAME_DELAY))
            _light->runAction(eng::RepeatForever::create(eng::Animate::create(animation)));
        _clipper->addChild(_light);
    }

    _shine = resources->createSprite(this, DEFAULT_SHINE, false);
    if (_shine) {
        _shine->setPosition(centre);
        _shine->setOpacity(SHINE_OPACITY);
        // Falls from 204 to 127 and climbs back, one second each way, so a pulse lasts two seconds
        // and ends at the opacity it began with.
        _shine->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::FadeTo::create(1.f, SHINE_LOW_OPACITY), eng::FadeTo::create(1.f, SHINE_OPACITY))));
        // Behind the bow, so that the halo glows around it without veiling it.
        _sprite->addChild(_shine, -1);
    }

    const std::vector<std::string>& shines = getShineImgs();
    _shineAnimation = resources->createSprite(this, shines.front(), false);
    if (_shineAnimation) {
        _shineAnimation->setPosition(centre);
        _shineAnimation->setBlendFunc(eng::BlendFunc::ADDITIVE);
        _shineAnimation->setOpacity(SHINE_OPACITY);
        _shineAnimation->setColor(DEFAULT_TINT);
        if (eng::Animation* animation = VigilorUtil::createAnimation(shines, this, FRAME_DELAY))
            _shineAnimation->runAction(eng::RepeatForever::create(eng::Animate::create(animation)));
        _sprite->addChild(_shineAnimation);
    }

    _particles = eng::ParticleSystem::create(SOUL_PARTICLES);
    if (_particles) {
        _particles->setPosition(centre + eng::Vec2(PARTICLES_OFFSET_X, 0.f));
        _sprite->addChild(_particles);
    } else {
        eng::log("BowSprite: no particles %s", SOUL_PARTICLES);
    }
    // A model loaded before the soul was first shown.
    if (_modelId != 0) applyModelToSoul();
}

// Runs from loadData and at the end of buildSoul. Each node is checked on its own, since any of
// their pictures may have failed to load while the rest of the soul exists.
void BowSprite::applyModelToSoul() {
    ResourceManager* resources = ResourceManager::getInstance();
    if (_stencil) {
        // Taking the frame the bow is showing now keeps the clipping outline equal to the visible
        // bow.
        if (eng::SpriteFrame* frame = _sprite->getSpriteFrame()) _stencil->setSpriteFrame(frame);
    }
    if (_shine) {
        // If the model has no halo picture, the halo already shown stays.
        if (eng::SpriteFrame* frame = resources->createFrame(this, GameResources::getBowShineImg(_modelId), false))
            _shine->setSpriteFrame(frame);
    }
    // Another model's picture may have another size.
    const eng::Size size = _sprite->getContentSize();
    const eng::Vec2 centre(size.width * 0.5f, size.height * 0.5f);
    for (eng::Node* node : {static_cast<eng::Node*>(_stencil), static_cast<eng::Node*>(_light),
                            static_cast<eng::Node*>(_shine), static_cast<eng::Node*>(_shineAnimation)})
        if (node) node->setPosition(centre);
    if (_particles) _particles->setPosition(centre + eng::Vec2(PARTICLES_OFFSET_X, 0.f));
    const eng::Color3B tint = getSoulTint(_modelId);
    if (_shineAnimation) _shineAnimation->setColor(tint);
    if (_particles) {
        const eng::Color4F start = _particles->getStartColor();
        // Particle colours run from 0 to 1, so a channel of 100 becomes about 0.39. The start
        // alpha from the particle file is kept.
        _particles->setStartColor(eng::Color4F(tint.r / 255.f, tint.g / 255.f, tint.b / 255.f, start.a));
    }
}

void BowSprite::onEnterTransitionDidFinish() {
    eng::Node::onEnterTransitionDidFinish();
    if (_shine) _shine->resume();
    if (_shineAnimation) _shineAnimation->resume();
}
