/*
 * Tests particle systems from two ends: reading plist text into a config, and running the
 * resulting node in a scene. The loading tests write plists and pictures into a temporary folder,
 * then empty the autorelease pool and the texture cache, both shared singletons, so that one load
 * cannot feed the next. The running tests add the system to a scene, hand it to the headless app
 * and advance it with step(). A step is a sixtieth of a second, so the expected counts and alphas
 * follow from rates and elapsed time.
 */
#include <gtest/gtest.h>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/testkit/HeadlessApp.h"
#include "engine/testkit/TempDir.h"
#include "support/ImageFixtures.h"

using namespace eng;

namespace {

// Mixes value types the parser has to get through: a number written as a string (speed), a
// boolean, a picture data string and a nested dict. No emission rate is given, so the expected one
// is derived from maxParticles over particleLifespan: 40 / 2 = 20 a second.
const char* kCloud = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>maxParticles</key><integer>40</integer>
  <key>duration</key><real>-1</real>
  <key>emitterType</key><integer>0</integer>
  <key>particleLifespan</key><real>2</real>
  <key>angle</key><real>0</real>
  <key>speed</key><string>30</string>
  <key>startColorRed</key><real>0.5</real>
  <key>rotationIsDir</key><false/>
  <key>textureImageData</key><string>ignored</string>
  <key>extra</key><dict><key>a</key><integer>1</integer></dict>
  <key>textureFileName</key><string>cloud.png</string>
</dict>
</plist>)";

// One particle that lives long and does not move: shows where it is drawn.
ParticleConfig stillConfig() {
    ParticleConfig c;
    c.totalParticles = 1;
    // At 60 a second, one step of 1/60 s emits the single particle, so tests can read index 0
    // right after app.step(1).
    c.emissionRate = 60.f;
    // Long enough that particle 0 is not replaced during the few frames a test runs; the fade test
    // shortens it.
    c.life = 100.f;
    return c;
}

}  // namespace

TEST(ParticleSystem, LoadsAParticleFile) {
    testkit::HeadlessApp app;
    testkit::TempDir dir;
    ASSERT_TRUE(FileUtils::getInstance()->writeFileAtomically(dir.file("cloud.plist"), kCloud));
    // The plist names cloud.png, which is not written until later, so this first load has to
    // report the missing picture and still succeed.
    LogCapture pictureLogs;
    ParticleSystem* p = ParticleSystem::create(dir.file("cloud.plist"));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(pictureLogs.contains("not loaded"));
    EXPECT_EQ(p->getTotalParticles(), 40);
    EXPECT_EQ(p->getDuration(), ParticleSystem::DURATION_INFINITY);
    EXPECT_EQ(p->getEmissionRate(), 20.f);
    EXPECT_EQ(p->getConfig().speed, 30.f);
    EXPECT_EQ(p->getStartColor().r, 0.5f);
    // The bare name in the plist is resolved against the plist's own folder, and is kept even when
    // the picture is absent.
    EXPECT_EQ(p->getTextureFile(), dir.file("cloud.png"));
    EXPECT_EQ(p->getTexture(), nullptr);  // no picture on disk: still a working system

    ASSERT_TRUE(testkit::writeSolidPng(dir.file("cloud.png"), 8, 8));
    ParticleSystem* textured = ParticleSystem::create(dir.file("cloud.plist"));
    ASSERT_NE(textured, nullptr);
    EXPECT_NE(textured->getTexture(), nullptr);
    EXPECT_EQ(textured->getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED);
    // The pool lets go of the systems before the cache drops the texture they draw with.
    AutoreleasePool::getInstance()->clear();
    TextureCache::getInstance()->removeAllTextures();

    LogCapture logs;
    EXPECT_EQ(ParticleSystem::create(dir.file("missing.plist")), nullptr);
    EXPECT_TRUE(logs.contains("not found"));
    // Each text breaks one rule: cut off mid-document, an array instead of a dict at the root, a
    // word where a number belongs, a negative count, a value without a key, and numbers out of
    // range for the type they end up in (a float stops near 3.4e38, so 1e39 overflows).
    const char* broken[] = {
        "<plist><dict><key>maxParticles</key>",
        "<plist><array/></plist>",
        "<plist><dict><key>speed</key><string>fast</string></dict></plist>",
        "<plist><dict><key>maxParticles</key><integer>-3</integer></dict></plist>",
        "<plist><dict><integer>3</integer></dict></plist>",
        // Finite as a double, infinite as a float: must not reach positions.
        "<plist><dict><key>sourcePositionx</key><real>1e39</real></dict></plist>",
        // Would not fit the blend constant it is converted to.
        "<plist><dict><key>blendFuncSource</key><real>1e30</real></dict></plist>",
        "<plist><dict><key>blendFuncDestination</key><integer>-1</integer></dict></plist>",
    };
    for (const char* xml : broken) {
        ParticleConfig c;
        std::string error;
        EXPECT_FALSE(ParticleSystem::parseParticleFile(xml, c, error)) << xml;
        EXPECT_FALSE(error.empty());
    }
}

TEST(ParticleSystem, PictureNamesFromTheFileStayInsideItsFolder) {
    testkit::HeadlessApp app;
    testkit::TempDir dir;
    auto* files = FileUtils::getInstance();
    files->createDirectory(dir.file("fx/sub"));
    // Has to exist so that "a/../../x.png" resolves on disk: from fx it goes into a, up twice, and
    // lands on the picture outside fx. The refusal therefore cannot be mistaken for a file that
    // was not found.
    files->createDirectory(dir.file("fx/a"));
    ASSERT_TRUE(testkit::writeSolidPng(dir.file("x.png"), 8, 8));
    ASSERT_TRUE(testkit::writeSolidPng(dir.file("fx/sub/x.png"), 8, 8));
    struct Case {
        const char* file;
        std::string picture;
        bool accepted;
    };
    // Every refused name points at a picture that exists.
    const Case cases[] = {
        {"fx/p.plist", "sub/x.png", true},
        {"fx/p.plist", "/etc/passwd", false},
        {"fx/p.plist", dir.file("x.png"), false},
        {"fx/p.plist", "../x.png", false},
        {"fx/p.plist", "a/../../x.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        ASSERT_TRUE(files->writeFileAtomically(
            dir.file(c.file), "<plist><dict><key>maxParticles</key><integer>4</integer><key>textureFileName</key>"
                              "<string>" + c.picture + "</string></dict></plist>"));
        LogCapture logs;
        ParticleSystem* p = ParticleSystem::create(dir.file(c.file));
        ASSERT_NE(p, nullptr);  // a system either way, as with a missing picture
        EXPECT_EQ(p->getTexture() != nullptr, c.accepted);
        EXPECT_EQ(p->getTextureFile(), c.accepted ? dir.file("fx/sub/x.png") : "");
        // The log tells a refused name from a missing picture, since both leave the system without
        // a texture.
        EXPECT_EQ(logs.contains("refused"), !c.accepted);
        AutoreleasePool::getInstance()->clear();
        TextureCache::getInstance()->removeAllTextures();
    }
}

TEST(ParticleSystem, StopAndResetOnTheGameClock) {
    testkit::HeadlessApp app;
    Scene* scene = Scene::create();
    ParticleConfig c;
    c.totalParticles = 100;
    c.emissionRate = 30.f;
    c.life = 0.5f;
    ParticleSystem* p = ParticleSystem::createWithConfig(c);
    scene->addChild(p);
    app.runScene(scene);
    // One second is twice the particle life, so births and deaths balance: 30 a second times 0.5 s
    // gives 15 alive. The tolerance covers the frame on which a particle is born or dies.
    app.step(60);
    EXPECT_NEAR(double(p->getParticleCount()), 15.0, 1.5);
    EXPECT_TRUE(p->isActive());

    p->stopSystem();
    EXPECT_FALSE(p->isActive());
    // 10 steps are 0.17 s, less than the 0.5 s life, so the youngest particles are still there;
    // after 30 more, 0.67 s in all, the last has expired.
    app.step(10);
    EXPECT_GT(p->getParticleCount(), 0u);
    app.step(30);
    EXPECT_EQ(p->getParticleCount(), 0u);
    EXPECT_EQ(p->getParent(), scene);  // no auto-removal unless asked

    p->resetSystem();
    EXPECT_TRUE(p->isActive());
    app.step(30);
    EXPECT_GT(p->getParticleCount(), 0u);

    // Paused with its node: nothing moves.
    size_t before = p->getParticleCount();
    p->pause();
    app.step(120);
    EXPECT_EQ(p->getParticleCount(), before);
    p->resume();

    p->setAutoRemoveOnFinish(true);
    p->stopSystem();
    // Auto-removal takes the node out of the scene during the steps below; this reference keeps it
    // alive so that getParent() can still be read.
    p->retain();
    app.step(60);
    EXPECT_EQ(p->getParent(), nullptr);
    p->release();
}

TEST(ParticleSystem, PositionTypesDecideWhoCarriesTheParticles) {
    struct Case {
        ParticleSystem::PositionType type;
        Vec2 afterSystemMove;  // drawn position, in the system's space, after the system moved by (50, 0)
        Vec2 afterParentMove;  // then the parent moved by (0, 30)
    };
    const Case cases[] = {
        {ParticleSystem::PositionType::FREE, Vec2(-50, 0), Vec2(-50, -30)},
        {ParticleSystem::PositionType::RELATIVE, Vec2(-50, 0), Vec2(-50, 0)},
        {ParticleSystem::PositionType::GROUPED, Vec2(0, 0), Vec2(0, 0)},
    };
    // The particle is born at the origin before anything moves, so a later offset in the system's
    // space is the movement the particle did not follow. FREE follows neither node and ends at
    // (-50, -30), RELATIVE follows only the parent and ends at (-50, 0), GROUPED follows both and
    // stays at (0, 0).
    for (const Case& c : cases) {
        testkit::HeadlessApp app;
        Scene* scene = Scene::create();
        Node* parent = Node::create();
        scene->addChild(parent);
        ParticleSystem* p = ParticleSystem::createWithConfig(stillConfig());
        p->setPositionType(c.type);
        parent->addChild(p);
        app.runScene(scene);
        app.step(1);
        ASSERT_EQ(p->getParticleCount(), 1u);
        EXPECT_EQ(p->getParticleDrawPosition(0), Vec2(0, 0));
        p->setPosition(Vec2(50, 0));
        app.step(1);
        EXPECT_TRUE(p->getParticleDrawPosition(0).fuzzyEquals(c.afterSystemMove, 1e-3)) << int(c.type);
        parent->setPosition(Vec2(0, 30));
        app.step(1);
        EXPECT_TRUE(p->getParticleDrawPosition(0).fuzzyEquals(c.afterParentMove, 1e-3)) << int(c.type);
    }
}

TEST(ParticleSystem, FadeOutAndTotalParticlesThroughTheNode) {
    testkit::HeadlessApp app;
    Scene* scene = Scene::create();
    ParticleConfig c = stillConfig();
    c.life = 1.f;
    ParticleSystem* p = ParticleSystem::createWithConfig(c);
    // Start and end colours are both opaque, so any alpha below 1 comes from the fade. It is
    // expected to be capped at 0.5 while more life than that remains, then to equal what is left:
    // after 46 steps, 1 - 46/60 = 0.23.
    p->setFadeOut(true, 0.5f);
    p->setStartColor(Color4F(1, 1, 1, 1));
    p->setEndColor(Color4F(1, 1, 1, 1));
    scene->addChild(p);
    app.runScene(scene);
    app.step(1);
    ASSERT_EQ(p->getParticleCount(), 1u);
    EXPECT_FLOAT_EQ(p->getParticleDisplayColor(0).a, 0.5f);
    app.step(45);  // about 0.23 s of life left
    EXPECT_NEAR(p->getParticleDisplayColor(0).a, 1.f - 46.f / 60.f, 0.01f);

    // Shrinking the limit drops live particles at once, and a system with room for none counts as
    // full.
    p->setTotalParticles(0);
    EXPECT_EQ(p->getParticleCount(), 0u);
    EXPECT_TRUE(p->isFull());
    EXPECT_EQ(ParticleSystem::createWithTotalParticles(20)->getTotalParticles(), 20);
}
