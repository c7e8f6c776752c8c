// Single pictures: battle backgrounds and walls, bows, arrows and turrets per
// form, icons for every id the tables name, and the manifest's interface
// pictures drawn by style.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "AssetGen.h"

namespace assetgen {

namespace {

constexpr float PI = 3.14159265f;

std::string num(int n) { return std::to_string(n); }

// The match is a plain substring, so it also fires inside longer words: "red" is found in
// "shared". The long if-chains built on it take the first hit, which makes the order of their
// tests part of their meaning.
bool has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
// `word` standing alone between underscores (or the name's ends): the back
// buttons' "back" and not the "back" inside "backpack" or "background".
bool hasWord(const std::string& s, const std::string& word) {
    // A hit that fails the border test doesn't end the search; it resumes one character further
    // on. In "backpack_back" the hit at 0 is followed by 'p' and rejected, then the one at 9 has
    // '_' before it and the end of the name after it, so the result is true.
    for (size_t at = s.find(word); at != std::string::npos; at = s.find(word, at + 1)) {
        const size_t end = at + word.size();
        if ((at == 0 || s[at - 1] == '_') && (end == s.size() || s[end] == '_')) return true;
    }
    return false;
}

// --- scenes --------------------------------------------------------------------

struct Scene {
    // Serves three purposes: the folder and file prefix of the scene's pictures, the seed of its
    // background, and the key battleBackground compares to choose trees, embers or snow. Renaming
    // a scene therefore changes its scenery as well as its paths.
    const char* name;
    // Colours as 0xRRGGBB. `far` is the ridge behind the field. `skyTop` and `ground` are used by
    // the wall picture too, behind the battlements and in the strip at its right, so a change here
    // shows in both pictures.
    uint32_t skyTop, skyBottom, far, ground, groundDark, stone, mortar;
};

// Each row becomes one job in pictureJobs that writes four pictures to the scene's own folder. The
// values follow the field order of Scene, with nothing but position to tell the seven colours
// apart.
const Scene kScenes[] = {
    {"forest", 0x7EC8F0, 0xD8F0E0, 0x4A8A4A, 0x6AA84A, 0x3E7A32, 0x8A8478, 0x5A554C},
    {"desert", 0xF0C878, 0xFFF0C8, 0xC89A5A, 0xE8C07A, 0xC8985A, 0xC8A878, 0x8A7050},
    {"snow", 0x9AC0E0, 0xF0F6FF, 0xB8CCE0, 0xF4F8FC, 0xC8D8E8, 0x9AA8B8, 0x6A7888},
    {"volcano", 0x5A2A2A, 0xE0703A, 0x3A2222, 0x5A4038, 0x3A2A24, 0x5A5050, 0x2A2222},
    {"devil", 0x2A1238, 0x7A2A5A, 0x3A1A3A, 0x4A2A3A, 0x2A1624, 0x4A3A4A, 0x221A22},
};

// Paints from back to front: sky, ridge, ground, marks, then the scenery of the named scene. One
// generator supplies all the random numbers in sequence, so adding, removing or reordering a draw
// moves everything placed after it.
Canvas battleBackground(const Scene& s, uint32_t seed) {
    // Here y grows downwards from the top, while the lanes are measured from the bottom: 106 to
    // 506 there is y 508 to 108 here. The ground starts at y 110 to match. The sky's blend runs to
    // y 180, so only about its first 61 per cent is seen above the ground.
    constexpr int W = 1024, H = 614;
    Canvas c(W, H);
    const Colour top = Colour::hex(s.skyTop), bottom = Colour::hex(s.skyBottom);
    const Colour ground = Colour::hex(s.ground), groundDark = Colour::hex(s.groundDark);
    // Sky above the battle area, ground over the lanes (y 106 .. 506 from the bottom).
    c.fill([&](float, float y) { return top.mix(bottom, y / 180.f > 1 ? 1 : y / 180.f); });
    Rng rng(seed);
    std::vector<Pt> hills;
    // The two end points close the ridge along y 170. That lower edge doesn't show, because the
    // ground painted next covers everything from y 110 down. The crest itself moves between y 84
    // and 156, so just the parts above 110 stay visible as hills.
    hills.push_back({0, 170});
    for (int x = 0; x <= W; x += 32) hills.push_back({float(x), 120 + 30 * std::sin(float(x) * 0.011f + 1.3f) + rng.range(-6, 6)});
    hills.push_back({float(W), 170});
    c.polygon(hills, Colour::hex(s.far));
    // The rectangle overshoots the canvas by 10 at the left, right and bottom so that no edge of
    // it appears inside the picture. Its mix runs from 0.35 to 0.85 down the visible ground, and
    // the wave adds at most 0.04 either way, which keeps the factor between 0.31 and 0.89.
    c.roundRect(-10, 110, W + 10, H + 10, 0, [&](float x, float y) {
        const float t = (y - 110) / float(H - 110);
        const float wave = 0.04f * std::sin(x * 0.02f + y * 0.05f);
        return groundDark.mix(ground, 0.35f + 0.5f * t + wave);
    });
    // Lane marks and scattered details give the eye depth.
    for (int i = 0; i < 60; ++i) {
        // Marks start at x 180, about where the wall's masonry ends. They grow with y to suggest
        // nearness: the factor is about 0.83 at y 140 and 1.58 at y 604.
        const float x = rng.range(180, W), y = rng.range(140, float(H) - 10);
        const float r = rng.range(3, 9) * (0.6f + y / float(H));
        c.ellipse(x, y, r * 1.6f, r * 0.6f, 0, groundDark.scaled(0.85f).withAlpha(0.5f));
    }
    if (std::string(s.name) == "forest")
        for (int i = 0; i < 9; ++i) {
            // Starting at x 250 keeps the crowns, up to 30 wide to the left, clear of the 200 wide
            // wall strip. The trunk is painted first so that the two crown discs cover its upper
            // end.
            const float x = rng.range(250, W), y = rng.range(95, 125);
            c.line(x, y, x, y + 30, 8, Colour::hex(0x5A3A22));
            c.circle(x, y - 10, 26, Colour::hex(0x2E6A2E));
            c.circle(x - 12, y, 18, Colour::hex(0x3A7A3A));
        }
    if (std::string(s.name) == "volcano" || std::string(s.name) == "devil")
        for (int i = 0; i < 14; ++i) {
            const float x = rng.range(200, W), y = rng.range(200, float(H));
            const float dy = rng.range(5, 20), dx = rng.range(-40, 40);
            c.line(x, y, x + dx, y + dy, 3, Colour::hex(0xFF6A1E, 0.7f));
        }
    if (std::string(s.name) == "snow")
        for (int i = 0; i < 120; ++i) {
            const float r = rng.range(1, 2.5f), y = rng.range(0, H), x = rng.range(0, W);
            c.circle(x, y, r, Colour(1, 1, 1, 0.8f));
        }
    return c;
}

// The wall: a tall strip of masonry at the left, with battlements against
// the sky; `cracks` 1 and 2 are the transparent overlays of damage.
constexpr int WALL_W = 200, WALL_H = 614;

// Mortar is laid down as one solid shape and the stones are painted over it with gaps, so the
// joints are simply the mortar left uncovered. The picture is written as a JPEG, which is why the
// sky and ground colours fill what lies around the wall.
Canvas wallPicture(const Scene& s) {
    Canvas c(WALL_W, WALL_H);
    const Colour sky = Colour::hex(s.skyTop), stone = Colour::hex(s.stone), mortar = Colour::hex(s.mortar);
    c.fill([&](float, float) { return sky; });
    c.roundRect(0, 40, 176, WALL_H, 0, mortar);
    // The four merlons stand at x 0, 46, 92 and 138, each 32 wide. They reach down to y 44 while
    // the wall's body begins at 40, and this overlap leaves no gap between them. The later stone
    // faces sit 3 inside these shapes, so a mortar rim remains.
    for (int m = 0; m < 4; ++m) c.roundRect(float(m) * 46, 10, float(m) * 46 + 32, 44, 3, mortar);
    // The seed is fixed, so every scene gets the same pattern of lighter and darker stones and
    // differs only in its colours.
    Rng rng(77);
    for (int row = 0; row * 28 < WALL_H; ++row) {
        const float y = 44 + float(row) * 28;
        // Odd rows start half a stone further left. Even rows have stones from x 0, 44, 88 and
        // 132; odd rows from -22, 22, 66, 110 and 154. The clamps to 2 and 172 below trim the end
        // stones to the wall's face, so the one at -22 is painted from 2 to 20.
        const float off = (row % 2) ? 22 : 0;
        for (float x = -off; x < 176; x += 44) {
            const float shade = rng.range(0.85f, 1.1f);
            c.roundRect(std::max(2.f, x + 2), y + 2, std::min(172.f, x + 42), y + 26, 4, stone.scaled(shade));
        }
    }
    for (int m = 0; m < 4; ++m) c.roundRect(float(m) * 46 + 3, 13, float(m) * 46 + 29, 41, 3, stone.scaled(1.05f));
    // The wall's face towards the field is lit.
    c.roundRect(170, 40, 182, WALL_H, 2, stone.scaled(1.25f));
    c.roundRect(182, 40, 200, WALL_H, 0, Colour::hex(s.ground));
    return c;
}

// The overlay has the same size as wallPicture, so it fits when laid on the wall at the same
// place. No scene is passed in: one pair of overlays serves all the walls.
Canvas wallCracks(int level) {
    Canvas c(WALL_W, WALL_H);
    // The levels use different seeds, so level 2 isn't level 1 with more added: its cracks run in
    // other places.
    Rng rng(level == 1 ? 11 : 22);
    const Colour dark(0.08f, 0.06f, 0.05f, 0.95f), lit(1, 1, 1, 0.25f);
    // Cracks run from points on the face in jagged, narrowing strokes, with a
    // lit lower edge; heavy damage adds more of them and knocked-out chunks.
    const int count = level == 1 ? 6 : 13;
    for (int i = 0; i < count; ++i) {
        Pt p{rng.range(30, 165), rng.range(70, WALL_H - 60.f)};
        float angle = rng.range(0, 2 * PI), width = level == 1 ? 4.f : 5.5f;
        // Each stroke is 0.8 times as wide as the one before. From 4 the seventh is still about
        // 1.05 wide, and from 5.5 about 1.44, so with these starting widths the count of seven
        // ends a crack. The 0.8 floor matters once a crack starts thinner.
        for (int k = 0; k < 7 && width > 0.8f; ++k) {
            angle += rng.range(-0.9f, 0.9f);
            const float len = rng.range(10, 22);
            const Pt q{p.x + std::cos(angle) * len, p.y + std::sin(angle) * len};
            // The light stroke is the same line moved 1.2 down and must be painted first: the dark
            // one then covers it except for a thin lower rim.
            c.line(p.x, p.y + 1.2f, q.x, q.y + 1.2f, width, lit);
            c.line(p, q, width, dark);
            if (rng.uniform() < 0.3f) {
                // A side branch leaves the new joint one radian, about 57 degrees, to either side.
                // The crack itself carries on from the same joint with its own angle unchanged.
                const float b = angle + (rng.uniform() < 0.5f ? 1.f : -1.f);
                c.line(q, {q.x + std::cos(b) * len * 0.7f, q.y + std::sin(b) * len * 0.7f}, width * 0.6f, dark);
            }
            p = q;
            width *= 0.8f;
        }
    }
    if (level == 2)
        for (int i = 0; i < 6; ++i) {
            const float cx = rng.range(30, 160), cy = rng.range(60, WALL_H - 60.f), r = rng.range(9, 17);
            std::vector<Pt> hole, rim;
            for (int k = 0; k < 7; ++k) {
                // One distance is drawn per corner and used for both outlines, so the pale rim
                // follows the ragged hole 3 further out and 1 lower. With separate random
                // distances the two shapes would cross.
                const float a = float(k) / 7 * 2 * PI, d = r * rng.range(0.7f, 1.15f);
                hole.push_back({cx + std::cos(a) * d, cy + std::sin(a) * d});
                rim.push_back({cx + std::cos(a) * (d + 3), cy + std::sin(a) * (d + 3) + 1});
            }
            c.polygon(rim, Colour(0.95f, 0.9f, 0.8f, 0.3f));
            c.polygon(hole, Colour(0.1f, 0.08f, 0.07f, 0.9f));
        }
    return c;
}

// --- weapons ---------------------------------------------------------------------

constexpr int BOW_W = 64, BOW_H = 160;

// The bending of a bow form's limbs (the arc's depth, in pixels).
float bowBend(float form) { return 30 + 3 * form; }

// The centre line of a bow's limbs: an arc opening to the right (the string
// side), from the upper tip to the lower.
std::vector<Pt> bowArc(float bend) {
    // The tips lie at x 14, y 8 and y 152, and the middle swells towards larger x by 0.9 times the
    // bend. For form 1 the bend is 33, so the middle is at x 14 + 29.7 = 43.7. bowPicture repeats
    // this formula for the grip and the studs, and bowShineSweep inverts its y, so they have to
    // change together.
    std::vector<Pt> arc;
    // Twenty-four steps give 25 points with index 12 exactly in the middle. bowLimbWidth counts on
    // that: its i / 12 is 1 at the grip and 0 or 2 at the tips.
    for (int i = 0; i <= 24; ++i) {
        const float t = float(i) / 24.f * 2 - 1;
        arc.push_back({14 + bend * (1 - t * t) * 0.9f, 80 + t * 72});
    }
    return arc;
}

// The width of the limbs at arc point i: thickest at the grip.
float bowLimbWidth(size_t i) { return 5 + 3 * (1 - std::fabs(float(i) / 12.f - 1)); }

// Distance from (x, y) to the nearest point of a polyline, and the segment
// (1 .. size - 1, by its end point) that holds that point.
float distanceToPolyline(const std::vector<Pt>& line, float x, float y, size_t& segment) {
    // `segment` is written only when a segment is nearer than the best so far. A line of fewer
    // than two points leaves it untouched and returns 1e9, so the caller must give it a usable
    // starting value.
    float best = 1e9f;
    for (size_t i = 1; i < line.size(); ++i) {
        const Pt a = line[i - 1], b = line[i];
        const float vx = b.x - a.x, vy = b.y - a.y, l2 = vx * vx + vy * vy;
        // The point is projected onto the segment and the result clamped to its ends. For a
        // segment from (0, 0) to (10, 0) and the point (13, 4), the raw 1.3 becomes 1 and the
        // distance is 5, measured to the end point. Two equal points have length 0 and take t 0,
        // which avoids the division.
        const float t = l2 > 0 ? std::clamp(((x - a.x) * vx + (y - a.y) * vy) / l2, 0.f, 1.f) : 0.f;
        const float d = std::hypot(x - (a.x + t * vx), y - (a.y + t * vy));
        if (d < best) {
            best = d;
            segment = i;
        }
    }
    return best;
}

float smoothFall(float d) {  // 1 at 0, easing to 0 at 1 and beyond
    // The curve is flat at both ends, so a glint built from it shows no hard border. A d of 0.25
    // gives t 0.75 and the result 0.84; a d of 0.5 gives 0.5. A negative d counts as 0 and gives
    // full strength.
    const float t = std::clamp(1 - d, 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

// One frame of the shine that travels down the bow: a glint on the limbs at
// height y, fading out along and across them. Every bow model plays the same
// frames, so the glint follows the limbs of the middle form, and across them
// it reaches no farther than the halo (bowPicture with shine) of the form
// that bends least or most: it lights the bow and its halo, never the
// background beside them.
Canvas bowShineSweep(float y, int minForm, int maxForm) {
    Canvas c(BOW_W, BOW_H);
    // bowBend is linear in the form, so the mean form gives the mean bend. For forms 1 to 5 the
    // bends are 33 and 45, the middle is 39 and halfSpread is 6: the most any form's bend differs
    // from the middle one.
    const float middleBend = bowBend(0.5f * float(minForm + maxForm));
    const float halfSpread = 0.5f * (bowBend(float(maxForm)) - bowBend(float(minForm)));
    const std::vector<Pt> arc = bowArc(middleBend);
    c.fill([&](float px, float py) {
        size_t segment = 1;
        const float d = distanceToPolyline(arc, px, py, segment);
        // The arcs of the forms lie apart by their bend times 0.9 (1 - t^2).
        const float t = (arc[segment].y - 80) / 72;
        // Half the halo's width, less the distance from the middle arc to the outermost one at
        // this height. At the grip, with forms 1 to 5, that is 9 - 5.4 = 3.6; at the tips, where
        // the arcs meet, the full 7.5. It must stay above 0, since it divides d below; that holds
        // for forms up to six apart.
        const float reach = (bowLimbWidth(segment) + 10) / 2 - halfSpread * 0.9f * (1 - t * t);
        // The glint reaches 26 above and below y. Multiplying the two falls makes it fade in both
        // directions at once, and where either is 0 the pixel is fully clear.
        const float along = smoothFall(std::fabs(py - y) / 26.f);
        const float across = smoothFall(d / reach);
        return Colour(1, 1, 1, 0.8f * along * across);
    });
    return c;
}

// Paints either the bow or, with `shine`, just the soft halo that belongs behind or around it.
// Both use the same arc and canvas size, so the two pictures register when shown at the same
// place.
Canvas bowPicture(int element, int form, bool shine) {
    Canvas c(BOW_W, BOW_H);
    const Colour wood = elementColour(element).mix(Colour::hex(0x6A4020), 0.45f);
    const Colour metal = elementColour(element).scaled(1.3f);
    const float bend = bowBend(float(form));
    const std::vector<Pt> arc = bowArc(bend);
    for (size_t i = 1; i < arc.size(); ++i) {
        const float w = bowLimbWidth(i);
        // The halo is 10 wider than the limb, and bowShineSweep uses the same 10 to keep its glint
        // inside it. Change one and the other must follow.
        c.line(arc[i - 1], arc[i], shine ? w + 10 : w + 2, shine ? metal.withAlpha(0.45f) : wood);
    }
    if (shine) return c;
    c.line(arc.front().x, arc.front().y, arc.back().x, arc.back().y, 1.5f, Colour(0.95f, 0.95f, 0.9f));
    c.roundRect(14 + bend * 0.9f - 5, 70, 14 + bend * 0.9f + 5, 90, 3, Colour::hex(0x3A2414));  // grip
    // One stud per form, alternating above and below the grip and moving outwards: y 62, 98, 50,
    // 110, 38 and so on. The x comes from the arc's own formula, so a stud sits on the limb at
    // whatever bend the form has. Ten studs still fit, the last at y 146.
    for (int g = 0; g < form; ++g) {
        const float y = 80 + (g % 2 ? 1 : -1) * (18 + 12 * float(g / 2));
        const float t = (y - 80) / 72;
        c.circle(14 + bend * (1 - t * t) * 0.9f, y, 4, metal);
    }
    c.circle(arc.front().x, arc.front().y, 4, metal);
    c.circle(arc.back().x, arc.back().y, 4, metal);
    return c;
}

// The arrow points right, with its tip on the canvas edge. Element 0 stands for the plain arrow
// and takes a red of its own here instead of elementColour's fallback gold. From form 3 a glow is
// added at the head, with radius 2.9 for form 3 and 0.3 more per further form.
Canvas arrowPicture(int element, int form) {
    constexpr int W = 72, H = 14;
    Canvas c(W, H);
    const Colour col = element ? elementColour(element) : Colour::hex(0xC03A2A);
    c.line(8, 7, 60, 7, 2.2f, Colour::hex(0x8A6A3A));
    c.polygon({{72, 7}, {58, 1.5f}, {61, 7}, {58, 12.5f}}, Colour(0.8f, 0.82f, 0.88f).mix(col, 0.3f));
    c.polygon({{0, 1}, {14, 6.5f}, {0, 6.5f}}, col);
    c.polygon({{0, 13}, {14, 7.5f}, {0, 7.5f}}, col.scaled(0.8f));
    if (form > 2) c.circle(61, 7, 2 + 0.3f * float(form), col.scaled(1.4f).withAlpha(0.7f));
    return c;
}

// Form sets the number of bands and the size of the gem, element its colour. Element 0 leaves the
// gem out and form 0 the bands, which is how pictureJobs gets the bare tower for turret_begin.
Canvas turretPicture(int element, int form) {
    constexpr int W = 96, H = 128;
    Canvas c(W, H);
    const Colour stone = Colour::hex(0x8A8478), col = elementColour(element);
    c.polygon({{18, 124}, {78, 124}, {70, 50}, {26, 50}}, stone);
    for (int r = 0; r < 4; ++r) c.line(22, 60 + 16 * float(r), 74, 60 + 16 * float(r), 1.5f, stone.scaled(0.7f));
    // Each form adds a band of its element round the tower.
    for (int f = 0; f < form && f < 5; ++f) c.line(24, 114 - 12 * float(f), 72, 114 - 12 * float(f), 4, col.scaled(0.9f));
    c.roundRect(16, 40, 80, 56, 4, stone.scaled(1.1f));
    for (int m = 0; m < 3; ++m) c.roundRect(18 + 22 * float(m), 30, 34 + 22 * float(m), 44, 2, stone.scaled(1.1f));
    if (element) {
        // The gem is one diamond with a lighter triangle painted over its upper right quarter, as
        // if lit from there. Both share the top, right and centre points, so the r used for them
        // must be the same.
        const float r = 10 + 1.5f * float(form);
        c.circle(48, 24, r + 6, col.withAlpha(0.3f));
        c.polygon({{48, 24 - r * 1.4f}, {48 + r * 0.8f, 24}, {48, 24 + r * 1.2f}, {48 - r * 0.8f, 24}}, col);
        c.polygon({{48, 24 - r * 1.4f}, {48 + r * 0.8f, 24}, {48, 24}}, col.scaled(1.4f));
    }
    return c;
}

// Paints tier + 1 shards over a round glow, spread evenly about the centre. A negative tier runs
// no loop and leaves the glow alone, so callers that subtract 1 from a form or level of 0 still
// get a picture.
Canvas crystal(int element, int size, int tier) {
    Canvas c(size, size);
    const float s = float(size), cx = s / 2, cy = s / 2;
    const Colour col = elementColour(element);
    c.circle(cx, cy, s * 0.45f, col.withAlpha(0.25f));
    for (int k = 0; k <= tier; ++k) {
        // The height falls with the distance from shard 1. For tier 2 the shards sit at -0.18, 0
        // and 0.18 of the size with half-heights 0.31, 0.36 and 0.31, so the middle one stands
        // tallest. A single shard of tier 0 is 0.31.
        const float dx = (float(k) - float(tier) / 2) * s * 0.18f, h = s * (0.36f - 0.05f * std::fabs(float(k) - 1));
        c.polygon({{cx + dx, cy - h}, {cx + dx + s * 0.12f, cy}, {cx + dx, cy + h * 0.8f}, {cx + dx - s * 0.12f, cy}},
                  col.scaled(0.85f + 0.1f * float(k)));
        c.polygon({{cx + dx, cy - h}, {cx + dx + s * 0.12f, cy}, {cx + dx, cy}}, col.scaled(1.4f));
    }
    return c;
}

// --- icons ---------------------------------------------------------------------

Canvas iconPlate(int size, const Colour& col, bool opaque) {
    Canvas c(size, size);
    const float s = float(size);
    // A JPEG holds no transparency, so the corners outside the rounded plate need a colour of
    // their own. Callers that write ".jpg" pass true; those that write ".png" pass false and keep
    // clear corners.
    if (opaque) c.clear(Colour(0.08f, 0.08f, 0.1f));
    c.roundRect(1, 1, s - 1, s - 1, s * 0.18f, [&](float, float y) { return col.scaled(1.25f - 0.5f * y / s); });
    c.roundRect(s * 0.08f, s * 0.08f, s * 0.92f, s * 0.92f, s * 0.14f, col.scaled(0.55f).withAlpha(0.55f));
    return c;
}

// The text shrinks to 90 per cent of the canvas width, so longer numbers stay on the icon. The
// result of draw isn't checked: without a font the icon is written with its plate and no number.
void drawNumber(Canvas& c, const std::string& text, float cx, float cy, float h) {
    TextDrawer::instance().draw(c, text, cx, cy, h, Colour(1, 0.95f, 0.8f), Colour(0.1f, 0.06f, 0.02f), 2,
                                float(c.width()) * 0.9f);
}

// The emblem of a skill's kind, white on its element's plate: each kind
// its own shape, so two skills of one element still look apart.
void drawSkillEmblem(Canvas& c, int kind, float cx, float cy, float r) {
    const Colour ink(1, 1, 1, 0.95f), shade(0.1f, 0.08f, 0.06f, 0.45f);
    // Kinds wrap round at 8, so 8 is drawn like 0, the big arrow, and 9 like 1. skillIcon depends
    // on this when it adds 4 for other carriers: kind 3 becomes 7, the orb, and kind 5 becomes 9,
    // the crescent.
    switch (kind % 8) {
        case 1: {  // a crescent blade, bulging right
            std::vector<Pt> blade;
            for (int k = 0; k <= 12; ++k) {
                const float a = -PI / 2 + PI * float(k) / 12;
                blade.push_back({cx - r * 0.3f + std::cos(a) * r, cy + std::sin(a) * r});
            }
            // The inner edge is walked backwards, from bottom to top, so the outline goes once
            // round the blade. In the forward order its sides would cross.
            for (int k = 12; k >= 0; --k) {
                const float a = -PI / 2 + PI * float(k) / 12;
                blade.push_back({cx - r * 0.3f + std::cos(a) * r * 0.45f, cy + std::sin(a) * r * 0.92f});
            }
            c.polygon(blade, ink);
            break;
        }
        case 2:  // a whirl
            for (int k = 0; k < 3; ++k) c.ring(cx + r * 0.12f * float(k), cy, r * (1 - 0.3f * float(k)), r * 0.14f, ink);
            break;
        case 3:  // a burst
            for (int k = 0; k < 8; ++k) {
                const float a = float(k) * PI / 4;
                c.polygon({{cx + std::cos(a) * r, cy + std::sin(a) * r},
                           {cx + std::cos(a + 0.35f) * r * 0.35f, cy + std::sin(a + 0.35f) * r * 0.35f},
                           {cx + std::cos(a - 0.35f) * r * 0.35f, cy + std::sin(a - 0.35f) * r * 0.35f}},
                          ink);
            }
            c.circle(cx, cy, r * 0.35f, ink);
            break;
        case 4:  // falling arrows
            for (int k = -1; k <= 1; ++k) {
                const float x = cx + float(k) * r * 0.6f, y = cy + float(k == 0 ? -1 : 1) * r * 0.15f;
                c.line(x - r * 0.25f, y - r * 0.8f, x + r * 0.1f, y + r * 0.4f, r * 0.14f, ink);
                c.polygon({{x + r * 0.22f, y + r * 0.85f}, {x - r * 0.12f, y + r * 0.35f}, {x + r * 0.3f, y + r * 0.25f}}, ink);
            }
            break;
        case 5:  // a shield
            c.polygon({{cx - r * 0.8f, cy - r * 0.8f}, {cx + r * 0.8f, cy - r * 0.8f}, {cx + r * 0.7f, cy + r * 0.2f},
                       {cx, cy + r}, {cx - r * 0.7f, cy + r * 0.2f}},
                      ink);
            c.line(cx, cy - r * 0.6f, cx, cy + r * 0.6f, r * 0.16f, shade);
            break;
        case 6:  // a wall of blocks
            // Rows are laid from the bottom up. Rows 0 and 2 have three blocks; row 1 has two,
            // shifted by half a step, so that its joints fall over the blocks below.
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 3 - (row % 2); ++col) {
                    const float x = cx - r + float(col) * r * 0.7f + (row % 2 ? r * 0.35f : 0), y = cy + r * 0.4f - float(row) * r * 0.6f;
                    c.roundRect(x, y - r * 0.25f, x + r * 0.62f, y + r * 0.25f, 2, ink);
                }
            break;
        case 7:  // an orb with a halo
            c.ring(cx, cy, r, r * 0.12f, ink);
            c.circle(cx, cy, r * 0.55f, ink);
            break;
        default:  // a big arrow
            c.line(cx - r * 0.8f, cy + r * 0.8f, cx + r * 0.4f, cy - r * 0.4f, r * 0.22f, ink);
            c.polygon({{cx + r * 0.9f, cy - r * 0.9f}, {cx + r * 0.05f, cy - r * 0.6f}, {cx + r * 0.6f, cy - r * 0.05f}}, ink);
            break;
    }
}

// Splits the id into digits, paints an opaque plate in the element's colour and puts the emblem,
// the element's sign, the carrier's diamonds and the form's pips on it. Ids that differ in these
// digits are meant to stay distinguishable at 80 pixels.
Canvas skillIcon(int id) {
    // Four digits: carrier, element, kind, form (1111 is the first wind
    // skill's first form); three digits: a skill as the menus show it,
    // carrier (when 2 or more), element and kind, with no form.
    int carrier = 1, element = 0, kind = 0, form = 0;
    // For example 2134 reads as carrier 2, element 1, kind 3 and form 4. The carrier isn't reduced
    // to one digit, so a longer id would yield a larger carrier, of which at most three diamonds
    // are shown.
    if (id >= 1000) {
        carrier = id / 1000;
        element = (id / 100) % 10;
        kind = (id / 10) % 10;
        form = id % 10;
    } else {
        // The id 215 gives carrier 2, element 1, kind 5. Below 200 the carrier is 1, so 115 and 15
        // both give element 1 and kind 5 and look the same. The form stays 0, and such icons have
        // no pips.
        carrier = id >= 200 ? id / 100 : 1;
        element = (id / 10) % 10;
        kind = id % 10;
    }
    // A skill of no element (digit 0) has the neutral gold plate.
    if (element < 1 || element > 4) element = 0;
    // Skills of other carriers (bow souls, turrets) draw from the other shapes.
    if (carrier >= 2) kind += 4;
    Canvas c = iconPlate(80, elementColour(element), true);
    drawSkillEmblem(c, kind, 40, 38, 22);
    // The element's sign in a corner, a diamond per carrier past the first
    // in the other, and a pip per form.
    c.circle(15, 15, 10, Colour(0.1f, 0.1f, 0.12f, 0.8f));
    drawElementGlyph(c, element, 15, 15, 6.5f);
    // Diamonds run leftwards from the right corner: carrier 2 has one at x 66, carrier 4 has three
    // at 66, 57 and 48. The limit of three keeps the row from reaching the element's sign.
    for (int k = 0; k < carrier - 1 && k < 3; ++k) {
        const float x = 66 - 9 * float(k);
        c.polygon({{x, 8}, {x + 4, 13}, {x, 18}, {x - 4, 13}}, Colour(1, 0.85f, 0.3f));
    }
    // Pips are spaced 9 apart and centred on x 40: three of them stand at 31, 40 and 49. Five fill
    // x 22 to 58, and higher forms show no more than that.
    const int pips = std::min(form, 5);
    for (int k = 0; k < pips; ++k) c.circle(40 - 4.5f * float(pips - 1) + 9 * float(k), 69, 3, Colour(1, 0.9f, 0.4f));
    return c;
}

// The two ribbons are painted first so that the medal covers their lower ends. Only the last two
// digits of the id are written, so 203 shows 3 and ids exactly 100 apart look alike.
Canvas achievementIcon(int id) {
    Canvas c(80, 80);
    const Colour gold = Colour::hex(0xE8B830);
    c.polygon({{24, 4}, {36, 4}, {40, 30}, {28, 30}}, Colour::hex(0xC03A3A));
    c.polygon({{44, 4}, {56, 4}, {52, 30}, {40, 30}}, Colour::hex(0x3A5AC0));
    c.circle(40, 48, 28, gold.scaled(0.7f));
    c.circle(40, 48, 24, gold);
    drawNumber(c, num(id % 100), 40, 48, 22);
    return c;
}

Canvas goodsIcon(int id, int type) {
    Canvas c = iconPlate(100, Colour::hex(0x3A4A7A), true);
    // Coins are drawn for types 10 to 12 and for the odd ids from 101 to 105, whatever their type.
    // pictureJobs relies on the id test when it draws 101 to 106 with type 0.
    if (type == 10 || type == 11 || type == 12 || (id >= 101 && id <= 106 && id % 2 == 1)) {
        // The heap has three to five coins by id: 101 leaves 2 when divided by 3 and gets five.
        // Each coin lies 8 higher and a little darker than the one before, and the x position
        // starts over after the fourth.
        for (int k = 0; k < 3 + id % 3; ++k)
            c.ellipse(30 + 12 * float(k % 4), 70 - 8 * float(k), 20, 9, 0, Colour::hex(0xF0C030).scaled(1 - 0.05f * float(k)));
    } else if (type >= 3101) {
        // Such a type carries an element in its hundreds digit and a level in its last two. Type
        // 3204 gives element 2 and tier 3, a cluster of four shards.
        Canvas stone = crystal(type / 100 % 10, 70, type % 100 - 1);
        c.blit(stone, 15, 15);
    } else {
        // Everything else shows a blue cluster of two to four shards by id: 102 is divisible by 3
        // and gets two.
        Canvas gem = crystal(3, 70, 1 + id % 3);
        c.blit(gem, 15, 15);
    }
    return c;
}

Canvas materialIcon(int id) {
    // These two ids are painted on opaque plates because the icons job writes them as JPEG. The
    // same pair is tested there to choose the extension, so both places must name the same ids.
    if (id == 3501 || id == 3502) {
        Canvas c = iconPlate(64, id == 3501 ? Colour::hex(0xC0402A) : Colour::hex(0x7A3AC0), true);
        c.circle(32, 32, 18, Colour(1, 0.9f, 0.6f, 0.35f));
        c.circle(32, 32, 11, Colour(1, 1, 0.9f));
        return c;
    }
    // The hundreds digit is the element and the last digit the tier. 3104 is element 1, tier 4: a
    // stone disc with a sign of radius 10, which grows to 16 at tier 6. 3103 falls through to the
    // crystal below.
    const int element = (id / 100) % 10, tier = id % 10;
    if (tier >= 4 && tier <= 6) {  // runes, sigils, relics
        Canvas c(64, 64);
        c.circle(32, 32, 26, Colour::hex(0x6A6A72));
        c.circle(32, 32, 22, Colour::hex(0x8A8A92));
        drawElementGlyph(c, element, 32, 32, 10 + 3 * float(tier - 4));
        return c;
    }
    // Material tiers count from 1 and crystal's from 0, so tier 3 gives three shards. Tiers 0 and
    // 1 both give one.
    return crystal(element, 64, tier > 0 ? tier - 1 : 0);
}

// Sized to sit on a row's 18-high level plate and in a rank list row.
Canvas rankBadge(int map, int level) {
    constexpr int size = 44;
    // The badge's points are written on a 64 by 64 grid and scaled by 44 / 64 = 0.6875, so the
    // number, 24 high on the grid, comes out 16.5 high. Changing `size` rescales the shapes and
    // the text together.
    const float k = float(size) / 64.f;
    Canvas c(size, size);
    const Colour col = elementColour(map);
    // Takes its points by value, so a braced list can be passed straight in, changed and returned.
    auto scaled = [k](std::vector<Pt> pts) {
        for (Pt& p : pts) p = {p.x * k, p.y * k};
        return pts;
    };
    c.polygon(scaled({{32, 2}, {60, 16}, {56, 48}, {32, 62}, {8, 48}, {4, 16}}), col.scaled(0.6f));
    c.polygon(scaled({{32, 7}, {55, 19}, {52, 45}, {32, 57}, {12, 45}, {9, 19}}), col);
    drawNumber(c, num(level), 32 * k, 32 * k, 24 * k);
    return c;
}

// --- manifest styles ---------------------------------------------------------------

Colour styleColour(const std::string& path) {
    // The first match wins, and the whole path is tested, folders included. Colour words come
    // before elements and scenes, so a name with both "blue" and "forest" is blue. Putting a new
    // test higher up can recolour pictures that matched further down.
    if (has(path, "green")) return Colour::hex(0x3AA84A);
    if (has(path, "blue")) return Colour::hex(0x2A7AD8);
    if (has(path, "orange") || has(path, "golden") || has(path, "gold")) return Colour::hex(0xE89A2A);
    if (has(path, "purple")) return Colour::hex(0x8A4AC8);
    if (has(path, "gray")) return Colour::hex(0x8A8A8A);
    if (has(path, "silver")) return Colour::hex(0xB8C0C8);
    if (has(path, "copper")) return Colour::hex(0xB8703A);
    if (has(path, "blood") || has(path, "red")) return Colour::hex(0xD8302A);
    if (has(path, "mana")) return Colour::hex(0x2A8AE8);
    if (has(path, "wind")) return elementColour(1);
    if (has(path, "earth")) return elementColour(2);
    if (has(path, "water") || has(path, "snow")) return elementColour(3);
    if (has(path, "fire") || has(path, "volcano")) return elementColour(4);
    if (has(path, "desert")) return Colour::hex(0xD8A85A);
    if (has(path, "forest")) return Colour::hex(0x4A9A3A);
    // The hash of the full path picks the shade, so a picture keeps its colour from run to run but
    // changes it when moved or renamed. A remainder of 50 mixes in 0.5 * 0.6 = 30 per cent of the
    // blue; the share stays below 60 per cent.
    const uint32_t h = hashName(path.c_str());
    // Warm wood-and-gold family for everything else, varied per picture.
    return Colour::hex(0x6A4A2A).mix(Colour::hex(0x3A4A8A), float(h % 100) / 100.f * 0.6f);
}

std::string baseName(const std::string& path) {
    // "images/ui/back.png" gives "back". Without a slash, npos + 1 wraps to 0 and the name starts
    // at the beginning. Without a dot, the count comes out so large that substr takes the rest.
    // The unsigned wrap-around is what makes both cases work.
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    return path.substr(slash + 1, dot - slash - 1);
}

std::string wordsFor(const std::string& name) {
    static const std::pair<const char*, const char*> table[] = {
        {"gameover_word", "GAME OVER"}, {"stage_clear", "STAGE CLEAR"}, {"battle_winner", "WINNER"},
        {"battlewin_lvup", "LEVEL UP!"}, {"battlewin_tip", "TAP TO CONTINUE"}, {"stage_start", "STAGE START"},
        {"warning", "WARNING"},       {"critical_hit", "CRITICAL!"},   {"quest_clear", "CLEAR"},
        {"cover_title_vigilor", "VIGILOR"}, {"cover_title_iii", "III"}, {"common_new", "NEW"},
        {"ad_free", "AD FREE"},       {"shop_equip_equipped", "EQUIPPED"},
    };
    // Names are compared whole, not with has(), so a longer name that merely contains one of the
    // keys doesn't receive its words.
    for (const auto& [key, words] : table)
        if (name == key) return words;
    return "";
}

// Picks one sign from the words in the name, and the first match wins. That is why "restart" is
// tested before "star", which it contains. Coins, crystals, stars, cups and the up and down marks
// have colours of their own and ignore `ink`. A name without a match gets one of the four element
// signs by its hash, so it keeps that sign between runs.
void drawGlyphFor(Canvas& c, const std::string& name, float cx, float cy, float r, const Colour& ink) {
    if (has(name, "cover_setting")) {
        // A gear: a ring with eight teeth.
        for (int k = 0; k < 8; ++k) {
            const float a = float(k) * PI / 4;
            c.line(cx + std::cos(a) * r * 0.5f, cy + std::sin(a) * r * 0.5f, cx + std::cos(a) * r * 1.05f,
                   cy + std::sin(a) * r * 1.05f, r * 0.32f, ink);
        }
        c.ring(cx, cy, r * 0.6f, r * 0.3f, ink);
    } else if (has(name, "close")) {
        c.line(cx - r, cy - r, cx + r, cy + r, r * 0.4f, ink);
        c.line(cx - r, cy + r, cx + r, cy - r, r * 0.4f, ink);
    } else if (has(name, "pause")) {
        c.roundRect(cx - r * 0.8f, cy - r, cx - r * 0.2f, cy + r, 2, ink);
        c.roundRect(cx + r * 0.2f, cy - r, cx + r * 0.8f, cy + r, 2, ink);
    } else if (hasWord(name, "back")) {
        c.polygon({{cx - r, cy}, {cx, cy - r}, {cx, cy - r * 0.4f}, {cx + r, cy - r * 0.4f}, {cx + r, cy + r * 0.4f},
                   {cx, cy + r * 0.4f}, {cx, cy + r}},
                  ink);
    } else if (has(name, "backpack")) {
        // A bag: its body, the flap over its top and the carrying loop.
        c.ring(cx, cy - r * 0.55f, r * 0.35f, r * 0.14f, ink);
        c.roundRect(cx - r * 0.8f, cy - r * 0.45f, cx + r * 0.8f, cy + r, r * 0.3f, ink);
        c.roundRect(cx - r * 0.8f, cy - r * 0.45f, cx + r * 0.8f, cy + r * 0.05f, r * 0.25f, ink.scaled(0.7f));
        c.roundRect(cx - r * 0.15f, cy - r * 0.05f, cx + r * 0.15f, cy + r * 0.25f, r * 0.05f, ink.scaled(0.5f));
    } else if (has(name, "continue") || has(name, "play")) {
        c.polygon({{cx - r * 0.7f, cy - r}, {cx + r, cy}, {cx - r * 0.7f, cy + r}}, ink);
    } else if (has(name, "home")) {
        c.polygon({{cx, cy - r}, {cx + r, cy}, {cx + r * 0.7f, cy}, {cx + r * 0.7f, cy + r}, {cx - r * 0.7f, cy + r},
                   {cx - r * 0.7f, cy}, {cx - r, cy}},
                  ink);
    } else if (has(name, "restart") || has(name, "refresh")) {
        c.ring(cx, cy, r * 0.75f, r * 0.35f, ink);
        c.polygon({{cx + r * 0.4f, cy - r * 1.1f}, {cx + r * 1.1f, cy - r * 0.6f}, {cx + r * 0.3f, cy - r * 0.2f}}, ink);
    } else if (has(name, "add") || has(name, "plus")) {
        c.line(cx - r, cy, cx + r, cy, r * 0.45f, ink);
        c.line(cx, cy - r, cx, cy + r, r * 0.45f, ink);
    } else if (has(name, "lock")) {
        c.ring(cx, cy - r * 0.4f, r * 0.5f, r * 0.25f, ink);
        c.roundRect(cx - r * 0.8f, cy - r * 0.2f, cx + r * 0.8f, cy + r, r * 0.2f, ink);
    } else if (has(name, "coin")) {
        c.circle(cx, cy, r, Colour::hex(0xF0C030));
        c.ring(cx, cy, r * 0.7f, r * 0.12f, Colour::hex(0xB8861E));
    } else if (has(name, "crystal")) {
        c.polygon({{cx, cy - r}, {cx + r * 0.7f, cy}, {cx, cy + r}, {cx - r * 0.7f, cy}}, Colour::hex(0x5AD0FF));
    } else if (has(name, "star")) {
        std::vector<Pt> star;
        // Ten points alternate between the outer radius and 0.45 of it. The first is at -90
        // degrees, so one tip points straight up.
        for (int k = 0; k < 10; ++k) {
            const float a = float(k) * PI / 5 - PI / 2, rr = (k % 2) ? r * 0.45f : r;
            star.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
        }
        c.polygon(star, has(name, "groove") ? Colour(0.2f, 0.2f, 0.25f) : Colour::hex(0xF8D040));
    } else if (has(name, "music") || has(name, "sound")) {
        c.circle(cx - r * 0.4f, cy + r * 0.5f, r * 0.35f, ink);
        c.line(cx - r * 0.1f, cy + r * 0.5f, cx - r * 0.1f, cy - r * 0.8f, r * 0.18f, ink);
        c.line(cx - r * 0.1f, cy - r * 0.8f, cx + r * 0.6f, cy - r * 0.5f, r * 0.18f, ink);
        if (has(name, "off")) c.line(cx - r, cy - r, cx + r, cy + r, r * 0.22f, Colour::hex(0xE03A2A));
    } else if (has(name, "ascend")) {
        c.polygon({{cx, cy - r}, {cx + r, cy + r * 0.6f}, {cx - r, cy + r * 0.6f}}, Colour::hex(0x4AD04A));
    } else if (has(name, "descend")) {
        c.polygon({{cx, cy + r}, {cx + r, cy - r * 0.6f}, {cx - r, cy - r * 0.6f}}, Colour::hex(0xE04A3A));
    } else if (has(name, "arrow")) {
        c.polygon({{cx + r, cy}, {cx, cy - r}, {cx, cy - r * 0.4f}, {cx - r, cy - r * 0.4f}, {cx - r, cy + r * 0.4f},
                   {cx, cy + r * 0.4f}, {cx, cy + r}},
                  ink);
    } else if (has(name, "clock")) {
        c.circle(cx, cy, r, ink);
        c.circle(cx, cy, r * 0.8f, Colour(0.15f, 0.15f, 0.2f));
        c.line(cx, cy, cx, cy - r * 0.6f, r * 0.15f, ink);
        c.line(cx, cy, cx + r * 0.45f, cy, r * 0.15f, ink);
    } else if (has(name, "cup")) {
        c.polygon({{cx - r * 0.8f, cy - r}, {cx + r * 0.8f, cy - r}, {cx + r * 0.4f, cy + r * 0.2f}, {cx - r * 0.4f, cy + r * 0.2f}},
                  Colour::hex(0xF0C030));
        c.roundRect(cx - r * 0.5f, cy + r * 0.6f, cx + r * 0.5f, cy + r, 2, Colour::hex(0xB8861E));
        c.line(cx, cy + r * 0.2f, cx, cy + r * 0.6f, r * 0.25f, Colour::hex(0xB8861E));
    } else {
        // A per-name emblem: one of the four element signs.
        drawElementGlyph(c, int(hashName(name.c_str()) % 4) + 1, cx, cy, r);
    }
}

// A nine-slice picture: everything that must not stretch (rims, rounded
// corners, ends, a title band) lies inside the caps, so the engine can
// stretch the middle rows and columns to any size without smearing them.
struct Caps {
    // Widths of the unstretched edges, in pixels of the picture. The manifest lists them in this
    // order too, and manifestJobs reads them one by one. A 0 means no cap on that side.
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Draws in three stages: shapes with a look of their own return early, then the name picks a
// palette and flags, then one shared routine paints edge, rim and fill from them. A new frame
// usually needs just a palette branch; a shape that can't be built from rim and fill belongs with
// the early returns.
Canvas nineSlice(const std::string& name, int w, int h, const Caps& caps) {
    Canvas c(w, h);
    const float W = float(w), H = float(h);
    const float L = float(caps.left), T = float(caps.top), R = float(caps.right), B = float(caps.bottom);
    // The widest rim and corner that stay inside the smallest cap on each axis.
    const float capX = std::max(1.f, std::min(L > 0 ? L : W, R > 0 && R < W ? R : W));
    const float capY = std::max(1.f, std::min(T > 0 ? T : H, B > 0 ? B : H));
    // A cap of 0 counts as the whole side, so it sets no limit. With left and right 12, top 20,
    // bottom 0 and a height of 64, capX is 12, capY is 20 and the result is 12. Rim width and
    // corner radius below are both derived from this one number.
    const float cap = std::min(capX, capY);
    if (H <= 2 || W <= 2) {
        // A hairline or a band one texel high: a line whose ends fade out
        // over the left and right caps.
        const Colour ink = has(name, "splitline") ? Colour::hex(0xE8C870)
                                                  : (has(name, "level_bg") ? Colour::hex(0x1A1410) : Colour::hex(0x120C08));
        const float alpha = has(name, "splitline") ? 0.95f : 0.78f;
        c.fill([&](float x, float) {
            // The line's strength rises over each cap and is full in between: with a left cap of
            // 20, x 5 has a quarter of it. The middle is even, so it can be stretched. A cap of 1
            // or less has no fade.
            const float fadeL = L > 1 ? std::min(1.f, x / L) : 1.f, fadeR = R > 1 ? std::min(1.f, (W - x) / R) : 1.f;
            // On a side without a fade, the outermost texel is cleared instead, so the line ends
            // one texel before the picture does.
            const float edge = (L <= 1 && x < 1) || (R <= 1 && x > W - 1) ? 0.f : 1.f;
            return ink.withAlpha(alpha * fadeL * fadeR * edge);
        });
        return c;
    }
    if (has(name, "magic_direction_arrow")) {
        // Tail and shaft in the stretched left part, the head in the right cap.
        const Colour glow(0.55f, 1.f, 0.7f, 0.55f), core(0.85f, 1.f, 0.9f, 0.9f);
        // The head begins where the right cap does, so stretching lengthens the shaft and leaves
        // the head alone. The shaft runs 4 further, under the head, to hide the seam. The top and
        // bottom caps set the corners of the head's base.
        const float head = W - R;
        c.roundRect(0, H * 0.36f, head + 4, H * 0.64f, 4, glow);
        c.roundRect(0, H * 0.44f, head + 4, H * 0.56f, 3, core);
        c.polygon({{W - 2, H / 2}, {head, T}, {head + 18, H / 2}, {head, H - B}}, glow);
        c.polygon({{W - 14, H / 2}, {head + 10, H * 0.22f}, {head + 26, H / 2}, {head + 10, H * 0.78f}}, core);
        return c;
    }
    if (has(name, "blood_highlight")) {
        c.roundRect(0, 0, W, H, H / 2, Colour(1, 1, 1, 0.45f));
        c.roundRect(1, 0.5f, W - 1, H / 2, H / 4, Colour(1, 1, 1, 0.5f));
        return c;
    }
    if (has(name, "drawbar")) {
        c.roundRect(0, 0, W, H, W / 2, Colour(0.9f, 0.85f, 0.7f, 0.85f));
        return c;
    }
    if (has(name, "bg_top")) {
        // The screens' top bar: the same in every column, a lit lower edge.
        c.fill([&](float, float y) {
            // The colour depends on y alone, so the bar can be stretched sideways without a
            // visible change. The lowest three rows form the bright edge.
            if (y > H - 3) return Colour::hex(0xE8C870);
            return Colour::hex(0x3A2614).mix(Colour::hex(0x5A3C20), y / H).withAlpha(0.94f);
        });
        return c;
    }

    // Palettes: rim, fill; frames that only outline what they hold leave
    // their middle clear.
    Colour rim = Colour::hex(0xD8A848), fill = Colour::hex(0x4A3020), dark = Colour::hex(0x140C06, 0.96f);
    // `outline` keeps just the rim and returns before the other two flags are looked at.
    // `parchment` lays a pale sheet inside the fill, and `title` paints a band across the top cap.
    // The two can be combined.
    bool outline = false, title = false, parchment = false;
    float fillAlpha = 0.96f;
    // Exact names come first where a looser test would catch them: "popup_dialog_bg" also contains
    // "dialog". For the same reason "cover_progress" is compared whole further down, so that a
    // name such as "cover_progress_bg" reaches the dark "progress_bg" palette.
    if (name == "popup_bg" || name == "popup_dialog_bg") {
        // The menu popups write their messages in black straight on the
        // window: a parchment middle inside a brown band and the gold rim.
        // The dialog keeps a dark title band for its white title.
        fill = Colour::hex(0x5A3C20);
        parchment = true;
        title = name == "popup_dialog_bg";
    } else if (has(name, "panel_bg_light")) {
        rim = Colour::hex(0x9A7448);
        fill = Colour::hex(0xF4EAD2);  // parchment: dark text reads on it
        dark = Colour::hex(0x5A3C20, 0.95f);
    } else if (has(name, "panel_bg_deep")) {
        rim = Colour::hex(0x8A6A40);
        fill = Colour::hex(0x241812);
        fillAlpha = 0.92f;
    } else if (has(name, "panel_bg_solid")) {
        rim = Colour::hex(0x9A7A4A);
        fill = Colour::hex(0x5A4230);
        fillAlpha = 1;
    } else if (has(name, "pausepanel")) {
        rim = Colour::hex(0xE8B840);
        fill = Colour::hex(0x3A2618);
    } else if (has(name, "bowpanel_bg")) {
        rim = Colour::hex(0x6A5036);
        fill = Colour::hex(0x1E1610);
        fillAlpha = 0.85f;
    } else if (has(name, "bowpanel_front")) {
        rim = Colour::hex(0xC89A48);
        outline = true;
    } else if (has(name, "select") || has(name, "archery_item_selected")) {
        rim = Colour::hex(0xFFE070);
        outline = true;
    } else if (has(name, "big_frame") || has(name, "common_frame") || has(name, "item_frame")) {
        rim = Colour::hex(0xC89A58);
        outline = true;
    } else if (has(name, "magic_area_wall")) {
        rim = Colour::hex(0x8AD0FF);
        fill = Colour::hex(0x8AD0FF);
        dark = Colour::hex(0x2A5A8A, 0.8f);
        fillAlpha = 0.3f;
    } else if (has(name, "button_blue")) {
        rim = Colour::hex(0x8AC8FF);
        fill = Colour::hex(0x2A6AC8);
        fillAlpha = 1;
    } else if (has(name, "dialog")) {
        title = true;
    } else if (has(name, "title") || has(name, "flag")) {
        rim = Colour::hex(0xE8C060);
        fill = Colour::hex(0x8A3A1E);
    } else if (has(name, "golden")) {
        fill = Colour::hex(0x8A6A1E);
    } else if (has(name, "silver")) {
        rim = Colour::hex(0xE0E6EC);
        fill = Colour::hex(0x5A646E);
    } else if (has(name, "copper")) {
        rim = Colour::hex(0xE0A070);
        fill = Colour::hex(0x6A3A1E);
    } else if (name == "rank_item_bg_normal") {
        // The rank list's plain rows write their dark brown texts on it.
        rim = Colour::hex(0x9A7448);
        fill = Colour::hex(0xEEDDB8);
    } else if (has(name, "personal")) {
        rim = Colour::hex(0x8AE0FF);
        fill = Colour::hex(0x1E4A6A);
    } else if (name == "cover_progress") {
        rim = Colour::hex(0xF0D070);
        fill = Colour::hex(0x4AB83A);
        fillAlpha = 1;
    } else if (has(name, "progress_bg") || has(name, "level_bg") || has(name, "number") || has(name, "coin_bg") ||
               has(name, "bg_name") || has(name, "bg_coin")) {
        rim = Colour::hex(0x8A6A40);
        fill = Colour::hex(0x140E0A);
        fillAlpha = 0.85f;
    }
    // The rim takes at most 45 per cent of the smallest cap and between 1 and 7 texels. A cap of
    // 12 gives a rim of 5.4 and a radius of 11.5: the corner's curve ends just inside the cap, so
    // no curved part is stretched.
    const float border = std::max(1.f, std::min(cap * 0.45f, 7.f));
    const float radius = std::min(cap - 0.5f, std::min(W, H) / 2);
    c.roundRect(0, 0, W, H, radius, dark);
    c.roundRect(1, 1, W - 1, H - 1, std::max(0.f, radius - 1), rim);
    if (outline) {
        // A rim only: the clear middle shows the node it frames.
        Canvas hole(w, h);
        // The inset and the reduction of the radius are the same amount, which keeps the rim
        // equally wide along the sides and round the corners. A radius smaller than the rim gives
        // square inner corners.
        hole.roundRect(border, border, W - border, H - border, std::max(0.f, radius - border), Colour(1, 1, 1, 1));
        c.cutOut(hole);
        return c;
    }
    // Keeps the fill's edge at least one texel inside the cap. This matters for tiny caps: with a
    // cap of 1 the border is 1 but the fill starts at 0.
    const float inner = std::min(border, cap - 1);
    c.roundRect(inner, inner, W - inner, H - inner, std::max(0.f, radius - inner), [&](float, float y) {
        // A little light from above, kept inside the caps so it stretches evenly.
        const float lit = y < T ? 0.12f * (1 - y / std::max(T, 1.f)) : 0.f;
        return fill.scaled(1 + lit).withAlpha(fillAlpha);
    });
    if (parchment) {
        // The light middle starts a few texels inside the band; it stays
        // inside the caps at the corners and is even along the stretched
        // middle rows and columns.
        const float band = inner + 5;
        // Normally the sheet starts 5 inside the fill's edge. Under a title it starts 14 above the
        // cap's end, and the title band, painted later down to T - 2, hides those first rows.
        const float top = title ? T - 14 : band;  // the title band covers its rounded top
        const Colour paper = Colour::hex(0xF4EAD2), shade = Colour::hex(0xE2D0AA);
        c.roundRect(band, top, W - band, H - band, std::max(0.f, radius - band), [&](float x, float y) {
            // A slightly darker edge all round, kept inside the caps.
            const float dx = std::min(x - band, W - band - x), dy = std::min(y - top, H - band - y);
            // The shading fades over 5 texels: 2 from the edge it is at 0.6. With the widest rim
            // of 7 the sheet starts at 12 and the shading ends at 17, so a parchment window needs
            // caps of at least 17 for its stretched part to be one plain colour.
            const float edge = std::max(0.f, 1 - std::min(dx, dy) / 5.f);
            return paper.mix(shade, edge);
        });
    }
    // A top cap too short to hold a band is left without one. The band is painted after the
    // parchment because it has to cover the sheet's upper edge.
    if (title && T > inner + 4) {
        // The dialog's title band fills its top cap.
        c.roundRect(inner, inner, W - inner, T - 2, std::max(0.f, radius - inner), Colour::hex(0x6A3A1E));
        // Square lower corners, so the band meets the body's sides without a notch.
        c.roundRect(inner, T / 2, W - inner, T - 2, 0, Colour::hex(0x6A3A1E));
        // A strip of rim colour two texels high closes the band's lower edge and still lies within
        // the top cap.
        c.roundRect(inner, T - 3, W - inner, T - 1, 0, rim);
    }
    return c;
}

// The tutorial's guide: an archer in a hooded cloak, standing, looking
// right, cut at the waist by the bottom of the picture.
Canvas tutorialActor(int w, int h) {
    // Measures are fractions of the width and height, so the figure adapts to any size, apart from
    // a few line widths given in pixels. The order is back to front: cloak, bow, hood, face, hair,
    // features.
    Canvas c(w, h);
    const float W = float(w), H = float(h);
    const Colour skin = Colour::hex(0xF2C8A0), hair = Colour::hex(0x7A3A1A), cloak = Colour::hex(0x2E6A3A),
                 cloakDark = Colour::hex(0x1E4A28), trim = Colour::hex(0xE8C060), ink = Colour::hex(0x1A1008);
    // Cloak and shoulders.
    c.polygon({{W * 0.12f, H}, {W * 0.2f, H * 0.52f}, {W * 0.5f, H * 0.44f}, {W * 0.8f, H * 0.52f}, {W * 0.9f, H}},
              cloakDark);
    c.polygon({{W * 0.18f, H}, {W * 0.25f, H * 0.55f}, {W * 0.5f, H * 0.48f}, {W * 0.75f, H * 0.55f}, {W * 0.84f, H}},
              cloak);
    c.line(W * 0.5f, H * 0.5f, W * 0.5f, H, 4, trim);
    c.line(W * 0.3f, H * 0.58f, W * 0.7f, H * 0.58f, 5, trim.scaled(0.8f));
    // The bow over the shoulder.
    std::vector<Pt> bow;
    // The same parabola as the weapons' bows, in fractions of the picture: the tips are at 0.78 of
    // the width, the middle at 0.90, and the bow runs from 0.32 to 0.92 of the height.
    for (int i = 0; i <= 16; ++i) {
        const float t = float(i) / 16.f * 2 - 1;
        bow.push_back({W * 0.78f + W * 0.12f * (1 - t * t), H * 0.62f + t * H * 0.3f});
    }
    for (size_t i = 1; i < bow.size(); ++i) c.line(bow[i - 1], bow[i], 6, Colour::hex(0x8A5A2A));
    c.line(bow.front(), bow.back(), 1.5f, Colour(0.95f, 0.95f, 0.9f));
    // Head, hair and hood.
    const float hx = W * 0.5f, hy = H * 0.3f, hr = W * 0.2f;
    // The hood is a disc 1.28 times as wide as the face and is painted before it, so what remains
    // visible is a dark border round the head.
    c.circle(hx, hy - hr * 0.1f, hr * 1.28f, cloakDark);
    c.circle(hx, hy, hr, skin);
    c.polygon({{hx - hr * 1.05f, hy - hr * 0.1f}, {hx - hr * 0.6f, hy - hr * 1.05f}, {hx + hr * 0.7f, hy - hr * 1.0f},
               {hx + hr * 1.05f, hy - hr * 0.2f}, {hx + hr * 0.4f, hy - hr * 0.55f}, {hx - hr * 0.5f, hy - hr * 0.45f}},
              hair);
    // Face, looking right at the text.
    c.ellipse(hx + hr * 0.1f, hy + hr * 0.05f, hr * 0.12f, hr * 0.18f, 0, ink);
    c.ellipse(hx + hr * 0.55f, hy + hr * 0.05f, hr * 0.11f, hr * 0.17f, 0, ink);
    c.circle(hx + hr * 0.13f, hy - hr * 0.02f, hr * 0.04f, Colour(1, 1, 1));
    c.circle(hx + hr * 0.57f, hy - hr * 0.02f, hr * 0.04f, Colour(1, 1, 1));
    c.line(hx + hr * 0.15f, hy + hr * 0.5f, hx + hr * 0.5f, hy + hr * 0.45f, 2.5f, Colour::hex(0xA04030));
    c.circle(hx - hr * 0.35f, hy + hr * 0.35f, hr * 0.14f, Colour::hex(0xF09A8A, 0.6f));
    return c;
}

// The resistance hint's banner: a hanging pennant whose outline is the
// popup's clip shape (its lower point in the middle).
Canvas resistBanner(int w, int h) {
    // Three pennants of shrinking size lie on top of each other and leave a dark edge, a gold rim
    // and the shaded cloth. The x positions are fixed pixels up to 157, so the picture has to be
    // at least that wide; only the upright measures follow the height.
    Canvas c(w, h);
    const float W = float(w), H = float(h);
    // The pennant fills the lowest 207 rows. A height of 227 puts its top at 20, its side corners
    // at 207 and its point at 227. In a shorter picture the top stays at 0 and the cloth is
    // shortened.
    const float top = std::max(0.f, H - 207), low = H - 20;
    c.polygon({{8, top}, {157, top}, {157, low}, {77, H}, {8, low}}, Colour::hex(0x140C06));
    c.polygon({{11, top + 3}, {154, top + 3}, {154, low - 1}, {77, H - 4}, {11, low - 1}}, Colour::hex(0xE8B840));
    c.polygon({{15, top + 7}, {150, top + 7}, {150, low - 3}, {77, H - 10}, {15, low - 3}}, [&](float, float y) {
        return Colour::hex(0x2A4A7A).mix(Colour::hex(0x6A9AD0), (y - top) / (H - top));
    });
    c.roundRect(2, top, W - 2, top + 8, 4, Colour::hex(0x6A4020));
    return c;
}

// Turns one manifest entry into a picture. Styles with a painter of their own are handed on first;
// the rest are painted here from the path's colour. Only "slice" uses `caps`. A style that matches
// nothing ends in the final branch and becomes a panel, so a misspelt style yields a picture and
// no message.
Canvas styled(const std::string& path, int w, int h, const std::string& style, const Caps& caps) {
    const std::string name = baseName(path);
    if (style == "slice") return nineSlice(name, w, h, caps);
    if (style == "character") return tutorialActor(w, h);
    if (style == "banner") return resistBanner(w, h);
    if (style == "home") return homePicture(name, w, h);
    if (style == "offer" || style == "soulframe" || style == "crest" || style == "pointer" || style == "prize" ||
        style == "spinbutton")
        return offerPicture(name, w, h, style);
    // The length is tested first because the start position is unsigned: for a path shorter than
    // four characters it would wrap and compare would throw. The clear that follows gives JPEG
    // pictures a dark ground, since they can't be transparent.
    const bool jpeg = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
    const Colour col = styleColour(path);
    const float W = float(w), H = float(h);
    Canvas c(w, h);
    if (jpeg) c.clear(Colour(0.06f, 0.05f, 0.08f));
    // A pressed button is known by its name, either a final "_b" or the word "down" in it, and its
    // face is painted at 0.75 of the normal brightness.
    const bool pressed = name.size() > 2 && (name.compare(name.size() - 2, 2, "_b") == 0 || has(name, "down"));
    if (style == "button") {
        const float r = std::min(W, H) * 0.3f;
        const Colour face = pressed ? col.scaled(0.75f) : col;
        c.roundRect(0, 0, W, H, r, Colour(0.05f, 0.04f, 0.03f, 0.95f));
        c.roundRect(2, 2, W - 2, H - 2, r - 2, [&](float, float y) { return face.scaled(1.35f - 0.6f * y / H); });
        c.roundRect(5, 4, W - 5, H * 0.45f, r * 0.8f, Colour(1, 1, 1, 0.18f));
        // Buttons with a meaning carry its sign (named after "_btn_"); the
        // others leave room for their text.
        const size_t btn = name.find("_btn_");
        // Cutting off everything up to "_btn_" keeps the screen's name from choosing the sign:
        // "home_btn_close_b" becomes "close_b" and shows a cross, not a house. Names without
        // "_btn_" are used whole.
        const std::string key = btn == std::string::npos ? name : name.substr(btn + 5);
        // Buttons up to 90 wide get a sign whatever they are called; wider ones need one of these
        // words. On a narrow or nearly square face the sign is centred; otherwise it moves left to
        // make room for text, at x 36 on a 200 by 60 button.
        if (w <= 90 || has(key, "close") || has(key, "pause") || hasWord(key, "back") || has(key, "refresh") ||
            has(key, "home") || has(key, "restart") || has(key, "continue"))
            drawGlyphFor(c, key, W < 100 || W <= H * 1.3f ? W / 2 : H * 0.6f, H / 2, std::min(W, H) * 0.25f,
                         Colour(1, 1, 1, 0.95f));
        // The rank list's tabs and buttons say what they open.
        const char* caption = name == "rank_tab_gb"          ? "GLOBAL"
                              : name == "rank_tab_fb"        ? "FRIENDS"
                              : name == "battle_btn_rank"    ? "RANKS"
                              : name == "battle_btn_cupinfo" ? "?"
                                                             : nullptr;
        if (caption)
            TextDrawer::instance().draw(c, caption, W / 2, H / 2, H * 0.45f, Colour(1, 1, 1), Colour(0.1f, 0.08f, 0.05f), 2,
                                        W * 0.8f);
        // The choice below tests the same words again and ends in "RATE" for whatever is left. A
        // word added to this condition alone would be labelled RATE. When a name contains several,
        // PLAY wins over FIGHT and FIGHT over GO.
        if (has(name, "play") || has(name, "fight") || has(name, "_go") || has(name, "cover_rate"))
            TextDrawer::instance().draw(c,
                                        has(name, "play")    ? "PLAY"
                                        : has(name, "fight") ? "FIGHT"
                                        : has(name, "_go")   ? "GO"
                                                             : "RATE",
                                        W / 2, H / 2, H * 0.5f, Colour(1, 1, 1), Colour(0.1f, 0.08f, 0.05f), 2, W * 0.8f);
    } else if (style == "icon") {
        const float r = std::min(W, H) / 2;
        // The position in the list plus 1 is the element digit used by elementColour and
        // drawElementGlyph, so "resist_water" gives 3. Names are compared whole, and `resist`
        // stays 0 when none fits.
        static const char* const kResists[] = {"resist_wind", "resist_earth", "resist_water", "resist_fire"};
        int resist = 0;
        for (int e = 0; e < 4; ++e)
            if (name == kResists[e]) resist = e + 1;
        if (resist) {
            // The element's own sign on its colour, as on the monsters' badges.
            c.circle(W / 2, H / 2, r - 1, Colour(0.1f, 0.1f, 0.12f, 0.9f));
            c.circle(W / 2, H / 2, r - 3, elementColour(resist));
            drawElementGlyph(c, resist, W / 2, H / 2, r * 0.55f);
        } else if (name == "bow_skill_background") {
            // The skill button's rim, drawn over the icon: a clear middle.
            c.ring(W / 2, H / 2, r - 4, 7, Colour::hex(0x2A1E14, 0.95f));
            c.ring(W / 2, H / 2, r - 8, 2, Colour::hex(0xC89A58));
        } else if (has(name, "red_dot")) {
            c.circle(W / 2, H / 2, r - 1, Colour::hex(0xE02A2A));
        } else {
            c.circle(W / 2, H / 2, r - 1, col.scaled(0.6f).withAlpha(0.95f));
            c.circle(W / 2, H / 2, r - 3, col);
            drawGlyphFor(c, name, W / 2, H / 2, r * 0.55f, Colour(1, 1, 1, 0.95f));
        }
    } else if (style == "bar") {
        // These words mark the empty track, painted in dark neutral colours. A bar without them is
        // the moving fill and takes the path's colour, brighter at the top than at the bottom.
        const bool frame = has(name, "_bg") || has(name, "slider") || has(name, "drawbar") || has(name, "level_progress");
        const float r = std::min(W, H) / 2;
        if (frame) {
            c.roundRect(0, 0, W, H, r, Colour(0.05f, 0.05f, 0.08f, 0.9f));
            c.roundRect(2, 2, W - 2, H - 2, r - 2, Colour(0.25f, 0.22f, 0.2f, 0.85f));
        } else {
            c.roundRect(0, 0, W, H, r, [&](float, float y) { return col.scaled(1.4f - 0.7f * y / H); });
        }
    } else if (style == "backdrop" || style == "cover") {
        const Colour top = col.scaled(0.5f), bottom = col.scaled(0.9f);
        c.fill([&](float x, float y) {
            const float t = y / H;
            // Two slow waves of different direction vary the brightness by at most 10 per cent,
            // which breaks up the plain gradient without random numbers.
            const float v = 0.06f * std::sin(x * 0.013f + y * 0.021f) + 0.04f * std::sin(x * 0.041f - y * 0.017f);
            // A cover fades in from the top: it is clear at y 0, half solid at 0.175 of the height
            // and solid from 0.35 on. The ridge added below starts near 0.4, within the solid
            // part. A backdrop is solid throughout.
            return top.mix(bottom, t).scaled(1 + v).withAlpha(style == "cover" ? (t > 0.35f ? 1 : t / 0.35f) : 1);
        });
        if (style == "cover") {
            Rng rng(hashName(name.c_str()));
            std::vector<Pt> ridge;
            ridge.push_back({0, H});
            for (int x = 0; x <= w; x += 48) ridge.push_back({float(x), H * 0.4f + rng.range(-20, 20)});
            ridge.push_back({W, H});
            c.polygon(ridge, col.scaled(0.4f));
        }
        // The battle-mode screen's cup information is this one picture, so
        // the explanation is drawn into it: a cup and how cups are won.
        if (name == "battle_cupinfo_bg") {
            const float cx = W / 2;
            c.roundRect(cx - 26, 40, cx + 26, 82, 10, Colour::hex(0xE8B830));
            c.roundRect(cx - 8, 82, cx + 8, 102, 2, Colour::hex(0xC8961E));
            c.roundRect(cx - 24, 102, cx + 24, 112, 3, Colour::hex(0x8A5A1A));
            const Colour title = Colour::hex(0xFFD850), ink = Colour::hex(0xF4EAD8), edge = Colour::hex(0x2A160A);
            TextDrawer::instance().draw(c, "CUPS", cx, 142, 34, title, edge, 2, W * 0.8f);
            // Ten entries, 30 apart from y 200, put the last at y 470, so the picture must be
            // taller than that. An entry with no characters draws nothing but still moves y on,
            // which separates the paragraphs. Each line is shrunk on its own if it exceeds 88 per
            // cent of the width.
            static const char* const kLines[] = {
                "Win a duel on an arena map",  "to gain cups there.",
                "A lost duel can cost cups.",  "",
                "Cups raise your level on",    "that map, and a higher level",
                "brings better rewards.",      "",
                "Your cups of all four maps",  "place you on the rank list.",
            };
            float y = 200;
            for (const char* line : kLines) {
                if (*line) TextDrawer::instance().draw(c, line, cx, y, 20, ink, edge, 1.5f, W * 0.88f);
                y += 30;
            }
        }
    } else if (style == "text") {
        std::string words = wordsFor(name);
        // The ribbon is drawn for names that ask for a title background and also for names without
        // words, so an unknown text picture is still something visible. If a title background has
        // words as well, they are written over it.
        if (style == "text" && (has(name, "title_bg") || has(name, "bgtitle") || words.empty())) {
            c.polygon({{0, H * 0.2f}, {W * 0.08f, H * 0.5f}, {0, H * 0.8f}, {W, H * 0.8f}, {W * 0.92f, H * 0.5f}, {W, H * 0.2f}},
                      col.scaled(0.8f));
            c.roundRect(W * 0.06f, H * 0.15f, W * 0.94f, H * 0.85f, 4, col);
        }
        // The cover's numeral is centred on its title: the name sits in the
        // title's upper part and the numeral in its own lower part, so that
        // they stack.
        float y = H / 2, size = H * 0.62f;
        if (name == "cover_title_vigilor") y = H * 0.3f, size = H * 0.42f;
        if (name == "cover_title_iii") y = H * 0.75f, size = H * 0.45f;
        if (!words.empty())
            TextDrawer::instance().draw(c, words, W / 2, y, size, Colour::hex(0xFFD850), Colour::hex(0x4A1E08),
                                        std::max(2.f, H * 0.05f), W * 0.95f);
    } else if (style == "digits36x40" || style == "digits16x20") {
        const int gw = style == "digits36x40" ? 36 : 16;
        // A strip wider than ten glyphs goes on in character order after
        // '9': ':' shows a per cent sign and ';' a minus (the result's life
        // and a lost duel's cups).
        const int glyphs = int(W) / gw;
        // Whole cells only: a strip 432 wide with cells of 36 has twelve glyphs, 0 to 9, the per
        // cent sign and the minus, and any rest at the right stays clear. Limiting each glyph to
        // its cell's width keeps it from running into its neighbours when cells are cut out.
        for (int d = 0; d < glyphs; ++d) {
            const std::string glyph = d < 10 ? num(d) : d == 10 ? std::string("%") : std::string("-");
            TextDrawer::instance().draw(c, glyph, float(d * gw) + float(gw) / 2, H / 2, H * 0.85f, Colour::hex(0xFFF0B0),
                                        Colour::hex(0x3A1E08), gw > 20 ? 2.5f : 1.2f, float(gw));
        }
    } else if (style == "area") {
        const Colour a = has(name, "wall") ? Colour::hex(0x8AD0FF) : Colour::hex(0x7AF0A0);
        // "circle" and "magic" are tested before "fan", so a name with "magic" in it gets the
        // round area whatever else it says. "wall" affects the colour, not the shape.
        if (has(name, "circle") || has(name, "magic")) {
            c.circle(W / 2, H / 2, std::min(W, H) / 2 - 2, a.withAlpha(has(name, "gradient") ? 0.25f : 0.18f));
            c.ring(W / 2, H / 2, std::min(W, H) / 2 - 4, 4, a.withAlpha(0.9f));
            if (has(name, "magic")) c.ring(W / 2, H / 2, std::min(W, H) / 3, 2, a.withAlpha(0.7f));
        } else if (has(name, "fan")) {
            std::vector<Pt> fan{{W / 2, H}};
            // The fan's point is at the middle of the lower edge, and the arc spans 0.7 radians,
            // about 40 degrees, to either side of straight up. At its outer corners it is 0.64
            // times the radius off centre, so the picture should be about 1.3 times as wide as
            // high to show it whole.
            for (int k = 0; k <= 16; ++k) {
                const float t = -PI / 2 - 0.7f + 1.4f * float(k) / 16;
                fan.push_back({W / 2 + std::cos(t) * (H - 4), H + std::sin(t) * (H - 4)});
            }
            c.polygon(fan, a.withAlpha(0.3f));
        } else {
            c.roundRect(2, 2, W - 2, H - 2, 6, a.withAlpha(0.25f));
            c.roundRect(2, 2, W - 2, 8, 3, a.withAlpha(0.8f));
            c.roundRect(2, H - 8, W - 2, H - 2, 3, a.withAlpha(0.8f));
        }
    } else if (style == "orb") {
        c.circle(W / 2, H / 2, W / 2 - 1, Colour::hex(0xB040E0, 0.5f));
        c.circle(W / 2, H / 2, W / 3, Colour::hex(0xF0C0FF));
    } else if (style == "shadow") {
        c.ellipse(W / 2, H / 2, W / 2 - 1, H / 2 - 1, 0, Colour(0, 0, 0, 0.35f));
        c.ellipse(W / 2, H / 2, W / 3, H / 3, 0, Colour(0, 0, 0, 0.2f));
    } else if (style == "shard") {
        c.polygon({{W, H / 2}, {W * 0.7f, 1}, {0, H / 2 - 2}, {W * 0.7f, H - 1}}, Colour::hex(0x9AE0FF));
        c.polygon({{W, H / 2}, {W * 0.7f, 1}, {0, H / 2 - 2}}, Colour::hex(0xE0F8FF));
    } else if (style == "blade") {
        c.polygon({{W, H / 2}, {W * 0.3f, 2}, {0, H * 0.3f}, {W * 0.5f, H / 2}, {0, H * 0.7f}, {W * 0.3f, H - 2}},
                  elementColour(1).withAlpha(0.85f));
    } else if (style == "pedestal") {
        c.ellipse(W / 2, H * 0.6f, W / 2 - 1, H * 0.35f, 0, Colour::hex(0x6A6458));
        c.ellipse(W / 2, H * 0.45f, W / 2 - 4, H * 0.3f, 0, Colour::hex(0x9A9488));
    } else if (style == "frame") {
        // A border 10 px wide around a see-through middle (what shows
        // through it is clipped to the middle).
        const Colour edge = Colour::hex(0x5A4634), light = Colour::hex(0xC8A878);
        c.roundRect(0, 0, W, 10, 4, edge);
        c.roundRect(0, H - 10, W, H, 4, edge);
        c.roundRect(0, 0, 10, H, 4, edge);
        c.roundRect(W - 10, 0, W, H, 4, edge);
        c.roundRect(3, 3, W - 3, 6, 2, light);
    } else if (style == "ring") {
        const float r = std::min(W, H) / 2;
        c.ring(W / 2, H / 2, r - 4, 6, has(name, "lowmana") ? Colour::hex(0x8A8AA0, 0.8f) : col.scaled(1.3f));
    } else if (style == "glow") {
        c.fill([&](float x, float y) {
            const float dx = (x - W / 2) / (W / 2), dy = (y - H / 2) / (H / 2);
            // Distances are measured in half-widths and half-heights, so the glow is an ellipse
            // that fits the picture. Its strength falls with the square: 0.9 in the middle, 0.225
            // halfway out, and 0 from the rim to the corners.
            const float d = std::sqrt(dx * dx + dy * dy);
            return Colour(1, 0.95f, 0.7f, d < 1 ? (1 - d) * (1 - d) * 0.9f : 0);
        });
    } else if (style == "wheel") {
        // The radius comes from the width alone, so the wheel expects a square picture; with less
        // height the slices would run over the edge.
        const float r = W / 2 - 4;
        for (int k = 0; k < 8; ++k) {
            std::vector<Pt> slice{{W / 2, H / 2}};
            // Nine points along the arc approximate its curve, and with the centre they make one
            // slice. Slice 0 runs from 22.5 degrees left of straight up to 22.5 degrees right of
            // it. The colours go through the four elements twice.
            for (int s = 0; s <= 8; ++s) {
                // Slot k centred 45° further clockwise than slot k - 1, slot 0 straight up.
                const float a = (float(k) + float(s) / 8 - 0.5f) * PI / 4 - PI / 2;
                slice.push_back({W / 2 + std::cos(a) * r, H / 2 + std::sin(a) * r});
            }
            c.polygon(slice, elementColour(k % 4 + 1).scaled(k % 2 ? 0.8f : 1.1f));
        }
        c.ring(W / 2, H / 2, r, 6, Colour::hex(0xE8B830));
    } else if (style == "landscape") {
        // An arena map: its sky, a ridge of hills or peaks in its colour and
        // the ground, in a dark frame.
        const bool peaks = has(name, "snow") || has(name, "volcano");
        c.roundRect(0, 0, W, H, 8, Colour::hex(0x1A120A));
        c.roundRect(3, 3, W - 3, H - 3, 6, [&](float, float y) {
            return Colour::hex(has(name, "volcano") ? 0x5A2A2A : 0x4A7AB0).mix(Colour::hex(0xE8D8B0), y / H);
        });
        std::vector<Pt> ridge{{3, H - 3}};
        for (int i = 0; i <= 8; ++i) {
            const float x = 3 + (W - 6) * float(i) / 8.f;
            // Odd points are the summits, even ones the dips at 0.6 of the height. Sharp peaks
            // reach up to 0.25, soft hills to 0.45. The ground strip painted later, from 0.78
            // down, covers the ridge's base.
            const float up = (i % 2) ? (peaks ? 0.25f : 0.45f) : 0.6f;
            ridge.push_back({x, H * up});
        }
        ridge.push_back({W - 3, H - 3});
        c.polygon(ridge, col.scaled(0.75f));
        if (has(name, "volcano")) c.circle(W * 0.44f, H * 0.22f, H * 0.08f, Colour::hex(0xFF8A2A));
        if (has(name, "snow"))
            for (int i = 1; i < 8; i += 2) {
                // Goes over the same odd points as the ridge, with the same x formula and the
                // summit height 0.25, so each cap sits on its peak. Moving the ridge means moving
                // these too.
                const float x = 3 + (W - 6) * float(i) / 8.f;
                c.polygon({{x, H * 0.25f}, {x - W * 0.03f, H * 0.36f}, {x + W * 0.03f, H * 0.36f}}, Colour(1, 1, 1, 0.9f));
            }
        c.roundRect(3, H * 0.78f, W - 3, H - 3, 5, col.scaled(0.5f));
        if (has(name, "forest"))
            for (int i = 0; i < 9; ++i) {
                const float x = 14 + (W - 28) * float(i) / 8.f, y = H * 0.8f;
                c.polygon({{x, y - H * 0.3f}, {x - 9, y}, {x + 9, y}}, Colour::hex(0x1E5A1E));
            }
    } else if (style == "elements") {
        // Which element beats which: wind, earth, water, fire round a circle,
        // an arrow from each to the one it beats.
        c.fill([&](float, float y) { return Colour::hex(0x1E1A2E).mix(Colour::hex(0x3A2E4A), y / H); });
        const float r = std::min(W, H) * 0.33f;
        for (int e = 1; e <= 4; ++e) {
            // Element 1 is at the top and the others follow clockwise in quarter turns; b is the
            // place of the next one. For element 4 it comes back to the top, which closes the
            // circle.
            const float a = -PI / 2 + float(e - 1) * PI / 2, b = a + PI / 2;
            const Pt p{W / 2 + std::cos(a) * r, H / 2 + std::sin(a) * r};
            const Pt q{W / 2 + std::cos(b) * r, H / 2 + std::sin(b) * r};
            // The shaft covers the middle 44 per cent of the line between two centres. At a height
            // of 200 in a wider picture the centres are about 93 apart, so 26 is left free at each
            // end, just over the disc's radius of 24.
            const Pt from{p.x + (q.x - p.x) * 0.28f, p.y + (q.y - p.y) * 0.28f};
            const Pt to{p.x + (q.x - p.x) * 0.72f, p.y + (q.y - p.y) * 0.72f};
            c.line(from, to, 5, Colour(0.95f, 0.9f, 0.7f));
            const float d = std::atan2(to.y - from.y, to.x - from.x);
            c.polygon({{to.x + std::cos(d) * 10, to.y + std::sin(d) * 10},
                       {to.x + std::cos(d + 2.4f) * 12, to.y + std::sin(d + 2.4f) * 12},
                       {to.x + std::cos(d - 2.4f) * 12, to.y + std::sin(d - 2.4f) * 12}},
                      Colour(0.95f, 0.9f, 0.7f));
        }
        // The discs have a loop of their own so that they are painted after all four arrows and
        // lie over whatever reaches them.
        for (int e = 1; e <= 4; ++e) {
            const float a = -PI / 2 + float(e - 1) * PI / 2;
            const float x = W / 2 + std::cos(a) * r, y = H / 2 + std::sin(a) * r;
            c.circle(x, y, H * 0.12f, Colour(0.1f, 0.1f, 0.12f));
            c.circle(x, y, H * 0.105f, elementColour(e));
            drawElementGlyph(c, e, x, y, H * 0.065f);
        }
    } else {  // panel
        // Three nested rectangles give a dark edge, a coloured rim and a darker body. The corner
        // radius is 15 per cent of the shorter side and stops at 18, so large panels don't get
        // overly round.
        const float r = std::min(std::min(W, H) * 0.15f, 18.f);
        c.roundRect(0, 0, W, H, r, Colour::hex(0x2A1A0E, 0.95f));
        c.roundRect(3, 3, W - 3, H - 3, r - 2, col.scaled(1.2f));
        c.roundRect(7, 7, W - 7, H - 7, r - 4, [&](float, float y) {
            return col.scaled(0.45f + 0.2f * (1 - y / H)).withAlpha(has(name, "deep") ? 0.95f : 0.88f);
        });
        if (has(name, "select")) c.roundRect(2, 2, W - 2, H - 2, r, Colour::hex(0xFFE060, 0.35f));
    }
    return c;
}

// Reads one picture per line, as path, width, height and style, with four cap sizes after "slice".
// Pictures aren't drawn here: the lines are checked, collected and packed into jobs that draw
// later. Empty lines and lines starting with '#' are skipped.
void manifestJobs(const std::string& manifest, std::vector<Job>& jobs) {
    std::ifstream in(manifest);
    if (!in) {
        std::fprintf(stderr, "assetgen: no manifest %s\n", manifest.c_str());
        // The trouble is also passed on as a job that writes an empty entry under a telling name,
        // because no Pack exists yet at this point. pictureJobs carries on after this return and
        // still adds its own pictures.
        jobs.push_back({"manifest", [](Pack& pack) { pack.write("missing-manifest", {}); }});
        return;
    }
    std::string line;
    std::vector<std::tuple<std::string, int, int, std::string, Caps>> entries;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string path, style;
        int w = 0, h = 0;
        Caps caps;
        // The tests run from left to right: the size limits are looked at only if all four fields
        // were read, and the caps are read only for "slice". A line "a.png 64 32 slice 8 8 8"
        // lacks the last cap and is reported and skipped; the lines after it are still used. Sizes
        // must be from 1 to 4096.
        if (!(fields >> path >> w >> h >> style) || w <= 0 || h <= 0 || w > 4096 || h > 4096 ||
            (style == "slice" && !(fields >> caps.left >> caps.top >> caps.right >> caps.bottom))) {
            std::fprintf(stderr, "assetgen: bad manifest line: %s\n", line.c_str());
            jobs.push_back({"manifest", [](Pack& pack) { pack.write("bad-manifest-line", {}); }});
            continue;
        }
        entries.emplace_back(path, w, h, style, caps);
    }
    // A few jobs of many pictures each keep the thread hand-off cheap.
    constexpr size_t chunk = 16;
    // Forty entries make three jobs, of 16, 16 and 8. The min below stops the last part at the end
    // of the list.
    for (size_t i = 0; i < entries.size(); i += chunk) {
        std::vector<std::tuple<std::string, int, int, std::string, Caps>> part(
            entries.begin() + long(i), entries.begin() + long(std::min(entries.size(), i + chunk)));
        // `part` is captured by value because the jobs run after this function has returned and
        // `entries` is gone.
        jobs.push_back({"interface pictures", [part](Pack& pack) {
                            for (const auto& [path, w, h, style, caps] : part)
                                pack.picture(path, styled(path, w, h, style, caps));
                        }});
    }
}

// Collects the whole numbers in one column. The set removes duplicates and sorts them, so each id
// is handled once and in ascending order. Rows without the key, or with a value that isn't an
// integer, such as the text "12", are passed over silently.
std::set<int> column(const nlohmann::json& data, const char* table, const char* key) {
    std::set<int> out;
    // This check has to come first: on a constant object, looking up a missing key with [] is
    // undefined behaviour. A missing table simply gives no ids, and so no pictures for them.
    if (!data.contains(table)) return out;
    for (const auto& row : data[table])
        if (row.contains(key) && row[key].is_number_integer()) out.insert(row[key].get<int>());
    return out;
}

}  // namespace

// The element digits of ids lead here directly, so the numbers are fixed by the data. Anything
// outside 1 to 6 gets the neutral gold, which skillIcon uses on purpose with 0. Some callers pass
// other numbers for variety, such as a map or a quest's remainder by 4, and changing a colour
// alters those pictures as well.
Colour elementColour(int element) {
    switch (element) {
        case 1: return Colour::hex(0x46C878);  // wind
        case 2: return Colour::hex(0xB8843A);  // earth
        case 3: return Colour::hex(0x3A9AE8);  // water
        case 4: return Colour::hex(0xE8502A);  // fire
        case 5: return Colour::hex(0xF0E080);  // light
        case 6: return Colour::hex(0x6A3A9A);  // dark
        default: return Colour::hex(0xD8A830);
    }
}

// Paints the bare sign, about r to each side of the centre, without a plate. Callers put a darker
// or coloured shape beneath it first, since the ink is nearly white. Unlike the colours, where 0
// has its own gold, the signs for 0 and 6 are the same crescent.
void drawElementGlyph(Canvas& c, int element, float cx, float cy, float r) {
    const Colour ink(1, 1, 1, 0.95f);
    switch (element) {
        case 1:  // a swirl of three strokes
            for (int k = 0; k < 3; ++k) {
                const float y = cy - r * 0.6f + r * 0.6f * float(k);
                c.line(cx - r * 0.8f, y, cx + r * 0.5f, y - r * 0.15f, r * 0.18f, ink);
                c.circle(cx + r * 0.55f, y - r * 0.3f, r * 0.16f, ink);
            }
            break;
        case 2:  // a rock
            c.polygon({{cx - r, cy + r * 0.7f}, {cx - r * 0.5f, cy - r * 0.5f}, {cx + r * 0.2f, cy - r * 0.8f},
                       {cx + r, cy - r * 0.1f}, {cx + r * 0.8f, cy + r * 0.7f}},
                      ink);
            break;
        case 3:  // a drop
            c.circle(cx, cy + r * 0.3f, r * 0.6f, ink);
            c.polygon({{cx, cy - r}, {cx + r * 0.55f, cy + r * 0.15f}, {cx - r * 0.55f, cy + r * 0.15f}}, ink);
            break;
        case 4:  // a flame
            c.polygon({{cx, cy - r}, {cx + r * 0.7f, cy + r * 0.2f}, {cx + r * 0.4f, cy + r * 0.9f}, {cx - r * 0.4f, cy + r * 0.9f},
                       {cx - r * 0.7f, cy + r * 0.2f}, {cx - r * 0.2f, cy - r * 0.2f}},
                      ink);
            c.circle(cx, cy + r * 0.45f, r * 0.3f, Colour(1, 0.8f, 0.3f));
            break;
        case 5:  // a sun
            c.circle(cx, cy, r * 0.5f, ink);
            for (int k = 0; k < 8; ++k) {
                const float a = float(k) * PI / 4;
                c.line(cx + std::cos(a) * r * 0.65f, cy + std::sin(a) * r * 0.65f, cx + std::cos(a) * r,
                       cy + std::sin(a) * r, r * 0.12f, ink);
            }
            break;
        default:  // a crescent
            c.circle(cx, cy, r * 0.8f, ink);
            // The crescent is a full disc with a second one painted over it in a fixed dark
            // violet. This is paint, not a hole, so the violet stays the same on every plate.
            c.circle(cx + r * 0.35f, cy - r * 0.2f, r * 0.65f, Colour(0.2f, 0.1f, 0.3f));
            break;
    }
}

// Appends the jobs in four groups: manifest, scenes, weapons, icons. The tables are read here and
// not inside the jobs; each job holds its own copies of the ids it needs, so `data` needn't
// outlive this call.
void pictureJobs(const std::string& manifest, const nlohmann::json& data, std::vector<Job>& jobs) {
    manifestJobs(manifest, jobs);

    for (const Scene& s : kScenes)
        jobs.push_back({std::string("scene ") + s.name, [s](Pack& pack) {
                            // The name is both folder and prefix: forest gives
                            // "images/game/scenes/forest/forest_bg.jpg". `s` is copied into the
                            // job, like everything else the jobs use.
                            const std::string dir = std::string("images/game/scenes/") + s.name + "/" + s.name;
                            pack.picture(dir + "_bg.jpg", battleBackground(s, hashName(s.name)));
                            pack.picture(dir + "_wall.jpg", wallPicture(s));
                            // The cracks are PNG because they need transparency, while the
                            // background and wall are opaque JPEG. They don't depend on the scene,
                            // so all the scene folders hold the same two overlays.
                            pack.picture(dir + "_wall_broken_1.png", wallCracks(1));
                            pack.picture(dir + "_wall_broken_2.png", wallCracks(2));
                        }});

    // Bows, turrets and research by model id (element digit, form digit).
    const std::set<int> models = column(data, "project", "model_id");
    const std::set<int> arrows = column(data, "project", "arrow_id");
    const std::set<int> shown = column(data, "project_show", "project_id");
    jobs.push_back({"weapons", [models, arrows, shown](Pack& pack) {
                        for (int m : models) {
                            // 1203 is a bow (1) of element 2 in form 3; thousands of 2 mean a
                            // turret and 3 research. The form takes the last two digits, so it can
                            // go beyond 9. Other kinds produce nothing.
                            const int kind = m / 1000, element = (m / 100) % 10, form = m % 100;
                            if (kind == 1) {
                                pack.picture("images/game/bows/bow_" + num(m) + ".png", bowPicture(element, form, false));
                                pack.picture("images/game/bows/shine/bow_shine_" + num(m) + ".png", bowPicture(element, form, true));
                            } else if (kind == 2) {
                                pack.picture("images/game/turrets/turret_" + num(m) + ".png", turretPicture(element, form));
                                // Stones grow with the form up to three shards: forms 1, 2 and 3
                                // give tiers 0, 1 and 2, and later forms stay at 2.
                                pack.picture("images/game/turrets/magic_stone/magic_stone_" + num(m) + ".png",
                                             crystal(element, 40, std::min(2, form - 1)));
                                Canvas icon = iconPlate(80, elementColour(element), false);
                                icon.blit(turretPicture(element, form), 16, 6, 0.5f);
                                pack.picture("images/ui/icons/weapon/turret_icon_" + num(m) + ".png", icon);
                            } else if (kind == 3) {
                                Canvas icon = iconPlate(80, Colour::hex(0x6A5A8A), false);
                                // Research is told apart by its first two digits: 3101 gives 31
                                // and a lock, 32 a star, and the rest an arrow. These words are
                                // ordinary names to drawGlyphFor.
                                drawGlyphFor(icon, m / 100 == 31 ? "lock" : (m / 100 == 32 ? "star" : "arrow"), 40, 40, 22,
                                             Colour(1, 1, 1));
                                pack.picture("images/ui/icons/research/research_icon_" + num(m) + ".png", icon);
                            }
                        }
                        // The shown pieces by their own ids too, for screens that pass those.
                        for (int id : shown) {
                            // These ids have two digits, kind and element: 23 is a turret of
                            // element 3. They carry no form, so form 1 is drawn. The file is named
                            // by the short id and stands beside the four-digit ones. Kinds other
                            // than 2 get no icon here.
                            const int element = id % 10;
                            if (id / 10 == 2) {
                                Canvas icon = iconPlate(80, elementColour(element), false);
                                icon.blit(turretPicture(element, 1), 16, 6, 0.5f);
                                pack.picture("images/ui/icons/weapon/turret_icon_" + num(id) + ".png", icon);
                            }
                        }
                        // The last two digits are element and form: id 23 writes "arrow_023.png"
                        // with element 2, form 3. The plain arrow and the starting turret below
                        // are written whether or not the tables name them.
                        for (int a : arrows)
                            pack.picture("images/game/bows/arrow_0" + num(a) + ".png", arrowPicture((a / 10) % 10, a % 10));
                        pack.picture("images/game/bows/arrow_01.png", arrowPicture(0, 1));
                        pack.picture("images/game/turrets/turret_begin.png", turretPicture(0, 0));
                        // The bow's shine and light sweeps: a bright glint moving down the bow
                        // over ten frames (the light is clipped to the bow's outline when shown).
                        int minForm = 0, maxForm = 0;
                        // Finds the lowest and highest form among the bows, which set how far the
                        // glint may reach. A minForm of 0 means none has been seen yet. With no
                        // bows both stay 0 and the ten frames are still drawn, for a bend of 30.
                        for (int m : models)
                            if (m / 1000 == 1) {
                                const int form = m % 100;
                                minForm = minForm ? std::min(minForm, form) : form;
                                maxForm = std::max(maxForm, form);
                            }
                        for (int i = 0; i < 10; ++i) {
                            Canvas light(BOW_W, BOW_H);
                            // Dividing by 9 puts the first frame at the upper edge, y 0, and the
                            // tenth exactly at the lower one, y 160, about 17.8 apart.
                            const float y = float(BOW_H) * float(i) / 9.f;
                            const Canvas shine = bowShineSweep(y, minForm, maxForm);
                            light.fill([&](float px, float py) {
                                // The light is a slanted band, 18 to either side of its centre
                                // line. The line passes through y at x 32 and lies 19.2 higher at
                                // the right edge and 19.2 lower at the left.
                                const float d = std::fabs((py - y) + (px - 32) * 0.6f) / 18.f;
                                return Colour(1, 1, 0.85f, d < 1 ? (1 - d) : 0);
                            });
                            char n[8];
                            // Two digits give "00" to "09". The shine frames share a folder with
                            // the halo pictures of the models, whose numbers run from 1000 to
                            // 1999, so the names can't meet.
                            std::snprintf(n, sizeof n, "%02d", i);
                            pack.picture(std::string("images/game/bows/shine/bow_shine_") + n + ".png", shine);
                            pack.picture(std::string("images/game/effects/bow_light/bow_light_") + n + ".png", light);
                        }
                    }});

    // Joins the ids of both tables; a skill in both is drawn once. The lambda is called on the
    // spot so that the finished set can be const.
    const std::set<int> skills = [&] {
        std::set<int> s = column(data, "skill", "skill_id");
        for (int id : column(data, "skill_show", "skill_id")) s.insert(id);
        return s;
    }();
    const std::set<int> achievements = column(data, "achv", "achv_id");
    const std::set<int> quests = column(data, "quest", "type");
    std::vector<std::pair<int, int>> goods;
    // The icon depends on id and type together, so the pairs are kept rather than two separate
    // columns. A missing field counts as 0. Repeated ids aren't merged here.
    if (data.contains("shop_item"))
        for (const auto& row : data["shop_item"]) goods.emplace_back(row.value("id", 0), row.value("item_type", 0));
    const std::set<int> items = column(data, "item", "item_id");
    jobs.push_back({"icons", [=](Pack& pack) {
                        for (int id : skills) pack.picture("images/ui/icons/skill/skill_icon_" + num(id) + ".jpg", skillIcon(id));
                        for (int id : achievements)
                            pack.picture("images/ui/icons/achieve/achieve_icon_" + num(id) + ".png", achievementIcon(id));
                        for (int id : quests) {
                            // The remainder picks one of the four element colours for variety:
                            // type 5 gives 5 % 4 + 1 = 2. The plate is opaque because the file is
                            // a JPEG.
                            Canvas c = iconPlate(80, elementColour(id % 4 + 1), true);
                            drawNumber(c, num(id), 40, 40, 36);
                            pack.picture("images/ui/quest/quest_type_" + num(id) + ".jpg", c);
                        }
                        std::set<int> goodsIds;
                        for (const auto& [id, type] : goods) {
                            goodsIds.insert(id);
                            pack.picture("images/ui/icons/goods/goods_icon_" + num(id) + ".jpg", goodsIcon(id, type));
                        }
                        // The goods 101 to 106 get an icon even when the shop table lacks them.
                        // With type 0 the id decides alone: odd ones show coins, even ones
                        // crystals.
                        for (int id = 101; id <= 106; ++id)
                            if (!goodsIds.count(id))
                                pack.picture("images/ui/icons/goods/goods_icon_" + num(id) + ".jpg", goodsIcon(id, 0));
                        for (int id : items) {
                            // Must name the same ids as materialIcon, which paints these two
                            // without transparent corners. The others have clear surroundings and
                            // need PNG.
                            const bool jpeg = id == 3501 || id == 3502;
                            pack.picture("images/ui/icons/material/item_" + num(id) + (jpeg ? ".jpg" : ".png"), materialIcon(id));
                        }
                        Canvas empty(64, 64);
                        empty.roundRect(2, 2, 62, 62, 10, Colour(0.2f, 0.2f, 0.25f, 0.6f));
                        pack.picture("images/ui/icons/material/item_0.png", empty);
                        // Bow and turret cards stand on the colour of their element.
                        for (int element = 1; element <= 6; ++element) {
                            Canvas c = iconPlate(120, elementColour(element), true);
                            pack.picture("images/ui/archery/panel/chooseitem_bgs/item_bg_" + num(element) + ".jpg", c);
                        }
                        // Research cards stand on a background of their own id.
                        for (int research : {31, 32, 33}) {
                            // Each step adds 0x10 to all three channels: 0x3A5A7A, 0x4A6A8A,
                            // 0x5A7A9A. No channel overflows into the next for these three ids.
                            Canvas c = iconPlate(120, Colour::hex(0x3A5A7A + 0x101010 * (research - 31)), true);
                            pack.picture("images/ui/archery/panel/chooseitem_bgs/item_bg_" + num(research) + ".jpg", c);
                        }
                        // Forty badges, ten levels for each of four maps; the map's number doubles
                        // as an element digit for the colour.
                        for (int map = 1; map <= 4; ++map)
                            for (int level = 1; level <= 10; ++level)
                                pack.picture("images/ui/icons/cups/rank_badge/badge_" + num(map) + "_" + num(level) + ".png",
                                             rankBadge(map, level));
                        // The order must follow the element digits, since e + 1 selects colour and
                        // sign. Element 2 is called "soil" in these file names, though the
                        // resistance icons use "earth" for the same digit.
                        static const char* const elements[] = {"wind", "soil", "water", "fire", "light", "dark"};
                        for (int e = 0; e < 6; ++e) {
                            Canvas c(48, 48);
                            c.circle(24, 24, 23, Colour(0.1f, 0.1f, 0.12f, 0.9f));
                            c.circle(24, 24, 20, elementColour(e + 1));
                            drawElementGlyph(c, e + 1, 24, 24, 13);
                            pack.picture(std::string("images/ui/icons/element/element_icon_") + elements[e] + ".png", c);
                        }
                    }});
}

}  // namespace assetgen
