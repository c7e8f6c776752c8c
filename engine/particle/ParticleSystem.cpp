/*
 * Wraps a ParticleEmitter in a scene node: it turns a property list into a ParticleConfig, loads
 * the picture and runs the simulation on each update. The static creators go through initWithFile
 * or initWithConfig and return an autoreleased system or null. Each update hands the emitter an
 * origin from currentOrigin, which newborn particles keep as startPos; getParticleDrawPosition
 * later uses it to cancel or follow the node's movement. Both switch on the position type and must
 * agree on the space startPos is in.
 */
#include "engine/particle/ParticleSystem.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/Renderer.h"
#include "engine/sprite/PropertyList.h"

namespace eng {

namespace {

// Every system gets its own seed; the order of creation decides it, so runs
// are repeatable without sharing a generator with anyone.
uint32_t g_seedCounter = 0;

uint32_t nextSeed() {
    uint32_t& counter = g_seedCounter;
    ++counter;
    // Unsigned arithmetic wraps: counter 1 gives 2654435761, counter 2 gives 1013904226. The
    // factor is odd, so the product is 0 only when the counter itself has wrapped to 0.
    uint32_t s = counter * 2654435761u;
    return s ? s : 1u;
}

}  // namespace

void ParticleSystem::resetSeeds() { g_seedCounter = 0; }

bool ParticleSystem::parseParticleFile(const std::string& xml, ParticleConfig& out, std::string& error) {
    PlistValue root;
    if (!PlistValue::parse(xml, root, error)) return false;
    if (!root.isDict()) {
        error = "the property list holds no dictionary";
        return false;
    }
    std::string badKey;
    auto number = [&](const std::string& key, double& v) {
        const PlistValue* value = root.find(key);
        if (!value) return false;
        bool b = false;
        // A flag may be written as a boolean; it is passed on as 1 or 0 because the reader knows
        // only numbers and strings.
        if (value->asBool(b)) {
            v = b ? 1.0 : 0.0;
            return true;
        }
        if (value->asNumber(v)) return true;
        // Returning false looks like a missing key to the reader, so the first offender is
        // remembered here and fails the parse once read returns.
        if (badKey.empty()) badKey = key;
        return false;
    };
    auto text = [&](const std::string& key, std::string& v) {
        const PlistValue* value = root.find(key);
        if (!value || !value->isString()) return false;
        v = value->asString();
        return true;
    };
    ParticleConfig config;
    if (!ParticleConfig::read(number, text, config, error)) return false;
    if (!badKey.empty()) {
        error = "\"" + badKey + "\" is not a number";
        return false;
    }
    // The only write to out, so a failure leaves the caller's configuration as it was.
    out = config;
    return true;
}

// initWithConfig replaces this emitter and draws another seed, so a system created successfully
// moves the seed counter on by two.
ParticleSystem::ParticleSystem() : _emitter(ParticleConfig(), nextSeed()) {}

ParticleSystem::~ParticleSystem() {
    if (_texture) _texture->release();
}

void ParticleSystem::setTexture(Texture2D* texture) {
    if (texture == _texture) return;
    // Retained before the old one is released, so the new texture survives even if the old one was
    // keeping it alive.
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    ParticleSystem* system = new ParticleSystem();
    if (system->initWithFile(plistFile)) {
        system->autorelease();
        return system;
    }
    delete system;
    return nullptr;
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
    ParticleSystem* system = new ParticleSystem();
    if (system->initWithConfig(config)) {
        system->autorelease();
        return system;
    }
    delete system;
    return nullptr;
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int total) {
    ParticleConfig config;
    config.totalParticles = total;
    // Nothing is emitted until setEmissionRate supplies a positive rate.
    config.emissionRate = 0.f;
    return createWithConfig(config);
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    FileUtils* files = FileUtils::getInstance();
    std::string xml;
    if (!files->readFile(plistFile, xml)) {
        log("particles: file \"%s\" not found", plistFile.c_str());
        return false;
    }
    ParticleConfig config;
    std::string error;
    if (!parseParticleFile(xml, config, error)) {
        log("particles: file \"%s\" refused: %s", plistFile.c_str(), error.c_str());
        return false;
    }
    if (!initWithConfig(config)) return false;
    if (!config.textureFileName.empty()) {
        std::string picture;
        if (!FileUtils::pathBeside(plistFile, config.textureFileName, picture)) {
            // initWithConfig stored the raw name from the file; a refused name must not stay
            // visible through getTextureFile. The system still runs without a picture, hence the
            // true below.
            _textureFile.clear();
            log("particles: picture \"%s\" of \"%s\" refused: it must lie inside the file's folder",
                config.textureFileName.c_str(), plistFile.c_str());
            return true;
        }
        _textureFile = picture;
        Texture2D* texture = TextureCache::getInstance()->addImage(_textureFile);
        if (texture) setTexture(texture);
        else log("particles: picture \"%s\" of \"%s\" not loaded", _textureFile.c_str(), plistFile.c_str());
    }
    return true;
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config) {
    if (!Node::init()) return false;
    // The emitter would clamp such a count silently; here it is refused, before the current
    // emitter is replaced.
    if (config.totalParticles < 0 || config.totalParticles > ParticleConfig::MAX_TOTAL_PARTICLES) {
        log("particles: %d particles refused", config.totalParticles);
        return false;
    }
    // A whole new emitter: live particles, elapsed time and the fade-out setting all go with the
    // old one.
    _emitter = ParticleEmitter(config, nextSeed());
    _textureFile = config.textureFileName;
    _blendFunc = BlendFunc{uint32_t(config.blendSource), uint32_t(config.blendDestination)};
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // On every entry: a removal with clean-up drops the update.
    scheduleUpdate();
}

void ParticleSystem::stopSystem() { _emitter.stop(); }

void ParticleSystem::resetSystem() { _emitter.reset(); }

Vec2 ParticleSystem::currentOrigin() const {
    switch (_positionType) {
        case PositionType::FREE: return convertToWorldSpace(Vec2::ZERO);
        case PositionType::RELATIVE: return getPosition();
        case PositionType::GROUPED: return Vec2::ZERO;
    }
    return Vec2::ZERO;
}

Vec2 ParticleSystem::getParticleDrawPosition(size_t index) const {
    const Particle& p = _emitter.getParticles().at(index);
    switch (_positionType) {
        // Emitted at world x 100 and the system since moved to 130, without rotation or scale: the
        // start converts to -30, so the particle stays put in the world.
        case PositionType::FREE: return p.pos + convertToNodeSpace(p.startPos);
        // Emitted with the system at x 50, now at 70: the shift is -20, which cancels the system's
        // own move.
        case PositionType::RELATIVE: return p.pos - (getPosition() - p.startPos);
        case PositionType::GROUPED: return p.pos;
    }
    return p.pos;
}

Color4F ParticleSystem::getParticleDisplayColor(size_t index) const {
    return _emitter.displayColor(_emitter.getParticles().at(index));
}

void ParticleSystem::update(float dt) {
    _emitter.update(dt, currentOrigin());
    // The emitter has already run, so the death of the last particle is noticed in the same
    // update. With a negative duration this point is reached only after stopSystem.
    if (_autoRemoveOnFinish && _emitter.isFinished() && getParent()) {
        // Last thing this update does: the parent may hold the last reference.
        removeFromParent();
    }
}

void ParticleSystem::draw(Renderer* renderer, const AffineTransform& worldTransform) {
    if (renderer && _emitter.getParticleCount() > 0) renderer->drawNode(this, worldTransform);
}

}  // namespace eng
