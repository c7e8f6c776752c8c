#pragma once
// The tour's table: one row per screen or popup, naming the row it is opened
// from, the taps that open it, how to tell that it shows and the way out.
// Rows are walked in order, depth first: before a row is opened the walk
// leaves the rows above its parent. A new screen is one more row.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace tour {

class Session;

// The players a row is walked for.
enum Player { FRESH = 1, LATE = 2, BOTH = FRESH | LATE };

struct Stop {
    std::string name;  // the PNG's name and the line's first word
    std::string from;  // the row that must show before this one opens ("" for the first)
    int players = BOTH;
    // The taps (and frames) that open it; false when what it taps is not there.
    std::function<bool(Session&)> open;
    // It is what the screen shows.
    std::function<bool(Session&)> shown;
    // The way back out (the back key when unset). Where it lands is found
    // by walking back along the opened rows to the first that shows.
    std::function<void(Session&)> leave;
    // Game seconds to wait for it to show after opening.
    float wait = 5.f;
};

const std::vector<Stop>& stops();

// The far-into-the-game player: the document built through the game's own
// rules (stages cleared, experience, coins, crystals, materials, stamina
// spent, tutorials seen), on top of the loaded new document.
constexpr int LATE_STAGE = 150, LATE_LEVEL = 60;
void makeLatePlayer();

// Another player's versus record on map 1 on our server, for a match to
// find: a battle of that map whose wall falls two seconds in, saved by the
// battle model as the game saves its own and put where the server keeps
// uploaded records. Once a session; false when it could not be made.
bool offerOpponent(Session& session);

struct WalkResult {
    int reached = 0;
    int drawn = 0;
    std::string failed;  // the first row that could not be reached, and why
};

// Walks every row of the player's from the cover screen, one line per
// screen on `out`, a PNG per screen into outDir (when the session draws).
WalkResult walk(Session& session, Player player, const std::string& outDir, std::FILE* out);

}  // namespace tour
