// vigilor-battle --stage N [--seed S] [--versus RECORD] [--record OUT]: plays normal stage N of the shipped
// game headless with the scripted player, as fast as the machine allows,
// printing the battle's progress every ten game seconds, its outcome, and as
// the last line "hash <hex>", the hash of the battle's course (the same for
// the same stage and seed on any build). Exit status: 0 the battle was
// played to its end, 1 it could not run or did not end, 2 a usage error.
#include <cstdio>
#include <string>

#include "BattleRun.h"
#include "ToolCli.h"

namespace {

const char* const USAGE =
    "usage: vigilor-battle --stage N [--seed S] [--versus RECORD] [--record OUT]\n"
    "  --stage N     the normal stage of the shipped document to play (1 to 100000)\n"
    "  --seed S      seeds the battle's random streams (0 to 1099511627776, default 0)\n"
    "  --versus RECORD  a player-versus-player battle on versus stage N against the opponent's\n"
    "                gzip-compressed record, whose battle is replayed beside the player's\n"
    "  --record OUT  writes the battle's record there, gzip-compressed, as the game uploads it\n"
    "  --help        this text\n"
    "prints progress, the outcome and, last, \"hash <hex>\": the hash of the battle's course\n"
    "exit status: 0 the battle was played to its end, 1 it could not run (a missing or broken record, a\n"
    "record that could not be written) or did not end, 2 a usage error (a stage that is not one)\n";

const char* const TOOL = "vigilor-battle";

}  // namespace

int main(int argc, char** argv) {
    if (toolcli::wantsHelp(argc, argv)) return toolcli::help(USAGE);
    battle_run::Options options;
    bool stageGiven = false;
    toolcli::Args args(TOOL, argc, argv);
    while (args.next()) {
        if (args.is("--stage")) {
            options.stage = int(args.integer(1, 100000));
            stageGiven = true;
        } else if (args.is("--seed")) {
            options.seed = args.integer(0, 1LL << 40);
        } else if (args.is("--record")) {
            options.recordOut = args.value();
        } else if (args.is("--versus")) {
            options.versus = true;
            options.versusRecord = args.value();
        } else {
            args.unknown();
        }
    }
    if (!args.failed() && !stageGiven) args.fail("--stage N is required");
    if (args.failed()) return args.usageError();
    options.progress = [](const battle_run::Progress& p) {
        std::printf("t %6.1f s  wave %d  wall %d hp  monsters %d\n", p.gameSeconds, p.wave, p.wallHp, p.monstersAlive);
        std::fflush(stdout);
    };
    std::printf("%s %d seed %lld%s%s\n", options.versus ? "versus stage" : "stage", options.stage, options.seed,
                options.versus ? " against " : "", options.versusRecord.c_str());
    const battle_run::Outcome out = battle_run::run(options);
    if (out.stageUnknown)
        return toolcli::usageError(TOOL, "--stage " + std::to_string(options.stage) + ": " + out.error);
    if (!out.loaded) return toolcli::failed(TOOL, out.error);
    if (!out.over)
        std::printf("not over after %.1f s\n", out.gameSeconds);
    else
        std::printf("%s stage %d in %.1f s: wall %d hp, coins %d, next stage %d\n", out.win ? "won" : "lost", out.stage,
                    out.gameSeconds, out.wallHp, out.coins, out.nextStage);
    if (options.versus)
        std::printf("opponent %s at %.1f s: wall %d hp\n", out.opponentOver ? "ended" : "still fighting",
                    out.opponentSeconds, out.opponentWallHp);
    if (!options.recordOut.empty()) {
        if (!out.recordWritten) return toolcli::failed(TOOL, out.error);
        std::printf("record %s\n", options.recordOut.c_str());
    }
    std::printf("hash %s\n", battle_run::hex(out.hash).c_str());
    return out.over ? toolcli::DONE : toolcli::FAILED;
}
