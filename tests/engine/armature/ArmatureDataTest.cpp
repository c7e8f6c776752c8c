/*
 * Checks two layers of armature loading: parseArmatureXml, which turns XML text into an
 * ArmatureFileData or fails with a reason, and ArmatureDataManager, the shared store that loads
 * such files from disk and hands out armatures by name. The parser tests work on strings alone,
 * while the store tests write files into a temporary directory first. Both layers are fed the same
 * kStun text, so a change to it shifts numbers expected in several tests. The store is a
 * singleton, so its tests rely on it being emptied around each of them.
 */
#include <gtest/gtest.h>

#include "engine/armature/ArmatureData.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/testkit/TempDir.h"

using namespace eng;

namespace {

// Each part of this text feeds an assertion. The root bone has no display and star has two; the
// first key omits y and the last omits display; "hit" has no loop attribute; "stun_small" sets its
// own frame rate. The easing="none" on key 10, and the ten frames left after key 20 in a 30-frame
// movement, give the evaluation test its two held stretches.
const char* kStun = R"(<?xml version="1.0"?>
<armatures frameRate="60">
  <armature name="stun">
    <bone name="root"/>
    <bone name="star" parent="root" x="10" y="20" z="2">
      <display frame="stun_star_01.png"/>
      <display frame="stun_star_02.png"/>
    </bone>
    <movement name="play" duration="30" loop="true">
      <track bone="star">
        <key frame="0" x="0" rotation="0"/>
        <key frame="10" x="100" rotation="90" easing="none" display="1"/>
        <key frame="20" x="50" opacity="0"/>
      </track>
    </movement>
    <movement name="hit" duration="12" blend="4" easing="sineIn"/>
  </armature>
  <armature name="stun_small" frameRate="30">
    <bone name="only"><display frame="a.png"/></bone>
    <movement name="play" duration="6"/>
  </armature>
</armatures>)";

}  // namespace

TEST(ArmatureXml, ParsesBonesDisplaysMovementsAndDefaults) {
    ArmatureFileData file;
    std::string error;
    ASSERT_TRUE(parseArmatureXml(kStun, file, error)) << error;
    ASSERT_EQ(file.armatures.size(), 2u);
    const ArmatureData& a = *file.armatures[0];
    EXPECT_EQ(a.name, "stun");
    EXPECT_EQ(a.frameRate, 60.f);
    ASSERT_EQ(a.bones.size(), 2u);
    EXPECT_EQ(a.bones[0].setup.displayIndex, -1);  // no displays: shows none
    const BoneData* star = a.findBone("star");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->parent, "root");
    EXPECT_EQ(star->z, 2);
    EXPECT_EQ(star->setup.x, 10.f);
    // With displays present and no displayIndex attribute, a bone starts on its first display.
    EXPECT_EQ(star->setup.displayIndex, 0);
    ASSERT_EQ(star->displays.size(), 2u);
    EXPECT_EQ(star->displays[1], "stun_star_02.png");

    const MovementData* play = a.findMovement("play");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->duration, 30);
    EXPECT_TRUE(play->loop);
    const BoneTrack* t = play->findTrack("star");
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->keys.size(), 3u);
    // Omitted key attributes take the bone's setup values.
    EXPECT_EQ(t->keys[0].pose.y, 20.f);
    EXPECT_EQ(t->keys[2].pose.opacity, 0.f);
    // Key 20 names no display, so it falls back to the bone's setup index 0 and does not carry on
    // the 1 of the key before it.
    EXPECT_EQ(t->keys[2].pose.displayIndex, 0);

    const MovementData* hit = a.findMovement("hit");
    ASSERT_NE(hit, nullptr);
    EXPECT_FALSE(hit->loop);
    EXPECT_EQ(hit->blend, 4);
    // Names come back in document order; sorted names would put "hit" first.
    EXPECT_EQ(a.getMovementNames(), (std::vector<std::string>{"play", "hit"}));
    EXPECT_EQ(file.armatures[1]->frameRate, 30.f);  // own rate overrides the file's
}

TEST(ArmatureXml, TrackEvaluationTweensEasesAndHolds) {
    ArmatureFileData file;
    std::string error;
    ASSERT_TRUE(parseArmatureXml(kStun, file, error)) << error;
    // The track is reached through file, which therefore has to stay alive for as long as t is
    // used.
    const BoneTrack& t = *file.armatures[0]->findMovement("play")->findTrack("star");
    EXPECT_EQ(t.evaluate(0.f).x, 0.f);
    // Frame 5 is half of the way from key 0 to key 10, so x = 0 + (100 - 0) * 0.5 = 50 and
    // rotation = 90 * 0.5 = 45.
    EXPECT_FLOAT_EQ(t.evaluate(5.f).x, 50.f);          // linear half-way
    EXPECT_FLOAT_EQ(t.evaluate(5.f).rotation, 45.f);
    // A display index cannot be blended: between the keys it keeps the earlier key's 0 instead of
    // heading for the 1 of key 10.
    EXPECT_EQ(t.evaluate(5.f).displayIndex, 0);
    // Easing belongs to the key that opens a stretch. The "none" on key 10 rules frames 10 to 20,
    // so x is still 100 at frame 15, where a linear tween towards 50 would give 75.
    EXPECT_EQ(t.evaluate(15.f).x, 100.f);              // "none": held until the next key
    EXPECT_EQ(t.evaluate(15.f).displayIndex, 1);
    EXPECT_EQ(t.evaluate(25.f).x, 50.f);               // after the last key: held
    EXPECT_EQ(t.evaluate(25.f).opacity, 0.f);
}

TEST(ArmatureXml, EasingCurvesMeetTheirEnds) {
    for (TweenEasing e : {TweenEasing::Linear, TweenEasing::SineIn, TweenEasing::SineOut, TweenEasing::SineInOut,
                          TweenEasing::QuadIn, TweenEasing::QuadOut, TweenEasing::QuadInOut}) {
        EXPECT_FLOAT_EQ(applyTweenEasing(e, 0.f), 0.f);
        EXPECT_NEAR(applyTweenEasing(e, 1.f), 1.f, 1e-6);
        // Just before the end a curve must already be close to 1, or the value would jump on
        // reaching the next key. QuadIn at 0.999 gives 0.999 * 0.999 = 0.998, well within the
        // tolerance.
        EXPECT_NEAR(applyTweenEasing(e, 0.999f), 1.f, 0.01);
    }
    // An ease-in lags behind linear at the midpoint and an ease-out runs ahead of it; for the sine
    // curves the values are about 0.29 and 0.71. Swapped formulas would pass the end checks above
    // and fail here.
    EXPECT_LT(applyTweenEasing(TweenEasing::SineIn, 0.5f), 0.5f);
    EXPECT_GT(applyTweenEasing(TweenEasing::SineOut, 0.5f), 0.5f);
    EXPECT_NEAR(applyTweenEasing(TweenEasing::QuadInOut, 0.5f), 0.5f, 1e-6);
}

TEST(ArmatureXml, RefusesBrokenDocumentsWithAReason) {
    // The reason is a fragment searched for in the error text, so a message may be reworded as
    // long as its fragment stays in it.
    struct Case {
        const char* xml;
        const char* reason;
    };
    // Some cases depend on the elements around the bad value: display index 0 is refused because
    // bone b has no displays at all, and key frame 6 because the movement lasts only 5 frames. The
    // repeated key frame 3 shows that equal frames do not count as increasing.
    const Case cases[] = {
        {"<armatures><armature name='a'>", "well-formed"},
        {"<animations/>", "root"},
        {"<armatures/>", "no <armature>"},
        {"<armatures><armature/></armatures>", "no name"},
        {"<armatures><armature name='a'/><armature name='a'/></armatures>", "twice"},
        {"<armatures><armature name='a'><bone name='b' parent='c'/></armature></armatures>", "parent"},
        {"<armatures><armature name='a'><bone name='b'/><bone name='b'/></armature></armatures>", "twice"},
        {"<armatures><armature name='a'><bone name='b' x='1e999'/></armature></armatures>", "not a number"},
        {"<armatures><armature name='a'><bone name='b' x='12px'/></armature></armatures>", "not a number"},
        {"<armatures><armature name='a'><bone name='b' displayIndex='0'/></armature></armatures>", "displayIndex"},
        {"<armatures><armature name='a'><movement name='m'/></armature></armatures>", "no duration"},
        {"<armatures><armature name='a'><movement name='m' duration='0'/></armature></armatures>", "duration"},
        {"<armatures><armature name='a'><movement name='m' duration='5' loop='yes'/></armature></armatures>",
         "true or false"},
        {"<armatures><armature name='a'><movement name='m' duration='5'><track bone='x'><key frame='0'/></track>"
         "</movement></armature></armatures>",
         "no such bone"},
        {"<armatures><armature name='a'><bone name='b'/><movement name='m' duration='5'><track bone='b'>"
         "<key frame='3'/><key frame='3'/></track></movement></armature></armatures>",
         "increase"},
        {"<armatures><armature name='a'><bone name='b'/><movement name='m' duration='5'><track bone='b'>"
         "<key frame='6'/></track></movement></armature></armatures>",
         "outside"},
        {"<armatures><armature name='a'><bone name='b'/><movement name='m' duration='5'><track bone='b'>"
         "<key frame='1' display='0'/></track></movement></armature></armatures>",
         "display"},
        {"<armatures><armature name='a'><bone name='b' opacity='300'/></armature></armatures>", "opacity"},
        {"<armatures><armature name='a'><bone name='b'/><movement name='m' duration='5' easing='bounce'/>"
         "</armature></armatures>",
         "easing"},
        {"<armatures frameRate='0'><armature name='a'/></armatures>", "frameRate"},
        // Frames shorter than the player's time tolerance would make a looping movement spin forever.
        {"<armatures frameRate='1e7'><armature name='a'/></armatures>", "frameRate"},
        // Finite as a double, infinite as a float: must not reach positions.
        {"<armatures><armature name='a'><bone name='b' x='1e39'/></armature></armatures>", "not a number"},
        {"<armatures><armature name='a' frameRate='1e39'/></armatures>", "not a number"},
    };
    for (const Case& c : cases) {
        ArmatureFileData file;
        file.armatures.push_back(nullptr);  // must stay untouched on failure
        std::string error;
        EXPECT_FALSE(parseArmatureXml(c.xml, file, error)) << c.xml;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.xml << " -> " << error;
        // The null entry pushed beforehand is the marker: a parser that cleared the output or
        // appended to it before finding the fault would leave a size other than 1.
        EXPECT_EQ(file.armatures.size(), 1u);
    }
}

// The store outlives a single test, so it is cleared both before, against leftovers from other
// tests, and after, so that nothing from the temporary directory stays registered.
class ArmatureStore : public ::testing::Test {
protected:
    void SetUp() override {
        ArmatureDataManager::getInstance()->clear();
        FileUtils::getInstance()->writeFileAtomically(dir.file("stun.xml"), kStun);
        // This file defines "stun" again, with one bone where kStun has two, so the bone count
        // tells which file's data the store is serving. Its second armature, "solo", has a name of
        // its own.
        FileUtils::getInstance()->writeFileAtomically(
            dir.file("other.xml"),
            "<armatures><armature name='stun'><bone name='x'/><movement name='m' duration='2'/></armature>"
            "<armature name='solo'/></armatures>");
    }
    void TearDown() override { ArmatureDataManager::getInstance()->clear(); }
    testkit::TempDir dir;
};

TEST_F(ArmatureStore, AddAndRemoveADescription) {
    auto* store = ArmatureDataManager::getInstance();
    EXPECT_EQ(store->getArmatureData("stun"), nullptr);
    ASSERT_TRUE(store->addArmatureFileInfo(dir.file("stun.xml")));
    EXPECT_TRUE(store->isFileLoaded(dir.file("stun.xml")));
    auto data = store->getArmatureData("stun");
    ASSERT_NE(data, nullptr);
    EXPECT_NE(store->getArmatureData("stun_small"), nullptr);

    store->removeArmatureFileInfo(dir.file("stun.xml"));
    EXPECT_EQ(store->getArmatureData("stun"), nullptr);
    EXPECT_EQ(store->getArmatureData("stun_small"), nullptr);
    EXPECT_FALSE(store->isFileLoaded(dir.file("stun.xml")));
    // Data handed out before stays valid.
    EXPECT_EQ(data->bones.size(), 2u);
    // Removing what is not there is harmless.
    store->removeArmatureFileInfo(dir.file("stun.xml"));
    store->removeArmatureFileInfo("never/loaded.xml");
}

// The store counts adds per path. The names disappear when the count goes from 1 to 0, so the
// first of the two removes must leave them usable.
TEST_F(ArmatureStore, TwoUsersOfOneFileKeepItUntilBothRemoveIt) {
    auto* store = ArmatureDataManager::getInstance();
    ASSERT_TRUE(store->addArmatureFileInfo(dir.file("stun.xml")));
    ASSERT_TRUE(store->addArmatureFileInfo(dir.file("stun.xml")));
    EXPECT_EQ(store->getFileUseCount(dir.file("stun.xml")), 2);
    store->removeArmatureFileInfo(dir.file("stun.xml"));
    EXPECT_NE(store->getArmatureData("stun"), nullptr);
    store->removeArmatureFileInfo(dir.file("stun.xml"));
    EXPECT_EQ(store->getArmatureData("stun"), nullptr);
}

TEST_F(ArmatureStore, LaterFileWinsANameAndRemovingTheEarlierKeepsIt) {
    auto* store = ArmatureDataManager::getInstance();
    ASSERT_TRUE(store->addArmatureFileInfo(dir.file("stun.xml")));
    // Capturing starts before the second add, because that is the call expected to log the name
    // clash.
    LogCapture logs;
    ASSERT_TRUE(store->addArmatureFileInfo(dir.file("other.xml")));
    EXPECT_TRUE(logs.contains("replaces"));
    EXPECT_EQ(store->getArmatureData("stun")->bones.size(), 1u);
    // Removing a file must drop just the names it still owns. "stun" was taken over by other.xml
    // and stays, while "stun_small" belongs to stun.xml alone and goes.
    store->removeArmatureFileInfo(dir.file("stun.xml"));
    EXPECT_NE(store->getArmatureData("stun"), nullptr);       // still other.xml's
    EXPECT_EQ(store->getArmatureData("stun_small"), nullptr);  // stun.xml's own name went
    store->removeArmatureFileInfo(dir.file("other.xml"));
    EXPECT_TRUE(store->getArmatureNames().empty());
}

TEST_F(ArmatureStore, MissingOrBrokenFilesLeaveTheStoreUnchanged) {
    auto* store = ArmatureDataManager::getInstance();
    // The elements are never closed, so the parse fails as a whole and the name "x" must not reach
    // the store.
    FileUtils::getInstance()->writeFileAtomically(dir.file("bad.xml"), "<armatures><armature name='x'>");
    LogCapture logs;
    // The two failures log different words, "not found" for an absent file and "refused" for one
    // that cannot be parsed, so a log tells them apart.
    EXPECT_FALSE(store->addArmatureFileInfo(dir.file("missing.xml")));
    EXPECT_TRUE(logs.contains("not found"));
    EXPECT_FALSE(store->addArmatureFileInfo(dir.file("bad.xml")));
    EXPECT_TRUE(logs.contains("refused"));
    EXPECT_FALSE(store->isFileLoaded(dir.file("bad.xml")));
    EXPECT_TRUE(store->getArmatureNames().empty());
}

// A description added again after its last remove is not parsed again
// (the same data comes back), unless its file changed in between; the
// store's counting is as before either way.
TEST_F(ArmatureStore, ADescriptionAddedAgainReusesItsParseUntilTheFileChanges) {
    auto* store = ArmatureDataManager::getInstance();
    const std::string file = dir.file("stun.xml");
    ASSERT_TRUE(store->addArmatureFileInfo(file));
    const auto first = store->getArmatureData("stun");
    store->removeArmatureFileInfo(file);
    EXPECT_FALSE(store->isFileLoaded(file));
    EXPECT_EQ(store->getArmatureData("stun"), nullptr);

    ASSERT_TRUE(store->addArmatureFileInfo(file));
    // Comparing the handles and not their contents is what proves the reuse: a second parse of the
    // same text would give equal data in another object.
    EXPECT_EQ(store->getArmatureData("stun"), first);
    // The kept parse does not count as a use, so the count starts again at 1.
    EXPECT_EQ(store->getFileUseCount(file), 1);
    // This brings the file back to zero uses, so the add after the rewrite is a first add again.
    store->removeArmatureFileInfo(file);

    // Rewritten (a new file in its place): read and parsed anew.
    ASSERT_TRUE(FileUtils::getInstance()->writeFileAtomically(
        file, "<armatures><armature name='stun'><bone name='x'/></armature></armatures>"));
    ASSERT_TRUE(store->addArmatureFileInfo(file));
    ASSERT_NE(store->getArmatureData("stun"), nullptr);
    EXPECT_NE(store->getArmatureData("stun"), first);
    EXPECT_EQ(store->getArmatureData("stun")->bones.size(), 1u);
    // "stun_small" existed only in the old text; finding it here would mean that the earlier parse
    // was still being served.
    EXPECT_EQ(store->getArmatureData("stun_small"), nullptr);
    store->removeArmatureFileInfo(file);

    // Gone: not found, whatever was parsed before.
    ASSERT_TRUE(FileUtils::getInstance()->removeFile(file));
    LogCapture logs;
    EXPECT_FALSE(store->addArmatureFileInfo(file));
    EXPECT_TRUE(logs.contains("not found"));
}
