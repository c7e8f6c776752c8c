/*
 * Checks the download of strangers' pictures into a local directory and the removal of that
 * directory. Loading creates a record per id, and a finished download writes a file named after
 * the MD5 of its address and puts the path into the record. Clearing works on both sides: files
 * are removed and the paths in the records are emptied, while the records themselves stay.
 * Downloads have to be finished before a test clears, or a late one could write into the tree
 * again.
 */
#include "social/StrangersManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/SocialFixture.h"
#include "utils/MD5.h"

namespace {

namespace fs = std::filesystem;
using social_test::readFile;
using social_test::writeFile;

class StrangersManagerTest : public social_test::SocialFixture {
protected:
    void SetUp() override {
        SocialFixture::SetUp();
        // The path of a picture is this text directly followed by the file name, so the closing
        // slash is needed.
        handler()->initStangerDir(dir.file("strangers/"));
    }
    static StrangersManager* strangers() { return StrangersManager::getInstance(); }
};

TEST_F(StrangersManagerTest, PicturesComeFromTheGraphAddressOfEachId) {
    // There is no picture for 502, so its record ends up with an empty path, yet the batch still
    // counts as downloaded.
    writeFile(state("pictures/501"), "png-501");
    int done = 0;
    strangers()->registerOnPicsDownloadedListener([&] { ++done; });
    strangers()->loadStrangersPicture({"501", "502"});
    strangers()->loadStrangersPicture({"501"});  // the newer download counts; no record is added twice
    ASSERT_TRUE(pumpUntil([&] { return done == 1 && handler()->getThreadCount() == 0; }));
    pumpFor(0.1);
    EXPECT_EQ(done, 1);
    ASSERT_EQ(strangers()->getStrangers().size(), 2u);
    const Stranger* found = strangers()->getStrangers().at("501");
    const std::string url = server->baseUrl() + "/v2.1/501/picture?type=square";
    EXPECT_EQ(found->getStrangerPicPath(), dir.file("strangers/") + md5(url));
    EXPECT_EQ(readFile(found->getStrangerPicPath()), "png-501");
    EXPECT_EQ(strangers()->getStrangers().at("502")->getStrangerPicPath(), "");
    EXPECT_TRUE(handler()->isStrangerPicsDownloaded());

    // Removing by path also empties the path in the matching record; found stays valid because the
    // record is kept.
    strangers()->removeStrangerPic(found->getStrangerPicPath());
    EXPECT_EQ(found->getStrangerPicPath(), "");
}

// The tree is removed entry by entry without following a link: what a link
// points to, inside or outside, stays.
TEST_F(StrangersManagerTest, RemovingTheDirectoryNeverFollowsALink) {
    const std::string outside = dir.file("outside/");
    writeFile(outside + "keep.txt", "keep");
    const std::string tree = dir.file("strangers/");
    writeFile(tree + "a.png", "a");
    writeFile(tree + "sub/b.png", "b");
    // Links are placed at two depths, one to a directory and one to a file, so both the top level
    // and the recursion are covered.
    fs::create_directory_symlink(outside, tree + "sub/linkdir");
    fs::create_symlink(outside + "keep.txt", tree + "linkfile");
    strangers()->loadStrangersPicture({"9"});
    ASSERT_TRUE(pumpUntil([&] { return handler()->isStrangerPicsDownloaded(); }));

    strangers()->clearStrangerPictures();
    EXPECT_TRUE(fs::is_directory(tree));  // made again, empty
    EXPECT_TRUE(fs::is_empty(tree));
    EXPECT_EQ(readFile(outside + "keep.txt"), "keep");

    // A link in place of the directory itself is not emptied either.
    fs::remove(tree);
    // No closing slash here: with one, the path would resolve to the link's target instead of
    // naming the link itself.
    fs::create_directory_symlink(outside, dir.file("strangers"));
    EXPECT_LT(strangers()->removeDirectory(dir.file("strangers")), 0);
    EXPECT_EQ(readFile(outside + "keep.txt"), "keep");
}

TEST_F(StrangersManagerTest, ClearingADirectoryThatCannotBeOpenedStillForgetsThePaths) {
    writeFile(state("pictures/9"), "png-9");
    strangers()->loadStrangersPicture({"9"});
    ASSERT_TRUE(pumpUntil([&] { return handler()->isStrangerPicsDownloaded(); }));
    ASSERT_NE(strangers()->getStrangers().at("9")->getStrangerPicPath(), "");
    // The directory vanishes behind the manager's back. Clearing then has nothing to open and does
    // not create it again, but the record must not keep pointing at a file that is gone.
    fs::remove_all(dir.file("strangers/"));
    strangers()->clearStrangerPictures();
    EXPECT_FALSE(fs::exists(dir.file("strangers/")));
    EXPECT_EQ(strangers()->getStrangers().at("9")->getStrangerPicPath(), "");
    EXPECT_EQ(strangers()->removeDirectory(dir.file("none")), -1);
}

}  // namespace
