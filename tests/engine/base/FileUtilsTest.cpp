/*
 * Exercises file access, path lookup, stored settings and the clock through the engine's own entry
 * points, mostly against real files in a temporary directory. FileUtils and UserDefault are
 * reached through getInstance(), so a change made to one stays in force until it is undone.
 * FileFaults makes system calls fail or stop short while it is in scope, and LogCapture gathers
 * the messages that go with such failures. The settings tests write values, call reset() to drop
 * the copy in memory, then read again, so that the second answer comes from the file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"
#include "engine/testkit/TempDir.h"
#include "support/FileFaults.h"

using namespace eng;

namespace {
// The unnamed stream is destroyed at the end of the statement, which flushes and closes the file,
// so a caller can read it straight away.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Goes round FileUtils, so that a check on what it wrote does not depend on its own reading. A
// file that cannot be opened reads as an empty string.
std::string readBack(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string keyFor(int n) {
    std::string key = "k";
    key += std::to_string(n);
    return key;
}
}  // namespace

TEST(FileUtils, SearchPathsAreTriedInOrderThenTheRoot) {
    testkit::TempDir dir;
    auto* fu = FileUtils::getInstance();
    // The root and the search paths belong to the shared instance and are put back at the end. The
    // checks in between are EXPECT, which carries on after a mismatch, so the restoring lines are
    // still reached.
    const auto oldRoot = fu->getAssetRoot();
    const auto oldPaths = fu->getSearchPaths();
    fu->createDirectory(dir.file("hd"));
    writeFile(dir.file("a.txt"), "root");
    writeFile(dir.file("hd/a.txt"), "hd");
    writeFile(dir.file("b.txt"), "only-root");
    fu->setAssetRoot(dir.path());
    // The entry is relative to the asset root: "a.txt" is looked for as hd/a.txt first, and
    // "b.txt", which hd lacks, falls back to the root.
    fu->setSearchPaths({"hd"});
    EXPECT_EQ(fu->getStringFromFile("a.txt"), "hd");
    EXPECT_EQ(fu->getStringFromFile("b.txt"), "only-root");
    EXPECT_EQ(fu->fullPathForFilename("missing.txt"), "");
    // An absolute name comes back unchanged instead of being joined to a search path.
    EXPECT_EQ(fu->fullPathForFilename(dir.file("b.txt")), dir.file("b.txt"));
    // Starts non-empty to show that a failed read clears the caller's string.
    std::string out = "x";
    EXPECT_FALSE(fu->readFile("missing.txt", out));
    EXPECT_TRUE(out.empty());
    fu->setAssetRoot(oldRoot);
    fu->setSearchPaths(oldPaths);
}

TEST(FileUtils, AtomicWriteReplacesOrLeavesOldFileUntouched) {
    testkit::TempDir dir;
    auto* fu = FileUtils::getInstance();
    const std::string path = dir.file("save.json");
    ASSERT_TRUE(fu->writeFileAtomically(path, "first"));
    // The first call creates the file and the second has to replace an existing one.
    ASSERT_TRUE(fu->writeFileAtomically(path, "second"));
    EXPECT_EQ(fu->getStringFromFile(path), "second");
    EXPECT_FALSE(fu->isFileExist(path + ".tmp"));

    // A directory in the way of the temporary file makes the write fail even
    // for root, who ignores permission bits.
    ASSERT_TRUE(fu->createDirectory(path + ".tmp"));
    LogCapture logs;
    EXPECT_FALSE(fu->writeFileAtomically(path, "third"));
    EXPECT_EQ(fu->getStringFromFile(path), "second");
    EXPECT_TRUE(logs.contains("write failed"));
}

TEST(FileUtils, AtomicWriteIntoMissingDirectoryFailsCleanly) {
    testkit::TempDir dir;
    LogCapture logs;
    EXPECT_FALSE(FileUtils::getInstance()->writeFileAtomically(dir.file("no/such/file"), "x"));
    EXPECT_TRUE(logs.contains("write failed"));
}

TEST(FileUtils, AReadThatFailsOrEndsEarlyIsReportedNotTakenAsTheFile) {
    using Status = FileUtils::ReadStatus;
    testkit::TempDir dir;
    auto* fu = FileUtils::getInstance();
    // Longer than the 4096 bytes allowed in the fault cases, so those faults strike after some
    // data has already been delivered.
    const std::string text(10000, 'x');
    writeFile(dir.file("whole.txt"), text);
    fu->createDirectory(dir.file("folder"));
    // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here,
    // so a reader that opened it the plain way would hang the test.
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::string path;
        long readBudget;  // bytes before the injected fault, -1 none
        int readErrno;    // 0: the file seems to end there
        // The limit is inclusive: 10000 bytes pass with a limit of 10000 and are TooLarge with
        // 9999.
        size_t maxBytes;
        Status expected;
    };
    const Case cases[] = {
        {"whole file", dir.file("whole.txt"), -1, 0, FileUtils::NO_LIMIT, Status::Ok},
        {"exactly at the limit", dir.file("whole.txt"), -1, 0, text.size(), Status::Ok},
        {"missing", dir.file("none.txt"), -1, 0, FileUtils::NO_LIMIT, Status::Missing},
        {"a directory", dir.file("folder"), -1, 0, FileUtils::NO_LIMIT, Status::Missing},
        {"a FIFO, never waited on", dir.file("pipe"), -1, 0, FileUtils::NO_LIMIT, Status::Missing},
        // The kernel answers EIO on the first read of this "regular" file.
        {"a file whose read fails", "/proc/self/mem", -1, 0, FileUtils::NO_LIMIT, Status::Failed},
        {"error part-way", dir.file("whole.txt"), 4096, EIO, FileUtils::NO_LIMIT, Status::Failed},
        {"cut short part-way", dir.file("whole.txt"), 4096, 0, FileUtils::NO_LIMIT, Status::Failed},
        {"longer than the limit", dir.file("whole.txt"), -1, 0, text.size() - 1, Status::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::FileFaults faults;
        faults.readBudget = c.readBudget;
        faults.readErrno = c.readErrno;
        LogCapture logs;
        // Each result other than Ok must leave this empty, so the 4096 bytes read before a fault
        // never reach the caller as if they were the file.
        std::string out = "stale";
        EXPECT_EQ(fu->readFileChecked(c.path, out, c.maxBytes), c.expected);
        EXPECT_EQ(out, c.expected == Status::Ok ? text : std::string());
        // The two simpler readers take no limit, so only cases without one can be compared. They
        // fold every failure into false or an empty string.
        if (c.maxBytes == FileUtils::NO_LIMIT) {
            EXPECT_EQ(fu->readFile(c.path, out), c.expected == Status::Ok);
            EXPECT_EQ(fu->getStringFromFile(c.path), c.expected == Status::Ok ? text : std::string());
        }
        // A missing file is an ordinary answer and no message is demanded for it; the other
        // failures must name the path in the log.
        if (c.expected == Status::Failed || c.expected == Status::TooLarge) {
            EXPECT_TRUE(logs.contains(c.path));
        }
    }
}

TEST(FileUtils, AtomicWriteFlushesTheDirectoryAfterTheRename) {
    testkit::TempDir dir;
    auto* fu = FileUtils::getInstance();
    // The recorded names are compared as text, so symbolic links in the temporary path are
    // resolved first.
    const std::string folder = std::filesystem::canonical(dir.path()).string();
    const std::string path = folder + "/save.json";
    {
        testkit::FileFaults faults;
        ASSERT_TRUE(fu->writeFileAtomically(path, "first"));
        // The data of the temporary file, then the folder that holds the rename.
        EXPECT_EQ(faults.synced, (std::vector<std::string>{path + ".tmp", folder}));
    }
    {
        testkit::FileFaults faults;
        // Only the last step fails here: the data is flushed and the rename is done. False
        // therefore does not always mean that the old content is still there.
        faults.failSyncOf = folder;
        LogCapture logs;
        EXPECT_FALSE(fu->writeFileAtomically(path, "second"));
        EXPECT_TRUE(logs.contains("flush of directory"));
        EXPECT_EQ(readBack(path), "second");  // renamed, but not known to be durable
    }
}

// The pieces of a gather write must reach the file whole and in order
// however the system splits the write (a short write may stop inside a
// piece or on its edge), and a write that fails part way must leave the old
// file as it was.
TEST(FileUtils, AtomicWriteOfPiecesSurvivesShortWritesAndReportsAFailedOne) {
    testkit::TempDir dir;
    auto* fu = FileUtils::getInstance();
    const std::string path = dir.file("save.json");
    // Empty pieces stand at the front of, between and behind the others, since a writer that steps
    // through pieces by bytes written must also get past those of length zero.
    std::vector<std::string> owned = {"{\"a\":", "", "12345", ",", std::string(300, 'x'), "", "}"};
    for (int i = 0; i < 70; ++i) owned.push_back(i % 3 ? "," : "");  // more pieces than one system call takes
    std::string whole;
    // The views point into the strings of owned, so owned must not grow or change from here on; a
    // reallocation would leave them dangling.
    std::vector<std::string_view> pieces;
    for (const std::string& piece : owned) {
        whole += piece;
        pieces.emplace_back(piece);
    }
    // The first piece is 5 bytes long, so a chunk of 5 stops on its edge, 3 stops inside it, and
    // 64 spans several pieces before stopping inside the long one.
    for (size_t chunk : {size_t(0), size_t(1), size_t(3), size_t(5), size_t(7), size_t(64)}) {
        SCOPED_TRACE(chunk);
        testkit::FileFaults faults;
        faults.writeChunk = chunk;
        ASSERT_TRUE(fu->writeFileAtomically(path, pieces));
        EXPECT_EQ(readBack(path), whole);
    }
    const std::vector<std::string_view> none;
    // An empty list is a valid write that leaves an empty file in place of the former content.
    ASSERT_TRUE(fu->writeFileAtomically(path, none));
    EXPECT_EQ(readBack(path), "");

    ASSERT_TRUE(fu->writeFileAtomically(path, "old"));
    // The pieces add up to 358 bytes, so each budget runs out: before the first byte, inside the
    // 5-byte first piece, and inside the 300-byte piece that starts at offset 11.
    for (long budget : {0L, 4L, 200L}) {
        SCOPED_TRACE(budget);
        testkit::FileFaults faults;
        faults.writeBudget = budget;
        LogCapture logs;
        EXPECT_FALSE(fu->writeFileAtomically(path, pieces));
        EXPECT_TRUE(logs.contains("write failed"));
        EXPECT_EQ(readBack(path), "old");
        EXPECT_FALSE(fu->isFileExist(path + ".tmp"));
    }
}

// The name is appended to the owner's folder as text, without tidying, so "./a..b.png" keeps its
// "./". A ".." counts only as a whole path component, and is then refused even where the result
// would not leave the folder, as in "a/..".
TEST(FileUtils, NamesFromFileContentStayInsideTheNamingFilesFolder) {
    struct Case {
        const char* owner;
        const char* name;
        const char* expected;  // nullptr: refused
    };
    const Case cases[] = {
        {"images/ui/sheet.plist", "sheet.png", "images/ui/sheet.png"},
        {"images/ui/sheet.plist", "hd/sheet.png", "images/ui/hd/sheet.png"},
        {"images/ui/sheet.plist", "./a..b.png", "images/ui/./a..b.png"},
        {"sheet.plist", "sheet.png", "sheet.png"},
        {"/assets/fx/fire.plist", "fire.png", "/assets/fx/fire.png"},
        {"images/ui/sheet.plist", "/etc/passwd", nullptr},
        {"sheet.plist", "/etc/passwd", nullptr},
        {"images/ui/sheet.plist", "../x.png", nullptr},
        {"images/ui/sheet.plist", "a/../../x.png", nullptr},
        {"images/ui/sheet.plist", "a/..", nullptr},
        {"images/ui/sheet.plist", "..", nullptr},
        {"images/ui/sheet.plist", "", nullptr},
    };
    for (const Case& c : cases) {
        std::string out = "stale";
        EXPECT_EQ(FileUtils::pathBeside(c.owner, c.name, out), c.expected != nullptr) << c.name;
        EXPECT_EQ(out, c.expected ? c.expected : "") << c.name;
    }
    std::string out;  // a NUL would end the name early for the system
    // The explicit length keeps the bytes behind the NUL; built from the pointer alone, the string
    // would be the acceptable name "a.png".
    EXPECT_FALSE(FileUtils::pathBeside("a.plist", std::string("a.png\0/../x", 12), out));
}

TEST(UserDefault, ValuesPersistAcrossReloadAndTypes) {
    testkit::TempDir dir;
    auto* ud = UserDefault::getInstance();
    EXPECT_EQ(ud->getIntegerForKey("stage", 7), 7);
    EXPECT_TRUE(ud->setIntegerForKey("stage", 12));
    EXPECT_TRUE(ud->setBoolForKey("game_music", false));
    // 0.25 has an exact binary form, so the trip through text cannot shift it.
    EXPECT_TRUE(ud->setFloatForKey("volume", 0.25f));
    EXPECT_TRUE(ud->setStringForKey("deviceId", "abc/\xC3\xA9"));
    ud->reset();  // forget memory: values must come from the file
    EXPECT_EQ(ud->getIntegerForKey("stage"), 12);
    // The default is the opposite of the stored value, so a lost key cannot pass for a stored one.
    EXPECT_FALSE(ud->getBoolForKey("game_music", true));
    EXPECT_FLOAT_EQ(ud->getFloatForKey("volume"), 0.25f);
    EXPECT_EQ(ud->getStringForKey("deviceId"), "abc/\xC3\xA9");
    EXPECT_EQ(ud->getStringForKey("stage", "dflt"), "dflt");  // wrong type answers the default
    EXPECT_TRUE(ud->deleteValueForKey("stage"));
    // Reloading shows that the deletion reached the file and not just the copy in memory.
    ud->reset();
    EXPECT_FALSE(ud->hasKey("stage"));
}

TEST(UserDefault, TextThatIsNotUtf8IsRefusedAndLaterWritesStillWork) {
    testkit::TempDir dir;
    auto* ud = UserDefault::getInstance();
    LogCapture logs;
    // The bytes FF and FE occur in no UTF-8 text. The value must be turned away before it is
    // stored, because one left in memory would get in the way of the next save.
    EXPECT_FALSE(ud->setStringForKey("name", std::string("bad\xFF\xFE")));
    EXPECT_TRUE(logs.contains("not UTF-8"));
    EXPECT_TRUE(ud->setIntegerForKey("stage", 4));
    ud->reset();
    EXPECT_EQ(ud->getIntegerForKey("stage"), 4);
    EXPECT_FALSE(ud->hasKey("name"));
}

TEST(UserDefault, CorruptFileIsKeptAsideAndDefaultsAnswer) {
    testkit::TempDir dir;
    writeFile(dir.file(UserDefault::FILE_NAME), "{not json");
    LogCapture logs;
    auto* ud = UserDefault::getInstance();
    EXPECT_EQ(ud->getIntegerForKey("stage", 3), 3);
    EXPECT_TRUE(FileUtils::getInstance()->isFileExist(dir.file(std::string(UserDefault::FILE_NAME) + ".corrupt")));
    EXPECT_TRUE(logs.contains("unreadable"));
}

TEST(UserDefault, DeeplyNestedFileIsKeptAsideInsteadOfOverflowingTheStackOnWrite) {
    testkit::TempDir dir;
    // Deep enough to exhaust a usual stack in code that recurses once per bracket.
    const size_t depth = 200000;
    writeFile(dir.file(UserDefault::FILE_NAME),
              "{\"stage\": 5, \"x\": " + std::string(depth, '[') + std::string(depth, ']') + "}");
    LogCapture logs;
    auto* ud = UserDefault::getInstance();
    // The file does hold a stage of 5, but it is rejected as a whole, so the default answers.
    EXPECT_EQ(ud->getIntegerForKey("stage", 3), 3);
    EXPECT_TRUE(logs.contains("unreadable"));
    EXPECT_TRUE(ud->setIntegerForKey("stage", 6));
    ud->reset();
    EXPECT_EQ(ud->getIntegerForKey("stage"), 6);
}

// Two kinds of unusable file are told apart. One whose read fails may still be good, so it stays
// in place and saving is refused; one that is too large is moved aside and saving goes on.
TEST(UserDefault, AFileThatCannotBeReadIsNeverOverwritten) {
    const std::string stored = R"({"stage": 5})";
    struct Case {
        const char* name;
        std::string content;
        bool failRead;      // the read of the file fails part-way
        bool keptAside;     // moved to ".corrupt", new values written in its place
        const char* logged;
    };
    // The second content is MAX_FILE_SIZE letters plus 9 bytes of JSON around them, just over the
    // limit.
    const Case cases[] = {
        {"read fails", stored, true, false, "cannot be read"},
        {"larger than a settings file", "{\"x\": \"" + std::string(UserDefault::MAX_FILE_SIZE, 'a') + "\"}", false,
         true, "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::TempDir dir;
        const std::string path = dir.file(UserDefault::FILE_NAME);
        writeFile(path, c.content);
        auto* ud = UserDefault::getInstance();
        LogCapture logs;
        {
            // The fault ends with this block, before the value is set. The save below is thus
            // refused because of the earlier failed load, not because of a fault still in force.
            testkit::FileFaults faults;
            // The stored text is 12 bytes long, so the read stops inside it.
            if (c.failRead) faults.readBudget = 4;
            EXPECT_EQ(ud->getIntegerForKey("stage", 3), 3);
        }
        EXPECT_TRUE(logs.contains(c.logged));
        // The result tells whether the value was saved to the file, not whether it was taken into
        // memory.
        EXPECT_EQ(ud->setIntegerForKey("stage", 6), c.keptAside);
        EXPECT_EQ(ud->getIntegerForKey("stage"), 6);  // kept in memory either way
        EXPECT_EQ(readBack((c.keptAside ? path + ".corrupt" : path)), c.content);
        ud->reset();
        // After the reload the file decides: 6 where a new one was written, 5 where the original
        // was left alone.
        EXPECT_EQ(ud->getIntegerForKey("stage"), c.keptAside ? 6 : 5);
    }
}

TEST(UserDefault, IntegersAnIntCannotHoldAnswerTheDefault) {
    testkit::TempDir dir;
    // Cut to 32 bits, 4294967297 would become 1 and 18446744073709551615 would become -1, both
    // believable settings. 1e20 is beyond 64 bits as well, and -2147483649 is one below the
    // smallest int.
    writeFile(dir.file(UserDefault::FILE_NAME),
              R"({"wide": 4294967297, "huge": 18446744073709551615, "far": 1e20, "low": -2147483649,)"
              R"( "max": 2147483647, "min": -2147483648, "real": -2.75})");
    LogCapture logs;
    auto* ud = UserDefault::getInstance();
    for (const char* key : {"wide", "huge", "far", "low"}) EXPECT_EQ(ud->getIntegerForKey(key, 9), 9) << key;
    EXPECT_TRUE(logs.contains("does not fit"));
    EXPECT_EQ(ud->getIntegerForKey("max"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so the plain literal would
    // have a wider type.
    EXPECT_EQ(ud->getIntegerForKey("min"), -2147483647 - 1);
    // Fractions are cut towards zero; rounding down or to the nearest would give -3.
    EXPECT_EQ(ud->getIntegerForKey("real"), -2);
}

TEST(UserDefault, ConcurrentWritersLoseNoKey) {
    testkit::TempDir dir;
    auto* ud = UserDefault::getInstance();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([ud, t] {
            // Thread t owns the keys from t * 100 to t * 100 + 24, for example k200 to k224 for
            // thread 2, so a missing key cannot be blamed on two threads sharing it.
            for (int i = 0; i < 25; ++i) ud->setIntegerForKey(keyFor(t * 100 + i), i);
        });
    }
    for (auto& th : threads) th.join();
    // Runs after the joins and forces a reload: a save built from an older set of values, landing
    // last, would show up as the default -1.
    ud->reset();
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 25; ++i) EXPECT_EQ(ud->getIntegerForKey(keyFor(t * 100 + i), -1), i);
}

TEST(Clock, ManualClockMovesOnlyWhenTold) {
    {
        // The manual time holds until the end of this block; the checks after it need the real
        // clock back.
        ManualClockScope scope(1'000'000);
        EXPECT_EQ(Clock::nowMillis(), 1'000'000);
        Clock::advanceMillis(1500);
        EXPECT_EQ(Clock::nowMillis(), 1'001'500);
        EXPECT_DOUBLE_EQ(Clock::nowSeconds(), 1001.5);
    }
    EXPECT_FALSE(Clock::isManual());
    EXPECT_GT(Clock::nowMillis(), 1'600'000'000'000LL);  // real time since the epoch
}
