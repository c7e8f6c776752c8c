/*
 * Exercises the typed getters and setters of Preferences against a store in a temporary directory.
 * One test reads keys that were not written, the other writes a value of each type, drops what
 * UserDefault holds in memory and reads the values back from disk.
 */
#include "utils/Preferences.h"

#include <gtest/gtest.h>

#include "engine/base/UserDefault.h"
#include "engine/testkit/TempDir.h"

namespace {

TEST(PreferencesTest, AbsentKeysAnswerTheDefault) {
    eng::testkit::TempDir dir;
    auto* p = Preferences::sharedPreferences();
    EXPECT_TRUE(p->getBoolForKey("game_music", true));
    EXPECT_EQ(p->getIntForKey("free_crystal", 7), 7);
    EXPECT_FLOAT_EQ(p->getFloatForKey("f", 1.5f), 1.5f);
    EXPECT_EQ(p->getStringForKey("deviceId", "null"), "null");
    EXPECT_EQ(p->getSecureStringForKey("uuid", "none"), "none");
}

TEST(PreferencesTest, EverySetterWritesThroughToDisk) {
    eng::testkit::TempDir dir;
    auto* p = Preferences::sharedPreferences();
    EXPECT_TRUE(p->setBoolForKey("game_sound", false));
    EXPECT_TRUE(p->setIntForKey("free_crystal", 35));
    EXPECT_TRUE(p->setFloatForKey("volume", 0.25f));
    EXPECT_TRUE(p->setStringForKey("deviceId", "abc"));
    // Control characters, quotes, a backslash and a two-byte UTF-8 letter must survive being
    // written to the file and parsed again.
    const std::string secret = "tab\tquote\" backslash\\ newline\n \xc3\xa9";
    EXPECT_TRUE(p->setSecureStringForKey("uuid", secret));

    // A fresh read of the file sees everything.
    eng::UserDefault::getInstance()->reset();
    // The defaults passed from here on differ from the stored values, so a lost key cannot pass
    // unnoticed.
    EXPECT_FALSE(p->getBoolForKey("game_sound", true));
    EXPECT_EQ(p->getIntForKey("free_crystal", 0), 35);
    EXPECT_FLOAT_EQ(p->getFloatForKey("volume", 0.f), 0.25f);
    EXPECT_EQ(p->getStringForKey("deviceId", ""), "abc");
    EXPECT_EQ(p->getSecureStringForKey("uuid", ""), secret);
    // The secure form is the plain form.
    EXPECT_EQ(p->getStringForKey("uuid", ""), secret);
}

}  // namespace
