#pragma once
// One battle of the shipped game, headless and as fast as the machine
// allows: a new player in a throw-away writable folder, the stage's loading
// screen, then the battle played by the scripted player through injected
// touches at 1/60 s frames until it is over. The course of the battle (the
// record the battle writes, the result, and the wall's hit points sampled
// every HP_SAMPLE_FRAMES frames) is folded into a hash, so that two runs of
// one stage with one seed can be compared on any build.
#include <cstdint>
#include <functional>
#include <string>

class MainGameScene;

namespace battle_run {

// Frames between two samples of the wall's hit points in the hash.
constexpr int HP_SAMPLE_FRAMES = 30;

struct Progress {
    float gameSeconds = 0.f;
    int wave = 0;
    int wallHp = 0;
    int monstersAlive = 0;
};

struct Options {
    int stage = 1;
    // The battle's clock starts this many milliseconds after a fixed date:
    // the battle streams are seeded from that clock, the game stream and the
    // system stream from the seed itself.
    long long seed = 0;
    // Longest battle played, in game seconds.
    float maxSeconds = 1200.f;
    // Called every `progressSeconds` of game time (none when unset).
    std::function<void(const Progress&)> progress;
    float progressSeconds = 10.f;
    // When set, the battle's record is written there gzip-compressed, as the
    // game uploads it.
    std::string recordOut;
    // A player-versus-player battle (stage N of the versus stages) instead of
    // a normal stage; against the opponent's gzip-compressed record at
    // versusRecord when that is set, whose battle then runs beside the
    // player's, replayed from the record.
    bool versus = false;
    std::string versusRecord;
    // Called once the new player is set up, before the stage starts, for
    // tests that give the player more than a new player has.
    std::function<void()> beforeBattle;
    // Called after every battle frame with the player's scene and the
    // opponent's (none without a record), for tests that watch the battle.
    std::function<void(MainGameScene* player, MainGameScene* opponent)> onFrame;
};

struct Outcome {
    bool loaded = false;  // the content loaded and the battle scene came in
    std::string error;    // why not, when not
    // The document has no such stage (no versus stage of that id in a
    // versus battle); error says what there is. Nothing was played.
    bool stageUnknown = false;
    bool over = false;    // the battle ended within maxSeconds
    bool win = false;
    int coins = 0;      // picked up in the battle
    int stage = 0;      // the stage played
    int nextStage = 0;  // the save document's stage afterwards
    float gameSeconds = 0.f;
    int frames = 0;                  // battle frames (the loading screen not counted)
    int wallHp = 0;                  // at the end
    double battleRealSeconds = 0.0;  // real time the battle's frames took (loading not counted)
    std::string record;              // the battle's record, as its JSON text
    bool recordWritten = false;      // to Options::recordOut
    // The opponent's replayed battle, in a versus battle against a record.
    bool opponentOver = false;
    float opponentSeconds = 0.f;
    int opponentWallHp = 0;
    uint64_t hash = 0;
};

// Plays one battle. Every singleton it touches is set up anew first, so a
// second battle in one process runs as the first did.
Outcome run(const Options& options);

// FNV-1a over bytes, continuing from `hash`.
uint64_t fnv1a(const void* data, size_t size, uint64_t hash = 14695981039346656037ull);
std::string hex(uint64_t hash);

}  // namespace battle_run
