#include "engine/particle/ParticleSystem.h"

#include <pugixml.hpp>

#include <cerrno>
#include <cstdlib>
#include <map>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/renderer/Renderer.h"

namespace eng {

namespace {

// Every system gets its own seed; the order of creation decides it, so runs
// are repeatable without sharing a generator with anyone.
uint32_t nextSeed() {
    static uint32_t counter = 0;
    ++counter;
    uint32_t s = counter * 2654435761u;
    return s ? s : 1u;
}

std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

bool ParticleSystem::parseParticleFile(const std::string& xml, ParticleConfig& out, std::string& error) {
    pugi::xml_document doc;
    pugi::xml_parse_result res = doc.load_buffer(xml.data(), xml.size());
    if (!res) {
        error = std::string("not well-formed XML: ") + res.description();
        return false;
    }
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) {
        error = "no <plist><dict> in the document";
        return false;
    }
    // The emitter parameters are one flat dictionary of scalars.
    std::map<std::string, std::string> values;
    std::string key;
    bool haveKey = false;
    for (pugi::xml_node n : dict.children()) {
        if (n.type() != pugi::node_element) continue;
        std::string tag = n.name();
        if (tag == "key") {
            key = n.child_value();
            haveKey = true;
            continue;
        }
        if (!haveKey) {
            error = "a value without a key in the dictionary";
            return false;
        }
        haveKey = false;
        if (tag == "true" || tag == "false") values[key] = tag == "true" ? "1" : "0";
        else if (tag == "real" || tag == "integer" || tag == "string") values[key] = n.child_value();
        // Nested values (dictionaries, arrays, data) are not emitter parameters.
    }
    std::string badKey;
    auto number = [&](const std::string& k, double& v) {
        auto it = values.find(k);
        if (it == values.end()) return false;
        const char* text = it->second.c_str();
        char* end = nullptr;
        errno = 0;
        double d = std::strtod(text, &end);
        while (end && (*end == ' ' || *end == '\n' || *end == '\t' || *end == '\r')) ++end;
        if (end == text || (end && *end != '\0') || errno == ERANGE) {
            if (badKey.empty()) badKey = k;
            return false;
        }
        v = d;
        return true;
    };
    auto text = [&](const std::string& k, std::string& v) {
        auto it = values.find(k);
        if (it == values.end()) return false;
        v = it->second;
        return true;
    };
    ParticleConfig config;
    if (!ParticleConfig::read(number, text, config, error)) return false;
    if (!badKey.empty()) {
        error = "\"" + badKey + "\" is not a number";
        return false;
    }
    out = config;
    return true;
}

ParticleSystem::ParticleSystem() : _emitter(ParticleConfig(), nextSeed()) {}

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
    if (!config.textureFileName.empty())
        _textureFile = FileUtils::isAbsolutePath(config.textureFileName) ? config.textureFileName
                                                                          : directoryOf(plistFile) + config.textureFileName;
    return true;
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config) {
    if (!Node::init()) return false;
    if (config.totalParticles < 0 || config.totalParticles > ParticleConfig::MAX_TOTAL_PARTICLES) {
        log("particles: %d particles refused", config.totalParticles);
        return false;
    }
    _emitter = ParticleEmitter(config, nextSeed());
    _textureFile = config.textureFileName;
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
        case PositionType::FREE: return p.pos + convertToNodeSpace(p.startPos);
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
    if (_autoRemoveOnFinish && _emitter.isFinished() && getParent()) {
        // Last thing this update does: the parent may hold the last reference.
        removeFromParent();
    }
}

void ParticleSystem::draw(Renderer* renderer, const AffineTransform& worldTransform) {
    if (renderer && _emitter.getParticleCount() > 0) renderer->drawNode(this, worldTransform);
}

}  // namespace eng
