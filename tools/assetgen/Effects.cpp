// Skeletal animation sets (description, sheet, picture), particle files with
// their pictures, and the effect sheets the battle plays frame by frame.
#include <cmath>
#include <cstdio>

#include "AssetGen.h"

namespace assetgen {

namespace {

constexpr float PI = 3.14159265f;

// The numeric value of a shape becomes part of its picture names, core_<value>_<1..3>.png, which
// armatureXml and addSet build separately. Reordering the list renames the pictures in both places
// at once, since each casts the same enum. The values also index a table of 16 flags in addSet, so
// that table has to grow if the list passes 16 shapes.
enum class Shape { Orb, Bolt, Flame, Rock, Spikes, Ice, Swirl, Arrow, Star, Ring, Wall, Burst, Wisp, Chest };

// Armatures of one set that share a shape also share its pictures, and differ only in timing,
// looping and scale.
struct ArmatureSpec {
    std::string name;
    Shape shape;
    bool loop;
    // The key frames are placed at a half, a third and two thirds of this by integer division, so
    // it must be at least 3 for the keys to stay apart; the shortest in the table is 18.
    int duration;  // frames at 60 per second
    float size;    // scale of the whole effect
};

// The base name does two jobs: it prefixes the names of the set's frames and it names the output
// files under flash/<folder>/. Two sets may share a folder, as firewall and burn do, but not both
// folder and base, or one would write to the other's paths.
struct SetSpec {
    std::string folder, base;
    uint32_t colour;
    std::vector<ArmatureSpec> armatures;
};

// Every set of the game and the armatures created from it by name; each has
// a "play" movement.
const std::vector<SetSpec>& sets() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. Rows are positional: shape, loop, duration and size follow the armature's name.
    static const std::vector<SetSpec> table = {
        {"ui", "ui_effect_skill_upgrade", 0xFFD850, {{"skill_upgrade", Shape::Star, false, 45, 1.2f}, {"ui_effect_skill_upgrade", Shape::Star, false, 45, 1.2f}}},
        {"ui", "ui_effect_fight", 0xFF8A3A, {{"fight", Shape::Ring, false, 60, 1.1f}, {"ui_effect_fight", Shape::Ring, false, 60, 1.1f}}},
        {"ui", "ui_effect_evolve", 0xB07AFF, {{"effect_evolve_bow", Shape::Burst, false, 60, 1.5f}, {"ui_effect_evolve", Shape::Burst, false, 60, 1.5f}}},
        {"ui", "ui_effect_bow_upgrade", 0x7AF0A0, {{"bow_upgrade", Shape::Star, false, 40, 1.2f}, {"ui_effect_bow_upgrade", Shape::Star, false, 40, 1.2f}}},
        // The gift-pack panel's chests light up once per turn and stay.
        {"ui", "giftpack_effect", 0xFFE070,
         {{"giftpack_effect", Shape::Ring, true, 60, 1.2f},
          {"chest_bow_play", Shape::Chest, false, 60, 1.4f},
          {"chest_crystal_play", Shape::Chest, false, 60, 1.4f},
          {"chest_material_play", Shape::Chest, false, 60, 1.4f}}},
        {"ui", "building_effect", 0xFFE8A0,
         {{"building_effect", Shape::Ring, true, 90, 1.0f},
          {"quest_play", Shape::Star, true, 90, 0.8f},
          {"honor_play", Shape::Star, true, 90, 0.8f},
          {"shop_play", Shape::Star, true, 90, 0.8f},
          {"battle_stage_play", Shape::Flame, true, 60, 1.0f},
          {"normal_stage_play", Shape::Ring, true, 90, 1.0f},
          {"normal_stage_door_light", Shape::Orb, true, 80, 1.2f},
          {"battle_stage_door_light", Shape::Orb, true, 80, 1.2f},
          {"lightening_play_1", Shape::Bolt, true, 120, 1.0f},
          {"lightening_play_2", Shape::Bolt, true, 150, 1.0f},
          {"lightening_play_3", Shape::Bolt, true, 180, 1.0f}}},
        {"skills/tornado", "tornado", 0xC8F0E0, {{"tornado", Shape::Swirl, true, 30, 1.6f}}},
        {"skills/stonewall", "stonewall", 0xA08060, {{"stonewall", Shape::Wall, true, 60, 1.4f}}},
        {"skills/stonepicks", "stonepicks", 0x9A8060, {{"stonepicks", Shape::Spikes, false, 40, 1.4f}}},
        {"skills/stonefall", "stonefall", 0x8A7050,
         {{"stonefall", Shape::Rock, false, 30, 1.4f}, {"stonefall_stone", Shape::Rock, true, 20, 1.4f},
          {"stonefall_boom", Shape::Burst, false, 30, 1.0f}}},
        {"skills/lightening", "lightening", 0xB8E0FF,
         {{"lightening", Shape::Bolt, false, 30, 1.6f}, {"lightening_palsy", Shape::Bolt, true, 24, 0.6f}}},
        {"skills/iceboom", "iceboom", 0x9AE0FF, {{"iceboom", Shape::Ice, false, 36, 1.4f}}},
        {"skills/ice_cube", "ice_cube", 0xA8E8FF,
         {{"ice_cube", Shape::Ice, true, 30, 1.2f}, {"ice_cube_boom", Shape::Burst, false, 30, 1.2f}}},
        {"skills/hugearrow", "huge_arrow", 0xFF8A3A, {{"huge_arrow", Shape::Arrow, true, 20, 1.5f}}},
        {"skills/firewall", "firewall", 0xFF6A2A, {{"firewall", Shape::Flame, true, 30, 1.4f}}},
        {"skills/firewall", "burn", 0xFF8A2A, {{"burn", Shape::Flame, true, 24, 0.7f}}},
        {"skills/arrow_rain", "arrow_rain", 0xFF7A3A,
         {{"arrow_rain", Shape::Arrow, false, 30, 1.0f}, {"arrow_falling", Shape::Arrow, false, 24, 1.0f},
          {"arrow_burn", Shape::Flame, false, 36, 1.0f}}},
        // A ranged monster's projectile and the flash at its hand as it throws
        // (in the same set, which the battle loads for that monster).
        {"monsters", "magic_eye_bullet", 0x3AD0A0,
         {{"magic_eye_bullet", Shape::Orb, true, 20, 0.6f}, {"magic_eye_cast", Shape::Burst, false, 18, 0.5f}}},
        {"monsters", "lizard_master_bullet", 0xFFB040,
         {{"lizard_master_bullet", Shape::Orb, true, 20, 0.6f}, {"lizard_master_cast", Shape::Burst, false, 18, 0.5f}}},
        {"monsters", "fiery_dragon_spitfire", 0xFF5A1E, {{"fiery_dragon_spitfire", Shape::Flame, true, 20, 1.0f}}},
        {"monsters", "devil_bullet", 0xFF5AD0,
         {{"devil_bullet", Shape::Orb, true, 20, 0.6f}, {"devil_cast", Shape::Burst, false, 18, 0.5f}}},
        {"monsters", "bullet_boom", 0xFFD070, {{"bullet_boom", Shape::Burst, false, 24, 0.8f}}},
        {"monsters", "boss_dead", 0xFFE0A0,
         {{"boss_dead", Shape::Burst, false, 90, 2.2f},
          {"boss_dead_xian_play", Shape::Bolt, false, 90, 2.2f},
          {"boss_dead_baodian_play", Shape::Burst, false, 90, 2.6f}}},
        {"effect", "stun", 0xFFF070, {{"stun", Shape::Star, true, 40, 0.5f}}},
        {"cover", "cover_meteor", 0xFFA040, {{"cover_meteor", Shape::Flame, true, 90, 1.2f}}},
        {"cover", "cover_dragon_effect", 0xFF6A2A, {{"cover_dragon_effect", Shape::Flame, true, 90, 1.5f}, {"longshenshenshang_play", Shape::Flame, true, 90, 1.5f}}},
        {"cover", "cover", 0xFFE8B0, {{"cover", Shape::Ring, true, 120, 2.0f}, {"fengmian_play", Shape::Ring, true, 120, 2.0f}}},
        {"bow_soul", "bow_soul", 0xC0F0FF,
         {{"bow_soul", Shape::Wisp, true, 60, 1.0f},
          {"bow_soul_0", Shape::Wisp, true, 60, 1.0f},
          {"bow_soul_1", Shape::Wisp, true, 60, 1.0f},
          {"bow_soul_2", Shape::Wisp, true, 60, 1.0f},
          {"bow_soul_3", Shape::Wisp, true, 60, 1.0f},
          {"bow_soul_4", Shape::Wisp, true, 60, 1.0f},
          {"arrow_soul", Shape::Wisp, true, 60, 0.7f}}},
    };
    return table;
}

// Draws a round glow that fades from the centre outwards. Distance is divided by half the size, so
// the falloff looks the same at 96 pixels as at 24.
Canvas softDisc(int size, const Colour& col) {
    Canvas c(size, size);
    const float h = float(size) / 2;
    c.fill([&](float x, float y) {
        const float d = std::sqrt((x - h) * (x - h) + (y - h) * (y - h)) / h;
        // The square makes the fade steep near the centre and soft at the rim: halfway out, d =
        // 0.5 gives alpha 0.25. The test on d matters in the corners, where d reaches about 1.41
        // and the square would rise again to about 0.17, leaving visible corners around the disc.
        return col.withAlpha(d < 1 ? (1 - d) * (1 - d) : 0);
    });
    return c;
}

// Draws one of a shape's three animation pictures on a 96 x 96 canvas centred on (48, 48). The
// frame runs from 0 to 2 and the formulas are fitted to that range: the burst's centre, for one,
// shrinks through 20, 16 and 12 and would vanish at frame 5. Rock, Arrow and Wall ignore the
// frame, so their three pictures are identical, yet all three are still needed because the
// description names three displays for each core.
Canvas core(Shape shape, const Colour& col, int frame) {
    constexpr int S = 96;
    Canvas c(S, S);
    const float m = 48, f = float(frame);
    const Colour light = col.scaled(1.5f);
    switch (shape) {
        case Shape::Orb:
            c.circle(m, m, 26 + 3 * f, col.withAlpha(0.45f));
            c.circle(m, m, 18, col);
            c.circle(m - 5, m - 5, 7, light);
            break;
        case Shape::Bolt: {
            // Seeding by frame gives each picture its own zigzag, while repeated runs still draw
            // the same three.
            Rng rng(31 + uint32_t(frame));
            Pt p{m + rng.range(-8, 8), 2};
            // Each step goes down by 10 to 20 pixels, so the walk from y = 2 to at least 92 takes
            // between five and nine segments.
            while (p.y < S - 4) {
                // Braces evaluate their values from left to right, so x takes its random number
                // before y with any compiler; a call with round brackets would not promise that.
                const Pt q{m + rng.range(-20, 20), p.y + rng.range(10, 20)};
                // The wide faint stroke goes first, so the thin bright one lies over it and reads
                // as a lit core inside a halo.
                c.line(p, q, 9, col.withAlpha(0.4f));
                c.line(p, q, 3.5f, light);
                p = q;
            }
            break;
        }
        case Shape::Flame:
            // Three tongues are drawn from the largest to the smallest, so the paler inner ones
            // stay visible. The width factor s goes 1, 0.72, 0.44 and the tip drops from y = 8 to
            // 22 to 36. Adding k to the sine's phase makes the tips sway apart instead of moving
            // as one.
            for (int k = 0; k < 3; ++k) {
                const float s = 1 - 0.28f * float(k), sway = 6 * std::sin(f * 2.1f + float(k));
                const Colour cc = k == 0 ? col : (k == 1 ? col.scaled(1.3f) : Colour(1, 0.95f, 0.7f));
                c.polygon({{m + sway, 8 + 14 * float(k)}, {m + 30 * s, m + 10}, {m + 20 * s, S - 8.f}, {m - 20 * s, S - 8.f},
                           {m - 30 * s, m + 10}},
                          cc);
            }
            break;
        case Shape::Rock:
            c.polygon({{14, 60}, {26, 20}, {56, 12}, {82, 34}, {78, 72}, {44, 86}}, col);
            c.polygon({{26, 20}, {56, 12}, {60, 40}, {30, 46}}, col.scaled(1.3f));
            c.line(40, 50, 62, 70, 2, col.scaled(0.6f));
            break;
        case Shape::Spikes:
            for (int k = 0; k < 4; ++k) {
                // The remainder passes the heights along the row from frame to frame: 40, 50, 60,
                // 40 in the first picture, then 50, 60, 40, 50 in the second.
                const float x = 14 + 22 * float(k), h = 40 + 10 * float((k + frame) % 3);
                c.polygon({{x - 10, S - 6.f}, {x, S - 6 - h}, {x + 10, S - 6.f}}, col.scaled(0.9f + 0.1f * float(k % 2)));
            }
            break;
        case Shape::Ice:
            c.polygon({{m, 6}, {m + 30, 30}, {m + 26, 70}, {m, 90}, {m - 26, 70}, {m - 30, 30}}, col.withAlpha(0.85f));
            // The white facet covers only the upper part of the crystal drawn just before it, and
            // so must come after it.
            c.polygon({{m, 6}, {m + 30, 30}, {m, 44}, {m - 30, 30}}, Colour(1, 1, 1, 0.6f));
            // The frost ring is left out of the first picture, so it appears only once the
            // animation moves on.
            if (frame > 0) c.ring(m, m, 40, 3, light.withAlpha(0.6f));
            break;
        case Shape::Swirl:
            // Stacks six flat ellipses from the bottom up, the half-width growing from 10 to 35
            // and the alpha from 0.55 to 0.9. Since the offset depends on k + f, a layer takes the
            // offset that the layer above it had one frame earlier, which makes the twist travel
            // downwards.
            for (int k = 0; k < 6; ++k) {
                const float y = 10 + 13 * float(k), w = 10 + 5 * float(k);
                c.ellipse(m + 6 * std::sin(float(k) + f), S - y, w, 6, 0, col.withAlpha(0.55f + 0.07f * float(k)));
            }
            break;
        case Shape::Arrow:
            // The arrow is drawn pointing right, along +x, with its tip at x = 94. Only the head
            // and the feathers take the set's colour; the shaft stays wooden.
            c.line(8, m, 74, m, 6, Colour::hex(0x8A6A3A));
            c.polygon({{94, m}, {70, m - 12}, {74, m}, {70, m + 12}}, col);
            c.polygon({{2, m - 12}, {20, m - 2}, {2, m - 2}}, col.scaled(1.2f));
            c.polygon({{2, m + 12}, {20, m + 2}, {2, m + 2}}, col.scaled(0.8f));
            break;
        case Shape::Star: {
            std::vector<Pt> star;
            for (int k = 0; k < 10; ++k) {
                // Ten corners lie 36 degrees apart, with the radius alternating between 34 and 14
                // to make five points. Subtracting a quarter turn puts the first point at the top,
                // because y grows downwards. Each frame turns the star by 0.2 radians, about 11
                // degrees.
                const float a = float(k) * PI / 5 - PI / 2 + f * 0.2f, r = (k % 2) ? 14.f : 34.f;
                star.push_back({m + std::cos(a) * r, m + std::sin(a) * r});
            }
            c.polygon(star, col);
            c.circle(m, m, 8, Colour(1, 1, 1));
            break;
        }
        case Shape::Ring:
            c.ring(m, m, 30 + 4 * f, 6, col);
            c.ring(m, m, 18 + 2 * f, 3, light.withAlpha(0.8f));
            break;
        case Shape::Wall:
            // Bricks are 25 wide on a pitch of 29, which leaves gaps of 4, and the middle row is
            // shifted by 8 so that the upright joints do not line up. The shade cycles through
            // 0.85, 0.95 and 1.05 of the colour along rows and columns, so neighbours differ.
            for (int r = 0; r < 3; ++r)
                for (int k = 0; k < 3; ++k)
                    c.roundRect(6 + 29 * float(k) + (r % 2 ? 8 : 0), 30 + 20 * float(r), 31 + 29 * float(k) + (r % 2 ? 8 : 0),
                                48 + 20 * float(r), 3, col.scaled(0.85f + 0.1f * float((k + r) % 3)));
            break;
        case Shape::Burst:
            // Eight rays lengthen through 30, 36 and 42 while thinning through 7, 6 and 5, and
            // turn by 0.3 radians a frame.
            for (int k = 0; k < 8; ++k) {
                const float a = float(k) * PI / 4 + f * 0.3f;
                c.line(m, m, m + std::cos(a) * (30 + 6 * f), m + std::sin(a) * (30 + 6 * f), 7 - f, col);
            }
            // Drawn last to hide the point where the rays meet.
            c.circle(m, m, 20 - 4 * f, Colour(1, 0.95f, 0.8f));
            break;
        case Shape::Chest: {
            // A wooden chest whose lid opens a little more on each frame.
            const Colour wood = Colour::hex(0x8A5A2A), band = Colour::hex(0xE8B830), dark = Colour::hex(0x2A1606);
            // The outline is made by laying a dark shape down first and a wooden one inset by 3
            // over it; the lid below is built the same way.
            c.roundRect(14, 46, 82, 86, 6, dark);
            c.roundRect(17, 49, 79, 83, 4, wood);
            c.roundRect(17, 62, 79, 68, 1, band);
            c.roundRect(43, 49, 53, 83, 1, band);
            // The light has to be painted between the body and the lid, so that the lid covers
            // part of it. The closed chest of frame 0 has none; after that its alpha is 0.55, then
            // 0.75.
            if (frame > 0) c.polygon({{20, 48}, {76, 48}, {86, 20}, {10, 20}}, col.withAlpha(0.35f + 0.2f * f));
            // The lid's top edge rises by the full lift and its bottom edge by half of it, so the
            // lid grows taller as it opens. At frame 2 the lift is 16, and the dark outline goes
            // from 28..50 to 12..42.
            const float lift = 8 * f;
            c.roundRect(12, 28 - lift, 84, 50 - lift * 0.5f, 10, dark);
            c.roundRect(15, 31 - lift, 81, 47 - lift * 0.5f, 8, wood.scaled(1.15f));
            c.roundRect(43, 31 - lift, 53, 47 - lift * 0.5f, 1, band);
            // The clasp does not move with the lift; it stays on the body and is drawn over the
            // lid's edge.
            c.roundRect(44, 44, 52, 56, 2, band.scaled(1.2f));
            break;
        }
        case Shape::Wisp:
            c.circle(m, m + 10, 18, col.withAlpha(0.7f));
            // Only the tip moves, by 0, about 3.6 and about -3 pixels over the three frames, so
            // the flame-like tail flicks from side to side above a still body.
            c.polygon({{m - 16, m + 6}, {m + 4 * std::sin(f * 2), 6}, {m + 16, m + 6}}, col.withAlpha(0.6f));
            c.circle(m, m + 10, 9, Colour(1, 1, 1, 0.9f));
            break;
    }
    return c;
}

// Keeps three significant digits, so 35.355 is written as 35.4 and 171.43 as 171. From 1000
// upwards the result switches to exponent form, such as 1e+03.
std::string fmt(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.3g", double(v));
    return b;
}

// Writes the description of a set: for each armature a root bone with a glow, a core and four
// sparks under it, then the movement that animates them. The frame names it writes must be the
// same, letter for letter, as those addSet gives the pictures.
std::string armatureXml(const SetSpec& set) {
    const std::string p = set.base + "_";
    std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<armatures frameRate=\"60\">\n";
    for (const ArmatureSpec& a : set.armatures) {
        // Key positions are whole frames, rounded down: a duration of 40 gives 20 for the half
        // here, and 13 and 26 for the thirds below.
        const std::string D = std::to_string(a.duration), half = std::to_string(a.duration / 2);
        const std::string third = std::to_string(a.duration / 3), two = std::to_string(2 * a.duration / 3);
        const int shapeIndex = int(a.shape);
        const std::string frame0 = p + "core_" + std::to_string(shapeIndex) + "_1.png";
        x += "  <armature name=\"" + a.name + "\">\n";
        // The size is written only on the root, which the other bones name as their parent, so the
        // pictures themselves are not redrawn for each size.
        x += "    <bone name=\"root\" scale=\"" + fmt(a.size) + "\"/>\n";
        // A chest rests without its glow and sparks until it plays.
        const bool chest = a.shape == Shape::Chest;
        x += "    <bone name=\"glow\" parent=\"root\" z=\"0\" opacity=\"" + std::string(chest ? "0" : "200") + "\">\n      <display frame=\"" + p + "glow.png\"/>\n    </bone>\n";
        x += "    <bone name=\"core\" parent=\"root\" z=\"1\">\n";
        // Picture names count from 1, but the keys below choose a display by its place in this
        // list, counted from 0: display 2 is the picture ending in _3.
        for (int i = 1; i <= 3; ++i)
            x += "      <display frame=\"" + p + "core_" + std::to_string(shapeIndex) + "_" + std::to_string(i) + ".png\"/>\n";
        x += "    </bone>\n";
        for (int s = 0; s < 4; ++s)
            x += "    <bone name=\"spark" + std::to_string(s) + "\" parent=\"root\" z=\"2\" scale=\"0.6\"" +
                 (chest ? " opacity=\"0\"" : "") + ">\n      <display frame=\"" + p + "spark.png\"/>\n    </bone>\n";
        (void)frame0;
        x += "    <movement name=\"play\" duration=\"" + D + "\" loop=\"" + (a.loop ? "true" : "false") + "\">\n";
        if (chest) {
            // Opens, glows and closes again, ending as it rests.
            x += "      <track bone=\"glow\">\n        <key frame=\"0\" scale=\"0.8\" opacity=\"0\" easing=\"sineOut\"/>\n        <key frame=\"" +
                 half + "\" scale=\"1.3\" opacity=\"255\" easing=\"sineIn\"/>\n        <key frame=\"" + D +
                 "\" scale=\"0.8\" opacity=\"0\"/>\n      </track>\n";
            // The last key returns to display 0, the closed lid, at scale 1, so the chest does not
            // end on its widest-open picture.
            x += "      <track bone=\"core\">\n        <key frame=\"0\" display=\"0\" easing=\"none\"/>\n        <key frame=\"" + third +
                 "\" display=\"1\" scale=\"1.1\" easing=\"none\"/>\n        <key frame=\"" + two +
                 "\" display=\"2\" scale=\"1.1\" easing=\"none\"/>\n        <key frame=\"" + D + "\" display=\"0\" scale=\"1\"/>\n      </track>\n";
        } else if (a.loop) {
            // The glow's first and last keys share the scale 0.9, so its size does not jump when
            // the movement starts over.
            x += "      <track bone=\"glow\">\n        <key frame=\"0\" scale=\"0.9\" easing=\"sineInOut\"/>\n        <key frame=\"" +
                 half + "\" scale=\"1.15\" opacity=\"255\" easing=\"sineInOut\"/>\n        <key frame=\"" + D +
                 "\" scale=\"0.9\"/>\n      </track>\n";
            // Only shapes without a natural upright turn; a flame or a wall would tumble. The
            // thirds of the duration take 120, 240 and 360 degrees, and a full turn looks like
            // none, so the restart does not show.
            const bool spin = a.shape == Shape::Ring || a.shape == Shape::Star || a.shape == Shape::Orb;
            x += "      <track bone=\"core\">\n        <key frame=\"0\" display=\"0\" easing=\"none\"/>\n        <key frame=\"" + third +
                 "\" display=\"1\" rotation=\"" + (spin ? "120" : "0") + "\" easing=\"none\"/>\n        <key frame=\"" + two +
                 "\" display=\"2\" rotation=\"" + (spin ? "240" : "0") + "\" easing=\"none\"/>\n        <key frame=\"" + D +
                 "\" display=\"0\" rotation=\"" + (spin ? "360" : "0") + "\"/>\n      </track>\n";
        } else {
            // A movement played once ends with nothing on show: the glow swells while fading to
            // opacity 0, and the core does the same over its last third. No separate step is
            // needed to hide the effect.
            x += "      <track bone=\"glow\">\n        <key frame=\"0\" scale=\"0.3\" opacity=\"255\" easing=\"quadOut\"/>\n        <key frame=\"" +
                 D + "\" scale=\"1.4\" opacity=\"0\"/>\n      </track>\n";
            x += "      <track bone=\"core\">\n        <key frame=\"0\" display=\"0\" scale=\"0.6\" easing=\"none\"/>\n        <key frame=\"" +
                 third + "\" display=\"1\" scale=\"1\" easing=\"none\"/>\n        <key frame=\"" + two +
                 "\" display=\"2\" scale=\"1.1\" easing=\"linear\"/>\n        <key frame=\"" + D +
                 "\" display=\"2\" scale=\"1.2\" opacity=\"0\"/>\n      </track>\n";
        }
        // Sends the sparks out along the four diagonals, 50 units from the centre, fading as they
        // go; the first one ends at x and y of 35.4. These tracks are written for all three kinds
        // of movement, so this is also where a chest's hidden sparks become visible.
        for (int s = 0; s < 4; ++s) {
            const float ang = float(s) * PI / 2 + PI / 4;
            const std::string dx = fmt(std::cos(ang) * 50), dy = fmt(std::sin(ang) * 50);
            x += "      <track bone=\"spark" + std::to_string(s) + "\">\n        <key frame=\"0\" x=\"0\" y=\"0\" opacity=\"255\" easing=\"sineOut\"/>\n        <key frame=\"" +
                 D + "\" x=\"" + dx + "\" y=\"" + dy + "\" opacity=\"0\"/>\n      </track>\n";
        }
        x += "    </movement>\n  </armature>\n";
    }
    x += "</armatures>\n";
    return x;
}

// Only queues the work; the pictures are drawn when the job runs. The lambda holds its own copy of
// the set, so it does not depend on the caller's reference still being alive by then.
void addSet(std::vector<Job>& jobs, const SetSpec& set) {
    jobs.push_back({"animation " + set.base, [set](Pack& pack) {
                        const Colour col = Colour::hex(set.colour);
                        const std::string p = set.base + "_";
                        std::vector<Frame> frames;
                        // One glow and one spark serve all armatures of the set, so they are drawn
                        // once, outside the loop.
                        frames.push_back({p + "glow.png", softDisc(96, col)});
                        frames.push_back({p + "spark.png", softDisc(24, col.scaled(1.5f))});
                        // Marks the shapes already drawn, because two armatures with the same
                        // shape would otherwise add frames under the same names. The
                        // building_effect set has eleven armatures but five shapes, which makes 15
                        // core pictures and, with glow and spark, 17 frames.
                        std::vector<bool> drawn(16, false);
                        for (const ArmatureSpec& a : set.armatures) {
                            const int s = int(a.shape);
                            if (drawn[size_t(s)]) continue;
                            drawn[size_t(s)] = true;
                            // The name takes i, counted from 1, while core takes the frame counted
                            // from 0.
                            for (int i = 1; i <= 3; ++i)
                                frames.push_back({p + "core_" + std::to_string(s) + "_" + std::to_string(i) + ".png",
                                                  core(a.shape, col, i - 1)});
                        }
                        // The sheet and the description share this path and differ only in
                        // extension, as in flash/skills/hugearrow/huge_arrow.plist and .xml.
                        const std::string base = "flash/" + set.folder + "/" + set.base;
                        writeSheet(pack, base + ".plist", frames, false);
                        pack.writeText(base + ".xml", armatureXml(set));
                    }});
}

// --- particles -------------------------------------------------------------------

struct ParticleSpec {
    // Has no extension: the particle file and its picture are both written under this path.
    std::string path;
    // Colours at a particle's birth and death, without alpha; particleXml makes each particle fade
    // from opaque to clear.
    uint32_t start, finish;
    int max;
    // Life must not be zero, since the emission rate is divided by it. A duration of -1 means in
    // this particle format that the emitter runs until it is stopped. Angles are in degrees.
    float duration, life, angle, angleVar, speed, speedVar, gravityY, startSize, finishSize, spreadX, spreadY;
    bool additive;
};

const std::vector<ParticleSpec>& particles() {
    // Rows are positional with thirteen numbers in a row between the count and the flag, so two
    // swapped values still compile and show up only as a wrong-looking effect.
    static const std::vector<ParticleSpec> table = {
        {"effects/turret/tower_bullet_wind", 0x8AF0B0, 0x2A8A5A, 60, -1, 0.35f, 180, 20, 60, 20, 0, 22, 4, 3, 3, true},
        {"effects/turret/tower_bullet_earth", 0xD8A860, 0x6A4A22, 60, -1, 0.4f, 180, 25, 50, 20, -60, 20, 6, 3, 3, false},
        {"effects/turret/tower_bullet_ice", 0xC8F0FF, 0x3A8AE8, 60, -1, 0.35f, 180, 20, 60, 20, 0, 22, 4, 3, 3, true},
        {"effects/turret/tower_bullet_fire", 0xFFD060, 0xE83A1A, 70, -1, 0.35f, 180, 25, 70, 20, 40, 26, 4, 3, 3, true},
        {"effects/turret/tower_bullet_fire_blast", 0xFFE080, 0xC8321E, 120, 0.3f, 0.5f, 90, 180, 220, 60, 0, 34, 6, 6, 6, true},
        {"effects/bow/bow_shine_wind", 0xC8FFD8, 0x46C878, 40, -1, 1.0f, 90, 30, 40, 15, 20, 14, 2, 20, 50, true},
        {"effects/bow/bow_shine_earth", 0xFFE0A0, 0xB8843A, 40, -1, 1.0f, 90, 30, 40, 15, 20, 14, 2, 20, 50, true},
        {"effects/bow/bow_shine_water", 0xC8E8FF, 0x3A9AE8, 40, -1, 1.0f, 90, 30, 40, 15, 20, 14, 2, 20, 50, true},
        {"effects/bow/bow_shine_fire", 0xFFD0A0, 0xE8502A, 40, -1, 1.0f, 90, 30, 40, 15, 20, 14, 2, 20, 50, true},
        {"effects/cover/cover_fireflower_dark", 0xB07AFF, 0x3A1A6A, 120, 0.2f, 1.4f, 90, 180, 160, 40, -90, 16, 4, 4, 4, true},
        {"effects/cover/cover_fireflower_light", 0xFFF0A0, 0xFF8A3A, 120, 0.2f, 1.4f, 90, 180, 160, 40, -90, 16, 4, 4, 4, true},
        {"effects/cover/cover_smoke1", 0xA0A0A8, 0x505058, 40, -1, 3.0f, 100, 15, 30, 10, 5, 60, 140, 60, 10, false},
        {"effects/cover/cover_star", 0xFFFFE0, 0xFFE080, 50, -1, 2.0f, 0, 180, 4, 3, 0, 10, 2, 500, 280, true},
        {"effects/poison/poison", 0x8AF05A, 0x3A8A2A, 40, -1, 1.2f, 90, 25, 30, 12, 20, 14, 6, 30, 6, false},
        {"effects/trail/trail_huge_arrow", 0xFFC060, 0xE8321A, 100, -1, 0.4f, 180, 10, 40, 10, 0, 30, 6, 4, 6, true},
        {"effects/ui/main/main_cloud", 0xFFFFFF, 0xE8F0FF, 12, -1, 14.0f, 0, 0, 18, 6, 0, 160, 180, 0, 200, false},
        {"effects/ui/ui_achv_star", 0xFFF0A0, 0xFFC040, 40, -1, 1.2f, 90, 180, 40, 20, 0, 18, 2, 40, 40, true},
        {"effects/ui/ui_p_envole_fly", 0xE0C0FF, 0x8A4AC8, 80, -1, 0.6f, 180, 20, 50, 20, 0, 24, 4, 6, 6, true},
        {"effects/ui/ui_p_magic", 0xA0E0FF, 0x3A6AE8, 50, -1, 1.0f, 90, 40, 40, 15, 10, 18, 4, 40, 10, true},
        {"effects/ui/ui_p_magic_upgrade", 0xFFE0A0, 0xE89A2A, 90, 0.8f, 1.0f, 90, 60, 120, 40, -40, 20, 4, 30, 10, true},
    };
    return table;
}

// Turns a spec into a particle property list. The picture is given by bare name, without a folder,
// which fits the way effectJobs writes both files side by side.
std::string particleXml(const ParticleSpec& s, const std::string& picture) {
    const Colour a = Colour::hex(s.start), b = Colour::hex(s.finish);
    std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    auto real = [&](const char* k, float v) { x += std::string("  <key>") + k + "</key><real>" + fmt(v) + "</real>\n"; };
    auto integer = [&](const char* k, int v) {
        x += std::string("  <key>") + k + "</key><integer>" + std::to_string(v) + "</integer>\n";
    };
    integer("maxParticles", s.max);
    real("duration", s.duration);
    integer("emitterType", 0);
    // At this rate, as many particles are born during one lifetime as the limit allows, so a
    // lasting emitter settles near its maximum: 60 over 0.35 seconds gives 171 a second. A short
    // burst stays below it: tower_bullet_fire_blast emits 240 a second for 0.3 seconds, about 72
    // of its 120.
    real("emissionRate", float(s.max) / s.life);
    real("particleLifespan", s.life);
    real("particleLifespanVariance", s.life * 0.25f);
    real("angle", s.angle);
    real("angleVariance", s.angleVar);
    real("speed", s.speed);
    real("speedVariance", s.speedVar);
    real("gravityx", 0);
    real("gravityy", s.gravityY);
    real("startParticleSize", s.startSize);
    real("startParticleSizeVariance", s.startSize * 0.3f);
    real("finishParticleSize", s.finishSize);
    real("sourcePositionVariancex", s.spreadX);
    real("sourcePositionVariancey", s.spreadY);
    real("startColorRed", a.r);
    real("startColorGreen", a.g);
    real("startColorBlue", a.b);
    real("startColorAlpha", 1);
    real("finishColorRed", b.r);
    real("finishColorGreen", b.g);
    real("finishColorBlue", b.b);
    real("finishColorAlpha", 0);
    integer("blendFuncSource", 1);
    // These are OpenGL blend factors. The source is 1 (GL_ONE) in both cases; a destination of 1
    // adds light to what is behind, while 771 (GL_ONE_MINUS_SRC_ALPHA) covers it, as smoke and
    // dust need.
    integer("blendFuncDestination", s.additive ? 1 : 771);
    x += "  <key>textureFileName</key><string>" + picture + "</string>\n</dict>\n</plist>\n";
    return x;
}

// --- frame-by-frame effect sheets ----------------------------------------------------------

Canvas wallHit(int i) {
    // Splinters thrown from the blow, over a dust cloud; the frame matches
    // the effect's size (146 x 161).
    Canvas c(146, 161);
    // Progress of the blow, from 0 at the first of five frames to 1 at the last.
    const float k = float(i) / 4.f;
    // The seed is the same for all five frames, so splinter n keeps its direction and its random
    // reach throughout and flies outwards in a straight line. Seeding by frame would scatter the
    // splinters afresh in each picture.
    Rng rng(5);
    // The dust widens from radius 20 to 60 as its alpha falls from 0.6 to 0, so the last frame
    // shows splinters only.
    c.circle(73, 80, 20 + 40 * k, Colour(0.75f, 0.7f, 0.62f, 0.6f * (1 - k)));
    for (int n = 0; n < 10; ++n) {
        // Each number is drawn in its own initialiser, angle before distance, which fixes their
        // order. All splinters start 15 pixels from the centre and end between 48 and 70 pixels
        // away.
        const float a = rng.range(0, 2 * PI), d = 15 + 55 * k * rng.range(0.6f, 1);
        const float x = 73 + std::cos(a) * d, y = 80 + std::sin(a) * d;
        c.polygon({{x, y}, {x + 6, y + 2}, {x + 2, y + 7}}, Colour(0.45f, 0.38f, 0.3f, 1 - k * 0.7f));
    }
    return c;
}

}  // namespace

// Adds one job per animation set, one for all the particle files and one for the effect sheets.
// Nothing is drawn or written until a job is run with its pack.
void effectJobs(std::vector<Job>& jobs) {
    for (const SetSpec& s : sets()) addSet(jobs, s);
    jobs.push_back({"particles", [](Pack& pack) {
                        for (const ParticleSpec& s : particles()) {
                            // Takes the part after the last slash, so effects/bow/bow_shine_fire
                            // gives bow_shine_fire. A path without a slash would be kept whole,
                            // because npos + 1 wraps round to 0.
                            const std::string name = s.path.substr(s.path.rfind('/') + 1);
                            pack.writeText(s.path + ".plist", particleXml(s, name + ".png"));
                            // The picture is plain white, so the start and finish colours in the
                            // particle file decide the tint.
                            pack.picture(s.path + ".png", softDisc(32, Colour(1, 1, 1)));
                        }
                    }});
    jobs.push_back({"effect sheets", [](Pack& pack) {
                        std::vector<Frame> hits;
                        for (int i = 0; i < 5; ++i) {
                            char n[32];
                            // File names count from 001 to 005, one ahead of the index that
                            // wallHit takes.
                            std::snprintf(n, sizeof n, "wall_behit_%03d.png", i + 1);
                            hits.push_back({n, wallHit(i)});
                        }
                        writeSheet(pack, "images/game/effects/wall_effect/wall_behit.plist", hits, false);
                        std::vector<Frame> rain;
                        Canvas drop(12, 48);
                        drop.line(6, 4, 6, 44, 4, Colour(0.75f, 1, 0.6f, 0.9f));
                        rain.push_back({"raindrop.png", std::move(drop)});
                        // The splash spreads and fades over three frames: 12 x 4, 18 x 5 and 24 x
                        // 6 in radii, with alpha 0.65, 0.4 and 0.15. The third already fills the
                        // canvas's width of 48, and a fourth step would bring the alpha below
                        // zero.
                        for (int i = 1; i <= 3; ++i) {
                            Canvas s(48, 24);
                            s.ellipse(24, 16, 6 + 6 * float(i), 3 + float(i), 0, Colour(0.75f, 1, 0.6f, 0.9f - 0.25f * float(i)));
                            rain.push_back({"rain_splash_0" + std::to_string(i) + ".png", std::move(s)});
                        }
                        writeSheet(pack, "images/game/skills/rain.plist", rain, false);
                    }});
}

}  // namespace assetgen
