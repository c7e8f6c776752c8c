#pragma once
// Acid rain: the sky darkens and acid drops fall over the whole field for
// five seconds while every monster on it corrodes (a weaker attack, and
// damage in ticks). A cast while it rains starts the five seconds again.
// The drops, their shadows and splashes are sprites of two batches made on
// the first cast and kept, hidden between uses, in first-in-first-out pools.
// Aimed with a rectangle over the whole lane.
#include <deque>

#include "sprite/skill/Skill.h"

namespace eng {
class Animation;
class Sprite;
class SpriteBatchNode;
}  // namespace eng

class AcidRain : public Skill {
public:
    static constexpr const char* RAIN_SHEET = "images/game/skills/rain.plist";
    static constexpr const char* RAIN_PICTURE = "images/game/skills/rain.png";
    static constexpr size_t BATCH_CAPACITY = 29;
    static constexpr float DURATION = 5.f;
    static constexpr float RANGE = 500.f;
    static constexpr int RAIN_Z = 2;
    static constexpr int SHADOW_Z = 1;

    static AcidRain* create();
    ~AcidRain() override;

    bool init() override;
    void setLevel(int level) override;
    void cast(PointF target) override;
    void update(float dt) override;

    // Drops per frame: 6, 9 or 12 by level.
    int dropsPerFrame() const { return 3 * getLevel() + 3; }
    // The corrosion debuff type: 7, 8 or 9 by level.
    int corrosionType() const { return getLevel() + 6; }
    float getElapsed() const { return _elapsed; }
    float getDuration() const { return _duration; }
    bool isRaining() const { return _raining; }
    int getDropsInFlight() const { return _dropsInFlight; }
    eng::SpriteBatchNode* getRainBatch() const { return _rainBatch; }
    eng::SpriteBatchNode* getShadowBatch() const { return _shadowBatch; }
    const std::deque<eng::Sprite*>& getDropPool() const { return _dropPool; }
    const std::deque<eng::Sprite*>& getShadowPool() const { return _shadowPool; }
    const std::deque<eng::Sprite*>& getSplashPool() const { return _splashPool; }

protected:
    AcidRain() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    // The background and the wall's picture tinted grey (255 lifts it).
    void tintField(int grey) const;
    void launchDrop();
    void dropLanded(eng::Sprite* drop, PointF at, float scale);
    void showShadow(PointF at, float scale);
    void showSplash(PointF at, float scale);
    // A hidden sprite from the front of a pool, made visible; nullptr when
    // the pool is empty.
    static eng::Sprite* takeFromPool(std::deque<eng::Sprite*>& pool);
    static void returnToPool(std::deque<eng::Sprite*>& pool, eng::Sprite* sprite);

    eng::SpriteBatchNode* _rainBatch = nullptr;    // retained; in the shake container
    eng::SpriteBatchNode* _shadowBatch = nullptr;  // retained; in the shake container
    float _elapsed = 0.f;
    float _duration = DURATION;
    int _dropsInFlight = 0;
    bool _raining = false;
    // Hidden children of the batches, waiting to be used again.
    std::deque<eng::Sprite*> _dropPool;
    std::deque<eng::Sprite*> _shadowPool;
    std::deque<eng::Sprite*> _splashPool;
    eng::Animation* _splashAnimation = nullptr;  // retained
};
