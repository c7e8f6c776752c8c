// A bow drawn as the game draws it, plain and with its soul: the light
// inside the outline, the halo, the shine sweep and the particles. Catches a
// change in how the soul's parts are stacked, blended or tinted.
#if VIGILOR_WITH_GLES
#include <memory>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "sprite/weapon/BowSprite.h"
#include "support/ShippedGolden.h"

namespace {

class BowSoulGolden : public shipped_golden::ShippedGoldenTest {
protected:
    static constexpr int W = 200, H = 200;

    void SetUp() override {
        ModelTest::SetUp();
        open(W, H, eng::Size(W, H));
    }
};

TEST_F(BowSoulGolden, PlainBowBesideTheSameBowWithItsSoul) {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create(eng::Color4B(30, 34, 48, 255)));
    for (bool soul : {false, true}) {
        BowSprite* bow = BowSprite::create();
        ASSERT_NE(bow, nullptr);
        bow->enableSoul(soul);
        ASSERT_TRUE(bow->loadData(1303));
        bow->setPosition(soul ? W * 0.72f : W * 0.28f, H * 0.5f);
        scene->addChild(bow);
    }
    app->runScene(scene);
    // Mid-sweep, the halo fading, the particles out.
    app->stepSeconds(0.45f);
    eng::gles::test::expectGoldenFrame(surface, "bow_soul");
}

}  // namespace
#endif
