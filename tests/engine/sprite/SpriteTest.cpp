/*
 * Checks what sprites compute from a frame: bounding box, quad corners, texture coordinates, blend
 * function, batch membership and the slices of a nine-part sprite. Each test starts with the
 * fixture's sheet already loaded, takes frames by name and compares geometry with values worked
 * out by hand from the 64 x 32 picture. Node coordinates have y pointing up, while source
 * rectangles and texture coordinates count from the top-left, so vertical values change direction
 * between the two.
 */
#include <gtest/gtest.h>

#include "SheetFixture.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Program.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteBatchNode.h"

using namespace eng;
using sheetfixture::SheetDir;

namespace {
// The fixture member is built before SetUp runs, so the asset root and the files are ready when
// the sheet is loaded. It is destroyed after TearDown.
class SpriteTest : public ::testing::Test {
protected:
    // A fatal failure here makes the test framework skip the test body, so the tests may rely on
    // the sheet's frames being present.
    void SetUp() override { ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/walk.plist")); }
    void TearDown() override { AutoreleasePool::getInstance()->clear(); }
    SpriteFrame* frame(const char* name) { return SpriteFrameCache::getInstance()->getSpriteFrameByName(name); }
    SheetDir fixture;
};

// Compares the four components separately and with float tolerance, because scaled and anchored
// boxes may carry rounding errors; a failure also shows which component is off.
void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.origin.x, expected.origin.x);
    EXPECT_FLOAT_EQ(actual.origin.y, expected.origin.y);
    EXPECT_FLOAT_EQ(actual.size.width, expected.size.width);
    EXPECT_FLOAT_EQ(actual.size.height, expected.size.height);
}
}  // namespace

// The box starts at position minus anchor x size x scale. For the second row: 24 x 30 doubled is
// 48 x 60, and (100 - 24, 200 - 30) gives (76, 170). Trimmed frames count with their untrimmed
// size, so the box does not jump when frames of an animation are trimmed differently.
TEST_F(SpriteTest, BoundingBoxFollowsFrameScaleAndAnchor) {
    Sprite* s = Sprite::createWithSpriteFrameName("walk_002.png");  // 16 x 24 trimmed from 24 x 30
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(24, 30));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    s->setPosition(100, 200);
    struct Case {
        const char* frame;
        float scaleX, scaleY;
        Vec2 anchor;
        Rect box;
    };
    const Case cases[] = {
        {"walk_002.png", 1, 1, {0.5f, 0.5f}, {88, 185, 24, 30}},
        {"walk_002.png", 2, 2, {0.5f, 0.5f}, {76, 170, 48, 60}},
        {"walk_002.png", 2, 0.5f, {0, 0}, {100, 200, 48, 15}},
        {"walk_001.png", 1, 1, {1, 1}, {80, 170, 20, 30}},
        {"walk_003.png", 1, 1, {0.5f, 0.5f}, {85, 190, 30, 20}},  // rotated in the sheet: upright size
        {"walk_003.png", 3, 1, {0.5f, 0}, {55, 200, 90, 20}},
    };
    // One sprite goes through all rows, so each row also checks that nothing of the previous
    // frame, scale or anchor is left.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.frame) + " scale " + std::to_string(c.scaleX) + "x" + std::to_string(c.scaleY));
        s->setSpriteFrame(c.frame);
        s->setScale(c.scaleX, c.scaleY);
        s->setAnchorPoint(c.anchor);
        expectRect(s->getBoundingBox(), c.box);
    }
    // Flipping draws mirrored but keeps the box.
    s->setFlippedX(true);
    expectRect(s->getBoundingBox(), cases[5].box);
}

TEST_F(SpriteTest, TrimmedFrameIsPlacedByItsOffsetAndMirroredByFlips) {
    Sprite* s = Sprite::createWithSpriteFrame(frame("walk_002.png"));
    ASSERT_NE(s, nullptr);
    // (24 - 16) / 2 + 2, (30 - 24) / 2 - 1
    EXPECT_EQ(s->getOffsetPosition(), Vec2(6, 2));
    // The quad covers only the 16 x 24 pixels that are stored, not the untrimmed 24 x 30: it runs
    // from (6, 2) to (6 + 16, 2 + 24).
    SpriteQuad q = s->getQuad();
    EXPECT_EQ(q.bl.position, Vec2(6, 2));
    EXPECT_EQ(q.tr.position, Vec2(22, 26));
    // Frame (20, 0, 16, 24) of a 64 x 32 picture, texture origin top-left.
    EXPECT_FLOAT_EQ(q.bl.texCoord.x, 20.f / 64);
    // Texture y counts downwards, so the bottom corners take the larger value, 24 / 32, and the
    // top ones 0.
    EXPECT_FLOAT_EQ(q.bl.texCoord.y, 24.f / 32);
    EXPECT_FLOAT_EQ(q.tr.texCoord.x, 36.f / 64);
    EXPECT_FLOAT_EQ(q.tr.texCoord.y, 0.f);

    s->setFlippedX(true);
    // The flip mirrors the trimmed part inside the untrimmed area, so the offset changes sign: (24
    // - 16) / 2 - 2 = 2.
    EXPECT_EQ(s->getOffsetPosition(), Vec2(2, 2));
    // q is a copy of the quad, so it has to be fetched again after the flip.
    q = s->getQuad();
    EXPECT_FLOAT_EQ(q.bl.texCoord.x, 36.f / 64);
    EXPECT_FLOAT_EQ(q.br.texCoord.x, 20.f / 64);
    s->setFlippedY(true);
    // Flipping y does the same to the other axis: (30 - 24) / 2 + 1 = 4. The x flip is still on,
    // hence the 2.
    EXPECT_EQ(s->getOffsetPosition(), Vec2(2, 4));
    EXPECT_FLOAT_EQ(s->getQuad().bl.texCoord.y, 0.f);
    EXPECT_TRUE(s->isFrameDisplayed(frame("walk_002.png")));
    EXPECT_FALSE(s->isFrameDisplayed(frame("walk_001.png")));
}

// The picture is stored turned clockwise by a quarter. Moving right along the upright sprite
// therefore moves down in the texture, from t to b, and moving up moves right, from l to r.
TEST_F(SpriteTest, RotatedFrameMapsItsCornersFromTheTurnedRectangle) {
    Sprite* s = Sprite::createWithSpriteFrame(frame("walk_003.png"));  // stored as 20 x 30 at (36, 0)
    SpriteQuad q = s->getQuad();
    EXPECT_EQ(q.tr.position, Vec2(30, 20));
    // The right edge is 36 + 20 = 56 and the bottom edge 0 + 30 = 30, both taken from the turned
    // size.
    const float l = 36.f / 64, r = 56.f / 64, t = 0.f, b = 30.f / 32;
    EXPECT_EQ(q.bl.texCoord, Vec2(l, t));
    EXPECT_EQ(q.br.texCoord, Vec2(l, b));
    EXPECT_EQ(q.tl.texCoord, Vec2(r, t));
    EXPECT_EQ(q.tr.texCoord, Vec2(r, b));
}

TEST_F(SpriteTest, CreationFromFileTextureAndFrame) {
    LogCapture capture;
    Sprite* whole = Sprite::create("sheets/walk.png");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->getContentSize(), Size(64, 32));
    EXPECT_EQ(whole->getTextureRect(), Rect(0, 0, 64, 32));
    Sprite* part = Sprite::create("sheets/walk.png", Rect(4, 4, 10, 12));
    EXPECT_EQ(part->getContentSize(), Size(10, 12));
    // Both sprites name the same file, and the texture cache hands them the same texture.
    EXPECT_EQ(part->getTexture(), whole->getTexture());
    // Creation that fails returns null rather than an empty sprite, so callers need to check the
    // pointer.
    EXPECT_EQ(Sprite::create("sheets/missing.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nope.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_TRUE(capture.contains("nope.png"));

    // A texture shows all of it and drops the frame's offset.
    Sprite* s = Sprite::createWithSpriteFrameName("walk_002.png");
    s->setTexture(whole->getTexture());
    EXPECT_EQ(s->getContentSize(), Size(64, 32));
    EXPECT_EQ(s->getOffsetPosition(), Vec2(0, 0));
    // getSpriteFrame of a plain texture sprite describes what it shows.
    SpriteFrame* f = part->getSpriteFrame();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getRect(), Rect(4, 4, 10, 12));
    EXPECT_TRUE(part->isFrameDisplayed(f));

    // A sprite without a picture is valid: it has no texture and size zero until it is given one.
    Sprite* empty = Sprite::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getTexture(), nullptr);
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
}

TEST_F(SpriteTest, BlendFunctionAndProgramState) {
    Sprite* s = Sprite::createWithSpriteFrameName("walk_001.png");
    EXPECT_TRUE(s->getTexture()->hasPremultipliedAlpha());
    // The default blend function follows the texture's alpha kind, and a later setBlendFunc
    // overrides it.
    EXPECT_EQ(s->getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED);
    s->setBlendFunc(BlendFunc::ADDITIVE);
    EXPECT_EQ(s->getBlendFunc(), BlendFunc::ADDITIVE);

    ProgramState* standard = s->getProgramState();
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->getProgram()->getName(), Program::SHADER_POSITION_TEXTURE_COLOR_NO_MVP);
    ProgramState* own = ProgramState::create(ProgramCache::getInstance()->getProgram(Program::SHADER_POSITION_TEXTURE_COLOR));
    own->setUniformFloat("brightVar", 5.f);
    s->setProgramState(own);
    EXPECT_EQ(s->getProgramState(), own);
    EXPECT_EQ(own->getReferenceCount(), 2u);  // the pool's and the sprite's
    s->setProgramState(standard);
    // The sprite lets go of the old state when it gets another. The pool's reference keeps the
    // object alive, which is why its uniform can still be read below.
    EXPECT_EQ(own->getReferenceCount(), 1u);
    EXPECT_FLOAT_EQ(own->getUniformFloat("brightVar"), 5.f);

    // A picture without alpha blends with straight alpha.
    Image rgb;
    // Four pixels of three bytes each: 2 x 2 RGB without an alpha channel.
    ASSERT_TRUE(rgb.initWithRawData(std::vector<uint8_t>(3 * 4, 9), 2, 2, 3));
    Texture2D* opaque = TextureCache::getInstance()->addImage(rgb, "opaque");
    Sprite* o = Sprite::createWithTexture(opaque);
    EXPECT_EQ(o->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

// A batch draws its children with one texture, so a sprite of another texture and a node that is
// no sprite are both turned away. They are logged or ignored rather than attached: the child count
// stays at 1 and the foreign sprite has no parent.
TEST_F(SpriteTest, BatchNodeTakesOnlySpritesOfItsTexture) {
    LogCapture capture;
    SpriteBatchNode* batch = SpriteBatchNode::create("sheets/walk.png", 3);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getCapacity(), 3u);
    EXPECT_EQ(batch->getTexture()->getContentSize(), Size(64, 32));
    Sprite* a = Sprite::createWithSpriteFrameName("walk_001.png");
    batch->addChild(a);
    EXPECT_EQ(a->getBatchNode(), batch);
    Image other;
    ASSERT_TRUE(other.initWithRawData(std::vector<uint8_t>(16, 1), 2, 2, 4));
    Sprite* foreign = Sprite::createWithTexture(TextureCache::getInstance()->addImage(other, "other"));
    batch->addChild(foreign);
    batch->addChild(Node::create());
    EXPECT_EQ(batch->getChildrenCount(), 1u);
    EXPECT_EQ(foreign->getParent(), nullptr);
    EXPECT_TRUE(capture.contains("another texture"));
    // Removal also has to clear the sprite's link to the batch.
    batch->removeChild(a);
    EXPECT_EQ(a->getBatchNode(), nullptr);
    EXPECT_EQ(SpriteBatchNode::create("sheets/missing.png"), nullptr);
}

TEST_F(SpriteTest, NineSliceKeepsCornersAndStretchesTheRest) {
    // The whole 64 x 32 picture, caps left 10, top 6, right 14, bottom 8.
    Scale9Sprite* s = Scale9Sprite::create("sheets/walk.png", Rect(0, 0, 64, 32), Rect(10, 6, 40, 18));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getOriginalSize(), Size(64, 32));
    EXPECT_EQ(s->getPreferredSize(), Size(64, 32));
    EXPECT_EQ(s->getInsetRight(), 14.f);
    EXPECT_EQ(s->getInsetBottom(), 8.f);
    s->setPreferredSize(Size(200, 100));
    EXPECT_EQ(s->getContentSize(), Size(200, 100));
    s->setAnchorPoint(Vec2(0, 0));
    expectRect(s->getBoundingBox(), Rect(0, 0, 200, 100));

    // Slices run row by row from the top left, so with nine of them 0 is the top-left corner, 4
    // the centre and 8 the bottom-right corner. source counts from the top, dest from the bottom:
    // the top row starts at 100 - 6 = 94. The centre gets what the caps leave, 200 - 24 = 176 by
    // 100 - 14 = 86.
    std::vector<Scale9Sprite::Slice> slices = s->getSlices();
    ASSERT_EQ(slices.size(), 9u);
    // Top-left corner: source (0,0,10,6), drawn at the top-left, same size.
    EXPECT_EQ(slices[0].source, Rect(0, 0, 10, 6));
    EXPECT_EQ(slices[0].dest, Rect(0, 94, 10, 6));
    // Centre: stretched to fill between the caps.
    EXPECT_EQ(slices[4].source, Rect(10, 6, 40, 18));
    EXPECT_EQ(slices[4].dest, Rect(10, 8, 176, 86));
    // Bottom-right corner.
    EXPECT_EQ(slices[8].source, Rect(50, 24, 14, 8));
    EXPECT_EQ(slices[8].dest, Rect(186, 0, 14, 8));

    // Narrower than both caps: caps shrink in proportion, no centre column.
    s->setPreferredSize(Size(12, 100));
    slices = s->getSlices();
    ASSERT_EQ(slices.size(), 6u);
    EXPECT_FLOAT_EQ(slices[0].dest.size.width, 5.f);
    EXPECT_FLOAT_EQ(slices[1].dest.origin.x, 5.f);
    EXPECT_FLOAT_EQ(slices[1].dest.size.width, 7.f);

    // The game's form: insets given as left, top, right, bottom.
    Scale9Sprite* g = Scale9Sprite::create("sheets/walk.png", Rect(0, 0, 64, 32), Rect::ZERO);
    // The four insets become a centre rectangle: 64 - 16 - 16 = 32 wide and 32 - 8 - 8 = 16 high.
    g->setInsets(16, 8, 16, 8);
    EXPECT_EQ(g->getCapInsets(), Rect(16, 8, 32, 16));
    // No insets: the whole picture stretches.
    EXPECT_EQ(Scale9Sprite::create("sheets/walk.png")->getSlices().size(), 1u);
    EXPECT_EQ(Scale9Sprite::create("sheets/missing.png"), nullptr);
}
