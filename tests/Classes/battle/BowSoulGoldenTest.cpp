// A bow drawn as the game draws it, plain and with its soul: the light
// inside the outline, the halo, the shine sweep and the particles. Catches a
// change in how the soul's parts are stacked, blended or tinted.
#if VIGILOR_WITH_GLES
#include <memory>

#include "Classes/Model/ModelFixture.h"
#include "engine/gles/GlesTestSupport.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "sprite/weapon/BowSprite.h"
#include "support/BattleStage.h"

namespace {

class BowSoulGolden : public model_test::ModelTest {
protected:
    static constexpr int W = 200, H = 200;

    void SetUp() override {
        ModelTest::SetUp();
        eng::gles::EglOffscreenContext::preferSoftwareRendering();
        app = std::make_unique<eng::testkit::HeadlessApp>(eng::Size(W, H), eng::Size(W, H));
        ASSERT_TRUE(surface.create(W, H)) << "no surfaceless EGL context";
        eng::Director::getInstance()->setRenderer(&surface.renderer());
        ASSERT_TRUE(battle_stage::useShippedContent());
    }
    void TearDown() override {
        eng::Director::getInstance()->setRenderer(nullptr);
        app.reset();
        surface.destroy();
        ModelTest::TearDown();
    }

    std::unique_ptr<eng::testkit::HeadlessApp> app;
    eng::gles::OffscreenSurface surface;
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
