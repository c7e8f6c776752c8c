/*
 * Plays one stage without a window from a given seed, with a scripted player, and returns the
 * outcome together with a hash for comparing runs. `run` loads the content, seeds the random
 * generators, creates a fresh player, starts the stage and steps it until the game is over or a
 * frame limit is reached. Wall health sampled on the way, the battle record and the final figures
 * all go into the hash. Much of the state sits in the game's singletons, so the order of the setup
 * steps matters, and results are read before the battle is left.
 */
#include "BattleRun.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "Model/BattleRecordModel.h"
#include "Model/NewbieDocument.h"
#include "Model/UserModel.h"
#include "StageOption.h"
#include "battle/Mission.h"
#include "battle/MonsterCtrl.h"
#include "battle/RandomManager.h"
#include "common/RecycleManager.h"
#include "controllers/BattleController.h"
#include "engine/testkit/TempDir.h"
#include "sprite/wall/Vigilor.h"
#include "support/BattleStage.h"
#include "support/ScriptedPlayer.h"
#include "utils/SecurityUtil.h"
#include "utils/SystemRandom.h"

namespace battle_run {

namespace {

// The tutorials a stage opens pause the battle until a player reads them;
// the scripted player has read them.
constexpr int STAGE_TUTORIALS[] = {2, 11};

constexpr const char* SCRIPTED_PLAYER_ID = "00000000-0000-4000-8000-00000000b0a7";

// Widens each value to 64 bits first, so a bool, an int and a longer integer add the same number
// of bytes.
void add(uint64_t& hash, int64_t value) {
    hash = fnv1a(&value, sizeof value, hash);
}

// The record as the game uploads it, copied out of the throw-away folder.
bool writeRecord(const std::string& path, std::string& error) {
    std::error_code ec;
    // Saving comes first, because the copy takes the file from the upload path. If saving fails
    // the copy is not tried, `ec` stays clear and the message gives no cause.
    if (BattleModel::getInstance()->save() &&
        std::filesystem::copy_file(BattleService::getInstance()->getUploadPath(), path,
                                   std::filesystem::copy_options::overwrite_existing, ec))
        return true;
    error = "the record could not be written to " + path + (ec ? ": " + ec.message() : "");
    return false;
}

// The opponent's record where the game finds a downloaded one. Only a
// readable file goes there; whether it is a record the battle decides.
bool placeOpponentRecord(const std::string& path, std::string& error) {
    std::error_code ec;
    // The error-code form returns false for a missing path instead of throwing, so missing files
    // and folders get the same message.
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "the record " + path + " does not exist or is not a file";
        return false;
    }
    if (!std::filesystem::copy_file(path, BattleService::getInstance()->getDownloadPath(),
                                    std::filesystem::copy_options::overwrite_existing, ec)) {
        error = "the record " + path + " could not be read: " + ec.message();
        return false;
    }
    return true;
}

}  // namespace

// Hashes byte by byte, exclusive-or before multiply. Passing an earlier result as `hash` continues
// it, so pieces hashed in turn equal one hash over the joined bytes. With size 0 the data is not
// touched and `hash` comes back unchanged.
uint64_t fnv1a(const void* data, size_t size, uint64_t hash) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

// Sixteen digits padded with zeros, plus the terminator, fill the 17 characters: 255 becomes
// 00000000000000ff.
std::string hex(uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// Returns early with `error` set when the battle cannot be set up, and `loaded` is set only once
// those checks are past. After the stage has been started, each way out goes through
// `leaveBattle`.
Outcome run(const Options& options) {
    Outcome out;
    out.stage = options.stage;
    // Never the player's own save: a folder of its own, gone afterwards.
    eng::testkit::TempDir writable;
    if (!battle_stage::useShippedContent()) {
        out.error = "the shipped configuration document or monster models do not load";
        return out;
    }
    out.error = toolcli::stageProblem(options.stage, options.versus);
    if (!out.error.empty()) {
        out.stageUnknown = true;
        return out;
    }
    // The seed also moves the app's starting clock, so seeds differ in time as well as in random
    // numbers.
    eng::testkit::HeadlessApp app(eng::Size(1024.f, 614.f), eng::Size(1024.f, 614.f),
                                  eng::testkit::HeadlessApp::DEFAULT_START_MILLIS + options.seed);
    RandomManager::getGameRandom().setSeed(options.seed);
    SystemRandom::srand48(long(options.seed));
    SystemRandom::forScene(true).seed(long(options.seed));
    // Drawn from the game's random numbers, so it must follow the seeding above to repeat with the
    // seed. Moving or removing the draw would shift the numbers the battle gets.
    SecurityUtil::_xorKey = RandomManager::getGameNextInt(1000000000);
    battle_stage::newPlayer();
    RecycleManager::getInstance()->releaseRecycle();
    // The scripted player is one player: its id, which the record carries,
    // is the same in every run.
    GameDocument::getInstance()->getPlayerSaver()->setUuid(SCRIPTED_PLAYER_ID);
    for (int id : STAGE_TUTORIALS) UserModel::getInstance()->getNewbieDoc()->seeTutorial(id);
    // Runs when the new player is ready but before the stage starts, so the caller can still
    // change what the battle begins with.
    if (options.beforeBattle) options.beforeBattle();

    // The opponent's record has to be in place before the stage starts.
    if (!options.versusRecord.empty() && !placeOpponentRecord(options.versusRecord, out.error)) return out;
    MainGameScene* scene = battle_stage::startStage(app, options.stage, 3000, nullptr, options.versus ? 1 : 0);
    if (!scene || !scene->getBow()) {
        out.error = "the battle scene of stage " + std::to_string(options.stage) + " did not come in";
        battle_stage::leaveBattle(app);
        return out;
    }
    MainGameScene* opponent = nullptr;
    if (!options.versusRecord.empty()) {
        opponent = battle_stage::opponent();
        // The copy above proves only that the file could be read. Whether it can be replayed shows
        // here, once the stage is up, by the replay model and the opponent's scene both existing.
        if (!BattleModel::getInstance()->getBattleVirtualModel() || !opponent) {
            out.error = "the record " + options.versusRecord + " is not a battle record this game can replay";
            battle_stage::leaveBattle(app);
            return out;
        }
    }
    out.loaded = true;

    // Hashing nothing returns the default starting value.
    uint64_t hash = fnv1a(nullptr, 0);
    weapon_test::ScriptedPlayer player(app, scene->getBow(), [scene] { return scene->getBulletTargets(); });
    // Counts 60 frames to a second, plus one: a limit of 2 seconds allows 121 frames.
    const int maxFrames = int(options.maxSeconds * 60.f) + 1;
    float nextProgress = options.progressSeconds;
    const auto started = std::chrono::steady_clock::now();
    while (!scene->isGameOver() && out.frames < maxFrames) {
        player.step();
        ++out.frames;
        if (options.onFrame) options.onFrame(scene, opponent);
        // Sampling health along the way lets the hash tell apart two battles that went differently
        // but ended alike.
        if (out.frames % HP_SAMPLE_FRAMES == 0) add(hash, scene->getVigilor()->getHp());
        if (options.progress && scene->getGameTime() >= nextProgress) {
            // Adding the interval to the last due time, not to the current time, keeps reports
            // from drifting: an interval of 5 falls due at 5, 10, 15.
            nextProgress += options.progressSeconds;
            Progress p;
            p.gameSeconds = scene->getGameTime();
            p.wave = int(scene->getMonsterCtrl()->getMission()->getWaveIndex());
            p.wallHp = scene->getVigilor()->getHp();
            p.monstersAlive = int(scene->getMonsterCtrl()->getMonsters().size());
            options.progress(p);
        }
    }
    out.battleRealSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (opponent) {
        out.opponentOver = opponent->isGameOver();
        out.opponentSeconds = opponent->getGameTime();
        out.opponentWallHp = opponent->getVigilor()->getHp();
    }
    out.over = scene->isGameOver();
    out.gameSeconds = scene->getGameTime();
    out.wallHp = scene->getVigilor()->getHp();
    // A battle stopped by the frame limit is not a win, even with the wall standing.
    out.win = out.over && out.wallHp > 0;
    out.coins = BattleController::getInstance()->getCoins();
    out.nextStage = GameDocument::getInstance()->getStageId();
    if (BattleRecordModel* record = BattleModel::getInstance()->getBattleRecordModel()) out.record = record->write();
    // A failed write fills `error` but does not stop the run; the outcome and hash are still
    // completed.
    if (!options.recordOut.empty()) out.recordWritten = writeRecord(options.recordOut, out.error);

    // Continues from the health samples. The order of the values from here on is part of the hash,
    // so reordering or adding one changes the results for the same battle. The real time taken is
    // left out because it varies between runs.
    hash = fnv1a(out.record.data(), out.record.size(), hash);
    add(hash, out.over);
    add(hash, out.win);
    add(hash, out.coins);
    add(hash, out.nextStage);
    add(hash, out.frames);
    add(hash, out.wallHp);
    // Mixed in only when there is an opponent, so these values do not affect the hash of a battle
    // without one.
    if (opponent) {
        add(hash, out.opponentOver);
        // Turned into milliseconds because `add` takes whole numbers: 12.5 s goes in as 12500 and
        // keeps its fraction.
        add(hash, int64_t(out.opponentSeconds * 1000.f));
        add(hash, out.opponentWallHp);
    }
    out.hash = hash;
    // Comes after the last read from the scenes, whose pointers must not be used once the battle
    // has been left.
    battle_stage::leaveBattle(app);
    MonsterCenter::getInstance()->clear();
    return out;
}

}  // namespace battle_run
