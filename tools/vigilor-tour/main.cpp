// vigilor-tour: plays the game headless from the native start through the
// cover screen and the home screen into every screen and popup by taps, for
// a new player and for one far into the game, one line per screen and a PNG
// per screen (drawn off-screen where an EGL context can be had).
//   vigilor-tour [--out DIR] [--player fresh|late|both] [--no-draw]
// Exit 0 when every screen was reached, 1 on the first that was not.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "TourSession.h"
#include "TourTable.h"
#include "ToolCli.h"

namespace {

const char* const USAGE =
    "usage: vigilor-tour [--out DIR] [--player fresh|late|both] [--no-draw]\n"
    "  --out DIR        where the pictures go, one PNG per screen (default tour; made when missing)\n"
    "  --player WHO     fresh (a new player), late (one who cleared 150 stages, built through the\n"
    "                   game's rules) or both (default)\n"
    "  --no-draw        walk without drawing\n"
    "  --help           this text\n";

const char* const TOOL = "vigilor-tour";

// One player's walk, in a process of its own so that every singleton starts new.
int walkOne(tour::Player player, const std::string& out, bool draw) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) return toolcli::failed(TOOL, "cannot start the walk");
    if (child == 0) {
        int status = toolcli::FAILED;
        {
            tour::Session session(draw);
            if (draw && !session.canDraw())
                std::printf("vigilor-tour: cannot draw (no off-screen OpenGL ES context); walking without pictures\n");
            std::string error;
            if (!session.launch(error)) {
                std::printf("FAILED launch: %s\n", error.c_str());
            } else {
                if (player == tour::LATE) tour::makeLatePlayer();
                const tour::WalkResult result = tour::walk(session, player, out, stdout);
                std::printf("%s: %d screen(s) reached, %d drawn%s\n", player == tour::FRESH ? "fresh" : "late",
                            result.reached, result.drawn, result.failed.empty() ? "" : ", stopped");
                if (result.failed.empty()) status = toolcli::DONE;
            }
            std::fflush(stdout);
        }
        _exit(status);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return toolcli::failed(TOOL, "lost the walk");
    if (WIFSIGNALED(status)) {
        std::printf("FAILED the walk ended on signal %d\n", WTERMSIG(status));
        return toolcli::FAILED;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? toolcli::DONE : toolcli::FAILED;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out = "tour", who = "both";
    bool draw = true;
    if (toolcli::wantsHelp(argc, argv)) return toolcli::help(USAGE);
    toolcli::Args args(TOOL, argc, argv);
    while (args.next()) {
        if (args.is("--out")) {
            out = args.value();
        } else if (args.is("--player")) {
            who = args.value();
            if (!args.failed() && who != "fresh" && who != "late" && who != "both")
                args.badValue(who, "not fresh, late or both");
        } else if (args.is("--no-draw")) {
            draw = false;
        } else {
            args.unknown();
        }
    }
    if (args.failed()) return args.usageError();
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (!std::filesystem::is_directory(out)) return toolcli::failed(TOOL, "cannot make the folder " + out);

    for (tour::Player player : {tour::FRESH, tour::LATE}) {
        if (who != "both" && who != (player == tour::FRESH ? "fresh" : "late")) continue;
        if (walkOne(player, out, draw) != toolcli::DONE) return toolcli::FAILED;
    }
    return toolcli::DONE;
}
