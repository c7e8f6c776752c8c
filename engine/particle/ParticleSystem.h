#pragma once
// A node that emits and moves particles (see ParticleEmitter for the
// simulation and docs/formats-armature.md for the particle file). It runs in
// its own per-frame update, so it follows the game clock and pauses with the
// node. Headless it only simulates; a renderer draws each particle at
// getParticleDrawPosition with its display colour, size and rotation.
//
// Position types: FREE particles stay where they were emitted in the world
// when the system (or any ancestor) moves; RELATIVE particles follow the
// system's parent but not the system's own moves; GROUPED particles move
// with the system.
#include <string>

#include "engine/particle/ParticleConfig.h"
#include "engine/render/BlendFunc.h"
#include "engine/particle/ParticleEmitter.h"
#include "engine/scene/Node.h"

namespace eng {

class Texture2D;

class ParticleSystem : public Node {
public:
    enum class PositionType { FREE, RELATIVE, GROUPED };
    static constexpr float DURATION_INFINITY = -1.f;

    // From a particle file (an asset name or a full path); nullptr with a log
    // line when it is missing or refused.
    static ParticleSystem* create(const std::string& plistFile);
    // The next system gets the first seed again, as in a new process (tests
    // that compare frames drawn after others).
    static void resetSeeds();
    static ParticleSystem* createWithConfig(const ParticleConfig& config);
    // An empty emitter with room for `total` particles, to be set up by hand.
    static ParticleSystem* createWithTotalParticles(int total);
    bool initWithFile(const std::string& plistFile);
    bool initWithConfig(const ParticleConfig& config);

    // Reads a particle file's text into a configuration.
    static bool parseParticleFile(const std::string& xml, ParticleConfig& out, std::string& error);

    // Emission stops; live particles live out their time.
    void stopSystem();
    // Every particle goes and emission starts again from time 0.
    void resetSystem();
    bool isActive() const { return _emitter.isActive(); }
    bool isFull() const { return int(_emitter.getParticleCount()) >= _emitter.getTotalParticles(); }
    // Removes the system from its parent once it stopped and the last
    // particle died.
    void setAutoRemoveOnFinish(bool remove) { _autoRemoveOnFinish = remove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }

    void setPositionType(PositionType type) { _positionType = type; }
    PositionType getPositionType() const { return _positionType; }

    int getTotalParticles() const { return _emitter.getTotalParticles(); }
    void setTotalParticles(int total) { _emitter.setTotalParticles(total); }
    size_t getParticleCount() const { return _emitter.getParticleCount(); }
    float getDuration() const { return _emitter.getConfig().duration; }
    void setDuration(float seconds) { _emitter.editConfig().duration = seconds; }
    float getEmissionRate() const { return _emitter.getConfig().emissionRate; }
    void setEmissionRate(float perSecond) { _emitter.editConfig().emissionRate = perSecond > 0.f ? perSecond : 0.f; }
    float getLife() const { return _emitter.getConfig().life; }
    void setLife(float seconds) { _emitter.editConfig().life = seconds > 0.f ? seconds : 0.f; }
    const Color4F& getStartColor() const { return _emitter.getConfig().startColor; }
    void setStartColor(const Color4F& color) { _emitter.editConfig().startColor = color; }
    const Color4F& getStartColorVar() const { return _emitter.getConfig().startColorVar; }
    void setStartColorVar(const Color4F& color) { _emitter.editConfig().startColorVar = color; }
    const Color4F& getEndColor() const { return _emitter.getConfig().endColor; }
    void setEndColor(const Color4F& color) { _emitter.editConfig().endColor = color; }
    const Color4F& getEndColorVar() const { return _emitter.getConfig().endColorVar; }
    void setEndColorVar(const Color4F& color) { _emitter.editConfig().endColorVar = color; }
    const Vec2& getPosVar() const { return _emitter.getConfig().posVar; }
    void setPosVar(const Vec2& v) { _emitter.editConfig().posVar = v; }
    const Vec2& getSourcePosition() const { return _emitter.getConfig().sourcePosition; }
    void setSourcePosition(const Vec2& p) { _emitter.editConfig().sourcePosition = p; }

    // Each particle at most `seconds` opaque (as a fraction), fading to
    // transparent over its last `seconds` of life.
    void setFadeOut(bool enabled, float seconds) { _emitter.setFadeOut(enabled, seconds); }
    bool isFadeOut() const { return _emitter.isFadeOut(); }
    float getFadeOutTime() const { return _emitter.getFadeOutTime(); }

    const ParticleConfig& getConfig() const { return _emitter.getConfig(); }
    const ParticleEmitter& getEmitter() const { return _emitter; }
    // The particle picture: the file's texture name resolved beside the
    // particle file ("" when none).
    const std::string& getTextureFile() const { return _textureFile; }
    // The particle picture loaded through the texture cache; nullptr when the
    // file names none or it did not load (logged; the system still runs).
    Texture2D* getTexture() const { return _texture; }
    void setTexture(Texture2D* texture);  // retained
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }

    // Where particle i is drawn, in the system's node space.
    Vec2 getParticleDrawPosition(size_t index) const;
    Color4F getParticleDisplayColor(size_t index) const;

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& worldTransform) override;

protected:
    ParticleSystem();
    ~ParticleSystem() override;

private:
    Vec2 currentOrigin() const;

    ParticleEmitter _emitter;
    PositionType _positionType = PositionType::FREE;
    bool _autoRemoveOnFinish = false;
    std::string _textureFile;
    Texture2D* _texture = nullptr;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace eng
