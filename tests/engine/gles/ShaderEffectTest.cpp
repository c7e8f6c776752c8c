/*
 * Builds the game's shader programs from the source tree and checks what they do to a test
 * picture. A program is looked up by name in the shared table, linked, and put on the right one of
 * two equal sprites, so the left one serves as the reference for pixel checks. The results are
 * held to goldens or to arithmetic on the plain colours. Three effects are drawn again with a
 * declared colour scale and must match the same goldens.
 */
#include "support/GameShaderTable.h"
#include "GlesTestSupport.h"
#include "engine/render/Program.h"
#include "engine/render/ProgramCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"

namespace eng::gles::test {

namespace {

// An empty file name in the table means that stage uses the engine's built-in source.
std::string shaderSource(const std::string& file, const char* builtIn) {
    if (file.empty()) return builtIn;
    return FileUtils::getInstance()->getStringFromFile(std::string(VIGILOR_SOURCE_DIR) + "/Resources/shader/" + file);
}

using GameProgram = testsupport::GameShaderRow;
constexpr const auto& kGamePrograms = testsupport::GAME_SHADER_TABLE;

// Returns null for a name not in the table. A failed link still returns the program, so callers
// check isLinked(). The result is autoreleased.
Program* buildGameProgram(const std::string& name) {
    for (const GameProgram& g : kGamePrograms) {
        if (name != g.name) continue;
        auto* p = new Program();
        p->setName(g.name);
        p->initWithByteArrays(shaderSource(g.vsh, shaders::POSITION_TEXTURE_COLOR_VERT),
                              shaderSource(g.fsh, shaders::POSITION_TEXTURE_COLOR_FRAG));
        // Attribute locations take effect at link time, so they are bound before link(); uniforms
        // can be looked up only after it.
        p->bindStandardAttributes();
        p->link();
        p->updateUniforms();
        p->autorelease();
        return p;
    }
    return nullptr;
}

}  // namespace

class ShaderEffects : public GlesTest {
protected:
    void TearDown() override {
        GlesTest::TearDown();
        TextureCache::getInstance()->removeAllTextures();
    }

    // The original picture on the left, the effect on the right.
    // With `scale`, the program declares the colour scale it computes, as the
    // game's brighten and pressed programs do.
    void drawSideBySide(const std::string& program, float brightVar = -1.f,
                        const Program::ColorScale* scale = nullptr) {
        Texture2D* picture = makeTexture("effect-picture", 28, 28, [](int x, int y) {
            // Quadrants red, green, blue, light skin; a half transparent rim.
            const bool right = x >= 14, bottom = y >= 14;
            Color4B c = !right && !bottom ? Color4B(230, 40, 30, 255)
                        : right && !bottom ? Color4B(40, 180, 60, 255)
                        : !right          ? Color4B(40, 70, 220, 255)
                                          : Color4B(240, 200, 160, 255);
            // Makes the rim two pixels wide: columns and rows 0, 1, 26 and 27.
            if (x < 2 || y < 2 || x > 25 || y > 25) c.a = 128;
            return c;
        });
        ASSERT_NE(picture, nullptr);
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(60, 60, 60, 255)));
        Sprite* plain = Sprite::createWithTexture(picture);
        // The 28 x 28 sprites are centred at x 16 and 48, so they cover x 2 to 29 and 34 to 61,
        // both on rows 18 to 45. A pixel of the plain picture has its counterpart 32 to the right.
        plain->setPosition(16, 32);
        scene->addChild(plain);
        Sprite* effect = Sprite::createWithTexture(picture);
        effect->setPosition(48, 32);
        Program* p = buildGameProgram(program);
        // A failed assertion here leaves just this helper; the calling test goes on to its own
        // checks.
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(p->isLinked()) << program;
        if (scale) p->setColorScale(*scale);
        ProgramState* state = ProgramState::create(p);
        // A negative value, the default, leaves the uniform unset for programs that are not given
        // a brightness.
        if (brightVar >= 0) state->setUniformFloat("brightVar", brightVar);
        effect->setProgramState(state);
        scene->addChild(effect);
        app().runScene(scene);
    }
};

TEST_F(ShaderEffects, EveryGameProgramCompilesAndLinks) {
    // Draw once so that the renderer's linker is the one in use.
    app().runScene(Scene::create());
    for (const GameProgram& g : kGamePrograms) {
        SCOPED_TRACE(g.name);
        Program* p = buildGameProgram(g.name);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->isLinked()) << renderer().linker().lastFailure();
        EXPECT_EQ(Program::takeRendererError(), 0u);
    }
}

TEST_F(ShaderEffects, Brightened) {
    drawSideBySide("BrightenEffect", 1.6f);
    expectGolden("effect_brighten");
    // Seven pixels left of and above each centre, (9, 25) and (41, 25), is the middle of the red
    // quadrant.
    const std::vector<int> plain = pixelAt(16 - 7, 32 - 7), bright = pixelAt(48 - 7, 32 - 7);
    EXPECT_NEAR(bright[0], 255, 1);  // 230 * 1.6, held at full
    // Green is 40 in the plain picture, so about 64 is expected.
    EXPECT_NEAR(bright[1], plain[1] * 1.6, 2);
}

TEST_F(ShaderEffects, BrightVarOfOneLeavesThePicture) {
    drawSideBySide("BrightenEffect", 1.f);
    // Steps of three from 18 to 45 and from 2 to 29 take in the half transparent rim on all four
    // sides as well as the quadrants.
    for (int y = 18; y < 46; y += 3)
        for (int x = 2; x < 30; x += 3) ASSERT_EQ(pixelAt(x, y), pixelAt(x + 32, y)) << x << "," << y;
}

TEST_F(ShaderEffects, Grey) {
    drawSideBySide("GrayEffect_noMVP");
    expectGolden("effect_grey");
    const std::vector<int> g = pixelAt(48 - 7, 32 - 7);
    EXPECT_EQ(g[0], g[1]);
    EXPECT_EQ(g[1], g[2]);
}

TEST_F(ShaderEffects, Pressed) {
    drawSideBySide("ButtonPressed_noMVP");
    expectGolden("effect_pressed");
    const std::vector<int> plain = pixelAt(16 - 7, 32 - 7), pressed = pixelAt(48 - 7, 32 - 7);
    // Red 230 * 0.66 is 151.8.
    EXPECT_NEAR(pressed[0], plain[0] * 0.66, 2);
}

// A program that declares its colour scale is drawn by the renderer's own
// batch program with the scale per vertex: the same picture as the
// program's, in one draw with the plain sprite.
TEST_F(ShaderEffects, DeclaredColourScalesDrawAsTheirProgramsInTheSpritesBatch) {
    struct Case {
        const char* program;
        float brightVar;
        Program::ColorScale scale;
        const char* golden;
    };
    Program::ColorScale brighten, pressed, grey;
    brighten.declared = pressed.declared = grey.declared = true;
    // Brighten reads its factor from the uniform that drawSideBySide sets to 1.6, while pressed
    // carries a fixed one.
    brighten.factorUniform = "brightVar";
    brighten.clampToAlpha = true;
    pressed.factor = 0.66f;
    grey.grey = true;
    const Case cases[] = {{"BrightenEffect", 1.6f, brighten, "effect_brighten"},
                          {"ButtonPressed_noMVP", -1.f, pressed, "effect_pressed"},
                          {"GrayEffect_noMVP", -1.f, grey, "effect_grey"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        drawSideBySide(c.program, c.brightVar, &c.scale);
        // These are the goldens of the single-effect cases, so an ordinary run holds both ways of
        // drawing to one picture. A run that updates goldens writes the same files from both.
        expectGolden(c.golden);
        EXPECT_EQ(renderer().getLastFrameStats().drawCalls, 1u);  // the colour layer and both sprites
    }
}

TEST_F(ShaderEffects, Frozen) {
    drawSideBySide("FreezeEffect");
    expectGolden("effect_freeze");
    const std::vector<int> f = pixelAt(48 - 7, 32 - 7);  // the red quadrant turns icy blue
    // The plain quadrant is (230, 40, 30), so the order of the channels must come out reversed.
    EXPECT_GT(f[2], f[1]);
    EXPECT_GT(f[1], f[0]);
}

}  // namespace eng::gles::test
