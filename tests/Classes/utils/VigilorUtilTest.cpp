/*
 * Builds buttons, nine-slice sprites, animations and labels with VigilorUtil and inspects the
 * engine objects that come back. The fixture writes small pictures into a temporary asset
 * directory and provides an owner node, under which ResourceManager counts the textures used.
 * Button tests compare the shader program, opacity and visibility of the normal, selected and
 * disabled images, and one sends real touches through a running scene. Shader programs, caches and
 * texture counts are shared by the whole process, so tests link or unlink the programs they depend
 * on, and TearDown empties the caches.
 */
#include "utils/VigilorUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Shader/ShaderProgramManager.h"
#include "Shader/ShaderProgramName.h"
#include "common/FontsConst.h"
#include "common/ResourceManager.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/label/SystemFonts.h"
#include "engine/render/Program.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Animate.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/testkit/HeadlessApp.h"
#include "engine/testkit/TempDir.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "support/ImageFixtures.h"

namespace {

using eng::Rect;
using eng::Size;
using eng::Vec2;

const char* const PRESSED = ShaderProgramName::ButtonPressed_noMVP;
const char* const GRAY = ShaderProgramName::GrayEffect_noMVP;
const char* const BUTTON = "images/button.png";  // 60 x 30
const char* const FRAME = "images/frame.png";    // 128 x 86

// Finds the shader program an image is drawn with, whether it is a plain or a nine-slice sprite.
// It answers null for another kind of node, a null node or a sprite without a program state.
eng::Program* programOf(eng::Node* piece) {
    if (auto* sprite = dynamic_cast<eng::Sprite*>(piece))
        return sprite->getProgramState() ? sprite->getProgramState()->getProgram() : nullptr;
    if (auto* nine = dynamic_cast<eng::Scale9Sprite*>(piece))
        return nine->getProgramState() ? nine->getProgramState()->getProgram() : nullptr;
    return nullptr;
}

// Counts matches that do not overlap, since each search resumes behind the last match. The needle
// must not be empty, or the search would not move forward.
size_t occurrences(const std::string& text, const std::string& needle) {
    size_t n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) ++n;
    return n;
}

// The engine's own programs and the game's.
eng::Program* program(const char* name) {
    // The engine's cache is asked first, so a name known to both resolves to the engine's program.
    if (eng::Program* own = eng::ProgramCache::getInstance()->getProgram(name)) return own;
    return ShaderProgramManager::getInstance()->getProgram(name);
}

// The asset directory is declared before the app and therefore outlives it when the fixture is
// destroyed.
class VigilorUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::FileUtils* files = eng::FileUtils::getInstance();
        // Relative names such as images/button.png now lead to the pictures written below.
        files->setAssetRoot(assets.path());
        // Fonts are made in the build tree; shader sources lie in the sources.
        files->setSearchPaths({VIGILOR_BINARY_DIR "/Resources", VIGILOR_SOURCE_DIR "/Resources"});
        // The directory has to exist before the pictures can be written into it.
        files->createDirectory(assets.file("images"));
        // The sizes matter: later tests expect a 60 x 30 button and take the frame as 128 x 86.
        ASSERT_TRUE(eng::testkit::writeSolidPng(assets.file(BUTTON), 60, 30));
        ASSERT_TRUE(eng::testkit::writeSolidPng(assets.file(FRAME), 128, 86));
        for (int i = 1; i <= 3; ++i)
            ASSERT_TRUE(eng::testkit::writeSolidPng(assets.file("images/walk_" + std::to_string(i) + ".png"), 8, 8));
        owner = eng::Node::create();
        // Keeps the owner alive for the whole test, whether or not it ever joins a scene. TearDown
        // gives it back.
        owner->retain();
    }
    void TearDown() override {
        // The owner's textures are released while the owner still exists, and the counts start
        // from zero in the next test.
        ResourceManager::getInstance()->releaseResources(owner);
        owner->release();
        // Clearing both caches keeps a later test from finding frames or textures by the same name
        // that belong to this test's directory.
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        eng::TextureCache::getInstance()->removeAllTextures();
        eng::FileUtils::getInstance()->setAssetRoot("");
    }
    // As the launch does.
    static void linkGamePrograms() { ShaderProgramManager::getInstance()->link(); }
    // Before the launch: whatever an earlier test of this process linked is dropped.
    static void unlinkGamePrograms() { ShaderProgramManager::getInstance()->resetForTests(); }

    eng::testkit::TempDir assets{false};
    eng::testkit::HeadlessApp app;
    eng::Node* owner = nullptr;
};

TEST_F(VigilorUtilTest, WithoutTheGameProgramsButtonsKeepThePlainLookAndSayItOnce) {
    unlinkGamePrograms();
    eng::MenuItemSprite* first = nullptr;
    {
        eng::LogCapture logs;
        // The first button uses up the messages about the absent programs, so that the second can
        // be checked for silence.
        first = VigilorUtil::createHighlightButton(BUTTON, owner, nullptr);
        // Said at most once a run (an earlier test of this process may have said it).
        EXPECT_LE(occurrences(logs.text(), PRESSED), 1u);
        EXPECT_LE(occurrences(logs.text(), GRAY), 1u);
    }
    ASSERT_NE(first, nullptr);
    eng::LogCapture logs;
    eng::MenuItemSprite* button = VigilorUtil::createHighlightButton(BUTTON, owner, nullptr);
    ASSERT_NE(button, nullptr);
    // The second button meets the same absent programs and must add nothing to the log.
    EXPECT_EQ(logs.text(), "");
    eng::Program* plain = program(eng::Program::SHADER_POSITION_TEXTURE_COLOR_NO_MVP);
    // Without the effect programs, the selected and disabled images are drawn with the same
    // program as a normal image.
    EXPECT_EQ(programOf(button->getSelectedImage()), plain);
    EXPECT_EQ(programOf(button->getDisabledImage()), plain);
    // The pressed opacity does not depend on the programs, so a press still shows.
    EXPECT_EQ(button->getSelectedImage()->getOpacity(), VigilorUtil::PRESSED_OPACITY);

    // A missing picture gives no button at all, and the log names the file.
    EXPECT_EQ(VigilorUtil::createHighlightButton("images/missing.png", owner, nullptr), nullptr);
    EXPECT_TRUE(logs.contains("missing.png"));
}

TEST_F(VigilorUtilTest, NineSliceTakesTheSourceRectangleAndCentreInsets) {
    struct Case {
        int width, height, left, top, right, bottom;
    };
    // The sizes the game cuts its frames with.
    const Case cases[] = {
        {128, 86, 1, 0, 1, 1},       // one-unit caps, none at the top
        {128, 128, 32, 32, 32, 32},  // panel
        {128, 86, 32, 14, 32, 14},   // plate
        {94, 46, 30, 20, 46, 20},    // wall panel
        {44, 42, 20, 20, 20, 20},    // asset plate
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " + std::to_string(c.left) + "," +
                     std::to_string(c.top) + "," + std::to_string(c.right) + "," + std::to_string(c.bottom));
        eng::Scale9Sprite* nine =
            VigilorUtil::createScale9Sprite(FRAME, c.width, c.height, c.left, c.top, c.right, c.bottom);
        ASSERT_NE(nine, nullptr);
        // The size comes from the arguments, not from the picture: the second case asks for 128 x
        // 128 from a picture only 86 high.
        EXPECT_EQ(nine->getOriginalSize(), Size(float(c.width), float(c.height)));
        EXPECT_EQ(nine->getPreferredSize(), Size(float(c.width), float(c.height)));
        // The insets passed in are distances from the four edges, while the cap rectangle is the
        // stretchable centre. For the wall panel it starts at (30, 20) and measures 94 - 30 - 46 =
        // 18 by 46 - 20 - 20 = 6.
        EXPECT_EQ(nine->getCapInsets(), Rect(float(c.left), float(c.top), float(c.width - c.left - c.right),
                                             float(c.height - c.top - c.bottom)));
        // Right and bottom are worked back from the centre, as in 94 - 30 - 18 = 46, so a mix-up
        // of sides would show in the cases with unequal insets.
        EXPECT_FLOAT_EQ(nine->getInsetRight(), float(c.right));
        EXPECT_FLOAT_EQ(nine->getInsetBottom(), float(c.bottom));
    }
    eng::LogCapture logs;
    EXPECT_EQ(VigilorUtil::createScale9Sprite("images/missing.png", 10, 10, 2, 2, 2, 2), nullptr);
    EXPECT_TRUE(logs.contains("missing.png"));
}

TEST_F(VigilorUtilTest, HighlightButtonLooksAndOwnership) {
    // The programs must be linked before the button is made, because the images get theirs on
    // creation.
    linkGamePrograms();
    ASSERT_NE(program(PRESSED), nullptr);
    ASSERT_NE(program(GRAY), nullptr);
    ASSERT_TRUE(program(PRESSED)->isLinked());
    int taps = 0;
    eng::MenuItemSprite* button = VigilorUtil::createHighlightButton(BUTTON, owner, [&](eng::Ref*) { ++taps; });
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), Size(60, 30));
    // Three sprites of the one picture, each registered for the owner.
    EXPECT_EQ(ResourceManager::getInstance()->getTextureCount(BUTTON), 3);

    eng::Node* normal = button->getNormalImage();
    eng::Node* selected = button->getSelectedImage();
    eng::Node* disabled = button->getDisabledImage();
    // Stops the test here if an image is absent, since the lines below dereference all three.
    ASSERT_TRUE(normal && selected && disabled);
    EXPECT_EQ(programOf(normal), program(eng::Program::SHADER_POSITION_TEXTURE_COLOR_NO_MVP));
    EXPECT_EQ(normal->getOpacity(), 255);
    EXPECT_EQ(programOf(selected), program(PRESSED));
    EXPECT_EQ(selected->getOpacity(), VigilorUtil::PRESSED_OPACITY);
    EXPECT_EQ(programOf(disabled), program(GRAY));

    // Disabling swaps the visible image at once, without a touch or a frame step.
    button->setEnabled(false);
    EXPECT_TRUE(disabled->isVisible());
    EXPECT_FALSE(normal->isVisible());

    // Releasing by owner drops all three uses in one call, although the button itself has not been
    // removed.
    ResourceManager::getInstance()->releaseResources(owner);
    EXPECT_EQ(ResourceManager::getInstance()->getTextureCount(BUTTON), 0);
    // Neither disabling the button nor releasing its textures may run the callback.
    EXPECT_EQ(taps, 0);
}

TEST_F(VigilorUtilTest, HighlightButtonTouchAreaIsThePictureScaledByTheTouchScale) {
    int taps = 0;
    eng::MenuItemSprite* button = VigilorUtil::createHighlightButton(BUTTON, owner, [&](eng::Ref*) { ++taps; });
    ASSERT_NE(button, nullptr);
    button->setPosition(200, 100);  // picture spans (170, 85) to (230, 115)
    auto* scene = eng::Scene::create();
    auto* menu = eng::Menu::create({button});
    // With the menu at the origin, the button's position is also its position in the scene, so
    // touch points can be given directly.
    menu->setPosition(0, 0);
    scene->addChild(menu);
    // The scene has to be running for touches to reach the menu.
    app.runScene(scene);

    struct Case {
        float touchScale;
        Vec2 at;
        bool hits;
    };
    // Scale 2 doubles the area around the button's centre to x 140..260 and y 70..130, so (141,
    // 71) hits and (262, 100) misses. At scale 1 the misses lie just 2 outside the picture.
    const Case cases[] = {
        {1, {200, 100}, true},  {1, {171, 86}, true}, {1, {229, 114}, true}, {1, {168, 100}, false},
        {1, {200, 117}, false}, {2, {141, 71}, true}, {2, {259, 129}, true}, {2, {262, 100}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.touchScale) + " at " + std::to_string(c.at.x) + "," + std::to_string(c.at.y));
        button->setTouchScale(c.touchScale);
        // The counter runs on through the cases, so each one looks only at its own difference.
        const int before = taps;
        app.touchDown(0, c.at);
        // The pressed picture shows exactly while a touch that hit holds it.
        EXPECT_EQ(button->getSelectedImage()->isVisible(), c.hits);
        EXPECT_EQ(button->getNormalImage()->isVisible(), !c.hits);
        // The callback runs once for a touch that began and ended on the button, and not at all
        // for one that missed.
        app.touchUp(0, c.at);
        EXPECT_EQ(taps - before, c.hits ? 1 : 0);
    }
    button->setEnabled(false);
    app.tap(Vec2(200, 100));
    // Five of the cases above hit, and the tap on the disabled button must not add a sixth.
    EXPECT_EQ(taps, 5);
}

TEST_F(VigilorUtilTest, NineSliceButtonPiecesTakeThePreferredSizeAndTheirLooks) {
    linkGamePrograms();
    struct Case {
        bool pressedEffect;
        const char* selectedProgram;
    };
    // The flag decides only the selected image's program. The disabled image is gray in both
    // cases.
    const Case cases[] = {{true, PRESSED}, {false, eng::Program::SHADER_POSITION_TEXTURE_COLOR_NO_MVP}};
    // Grows by three for each button, because the uses stay registered for the owner until
    // TearDown.
    int expectedUses = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pressedEffect ? "pressed effect" : "plain pressed");
        eng::MenuItemSprite* button = VigilorUtil::createScale9Button(FRAME, owner, nullptr, 128, 86, 20, 20, 20, 20,
                                                                      Size(220, 60), c.pressedEffect);
        ASSERT_NE(button, nullptr);
        expectedUses += 3;
        EXPECT_EQ(ResourceManager::getInstance()->getTextureCount(FRAME), expectedUses);
        EXPECT_EQ(button->getContentSize(), Size(220, 60));
        for (eng::Node* piece : {button->getNormalImage(), button->getSelectedImage(), button->getDisabledImage()}) {
            auto* nine = dynamic_cast<eng::Scale9Sprite*>(piece);
            ASSERT_NE(nine, nullptr);
            // The images stretch to the requested 220 x 60, yet the source rectangle stays 128 x
            // 86 and its centre 128 - 40 = 88 by 86 - 40 = 46.
            EXPECT_EQ(nine->getPreferredSize(), Size(220, 60));
            EXPECT_EQ(nine->getOriginalSize(), Size(128, 86));
            EXPECT_EQ(nine->getCapInsets(), Rect(20, 20, 88, 46));
        }
        EXPECT_EQ(programOf(button->getNormalImage()), program(eng::Program::SHADER_POSITION_TEXTURE_COLOR_NO_MVP));
        EXPECT_EQ(programOf(button->getSelectedImage()), program(c.selectedProgram));
        EXPECT_EQ(programOf(button->getDisabledImage()), program(GRAY));
    }
    eng::LogCapture logs;
    // As with the plain button, a missing picture gives null and a log line with its name.
    EXPECT_EQ(
        VigilorUtil::createScale9Button("images/missing.png", owner, nullptr, 10, 10, 2, 2, 2, 2, Size(20, 20), true),
        nullptr);
    EXPECT_TRUE(logs.contains("missing.png"));
}

TEST_F(VigilorUtilTest, AnimationShowsEachFrameForItsDelay) {
    auto* scene = eng::Scene::create();
    eng::Sprite* sprite = eng::Sprite::create("images/walk_1.png");
    ASSERT_NE(sprite, nullptr);
    scene->addChild(sprite);
    app.runScene(scene);

    // One frame comes from a sheet already in the cache, the others from
    // their pictures.
    eng::Texture2D* sheet = eng::TextureCache::getInstance()->addImage(FRAME);
    ASSERT_NE(sheet, nullptr);
    // Registers an 8 x 8 piece of the sheet under a name that is no file, so createAnimation can
    // only find it in the frame cache.
    eng::SpriteFrameCache::getInstance()->addSpriteFrame(eng::SpriteFrame::createWithTexture(sheet, Rect(0, 0, 8, 8)),
                                                         "walk_from_sheet");
    std::vector<std::string> names = {"images/walk_1.png", "walk_from_sheet", "images/walk_2.png", "images/walk_3.png"};
    eng::Animation* animation = VigilorUtil::createAnimation(names, owner, 0.25f);
    ASSERT_NE(animation, nullptr);
    ASSERT_EQ(animation->getFrames().size(), 4u);
    EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), 0.25f);
    // Four frames of 0.25 s each make one second.
    EXPECT_FLOAT_EQ(animation->getDuration(), 1.f);
    // The very frame object from the cache is used, in the place its name has in the list.
    EXPECT_EQ(animation->getFrames().at(1)->getSpriteFrame(),
              eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("walk_from_sheet"));
    // Frames loaded from pictures are registered for the owner like button images, so releasing
    // the owner's resources covers them.
    EXPECT_EQ(ResourceManager::getInstance()->getTextureCount("images/walk_2.png"), 1);

    eng::Animate* animate = eng::Animate::create(animation);
    sprite->runAction(animate);
    // Steps of 1/60 s: animation frame i shows from step 15 i on (the first
    // frame from the first step).
    struct Step {
        int frames;
        int index;
    };
    // The running totals are 1, 14, 15, 29, 30, 44 and 45 steps. They check the last step before
    // each change and the step of the change itself, as 15 / 60 s equals the delay of 0.25 s.
    const Step steps[] = {{1, 0}, {13, 0}, {1, 1}, {14, 1}, {1, 2}, {14, 2}, {1, 3}};
    int total = 0;
    for (const auto& s : steps) {
        app.step(s.frames);
        total += s.frames;
        EXPECT_EQ(animate->getCurrentFrameIndex(), s.index) << "after " << total << " steps";
        // The index alone would not prove that the sprite was updated, so the frame it displays is
        // compared too.
        EXPECT_TRUE(sprite->isFrameDisplayed(animation->getFrames().at(size_t(s.index))->getSpriteFrame()));
    }
}

TEST_F(VigilorUtilTest, AnimationLeavesOutFramesThatDoNotLoad) {
    eng::LogCapture logs;
    eng::Animation* animation =
        VigilorUtil::createAnimation({"images/walk_1.png", "images/gone.png", "images/walk_3.png"}, owner, 0.1f);
    ASSERT_NE(animation, nullptr);
    // The missing picture is skipped without leaving a gap: two frames remain, and the duration is
    // 2 * 0.1 s.
    EXPECT_EQ(animation->getFrames().size(), 2u);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.2f);
    EXPECT_TRUE(logs.contains("gone.png"));

    // When no frame is left, whether because none loaded or because the list was empty, the answer
    // is null and not an empty animation.
    EXPECT_EQ(VigilorUtil::createAnimation({"images/gone.png"}, owner, 0.1f), nullptr);
    EXPECT_EQ(VigilorUtil::createAnimation({}, owner, 0.1f), nullptr);
}

TEST_F(VigilorUtilTest, TrueTypeLabelWithoutFixedSizeLeftAndTopAligned) {
    eng::Label* label = VigilorUtil::createTTF("Loading...", FontsConst::COOPERBLACKSTD, 28.f, eng::Color3B(1, 2, 3));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getLabelType(), eng::Label::Type::TTF);
    EXPECT_EQ(label->getString(), "Loading...");
    EXPECT_FLOAT_EQ(label->getTTFConfig().fontSize, 28.f);
    // Zero dimensions mean no fixed box, so the label takes its size from its text.
    EXPECT_EQ(label->getDimensions(), Size::ZERO);
    EXPECT_EQ(label->getHorizontalAlignment(), eng::TextHAlignment::LEFT);
    EXPECT_EQ(label->getVerticalAlignment(), eng::TextVAlignment::TOP);
    EXPECT_EQ(label->getColor(), eng::Color3B(1, 2, 3));
    // A width above zero shows that the font was found and the text laid out.
    EXPECT_GT(label->getContentSize().width, 0.f);

    // A font the assets lack: the default font stands in, and says so.
    eng::LogCapture logs;
    // A missing font does not cost the caller the label, unlike a missing picture, which gives
    // null.
    eng::Label* stand = VigilorUtil::createTTF("x", "font/NO_SUCH_FONT.TTF", 20.f, eng::Color3B::WHITE);
    ASSERT_NE(stand, nullptr);
    EXPECT_EQ(stand->getTTFConfig().fontFilePath, eng::SystemFonts::getInstance()->getDefaultFontFile());
    EXPECT_TRUE(logs.contains("font/NO_SUCH_FONT.TTF not found"));
}

}  // namespace
