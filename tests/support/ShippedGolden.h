#pragma once
// Golden frames of the shipped game: the model test's fresh writable folder,
// a headless app whose frames go to an off-screen surface (Mesa's software
// renderer through surfaceless EGL), the shipped content and a new player
// with the text table. Whatever a test leaves running is left at tear-down.
#if VIGILOR_WITH_GLES
#include <memory>

#include "Classes/Model/ModelFixture.h"
#include "common/RecycleManager.h"
#include "common/StringManager.h"
#include "engine/gles/GlesTestSupport.h"
#include "sprite/monster/MonsterCenter.h"
#include "support/BattleStage.h"

namespace shipped_golden {

class ShippedGoldenTest : public model_test::ModelTest {
protected:
    // A frame of w × h pixels over the given design size (the game's by default).
    void open(int w, int h, eng::Size design = eng::Size(1024.f, 614.f)) {
        eng::gles::EglOffscreenContext::preferSoftwareRendering();
        app = std::make_unique<eng::testkit::HeadlessApp>(eng::Size(float(w), float(h)), design);
        ASSERT_TRUE(surface.create(w, h)) << "no surfaceless EGL context";
        eng::Director::getInstance()->setRenderer(&surface.renderer());
        ASSERT_TRUE(battle_stage::useShippedContent());
        battle_stage::newPlayer();
        StringManager::getInstance()->init();
        RecycleManager::getInstance()->releaseRecycle();
    }
    void TearDown() override {
        if (app) battle_stage::leaveBattle(*app);
        MonsterCenter::getInstance()->clear();
        eng::Director::getInstance()->setRenderer(nullptr);
        detached();
        app.reset();
        surface.destroy();
        ModelTest::TearDown();
    }

    // What a test set up beside the frames is undone here: the renderer is
    // detached, the app and the surface not yet gone.
    virtual void detached() {}

    std::unique_ptr<eng::testkit::HeadlessApp> app;
    eng::gles::OffscreenSurface surface;
};

}  // namespace shipped_golden
#endif
