/*
 * Follows textures and sprite sheets through ResourceManager, which counts uses for each path and
 * remembers them for each owner node. Loading or creating something for an owner adds a use, and
 * releaseResources gives back all uses of that owner; at zero the picture or the sheet's frames
 * leave the engine caches. Paths marked global stay outside this counting. The last test turns to
 * GameCacheManager and the references it holds on its cached nodes.
 */
#include <gtest/gtest.h>

#include "support/ScreensTestSupport.h"
#include "battle/BattleCacheNode.h"
#include "common/GameCacheManager.h"
#include "common/ResourceManager.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "scenes/CoverCacheNode.h"

using namespace screens_test;
using eng::Node;

namespace {

const std::string PICTURE = "images/test/picture.png";
const std::string OTHER = "images/test/other.png";

class ResourceManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        useTestAssets();
        app = std::make_unique<eng::testkit::HeadlessApp>();
        owners.pushBack(Node::create());
        owners.pushBack(Node::create());
    }
    void TearDown() override {
        // Releasing an owner a second time changes nothing, so this is fine for tests that already
        // did it.
        for (Node* owner : owners) rm()->releaseResources(owner);
        // The frame and texture caches are shared by all tests, so they are emptied here, before
        // the app goes.
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        eng::TextureCache::getInstance()->removeAllTextures();
        app.reset();
    }

public:
    static ResourceManager* rm() { return ResourceManager::getInstance(); }
    // Only looks the path up, so asking does not load the picture.
    static bool cached(const std::string& path) {
        return eng::TextureCache::getInstance()->getTextureForKey(path) != nullptr;
    }
    // Public because the step lambdas call these through a ResourceManagerTest reference. A test
    // class derived from the fixture may not reach protected members that way.
    Node* a() const { return owners.at(0); }
    Node* b() const { return owners.at(1); }

    std::unique_ptr<eng::testkit::HeadlessApp> app;
    eng::RefVector<Node*> owners;
};

// Two uses by a and one by b make 3. When a goes, both of its uses are given back at once, leaving
// 1, and the picture stays cached. Releasing a again finds nothing to give back, and the release
// of b takes the count to 0 and the picture out of the cache.
TEST_F(ResourceManagerTest, TextureStaysUntilItsLastOwnerGoes) {
    struct Step {
        const char* what;
        std::function<void(ResourceManagerTest&)> run;
        int count;
        bool cached;
    };
    const std::vector<Step> steps = {
        {"a loads", [](auto& t) { t.rm()->loadTexture(t.a(), PICTURE, false); }, 1, true},
        {"a again", [](auto& t) { t.rm()->createSprite(t.a(), PICTURE, false); }, 2, true},
        {"b loads", [](auto& t) { t.rm()->loadTexture(t.b(), PICTURE, false); }, 3, true},
        {"a goes", [](auto& t) { t.rm()->releaseResources(t.a()); }, 1, true},
        {"a goes again", [](auto& t) { t.rm()->releaseResources(t.a()); }, 1, true},
        {"b goes", [](auto& t) { t.rm()->releaseResources(t.b()); }, 0, false},
    };
    for (const Step& s : steps) {
        s.run(*this);
        EXPECT_EQ(rm()->getTextureCount(PICTURE), s.count) << s.what;
        EXPECT_EQ(cached(PICTURE), s.cached) << s.what;
    }
    // A released owner leaves no empty holder behind.
    EXPECT_FALSE(rm()->hasHolder(a()));
    EXPECT_FALSE(rm()->hasHolder(b()));
}

TEST_F(ResourceManagerTest, HolderListsEveryRegistrationInOrder) {
    rm()->addTexture(a(), PICTURE, false);
    rm()->addTexture(a(), OTHER, false);
    rm()->addTexture(a(), PICTURE, false);
    rm()->addTexture(b(), PICTURE, false);
    EXPECT_EQ(rm()->getTextureCount(PICTURE), 3);
    rm()->releaseResources(a());  // gives back both of its uses
    EXPECT_EQ(rm()->getTextureCount(PICTURE), 1);
    EXPECT_EQ(rm()->getTextureCount(OTHER), 0);

    ResourceHolder holder;
    // The holder keeps duplicates because every entry stands for one counted use. If "x" were
    // stored once, a release would give back one use of two and the count would never reach zero.
    holder.addTexture("x");
    holder.addTexture("x");
    holder.addPlist("p");
    EXPECT_EQ(holder.getTextures(), (std::vector<std::string>{"x", "x"}));
    EXPECT_EQ(holder.getPlists(), (std::vector<std::string>{"p"}));
}

TEST_F(ResourceManagerTest, GlobalPathsAreNotCounted) {
    // The last argument marks the path as global: the picture is loaded, but neither a count nor a
    // holder is made for the owner.
    rm()->loadTexture(a(), PICTURE, true);
    EXPECT_TRUE(rm()->isGlobalTexture(PICTURE));
    EXPECT_EQ(rm()->getTextureCount(PICTURE), 0);
    EXPECT_FALSE(rm()->hasHolder(a()));
    // With no holder for a, this release must leave the picture alone.
    rm()->releaseResources(a());
    EXPECT_TRUE(cached(PICTURE));
    rm()->releaseTextures({PICTURE});  // no count: nothing
    EXPECT_TRUE(cached(PICTURE));

    // An owner's own registration of the same path is counted, and its
    // release drops the picture when the count reaches zero.
    rm()->loadTexture(b(), PICTURE, false);
    // The earlier global load adds nothing here, so the count starts at 1 and not at 2.
    EXPECT_EQ(rm()->getTextureCount(PICTURE), 1);
    rm()->releaseResources(b());
    EXPECT_FALSE(cached(PICTURE));

    rm()->addGlobalPlistFile("sheets/g.plist");
    EXPECT_TRUE(rm()->isGlobalPlist("sheets/g.plist"));
    EXPECT_EQ(rm()->getPlistCount("sheets/g.plist"), 0);
}

TEST_F(ResourceManagerTest, SheetFramesGoWithTheLastOwner) {
    // The sheet is written into the test assets at run time: two 32x32 frames side by side, which
    // together cover the 64x32 picture.
    const std::string sheet = assetRoot() + "images/test/sheet.plist";
    ASSERT_TRUE(eng::FileUtils::getInstance()->writeFileAtomically(sheet, R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>hero_1.png</key><dict><key>frame</key><string>{{0,0},{32,32}}</string></dict>
    <key>hero_2.png</key><dict><key>frame</key><string>{{32,0},{32,32}}</string></dict>
  </dict>
</dict></plist>)"));
    auto* frames = eng::SpriteFrameCache::getInstance();
    rm()->loadPlist(a(), "images/test/sheet.plist", PICTURE, false);
    rm()->loadPlist(b(), "images/test/sheet.plist", PICTURE, false);
    EXPECT_EQ(rm()->getPlistCount("images/test/sheet.plist"), 2);
    ASSERT_NE(frames->getSpriteFrameByName("hero_2.png"), nullptr);

    // A sprite of a sheet frame comes from the frame cache.
    eng::Sprite* sprite = rm()->createSprite(a(), "hero_2.png", false);
    ASSERT_NE(sprite, nullptr);
    // The x offset of 32 shows that the sprite uses the second frame and not the whole picture.
    EXPECT_EQ(sprite->getSpriteFrame()->getRect(), eng::Rect(32, 0, 32, 32));
    EXPECT_EQ(sprite->getTexture(), eng::TextureCache::getInstance()->getTextureForKey(PICTURE));

    rm()->releaseResources(a());
    // One owner of the sheet is left, so its frames and its picture must both survive.
    EXPECT_NE(frames->getSpriteFrameByName("hero_1.png"), nullptr);
    EXPECT_TRUE(cached(PICTURE));
    rm()->releaseResources(b());
    EXPECT_EQ(frames->getSpriteFrameByName("hero_1.png"), nullptr);
    EXPECT_FALSE(cached(PICTURE));
    EXPECT_EQ(rm()->getPlistCount("images/test/sheet.plist"), 0);
}

TEST_F(ResourceManagerTest, CreateSpriteAndFrame) {
    // A frame cached under the name wins over a file (there is no such file).
    eng::SpriteFrame* named =
        eng::SpriteFrame::create(OTHER, eng::Rect(0, 0, 8, 8));
    ASSERT_NE(named, nullptr);
    // The frame is cut from another picture and cached under a name without a file, so an 8x8
    // sprite can only come from the frame cache.
    eng::SpriteFrameCache::getInstance()->addSpriteFrame(named, "ui/no_such_file.png");
    eng::Sprite* fromFrame = rm()->createSprite(a(), "ui/no_such_file.png", false);
    ASSERT_NE(fromFrame, nullptr);
    EXPECT_EQ(fromFrame->getContentSize(), eng::Size(8, 8));
    // Uses are counted under the name asked for, even though no such file exists.
    EXPECT_EQ(rm()->getTextureCount("ui/no_such_file.png"), 1);

    // Otherwise the picture file.
    eng::Sprite* fromFile = rm()->createSprite(a(), PICTURE, false);
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->getContentSize(), eng::Size(64, 32));

    // A frame of the whole picture, cached under the path.
    eng::SpriteFrame* frame = rm()->createFrame(b(), PICTURE, false);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRect(), eng::Rect(0, 0, 64, 32));
    EXPECT_EQ(eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(PICTURE), frame);
    // The second call finds the frame cached by the first and returns the same object, yet counts
    // as another use.
    EXPECT_EQ(rm()->createFrame(b(), PICTURE, false), frame);
    // One use by the sprite for a and two by the createFrame calls for b.
    EXPECT_EQ(rm()->getTextureCount(PICTURE), 3);

    // A missing picture: no sprite, no frame, the use still counted.
    eng::LogCapture logs;
    EXPECT_EQ(rm()->createSprite(a(), "images/missing.png", false), nullptr);
    EXPECT_EQ(rm()->createFrame(a(), "images/missing.png", false), nullptr);
    // Failed calls are counted as well, so releasing the owner has to bring this path back to zero
    // too.
    EXPECT_EQ(rm()->getTextureCount("images/missing.png"), 2);
    rm()->releaseResources(a());
    EXPECT_EQ(rm()->getTextureCount("images/missing.png"), 0);
}

TEST_F(ResourceManagerTest, CacheManagerKeepsOneNodeOfEachKind) {
    GameCacheManager* cache = GameCacheManager::getInstance();
    ASSERT_TRUE(cache->init());
    CoverCacheNode* first = cache->getCoverNode();
    ASSERT_NE(first, nullptr);
    // The test's own reference keeps the node readable after the manager has let it go.
    first->retain();
    app->step();  // the pool is drained: the manager's reference is what is left
    EXPECT_EQ(first->getReferenceCount(), 2u);
    ASSERT_TRUE(cache->init());
    EXPECT_NE(cache->getCoverNode(), first);
    EXPECT_EQ(first->getReferenceCount(), 1u);  // the old one was let go
    first->release();

    BattleCacheNode* battle = BattleCacheNode::create();
    battle->retain();
    cache->setBattleNode(battle);
    cache->setBattleNode(battle);  // the same again keeps one reference
    app->step();
    // One reference belongs to the test and one to the manager; the step has drained the one from
    // create.
    EXPECT_EQ(battle->getReferenceCount(), 2u);
    // Null empties the slot and drops the manager's reference.
    cache->setBattleNode(nullptr);
    EXPECT_EQ(battle->getReferenceCount(), 1u);
    battle->release();
}

}  // namespace
