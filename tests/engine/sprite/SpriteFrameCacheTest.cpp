/*
 * Checks the path from sheet text to usable frames: the property list parser, the geometry strings
 * inside it, the frame cache that turns a sheet into named frames, and animations built from those
 * frames. The cache tests each create a SheetDir first, because it sets the asset root that their
 * relative paths depend on. Sheets that must fail are written as small variations of a valid one,
 * so a single fault decides the result. The caches are singletons, so loops over several sheets
 * empty them between rows.
 */
#include <gtest/gtest.h>

#include "SheetFixture.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/sprite/PropertyList.h"

using namespace eng;
using sheetfixture::SheetDir;

// The keys are deliberately out of alphabetical order: b stands before a, so a parser that sorted
// its entries would fail on entries()[0].
TEST(PropertyList, ParsesValuesAndKeepsDictionaryOrder) {
    PlistValue root;
    std::string error;
    ASSERT_TRUE(PlistValue::parse(R"(<plist><dict>
        <key>b</key><integer>3</integer><key>a</key><real>-1.5</real>
        <key>t</key><true/><key>s</key><string>{1,2}</string>
        <key>list</key><array><string>x</string><false/></array></dict></plist>)",
                                  root, error))
        << error;
    ASSERT_EQ(root.entries().size(), 5u);
    EXPECT_EQ(root.entries()[0].first, "b");
    double n = 0;
    ASSERT_TRUE(root.find("a")->asNumber(n));
    EXPECT_EQ(n, -1.5);
    bool flag = false;
    ASSERT_TRUE(root.find("t")->asBool(flag));
    EXPECT_TRUE(flag);
    EXPECT_EQ(root.find("list")->items().size(), 2u);
    // A missing key gives a null pointer, so callers must test the result of find before they read
    // a value through it.
    EXPECT_EQ(root.find("missing"), nullptr);
}

TEST(PropertyList, RefusesMalformedDocuments) {
    const char* bad[] = {
        "<plist><dict><key>a</key></dict></plist>",                 // key without value
        "<plist><dict><string>x</string></dict></plist>",           // value without key
        "<plist><dict><key>a</key><integer>1x</integer></dict></plist>",
        "<plist><dict><key>a</key><date>x</date></dict></plist>",   // unknown element
        "<plist></plist>",
        "<notplist/>",
        "<plist><dict>",
    };
    // Each refusal must also fill in the error text, since that is what a caller can report.
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        PlistValue root;
        std::string error;
        EXPECT_FALSE(PlistValue::parse(text, root, error));
        EXPECT_FALSE(error.empty());
    }
    // 200 nested arrays, each properly closed, so the nesting depth is the only reason to refuse
    // the document. A parser that recurses per level needs such a limit to keep its stack bounded.
    std::string deep = "<plist>";
    for (int i = 0; i < 200; ++i) deep += "<array>";
    for (int i = 0; i < 200; ++i) deep += "</array>";
    deep += "</plist>";
    PlistValue root;
    std::string error;
    EXPECT_FALSE(PlistValue::parse(deep, root, error));
}

TEST(PropertyList, GeometryStrings) {
    Rect r;
    // Blanks are accepted around numbers and braces, but the closing brace must end the value:
    // "{1,2}x" is among the refused strings below.
    EXPECT_TRUE(parsePlistRect("{{1, 2},{30,40.5}}", r));
    EXPECT_EQ(r, Rect(1, 2, 30, 40.5f));
    Vec2 p;
    EXPECT_TRUE(parsePlistPoint(" { -3 , 4 } ", p));
    EXPECT_EQ(p, Vec2(-3, 4));
    // "1e39" is a finite double but no finite float.
    for (const char* bad : {"{1,2", "{1}", "{1,2}x", "{{1,2},{3}}", "", "{a,b}", "{1e39,0}", "{{0,0},{1,-1e39}}"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parsePlistPoint(bad, p) && parsePlistRect(bad, r));
        // The rectangle parser has to refuse each row, including "{1,2}", style points with extra
        // text and a height that overflows to the negative side.
        EXPECT_FALSE(parsePlistRect(bad, r));
    }
}

// Covers the three kinds of frame in the fixture: untrimmed, trimmed with an offset, and rotated
// with its optional keys left out.
TEST(SpriteFrameCache, ReadsFrameSizesFromTheSheet) {
    SheetDir fixture;
    auto* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheets/walk.plist"));
    EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded("sheets/walk.plist"));
    EXPECT_EQ(cache->getSpriteFrameCount(), 3u);
    // The names come back in the order in which the sheet lists them.
    EXPECT_EQ(cache->getSheetFrameNames("sheets/walk.plist"),
              (std::vector<std::string>{"walk_001.png", "walk_002.png", "walk_003.png"}));

    SpriteFrame* f1 = cache->getSpriteFrameByName("walk_001.png");
    SpriteFrame* f2 = cache->getSpriteFrameByName("walk_002.png");
    SpriteFrame* f3 = cache->getSpriteFrameByName("walk_003.png");
    ASSERT_TRUE(f1 && f2 && f3);
    EXPECT_EQ(f1->getRect(), Rect(0, 0, 20, 30));
    EXPECT_EQ(f1->getOriginalSize(), Size(20, 30));
    EXPECT_EQ(f2->getRect(), Rect(20, 0, 16, 24));
    EXPECT_EQ(f2->getOffset(), Vec2(2, -1));
    EXPECT_EQ(f2->getOriginalSize(), Size(24, 30));
    EXPECT_TRUE(f3->isRotated());
    // getRect keeps the upright size while getTextureRect gives the area really covered in the
    // picture, so width and height change places: 30 x 20 becomes 20 x 30 at the same origin.
    EXPECT_EQ(f3->getRect().size, Size(30, 20));
    EXPECT_EQ(f3->getTextureRect(), Rect(36, 0, 20, 30));
    EXPECT_EQ(f3->getOriginalSize(), Size(30, 20));  // defaults to the frame's size
    // All frames share the sheet's picture from the texture cache.
    EXPECT_EQ(f1->getTexture(), TextureCache::getInstance()->getTextureForKey("sheets/walk.png"));
    EXPECT_EQ(f1->getTexture(), f3->getTexture());
}

// Removing a sheet must take away only the frames that still belong to it. Of its three names,
// walk_001 and walk_003 disappear; walk_002 now leads to a different frame and stays, as does
// "whole", which was added by hand.
TEST(SpriteFrameCache, SingleFramesAndRemovalOfASheetsFrames) {
    SheetDir fixture;
    auto* cache = SpriteFrameCache::getInstance();
    // Here the picture is named by the caller instead of being read from the sheet's metadata.
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheets/walk.plist", "sheets/walk.png"));
    Texture2D* texture = TextureCache::getInstance()->addImage("sheets/walk.png");
    cache->addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, 64, 32)), "whole");
    // Another frame takes over one of the sheet's names: it must survive the
    // sheet's removal.
    SpriteFrame* replacement = SpriteFrame::createWithTexture(texture, Rect(1, 1, 2, 2));
    cache->addSpriteFrame(replacement, "walk_002.png");
    EXPECT_EQ(cache->getSpriteFrameByName("walk_002.png"), replacement);

    cache->removeSpriteFramesFromFile("sheets/walk.plist");
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("sheets/walk.plist"));
    EXPECT_EQ(cache->getSpriteFrameByName("walk_001.png"), nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName("walk_003.png"), nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName("walk_002.png"), replacement);
    EXPECT_NE(cache->getSpriteFrameByName("whole"), nullptr);
    cache->removeSpriteFrameByName("whole");
    EXPECT_EQ(cache->getSpriteFrameByName("whole"), nullptr);
    // Loading again works after removal.
    EXPECT_TRUE(cache->addSpriteFramesWithFile("sheets/walk.plist"));
    EXPECT_NE(cache->getSpriteFrameByName("walk_001.png"), nullptr);
}

// Loading is all or nothing: one bad frame rejects the sheet, and the good frame listed before it
// must not stay behind in the cache.
TEST(SpriteFrameCache, BadSheetsAddNothing) {
    SheetDir fixture;
    struct Case {
        const char* name;
        std::string frames;
    };
    // Builds a frames dictionary with a valid ok.png first and the faulty bad.png second, so a
    // loader that adds frames while it is still checking them would leave ok.png behind.
    auto frame = [](const char* body) {
        return std::string("<key>ok.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>") +
               "<key>bad.png</key><dict>" + body + "</dict>";
    };
    // The picture is 64 x 32. A frame at x 60 with width 8 ends at 68, beyond the right edge. The
    // rotated 40 x 20 frame would fit unturned, but turned it needs 20 x 40 and 40 exceeds the
    // height of 32, so the bounds check must use the turned size.
    std::vector<Case> cases = {
        {"outside the texture", frame("<key>frame</key><string>{{60,0},{8,8}}</string>")},
        {"rotated outside the texture",
         frame("<key>frame</key><string>{{0,0},{40,20}}</string><key>rotated</key><true/>")},
        {"no rectangle", frame("<key>offset</key><string>{0,0}</string>")},
        {"empty rectangle", frame("<key>frame</key><string>{{0,0},{0,4}}</string>")},
        {"bad offset", frame("<key>frame</key><string>{{0,0},{4,4}}</string><key>offset</key><string>x</string>")},
        {"offset beyond float range",
         frame("<key>frame</key><string>{{0,0},{4,4}}</string><key>offset</key><string>{1e39,0}</string>")},
        {"source size beyond float range",
         frame("<key>frame</key><string>{{0,0},{4,4}}</string><key>sourceSize</key><string>{4,1e39}</string>")},
        {"rotated not a bool",
         frame("<key>frame</key><string>{{0,0},{4,4}}</string><key>rotated</key><string>yes</string>")},
    };
    auto* cache = SpriteFrameCache::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A capture per row, so a message logged for an earlier row cannot satisfy the check for
        // this one.
        LogCapture capture;
        fixture.write("sheets/bad.plist", "<plist><dict><key>frames</key><dict>" + c.frames +
                                              "</dict><key>metadata</key><dict><key>textureFileName</key>"
                                              "<string>walk.png</string></dict></dict></plist>");
        EXPECT_FALSE(cache->addSpriteFramesWithFile("sheets/bad.plist"));
        EXPECT_EQ(cache->getSpriteFrameByName("ok.png"), nullptr);
        EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("sheets/bad.plist"));
        // The log has to name the faulty frame, so that whoever made the sheet can find it.
        EXPECT_TRUE(capture.contains("bad.png"));
        cache->removeSpriteFrames();
    }
    LogCapture capture;
    EXPECT_FALSE(cache->addSpriteFramesWithFile("sheets/none.plist"));
    // Without metadata the picture's name is derived from the sheet's own: nopic.plist looks for
    // nopic.png in the same folder.
    fixture.write("sheets/nopic.plist", "<plist><dict><key>frames</key><dict/></dict></plist>");
    EXPECT_FALSE(cache->addSpriteFramesWithFile("sheets/nopic.plist"));  // sheets/nopic.png is missing
    EXPECT_TRUE(capture.contains("nopic.png"));
    EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
}

// A picture name taken from a sheet is resolved inside the sheet's folder;
// every row that is refused names a picture that exists, so only the check
// keeps it out.
TEST(SpriteFrameCache, PictureNamesFromTheSheetStayInsideItsFolder) {
    SheetDir fixture;
    auto* files = FileUtils::getInstance();
    files->createDirectory(fixture.dir.file("sheets/sub"));
    // The folder stays empty, but it must exist: a path such as a/../../x.png is resolved by the
    // file system one step at a time and would otherwise name nothing.
    files->createDirectory(fixture.dir.file("sheets/a"));
    ASSERT_TRUE(testkit::writeSolidPng(fixture.dir.file("x.png"), 8, 8));
    ASSERT_TRUE(testkit::writeSolidPng(fixture.dir.file("sheets/sub/x.png"), 8, 8));
    struct Case {
        const char* sheet;
        std::string picture;
        bool accepted;
    };
    // Names are relative to the folder of the sheet, so sub/x.png is accepted. An absolute path is
    // refused even when it points into the sheet's own folder, as the t.plist row shows, and
    // a/../../x.png is refused because it ends one level above sheets.
    const Case cases[] = {
        {"sheets/t.plist", "sub/x.png", true},
        {"sheets/t.plist", "/etc/passwd", false},
        {"t.plist", fixture.dir.file("x.png"), false},
        {"sheets/t.plist", "../x.png", false},
        {"sheets/t.plist", "a/../../x.png", false},
        {"sheets/t.plist", "../\x1B[2J/../x.png", false},
    };
    auto* cache = SpriteFrameCache::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        fixture.write(c.sheet,
                      "<plist><dict><key>frames</key><dict><key>f.png</key><dict><key>frame</key>"
                      "<string>{{0,0},{4,4}}</string></dict></dict><key>metadata</key><dict>"
                      "<key>textureFileName</key><string>" + c.picture + "</string></dict></dict></plist>");
        LogCapture logs;
        // Result, cached frame and log message must agree: a refused row returns false, adds no
        // f.png and logs "refused", while the accepted row does the opposite on all three.
        EXPECT_EQ(cache->addSpriteFramesWithFile(c.sheet), c.accepted);
        EXPECT_EQ(cache->getSpriteFrameByName("f.png") != nullptr, c.accepted);
        EXPECT_EQ(logs.contains("refused"), !c.accepted);
        EXPECT_EQ(logs.text().find('\x1B'), std::string::npos);  // shown escaped
        // Every row uses the frame name f.png, so a frame left over from the accepted row would
        // make the next one look accepted.
        cache->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
    }
}

// A frame lasts its delay units times the animation's delay per unit, and the duration covers one
// pass: 3 x 0.25 gives 0.75 although the animation is set to loop twice.
TEST(Animation, DurationIsFramesTimesDelay) {
    SheetDir fixture;
    auto* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheets/walk.plist"));
    RefVector<SpriteFrame*> frames;
    for (const char* n : {"walk_001.png", "walk_002.png", "walk_003.png"}) frames.pushBack(cache->getSpriteFrameByName(n));
    Animation* a = Animation::createWithSpriteFrames(frames, 0.25f, 2);
    EXPECT_EQ(a->getFrames().size(), 3u);
    EXPECT_FLOAT_EQ(a->getDuration(), 0.75f);
    EXPECT_EQ(a->getLoops(), 2u);
    // The middle frame now counts 3 units and its neighbours 1 each, so 1 + 3 + 1 = 5 units, and 5
    // x 0.1 gives 0.5 seconds.
    a->getFrames().at(1)->setDelayUnits(3.f);
    Animation* b = Animation::create(a->getFrames(), 0.1f);
    EXPECT_FLOAT_EQ(b->getTotalDelayUnits(), 5.f);
    EXPECT_FLOAT_EQ(b->getDuration(), 0.5f);

    AnimationCache::getInstance()->addAnimation(a, "walk");
    EXPECT_EQ(AnimationCache::getInstance()->getAnimation("walk"), a);
    AnimationCache::getInstance()->removeAnimation("walk");
    EXPECT_EQ(AnimationCache::getInstance()->getAnimation("walk"), nullptr);
    AutoreleasePool::getInstance()->clear();
}
