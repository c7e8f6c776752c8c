// vigilor-monkey: random taps, drags and back keys on whatever screen
// shows, from the cover screen on, on the whole headless game. It fails on
// a screen that neither the back key nor taps leave, on a save document
// that no longer loads (checked every 1,000 events) and on the program
// ending; crashes and sanitizer reports end it by themselves. The seed is
// printed first: the same seed (--seed or VIGILOR_MONKEY_SEED) replays the
// same input (docs/tour.md says what can still differ).
//   vigilor-monkey [--events N] [--seed S] [--player fresh|late]
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <typeinfo>
#include <vector>

#include "Model/GameDocument.h"
#include "TourSession.h"
#include "TourTable.h"
#include "ToolCli.h"
#include "battle/MainGameScene.h"
#include "common/GameStatus.h"
#include "engine/jni/DesktopJniBackend.h"
#include "engine/testkit/HeadlessApp.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItem.h"
#include "engine/scene/Director.h"
#include "scenes/CoverScene.h"
#include "scenes/MainScene.h"
#include "ui/PopupNode.h"
#include "ui/TutorialDialog.h"

namespace {

const char* const USAGE =
    "usage: vigilor-monkey [--events N] [--seed S] [--player fresh|late]\n"
    "  --events N       input events to send (default 100000)\n"
    "  --seed S         the run's seed (default VIGILOR_MONKEY_SEED, else from the clock)\n"
    "  --player WHO     fresh (a new player) or late (one who cleared 150 stages); default by the seed\n"
    "  --help           this text\n";

const char* const TOOL = "vigilor-monkey";

// Events on one screen after which it must be shown that something leaves it.
constexpr long STUCK_EVENTS = 2500;
constexpr long DOCUMENT_CHECK_EVENTS = 1000;

// A readable name of what shows: the screen, its top popup, the pause
// panel and the end of a battle, the tutorial.
std::string demangled(const void* object, const std::type_info& type) {
    if (!object) return "-";
    std::string name = type.name();
    // The class name without its length prefix is enough to tell screens apart.
    size_t i = 0;
    while (i < name.size() && name[i] >= '0' && name[i] <= '9') ++i;
    return name.substr(i);
}

std::string signature(tour::Session& s) {
    eng::Node* layer = s.shownLayer();
    PopupNode* popup = s.topPopup();
    std::string sig = layer ? demangled(layer, typeid(*layer)) : "-";
    sig += "/";
    sig += popup ? demangled(popup, typeid(*popup)) : "-";
    if (MainGameScene* battle = GameStatus::getInstance()->getMainGameScene(false)) {
        if (static_cast<eng::Node*>(battle) == layer) {
            if (battle->isPausePanelShown()) sig += "/paused";
            if (battle->isGameOver()) sig += "/over";
        }
    }
    if (s.tutorial()) sig += "/tutorial" + std::to_string(s.tutorial()->getGroupId());
    return sig;
}

// The saved file loads as the next start would load it. The check runs in
// a child process, so that the running game's document is left alone.
bool documentLoads(const std::string& path, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return true;  // nothing saved yet
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) {
        why = "cannot start the check";
        return false;
    }
    if (child == 0) _exit(GameDocument::getInstance()->loadByData(text) ? 0 : 1);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        why = "the saved document (" + std::to_string(text.size()) + " bytes) is refused";
        return false;
    }
    return true;
}

class Monkey {
public:
    Monkey(tour::Session& s, uint64_t seed) : _s(s), _rng(seed) {}

    bool onCoverWithoutPopup() { return dynamic_cast<CoverScene*>(_s.shownLayer()) && !_s.topPopup(); }

    eng::Vec2 anywhere() {
        std::uniform_real_distribution<float> x(1.f, tour::WIDTH - 1.f), y(1.f, tour::HEIGHT - 1.f);
        return eng::Vec2(x(_rng), y(_rng));
    }

    // A random visible, enabled button of what shows, else anywhere: random
    // taps alone rarely find the cover screen's small play button.
    eng::Vec2 aButton() {
        std::vector<eng::Node*> buttons;
        if (eng::Node* scene = _s.shownScene()) collectButtons(scene, buttons);
        std::vector<eng::Vec2> places;
        for (eng::Node* button : buttons) places.push_back(tour::centreOf(button));
        // The home screen's buildings are buttons too, drawn into its landscape.
        if (auto* home = dynamic_cast<MainScene*>(_s.shownLayer()); home && !_s.topPopup()) {
            for (int building = 0; building < MainScene::BUILDINGS; ++building) {
                const eng::Rect r = home->getHitRect(building);
                const eng::Vec2 centre(r.getMidX(), r.getMidY());
                if (centre.x > 0.f && centre.x < tour::WIDTH) places.push_back(centre);
            }
        }
        if (places.empty()) return anywhere();
        return places[_rng() % places.size()];
    }
    static void collectButtons(eng::Node* node, std::vector<eng::Node*>& out) {
        if (!node->isVisible()) return;
        if (auto* item = dynamic_cast<eng::MenuItem*>(node); item && item->isEnabled()) out.push_back(item);
        for (eng::Node* child : node->getChildren()) collectButtons(child, out);
    }

    // One input event and the frames after it.
    void event() {
        const int kind = int(_rng() % 100);
        if (kind < 8 && !onCoverWithoutPopup()) {
            // The back key; on the cover screen without a popup it would end the program.
            _s.back();
        } else if (kind < 25) {
            const eng::Vec2 from = anywhere(), to = anywhere();
            _s.drag(from, to, 2 + int(_rng() % 10));
        } else if (kind < 30) {
            // A long press, as when aiming in a battle.
            const eng::Vec2 at = anywhere();
            _s.app().touchDown(0, at);
            _s.frames(int(_rng() % 60));
            _s.app().touchUp(0, at);
        } else if (kind < 55) {
            _s.tap(aButton());
        } else {
            _s.tap(anywhere());
        }
        _s.frames(int(_rng() % 12));
    }

    // Shows that the screen can be left: the back key a few times, then taps.
    bool leaves(const std::string& sig) {
        for (int i = 0; i < 4; ++i) {
            if (!onCoverWithoutPopup()) _s.back();
            _s.settle();
            if (signature(_s) != sig) return true;
        }
        for (int i = 0; i < 400; ++i) {
            _s.tap(anywhere());
            _s.frames(int(_rng() % 20));
            if (signature(_s) != sig) return true;
        }
        return false;
    }

    // Every so often the store answers otherwise.
    void pickStoreAnswer() {
        using Answer = eng::DesktopJniBackend::PurchaseAnswer;
        const Answer answers[3] = {Answer::Success, Answer::Failure, Answer::Cancel};
        eng::DesktopJniBackend::getDefault()->setPurchaseAnswer(answers[_rng() % 3]);
    }

private:
    tour::Session& _s;
    std::mt19937_64 _rng;
};

}  // namespace

int main(int argc, char** argv) {
    long long events = 100000;
    long long seed = -1;
    std::string who;
    if (toolcli::wantsHelp(argc, argv)) return toolcli::help(USAGE);
    toolcli::Args args(TOOL, argc, argv);
    while (args.next()) {
        if (args.is("--events")) {
            events = args.integer(1, 100000000);
        } else if (args.is("--seed")) {
            seed = args.integer(0, 0x7fffffffffffffffLL);
        } else if (args.is("--player")) {
            who = args.value();
            if (!args.failed() && who != "fresh" && who != "late") args.badValue(who, "not fresh or late");
        } else {
            args.unknown();
        }
    }
    if (args.failed()) return args.usageError();
    if (seed < 0) {
        const char* env = std::getenv("VIGILOR_MONKEY_SEED");
        long long parsed = 0;
        if (env && *env && !toolcli::parseInteger(env, 0, 0x7fffffffffffffffLL, parsed))
            return toolcli::usageError(TOOL, std::string("VIGILOR_MONKEY_SEED ") + env + ": not a whole number");
        seed = env && *env ? parsed
                           : (long long)(std::chrono::steady_clock::now().time_since_epoch().count() & 0x7fffffff);
    }
    const bool late = who.empty() ? (seed % 2 == 1) : who == "late";
    std::printf("vigilor-monkey: seed %lld, %s player, %lld events (replay: VIGILOR_MONKEY_SEED=%lld)\n", seed,
                late ? "late" : "fresh", events, seed);
    std::fflush(stdout);

    const auto started = std::chrono::steady_clock::now();
    tour::Session session(false);
    std::string error;
    if (!session.launch(error)) return toolcli::failed(TOOL, "launch: " + error);
    if (late) tour::makeLatePlayer();
    // A versus match finds an opponent on our server.
    if (!tour::offerOpponent(session)) return toolcli::failed(TOOL, "no opponent's record could be put on the server");
    Monkey monkey(session, uint64_t(seed));
    std::map<std::string, long> seen;  // events on each screen
    std::string sig = signature(session);
    long sameFor = 0;
    for (long long n = 1; n <= events; ++n) {
        monkey.event();
        if (eng::Director::getInstance()->isEnded())
            return toolcli::failed(
                TOOL, "the program ended after event " + std::to_string(n) + " (seed " + std::to_string(seed) + ")");
        const std::string now = signature(session);
        ++seen[now];
        if (now != sig) {
            sig = now;
            sameFor = 0;
        } else if (++sameFor >= STUCK_EVENTS) {
            if (!monkey.leaves(sig))
                return toolcli::failed(TOOL, "stuck on " + sig + " after event " + std::to_string(n) +
                                                 ": neither the back key nor taps leave it (seed " +
                                                 std::to_string(seed) + ")");
            sig = signature(session);
            sameFor = 0;
        }
        if (n % DOCUMENT_CHECK_EVENTS == 0) {
            if (!documentLoads(session.documentPath(), error))
                return toolcli::failed(
                    TOOL, error + " after event " + std::to_string(n) + " (seed " + std::to_string(seed) + ")");
            monkey.pickStoreAnswer();
        }
        if (n % 10000 == 0) {
            std::printf("%lld events, %zu screens so far\n", n, seen.size());
            std::fflush(stdout);
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("vigilor-monkey: %lld events on %zu screens in %.0f s, seed %lld:\n", events, seen.size(), seconds,
                seed);
    for (const auto& [name, count] : seen) std::printf("  %-60s %ld\n", name.c_str(), count);
    eng::DesktopJniBackend* java = eng::DesktopJniBackend::getDefault();
    std::printf("vigilor-monkey: %zu purchases asked of the store, %zu videos watched\n",
                java->countCalls(eng::DesktopJniBackend::PURCHASE_HELPER, "purchaseItem"),
                java->countCalls(eng::DesktopJniBackend::PROMLY, "showVideoAd"));
    return toolcli::DONE;
}
