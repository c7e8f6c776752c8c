// Every tool's bad command lines, run as the programs themselves: a usage
// error is one line naming the option and what is wrong with it, then the
// pointer to --help, and exit 2 (never the whole help text); work that fails
// (a missing or broken input, an output that cannot be written) is one line
// saying why and exit 1. No case opens a window or plays more than one short
// battle.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/testkit/TempDir.h"

// POSIX leaves this declaration to the program. run() walks the array to pass the parent's
// environment on.
extern char** environ;

namespace {

// "name=path|name=path", from the build.
std::map<std::string, std::string> toolPaths() {
    // Splits at '|' and then at the first '=', so "a=/x/y=1|b=/z" gives a the path "/x/y=1" and b
    // the path "/z". A path may hold '=' but not '|'. An entry without '=' is dropped, and a
    // repeated name keeps its last path.
    std::map<std::string, std::string> paths;
    std::stringstream all(VIGILOR_TOOL_PATHS);
    std::string entry;
    while (std::getline(all, entry, '|')) {
        const size_t eq = entry.find('=');
        if (eq != std::string::npos) paths[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    return paths;
}

// A file that cannot be opened reads as an empty string, so a caller sees missing output as no
// output. Binary mode keeps the bytes as they were written.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A final newline ends the last line and starts no new one: "a\nb\n" and "a\nb" both give two
// entries. Blank lines in between count, and empty text gives an empty vector. The two-line check
// on usage errors relies on this count.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line)) out.push_back(line);
    return out;
}

// exit stays -1 when the program could not be started or was ended by a signal. A normal exit
// status is 0 to 255, so -1 cannot match a row of the table.
struct Ran {
    int exit = -1;
    std::string out, err;
};

// Runs the program with its output in files of `dir`, the writable folder
// and the home there too; killed after a minute (a case that opened a
// window by mistake or played a long battle).
Ran run(const std::string& program, const std::vector<std::string>& args, const eng::testkit::TempDir& dir,
        bool window = false) {
    Ran ran;
    // The output goes to files rather than pipes, so a talkative child cannot stall on a full pipe
    // while the loop below only polls for its end.
    const std::string outPath = dir.file("stdout"), errPath = dir.file("stderr");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child opens these as its descriptors 1 and 2. O_TRUNC makes a second run in the same
    // folder start from empty files instead of leaving the tail of a longer earlier output.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // argv holds pointers into these strings, so argText must be complete before the first data()
    // call and must outlive the spawn. The first entry is the program itself, as argv[0] is by
    // convention.
    std::vector<std::string> argText = {program};
    argText.insert(argText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argText) argv.push_back(a.data());
    argv.push_back(nullptr);
    // These settings go in first, and the loop below leaves out the parent's values for the same
    // names, so the child finds one definition of each. dir.path() is joined without a separator,
    // here and in the {dir} patterns, so it has to end in one.
    std::vector<std::string> envText = {"VIGILOR_WRITABLE_DIR=" + dir.path() + "writable", "HOME=" + dir.path(),
                                        "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
    // Leak detection is off only for the runs marked as opening a window. The others keep whatever
    // LSAN_OPTIONS the parent had.
    if (window) envText.push_back("LSAN_OPTIONS=detect_leaks=0");
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        // rfind(prefix, 0) can match only at position 0: it returns 0 for a match and npos
        // otherwise, so the chain holds when v starts with none of the names. "HOME=/root" yields
        // 0 and is left out, while "PATH=/bin" is copied. A new variable set above needs its
        // prefix added here too.
        if (v.rfind("VIGILOR_WRITABLE_DIR=", 0) && v.rfind("HOME=", 0) && v.rfind("SDL_", 0) &&
            (!window || v.rfind("LSAN_OPTIONS=", 0)))
            envText.push_back(v);
    }
    std::vector<char*> envp;
    for (std::string& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns the error number itself, 0 for success, and takes program as a path
    // without searching PATH. The file actions are finished with once it returns, so they are
    // destroyed on both outcomes.
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return ran;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // With WNOHANG, waitpid returns 0 while the child is still running, so this polls every 5 ms.
    // The steady clock keeps the deadline right even if the system time is changed.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // This second, blocking wait reaps the killed child, so no zombie is left, and it
            // fills status with the signal that ended it.
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // WEXITSTATUS has a meaning only after a normal exit. A crash and the timeout kill both come
    // out as -1, and whatever was written until then is still read back.
    ran.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ran.out = readAll(outPath);
    ran.err = readAll(errPath);
    return ran;
}

// The placeholders are expanded in args and in line alike, so an expected message can quote the
// very path the tool was given.
struct Case {
    const char* tool;
    std::vector<std::string> args;  // {dir} is the case's own folder, {garbage} a file there that is no record
    int exit;
    std::string line;  // the message after "tool: "
    // Opens a window: the GL driver that SDL loads and unloads keeps a few
    // allocations the leak checker can no longer name.
    bool window = false;
};

// The exit value also picks how strictly a row is checked: 2 demands exactly two lines on standard
// error, any other value compares only the last line. {garbage} exists and can be read, so rows
// that use it reach the check of the contents, while {dir}none.* names a file that is absent. Rows
// share no files and can stand in any order.
const Case CASES[] = {
    // vigilor-battle
    {"vigilor-battle", {"--stage", "0"}, 2, "--stage 0: not a whole number from 1 to 100000"},
    {"vigilor-battle", {"--stage", "-3"}, 2, "--stage -3: not a whole number from 1 to 100000"},
    {"vigilor-battle", {"--stage", "abc"}, 2, "--stage abc: not a whole number from 1 to 100000"},
    {"vigilor-battle", {"--stage", "1", "--seed", "-5"}, 2, "--seed -5: not a whole number from 0 to 1099511627776"},
    {"vigilor-battle", {"--stage"}, 2, "--stage needs a value"},
    {"vigilor-battle", {"--stage", "1", "--fast"}, 2, "unknown option --fast"},
    {"vigilor-battle", {"--seed", "3"}, 2, "--stage N is required"},
    {"vigilor-battle", {"--stage", "1", "--versus", "{garbage}"}, 2,
     "--stage 1: not a versus stage (the document's are 101-110, 201-210, 301-310, 401-410)"},
    {"vigilor-battle", {"--stage", "111", "--versus", "{garbage}"}, 2,
     "--stage 111: not a versus stage (the document's are 101-110, 201-210, 301-310, 401-410)"},
    {"vigilor-battle", {"--stage", "101", "--versus", "{dir}none.gz"}, 1,
     "the record {dir}none.gz does not exist or is not a file"},
    {"vigilor-battle", {"--stage", "101", "--versus", "{garbage}"}, 1,
     "the record {garbage} is not a battle record this game can replay"},
    {"vigilor-battle", {"--stage", "1", "--record", "{dir}no-such-folder/r.gz"}, 1,
     "the record could not be written to {dir}no-such-folder/r.gz: No such file or directory"},
    // vigilor: every one of these is refused before a window opens, but the
    // screenshot, which the off-screen video driver draws
    {"vigilor", {"--stage", "0"}, 2, "--stage 0: not a whole number from 1 to 100000"},
    {"vigilor", {"--stage", "-3"}, 2, "--stage -3: not a whole number from 1 to 100000"},
    {"vigilor", {"--stage", "abc"}, 2, "--stage abc: not a whole number from 1 to 100000"},
    {"vigilor", {"--stage", "7x"}, 2, "--stage 7x: not a whole number from 1 to 100000"},
    {"vigilor", {"--size", "0x0"}, 2, "--size 0x0: not a size WxH from 1x1 to 8192x8192"},
    {"vigilor", {"--size", "800"}, 2, "--size 800: not a size WxH from 1x1 to 8192x8192"},
    {"vigilor", {"--scene", "castle"}, 2, "--scene castle: no such scene (battle, home, gallery, widgets)"},
    {"vigilor", {"--scene", "home", "--stage", "3"}, 2, "--scene and --stage do not go together"},
    {"vigilor", {"--screenshot", "{dir}a.png"}, 2, "--screenshot needs --after FRAMES"},
    {"vigilor", {"--versus", "{garbage}"}, 2, "--versus needs --stage N"},
    {"vigilor", {"--full-screen"}, 2, "unknown option --full-screen"},
    {"vigilor", {"3"}, 2, "unexpected argument '3'"},
    {"vigilor", {"--stage", "111", "--versus", "{garbage}"}, 2,
     "--stage 111: not a versus stage (the document's are 101-110, 201-210, 301-310, 401-410)"},
    {"vigilor", {"--stage", "101", "--versus", "{dir}none.gz"}, 1,
     "the record {dir}none.gz does not exist or is not a file"},
    {"vigilor", {"--stage", "101", "--versus", "{garbage}"}, 1,
     "the record {garbage} is not a battle record this game can replay"},
    {"vigilor", {"--screenshot", "{dir}no-such-folder/a.png", "--after", "2"}, 1,
     "could not write {dir}no-such-folder/a.png after 2 frames", true},
    // render-scene
    {"render-scene", {"--frames", "many"}, 2, "--frames many: not a whole number from 0 to 100000"},
    {"render-scene", {"--size", "0x0"}, 2, "--size 0x0: not a size WxH from 1x1 to 8192x8192"},
    {"render-scene", {"--scene", "castle"}, 2, "--scene castle: no such scene (--list names them)"},
    {"render-scene", {"--out"}, 2, "--out needs a value"},
    {"render-scene", {"--out", "{dir}no-such-folder/a.png", "--frames", "1", "--size", "64x64"}, 1,
     "{dir}no-such-folder/a.png could not be written"},
    // assetgen
    {"assetgen", {"--jobs", "abc"}, 2, "--jobs abc: not a whole number from 1 to 1024"},
    {"assetgen", {"--out"}, 2, "--out needs a value"},
    {"assetgen", {"--out", "{dir}pack"}, 2, "--models FILE is required"},
    {"assetgen", {"--colour", "red"}, 2, "unknown option --colour"},
    {"assetgen",
     {"--out", "{dir}pack", "--models", "{dir}none.cfg", "--data", "{garbage}", "--pictures", "{garbage}"},
     1,
     "cannot read {dir}none.cfg"},
    // standin-server
    {"standin-server", {"--state", "{dir}state", "--port", "abc"}, 2, "--port abc: not a whole number from 0 to 65535"},
    {"standin-server", {"--state", "{dir}state", "--port", "70000"}, 2,
     "--port 70000: not a whole number from 0 to 65535"},
    {"standin-server", {"--port", "0"}, 2, "--state DIR is required"},
    {"standin-server", {"--state", "{dir}state", "--cert", "{garbage}"}, 2, "--cert needs --key PEM"},
    {"standin-server", {"--state", "{dir}state", "--verbose"}, 2, "unknown option --verbose"},
    {"standin-server", {"--state", "{garbage}"}, 1, "cannot serve {garbage} on 127.0.0.1"},
    // config-check
    {"config-check", {"{garbage}", "{dir}b.json"}, 2, "one document at a time: '{garbage}' and '{dir}b.json'"},
    {"config-check", {"--models"}, 2, "--models needs a value"},
    {"config-check", {"--strict"}, 2, "unknown option --strict"},
    {"config-check", {"--sheets", "{dir}none"}, 1, "asset folder {dir}none does not exist"},
    // texpack
    {"texpack", {"--rgba", "{garbage}"}, 2, "the container to write, OUT, is required"},
    {"texpack", {"{dir}out", "--rgba", "{garbage}", "--jpeg", "0"}, 2, "--jpeg 0: not a whole number from 1 to 100"},
    {"texpack", {"{dir}out"}, 2, "either --rgba IN.png or --colour COLOUR --alpha ALPHA.png"},
    {"texpack", {"{dir}out", "--colour", "{garbage}"}, 2, "--colour needs --alpha ALPHA.png"},
    {"texpack", {"{dir}out", "{dir}other"}, 2, "unexpected argument '{dir}other'"},
    {"texpack", {"{dir}out", "--rgba", "{garbage}"}, 1, "{garbage} is not an RGBA picture"},
    // fontgen
    {"fontgen", {"--font", "{garbage}", "--size", "0", "--out", "{dir}f"}, 2,
     "--size 0: not a whole number from 1 to 512"},
    {"fontgen", {"--font", "{garbage}", "--size", "32", "--out", "{dir}f", "--outline", "17"}, 2,
     "--outline 17: not a whole number from 0 to 16"},
    {"fontgen", {"--font", "{garbage}", "--size", "32", "--out", "{dir}f", "--top", "orange"}, 2,
     "--top orange: not a colour RRGGBB"},
    {"fontgen", {"--size", "32", "--out", "{dir}f"}, 2, "--font FILE is required"},
    {"fontgen", {"--font", "{garbage}", "--size", "32", "--out", "{dir}f", "--first", "90", "--last", "60"}, 2,
     "--first 90 is after --last 60"},
    {"fontgen", {"--font", "{dir}none.ttf", "--size", "32", "--out", "{dir}f"}, 1, "cannot open {dir}none.ttf"},
    // the headless demo takes no options
    {"vigilor_headless", {"--frames", "3"}, 2, "unknown option --frames"},
};

// Replaces every occurrence of both placeholders. With a folder "/tmp/t/", "{dir}none.gz" becomes
// "/tmp/t/none.gz". Text without a placeholder comes back unchanged.
std::string expand(std::string text, const eng::testkit::TempDir& dir) {
    for (const auto& [key, value] :
         {std::pair<std::string, std::string>{"{dir}", dir.path()}, {"{garbage}", dir.file("garbage.gz")}}) {
        // The search resumes behind the inserted value, so a path that itself contained the key
        // could not make this loop forever.
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
            text.replace(at, key.size(), value);
    }
    return text;
}

TEST(ToolOptionsTest, EveryBadCommandLineIsOneLineAndItsExitStatus) {
    const std::map<std::string, std::string> tools = toolPaths();
    for (const Case& c : CASES) {
        // A new folder for each row keeps one tool's output files from being found by the next.
        eng::testkit::TempDir dir(false);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the tool is started.
        std::ofstream(dir.file("garbage.gz")) << "this is not a battle record\n";
        std::vector<std::string> args;
        // The trace keeps the placeholders unexpanded, so a failure reads like its row in the
        // table and not like a random temporary path.
        std::string shown = c.tool;
        for (const std::string& a : c.args) {
            args.push_back(expand(a, dir));
            shown += " " + a;
        }
        SCOPED_TRACE(shown);
        const auto tool = tools.find(c.tool);
        // An ASSERT returns from the whole test, so a program missing from the build's list ends
        // the run here and the later rows are not tried. The EXPECT checks below let the loop go
        // on.
        ASSERT_NE(tool, tools.end()) << "the build names no program " << c.tool;
        const Ran ran = run(tool->second, args, dir, c.window);
        EXPECT_EQ(ran.exit, c.exit) << ran.err;
        const std::vector<std::string> err = lines(ran.err);
        // The prefix is the name from the table and not the path that was run, so a tool has to
        // print its bare name.
        const std::string said = std::string(c.tool) + ": " + expand(c.line, dir);
        if (c.exit == 2) {
            // The line and the pointer are the whole of it: no help text, no log.
            ASSERT_EQ(err.size(), 2u) << ran.err;
            EXPECT_EQ(err[0], said);
            EXPECT_EQ(err[1], "run '" + std::string(c.tool) + " --help' for the options");
            // Help text sent to standard output would get past the line count above, so that
            // stream is searched as well.
            EXPECT_EQ(ran.out.find("usage:"), std::string::npos) << ran.out;
        } else {
            // Log lines of the work may come first; the verdict is the last line.
            ASSERT_FALSE(err.empty());
            // back() on an empty vector is undefined, which is why the check for emptiness before
            // it is an ASSERT.
            EXPECT_EQ(err.back(), said);
        }
    }
}

// The tools that printed one line for --help, and exited 2, give their options.
TEST(ToolOptionsTest, HelpListsTheOptionsOnStandardOutputAndExitsZero) {
    const std::map<std::string, std::string> tools = toolPaths();
    // This goes through the build's list and not the table, so a newly added tool is covered here
    // without a row of its own.
    for (const auto& [name, path] : tools) {
        SCOPED_TRACE(name);
        eng::testkit::TempDir dir(false);
        const Ran ran = run(path, {"--help"}, dir);
        EXPECT_EQ(ran.exit, 0);
        // A result of 0 from rfind(text, 0) means the output begins with the text. A log line
        // printed before the usage line would fail this.
        EXPECT_EQ(ran.out.rfind("usage: " + name, 0), 0u) << ran.out;
        EXPECT_NE(ran.out.find("  --help"), std::string::npos) << ran.out;
        EXPECT_TRUE(ran.err.empty()) << ran.err;
    }
}

}  // namespace
