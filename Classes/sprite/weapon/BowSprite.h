#pragma once
// The picture of a bow, with its soul effect when the bow's soul is
// unlocked: a light sweeping inside the bow's outline, a pulsing halo, a
// shine sweep and a trail of particles, tinted by the bow's element. The
// battle's bows and the menu screens show bows through it. The node has no
// size of its own: the picture is centred on its position.
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

namespace eng {
class ClippingNode;
class ParticleSystem;
class Sprite;
}  // namespace eng

class BowSprite : public eng::Node {
public:
    static constexpr const char* DEFAULT_BOW = "images/game/bows/bow_1101.png";
    static constexpr const char* DEFAULT_SHINE = "images/game/bows/shine/bow_shine_1101.png";
    static constexpr const char* SOUL_PARTICLES = "effects/bow/bow_shine_wind.plist";
    static constexpr float FRAME_DELAY = 0.1f;
    static constexpr float STENCIL_ALPHA_THRESHOLD = 0.02f;
    static constexpr float PARTICLES_OFFSET_X = 30.f;
    static constexpr uint8_t SHINE_OPACITY = 204;
    static constexpr uint8_t SHINE_LOW_OPACITY = 127;
    // The shine sweep's colour before a model's element tints it.
    static constexpr eng::Color3B DEFAULT_TINT{150, 255, 150};

    static BowSprite* create() { return eng::createWithInit<BowSprite>(); }
    ~BowSprite() override;
    bool init() override;

    // Shows bow model `modelId` (and its soul's halo and tint when the soul
    // is on). False, keeping the picture shown, when the model has no
    // picture.
    bool loadData(int modelId);
    // Shows or hides the soul effect; built on first use, for the model
    // loaded by then.
    void enableSoul(bool on);
    // The bow picture, which takes the bow's shader state.
    eng::Sprite* getSprite() const { return _sprite; }
    // The frames of the light inside the outline and of the shine sweep.
    static const std::vector<std::string>& getLightImgs();
    static const std::vector<std::string>& getShineImgs();
    // The soul's tint for a bow model: by its element digit (model / 100
    // mod 10), 1 wind, 2 earth, 3 water, 4 fire; DEFAULT_TINT for any other.
    static eng::Color3B getSoulTint(int modelId);

    void onEnterTransitionDidFinish() override;

    // For the screens' and the battle's tests.
    bool isSoulEnabled() const { return _soul; }
    int getModelId() const { return _modelId; }
    eng::Sprite* getStencil() const { return _stencil; }
    eng::ClippingNode* getClipper() const { return _clipper; }
    eng::Sprite* getLight() const { return _light; }
    eng::Sprite* getShine() const { return _shine; }
    eng::Sprite* getShineAnimation() const { return _shineAnimation; }
    eng::ParticleSystem* getParticles() const { return _particles; }

protected:
    BowSprite() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    void buildSoul();
    void showSoul(bool on);
    // The loaded model's outline, halo and tint on the soul's nodes.
    void applyModelToSoul();

    eng::Sprite* _sprite = nullptr;
    bool _soul = false;
    int _modelId = 0;  // 0 until a model loads: the default picture
    eng::Sprite* _stencil = nullptr;  // retained by the clipping node
    eng::ClippingNode* _clipper = nullptr;
    eng::Sprite* _light = nullptr;
    eng::Sprite* _shine = nullptr;
    eng::Sprite* _shineAnimation = nullptr;
    eng::ParticleSystem* _particles = nullptr;
};
