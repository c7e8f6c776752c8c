// Monster sheets. Every model of the model file gets a sheet holding every
// frame the file names, plus the frames the battle code shows by name. Each
// kind has its own body plan and colours; a frame is the body drawn in a pose
// computed from the animation and the frame's place in it, so walks step,
// attacks raise and strike and deaths fall and fade.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "AssetGen.h"

namespace assetgen {

namespace {

// Queues the jobs that paint the monster sheets and the effects shared by all monsters.
// monsterJobs walks the models, and addMonster pairs each one with a Look and a list of frame
// sets. Painting waits until a job runs: poseFor turns an animation and a position into a Pose,
// drawMonster builds the root transform from it and hands over to the painter of the body plan.
// The plan painters work through Painter in fractions of the body height, so the same code serves
// both sheet sizes. Jobs hold copies of what they need, so they don't depend on the model data
// afterwards.
constexpr float PI = 3.14159265f;

// Each value has its own painter in drawMonster's switch; a new plan needs a case there, or its
// frames stay empty.
enum class Plan { Biped, Beast, Crawler, Hopper, Flyer, Eye, Plant, Ghost, Dragon };
// Bipeds and ghosts draw these through weapon(). A crawler only tests for Claws, which gives it
// pincers, and for None, which gives it moss plates.
enum class Weapon { None, Club, Sword, Staff, Axe, Claws };

// The table in looks() fills this by position, so fields can't be reordered or inserted without
// changing its rows.
struct Look {
    Plan plan;
    // Colours as 0xRRGGBB. Broadly, main is the skin or shell, second the cloth, belly or other
    // large contrast, and accent the eyes, metal and glow.
    uint32_t main, second, accent;
    Weapon weapon = Weapon::None;
    // Read by the biped, beast and crawler painters.
    float bulk = 1;    // body width factor
    // The meaning varies with the plan: on a beast 1 gives streaks along the back and 2 gives
    // horns, while a crawler becomes a beetle with any value but 0.
    int horns = 0;     // 0 none, 1 small, 2 big
    // Squares off a biped's body and head and adds cracks in the second colour.
    bool blocky = false;
    bool stripes = false;  // bandages, fur bands
    // Takes precedence over blocky for a biped's head, and leaves out the mouth.
    bool skull = false;
};

// Keyed by the last part of the model's path. The table is built on the first call and is const
// afterwards; callers look up with find, since a missing kind has a fallback in addMonster.
const std::map<std::string, Look>& looks() {
    static const std::map<std::string, Look> table = {
        {"bog_frog", {Plan::Hopper, 0x4FA83A, 0xC9E27A, 0xF2D14B}},
        {"mossback", {Plan::Crawler, 0x6B7F3A, 0x3E5A2A, 0xA8C060, Weapon::None, 1.1f}},
        {"goblin", {Plan::Biped, 0x7DBE45, 0x7A4E2A, 0xE8D24A, Weapon::Club, 0.85f, 0}},
        {"chomper", {Plan::Plant, 0x3F9C3A, 0xD23B5A, 0xFFF2C0}},
        {"night_ghost", {Plan::Ghost, 0xB7A8E8, 0x4A3A7A, 0x7CF2FF, Weapon::Staff}},
        {"scarab", {Plan::Crawler, 0x1F8C8C, 0xD9A93A, 0xFFE27A, Weapon::None, 0.95f, 1}},
        {"dune_raider", {Plan::Biped, 0xC99B6A, 0x6A4FA0, 0xE0E0E8, Weapon::Sword, 0.95f}},
        {"mummy", {Plan::Biped, 0xD8CCA8, 0x8C7D5A, 0x7CFF6A, Weapon::None, 0.9f, 0, false, true}},
        {"lizard_master", {Plan::Biped, 0x8DBA3C, 0xA03A3A, 0xFFB040, Weapon::Staff, 0.9f}},
        {"beamon", {Plan::Beast, 0xB0804A, 0x5A3A22, 0xF0E0B0, Weapon::None, 1.25f, 2}},
        {"frost_wolf", {Plan::Beast, 0x9AB0C8, 0xE8F0F8, 0x4AC8FF, Weapon::None, 0.9f}},
        {"yeti", {Plan::Biped, 0xEEF2F6, 0x9AB8D0, 0x3A6A9A, Weapon::None, 1.35f, 0, false, true}},
        {"ice_troll", {Plan::Biped, 0x6FB8D8, 0x2E5A7A, 0xE8FBFF, Weapon::Club, 1.2f, 1}},
        {"devil", {Plan::Biped, 0x8A4AB8, 0x3A1E5A, 0xFF5AD0, Weapon::Staff, 0.75f, 1}},
        {"barbarian", {Plan::Biped, 0xD89A70, 0x7A5232, 0xC8C8D0, Weapon::Axe, 1.3f, 1, false, true}},
        {"lava_crab", {Plan::Crawler, 0xD8452A, 0x7A1E12, 0xFFC040, Weapon::Claws, 1.05f}},
        {"ember_hound", {Plan::Beast, 0x7A2A1E, 0xFF7A2A, 0xFFE040, Weapon::None, 0.95f, 1}},
        {"cinder_golem", {Plan::Biped, 0x4A4A52, 0xFF6A1E, 0xFFC040, Weapon::None, 1.4f, 0, true}},
        {"magic_eye", {Plan::Eye, 0x9A3A8A, 0xF8F0E8, 0x3AD0A0}},
        {"fiery_dragon", {Plan::Dragon, 0xC8321E, 0xF0A040, 0xFFE070, Weapon::None, 1.2f, 2}},
        {"hellspawn", {Plan::Biped, 0xC02A2A, 0x3A1414, 0xFFD040, Weapon::Claws, 1.0f, 2}},
        {"bone_knight", {Plan::Biped, 0xE8E2D0, 0x5A6270, 0x9AD8FF, Weapon::Sword, 1.0f, 0, false, false, true}},
        {"shadow_bat", {Plan::Flyer, 0x3A2A5A, 0x8A5AC8, 0xFF4A6A}},
    };
    return table;
}

// What a frame shows: the animation it belongs to and how far into it.
struct Pose {
    float bob = 0;        // lift off the ground, fraction of the frame
    float swing = 0;      // leg swing, radians
    float arm = 0.2f;     // weapon arm, radians from hanging (negative: raised back)
    float lean = 0;       // body tilt, radians (negative: back)
    float mouth = 0;      // 0 shut .. 1 wide
    float breathe = 1;    // vertical squash
    float fall = 0;       // death tilt, radians
    float alpha = 1;
    float wing = 0;       // wing beat phase, radians
    float glow = 0;       // magic at the hand or mouth, 0..1
    float grow = 1;       // whole-body scale (birth)
    float flash = 0;      // white flash when hit
    float hop = 0;        // 0 .. 1 .. 0 over a hopper's jump
};

// An animation name with no branch here gives the default Pose, a monster at rest.
Pose poseFor(const std::string& anim, int i, int count) {
    Pose p;
    // t is for loops and k for movements that end. With 4 frames t is 0, 0.25, 0.5, 0.75 and stops
    // short of 1, so the first frame isn't shown twice on wrapping; k is 0, 0.33, 0.67, 1. A
    // single frame has k = 1, the final pose.
    const float t = count > 0 ? float(i) / float(count) : 0;
    const float k = count > 1 ? float(i) / float(count - 1) : 1;
    if (anim == "move") {
        p.swing = 0.55f * std::sin(2 * PI * t);
        // The absolute value lifts the body twice per cycle, once for each step: 4 frames give 0,
        // 0.025, 0, 0.025.
        p.bob = 0.025f * std::fabs(std::sin(2 * PI * t));
        // Half a sine wave makes one jump per cycle, highest at t = 0.5.
        p.hop = std::sin(PI * t);
        p.arm = 0.25f - 0.35f * std::sin(2 * PI * t);
        p.wing = 2 * PI * t;
    } else if (anim == "wait") {
        p.breathe = 1 + 0.035f * std::sin(2 * PI * t);
        p.wing = 2 * PI * t;
        p.arm = 0.2f + 0.08f * std::sin(2 * PI * t);
    } else if (anim == "attack_raise" || anim == "attack2_raise" || anim == "roar_raise") {
        // Ends at -2.4, where the close half starts. The two formulas have to change together or
        // the arm jumps between the halves; wing and glow also carry on across the join.
        p.arm = 0.2f - 2.6f * k;
        p.lean = -0.18f * k;
        p.mouth = 0.3f * k;
        p.wing = PI * k;
        if (anim != "attack_raise") p.glow = k;
    } else if (anim == "attack_close" || anim == "attack2_close" || anim == "roar_close") {
        p.arm = -2.4f + 3.5f * k;
        // The forward lunge peaks at about k = 0.38 and is over by k = 0.77; the min then holds it
        // at rest while the arm finishes its swing.
        p.lean = 0.22f * std::sin(PI * std::min(1.f, k * 1.3f));
        p.mouth = 1 - 0.7f * k;
        p.wing = PI + PI * k;
        if (anim != "attack_close") p.glow = 1 - k;
    } else if (anim == "die") {
        p.fall = 1.1f * k;
        // The square keeps the body solid early on: alpha is 0.81 at k = 0.5 and 0.25 on the last
        // frame, so a faint body remains.
        p.alpha = 1 - 0.75f * k * k;
        p.mouth = 0.6f;
        p.arm = 0.6f + 0.8f * k;
        p.bob = -0.02f * k;
    } else if (anim == "born") {
        // The root scale grows from 0.35 to full size, reached on the last frame.
        p.grow = 0.35f + 0.65f * k;
        p.mouth = k;
    } else if (anim == "cast") {
        p.mouth = 0.4f + 0.6f * k;
        p.glow = 0.3f + 0.7f * k;
        p.wing = PI * k;
        p.lean = -0.1f;
    } else if (anim == "hitted") {
        // A fixed pose: the frame index plays no part.
        p.lean = -0.3f;
        p.flash = 0.45f;
        p.mouth = 0.8f;
    }
    return p;
}

Colour tint(uint32_t rgb, const Pose& p, float shade = 1) {
    Colour c = Colour::hex(rgb).scaled(shade);
    // White is mixed in after the shade, so dark parts brighten too. Parts coloured directly with
    // Colour::hex, such as weapons, don't flash.
    if (p.flash > 0) c = c.mix(Colour(1, 1, 1), p.flash);
    return c;
}

// Everything is drawn in units of the frame height S around a root at the
// feet, y up negative, the monster facing left (towards the wall).
struct Painter {
    // A reference, so the canvas has to outlive the Painter, and a copied Painter still paints on
    // the same canvas.
    Canvas& c;
    Xf root;
    float S;
    // Turns body units into canvas pixels. The results go to limb and along, which expect pixels;
    // poly, ellipse and circle do this conversion themselves.
    Pt at(float x, float y) const { return root.apply({x * S, y * S}); }
    Xf frame(float x, float y, float angle = 0) const { return root.then(Xf{x * S, y * S, angle}); }
    void ellipse(float x, float y, float rx, float ry, float angle, const Colour& col) const {
        c.ellipse(frame(x, y, angle), rx * S, ry * S, col);
    }
    void circle(float x, float y, float r, const Colour& col) const { ellipse(x, y, r, r, 0, col); }
    // Unlike the other helpers it takes its ends in canvas pixels, from at() or along(). The width
    // alone is in body units, so it is multiplied by S and the root scale here.
    void limb(Pt a, Pt b, float w, const Colour& col) const { c.line(a, b, w * S * root.sx, col); }
    void poly(std::initializer_list<Pt> local, const Colour& col) const {
        std::vector<Pt> pts;
        for (const Pt& p : local) pts.push_back(at(p.x, p.y));
        c.polygon(pts, col);
    }
};

// The point `length` away from `from` in the direction `angle`: 0 straight
// down, positive turning forwards (to the left, the way monsters face).
Pt along(Pt from, float angle, float length) { return {from.x - std::sin(angle) * length, from.y + std::cos(angle) * length}; }

// The pupil is moved 0.3 r to the left, where the monster is looking. Without `angry` the slanted
// brow is left out, as crawlers and hoppers ask.
void eye(const Painter& pt, float x, float y, float r, const Look& look, const Pose& p, bool angry = true) {
    pt.circle(x, y, r, Colour(1, 1, 1).mix(Colour::hex(look.accent), 0.25f));
    pt.circle(x - r * 0.3f, y, r * 0.55f, Colour(0.08f, 0.06f, 0.1f));
    if (angry) pt.poly({{x - r * 1.3f, y - r * 1.5f}, {x + r * 1.2f, y - r * 0.7f}, {x + r * 1.2f, y - r * 1.2f}},
                       tint(look.main, p, 0.5f));
}

// x, y and r are the head's centre and radius. The tips stand h above the top of the head, so the
// same call suits a biped's head and the dragon's smaller one.
void horns(const Painter& pt, float x, float y, float r, const Look& look) {
    if (!look.horns) return;
    const float h = look.horns == 2 ? 0.11f : 0.06f;
    const Colour col = Colour::hex(0xF0E6D0);
    pt.poly({{x - r * 0.7f, y - r * 0.6f}, {x - r * 0.2f, y - r * 0.8f}, {x - r * 0.9f, y - r - h}}, col);
    pt.poly({{x + r * 0.2f, y - r * 0.8f}, {x + r * 0.7f, y - r * 0.6f}, {x + r * 0.6f, y - r - h}}, col.scaled(0.85f));
}

void weapon(const Painter& pt, Pt hand, float angle, const Look& look, const Pose& p) {
    // The hand is already a transformed point, so lengths take the root scale here; a monster
    // being born holds a smaller weapon.
    const float S = pt.S * pt.root.sx;
    const Colour metal = Colour::hex(look.accent);
    const Colour wood = Colour::hex(0x7A4E2A);
    const Pt tip = along(hand, angle, 0.26f * S);
    switch (look.weapon) {
        case Weapon::Club:
            pt.c.line(hand, tip, 0.05f * S, wood);
            pt.c.circle(tip.x, tip.y, 0.07f * S, wood.scaled(0.8f));
            break;
        case Weapon::Sword:
            pt.c.line(hand, tip, 0.045f * S, metal);
            pt.c.line({hand.x - std::cos(angle) * 0.04f * S, hand.y + std::sin(angle) * 0.04f * S},
                      {hand.x + std::cos(angle) * 0.04f * S, hand.y - std::sin(angle) * 0.04f * S}, 0.02f * S,
                      Colour::hex(0x8A6A2A));
            break;
        case Weapon::Axe: {
            pt.c.line(hand, tip, 0.03f * S, wood);
            const float ca = std::cos(angle), sa = std::sin(angle);
            pt.c.polygon({tip, {tip.x - ca * 0.09f * S - sa * 0.05f * S, tip.y + sa * 0.09f * S - ca * 0.05f * S},
                          {tip.x - ca * 0.09f * S + sa * 0.04f * S, tip.y + sa * 0.09f * S + ca * 0.04f * S}},
                         metal);
            break;
        }
        case Weapon::Staff: {
            // The orb sits at the end away from `tip`, 0.12 S behind the hand. Its radius grows
            // with glow from 0.035 to 0.065 S, and a halo joins it when there is any glow.
            const Pt top = along(hand, angle + PI, 0.12f * S);
            pt.c.line(top, tip, 0.025f * S, wood);
            pt.c.circle(top.x, top.y, (0.035f + 0.03f * p.glow) * S, metal.withAlpha(0.9f));
            if (p.glow > 0) pt.c.circle(top.x, top.y, 0.1f * p.glow * S, metal.withAlpha(0.35f));
            break;
        }
        case Weapon::Claws:
            for (int k = -1; k <= 1; ++k)
                pt.c.line(hand, {tip.x + float(k) * 0.02f * S, tip.y - 0.15f * S}, 0.012f * S, Colour(0.95f, 0.92f, 0.85f));
            break;
        case Weapon::None: break;
    }
}

// Paint order stands in for depth: back limbs, body, head, then the front leg and the weapon arm
// on top.
void biped(const Painter& pt, const Look& L, const Pose& p) {
    const float b = L.bulk;
    const Colour skin = tint(L.main, p), cloth = tint(L.second, p), dark = tint(L.main, p, 0.7f);
    const Pt hip = pt.at(0.02f, -0.27f);
    // The hip is 0.27 above the root and the leg 0.25 long, so a straight leg ends just above the
    // ground line. along() works in pixels, hence the root scale.
    const float leg = 0.25f * pt.S * pt.root.sx;
    // Back limbs first, darker.
    const Pt backFoot = along(hip, pt.root.angle + p.swing, leg);
    pt.limb(hip, backFoot, 0.1f * b, dark);
    const Pt shoulder = pt.at(-0.03f, -0.53f);
    // The back arm swings against the back leg at 0.6 of its angle, and the front leg also moves
    // against the back one, as in a walk.
    pt.limb(shoulder, along(shoulder, pt.root.angle - p.swing * 0.6f, 0.2f * pt.S), 0.085f * b, dark);
    // Body.
    if (L.blocky) {
        pt.poly({{-0.17f * b, -0.62f}, {0.17f * b, -0.6f}, {0.14f * b, -0.26f}, {-0.14f * b, -0.25f}}, skin);
        for (int k = 0; k < 3; ++k)
            pt.limb(pt.at(-0.1f * b + 0.1f * b * float(k), -0.55f + 0.08f * float(k)),
                    pt.at(-0.05f * b + 0.08f * b * float(k), -0.4f + 0.05f * float(k)), 0.015f, Colour::hex(L.second));
    } else {
        pt.ellipse(0, -0.42f, 0.18f * b, 0.19f, 0, skin);
        pt.ellipse(0.01f, -0.35f, 0.17f * b, 0.1f, 0, cloth);  // tunic
    }
    // Four slightly slanted bands over the body, laid before the head and the front limbs so that
    // those cover them.
    if (L.stripes)
        for (int k = 0; k < 4; ++k)
            pt.limb(pt.at(-0.13f * b, -0.52f + 0.06f * float(k)), pt.at(0.13f * b, -0.49f + 0.06f * float(k)), 0.012f,
                    tint(L.second, p, 0.9f));
    // Head.
    const float hr = 0.1f + 0.015f * b;
    const float hx = -0.05f, hy = -0.7f;
    if (L.skull) {
        pt.circle(hx, hy, hr, skin);
        pt.circle(hx - 0.045f, hy - 0.005f, 0.03f, Colour(0.1f, 0.1f, 0.15f));
        pt.circle(hx + 0.01f, hy - 0.005f, 0.028f, Colour(0.1f, 0.1f, 0.15f));
        pt.circle(hx - 0.045f, hy - 0.005f, 0.012f, Colour::hex(L.accent));
        pt.poly({{hx - 0.11f, hy - 0.02f}, {hx + 0.09f, hy - 0.09f}, {hx + 0.07f, hy - 0.14f}, {hx - 0.09f, hy - 0.1f}},
                tint(L.second, p));  // helmet
    } else if (L.blocky) {
        pt.poly({{hx - hr, hy - hr}, {hx + hr, hy - hr}, {hx + hr, hy + hr * 0.8f}, {hx - hr, hy + hr * 0.8f}}, skin);
        pt.circle(hx - 0.05f, hy - 0.01f, 0.022f, Colour::hex(L.second));
        pt.circle(hx + 0.02f, hy - 0.01f, 0.022f, Colour::hex(L.second));
    } else {
        pt.circle(hx, hy, hr, skin);
        eye(pt, hx - 0.05f, hy - 0.01f, 0.026f, L, p);
        eye(pt, hx + 0.015f, hy - 0.015f, 0.022f, L, p);
    }
    horns(pt, hx, hy, hr, L);
    // The resting face has no mouth: the ellipse appears above 0.05 and gets taller as the value
    // rises.
    if (p.mouth > 0.05f && !L.skull)
        pt.ellipse(hx - 0.04f, hy + 0.05f, 0.03f, 0.012f + 0.025f * p.mouth, 0, Colour(0.25f, 0.05f, 0.08f));
    // Front leg, front arm with the weapon.
    const Pt frontFoot = along(hip, pt.root.angle - p.swing, leg);
    pt.limb(hip, frontFoot, 0.105f * b, skin);
    pt.c.ellipse(Xf{frontFoot.x - 0.02f * pt.S, frontFoot.y, pt.root.angle}, 0.05f * pt.S * b, 0.025f * pt.S,
                 cloth.scaled(0.7f));
    const float armAngle = pt.root.angle + p.arm;
    const Pt hand = along(shoulder, armAngle, 0.2f * pt.S);
    pt.limb(shoulder, hand, 0.09f * b, skin);
    weapon(pt, hand, armAngle + 1.4f, L, p);
}

// The first pass paints the far legs, tail and body and the second the near legs, which puts the
// body between the two pairs.
void beast(const Painter& pt, const Look& L, const Pose& p) {
    const float b = L.bulk;
    const Colour fur = tint(L.main, p), light = tint(L.second, p), dark = tint(L.main, p, 0.7f);
    const float lunge = p.lean * 0.5f;
    // Legs: back pair darker, alternating.
    for (int pass = 0; pass < 2; ++pass) {
        const Colour col = pass == 0 ? dark : fur;
        for (float x : {-0.17f * b, 0.17f * b}) {
            // The signs pair the legs diagonally: the far front and near back legs swing one way
            // and the other two the opposite way, as in a trot.
            const float s = (pass == 0 ? 1 : -1) * (x < 0 ? 1 : -1) * p.swing * 0.8f;
            const Pt top = pt.at(x, -0.33f);
            pt.limb(top, along(top, pt.root.angle + s, 0.22f * pt.S), 0.07f * b, col);
        }
        if (pass == 0) {
            pt.limb(pt.at(0.25f * b, -0.42f), pt.at(0.4f * b, -0.52f + 0.05f * std::sin(p.wing)), 0.05f, dark);  // tail
            pt.ellipse(0.02f, -0.42f, 0.3f * b, 0.14f * b, 0, fur);
            pt.ellipse(0.02f, -0.37f, 0.24f * b, 0.07f * b, 0, light);
            if (L.stripes || L.horns == 1)
                for (int k = 0; k < 3; ++k)
                    pt.limb(pt.at(-0.05f + 0.09f * float(k), -0.55f), pt.at(-0.02f + 0.09f * float(k), -0.44f), 0.02f,
                            tint(L.accent, p));
        }
    }
    // Head reaching forward; the jaw drops with the mouth.
    const float hx = -0.3f * b - lunge * 0.3f, hy = -0.52f + lunge * 0.2f;
    pt.circle(hx, hy, 0.1f * b, fur);
    pt.ellipse(hx - 0.09f * b, hy + 0.02f, 0.07f * b, 0.045f * b, 0, fur.scaled(0.95f));
    pt.ellipse(hx - 0.08f * b, hy + 0.06f + 0.05f * p.mouth, 0.06f * b, 0.025f * b, 0.15f * p.mouth, dark);
    // The fang shows once the mouth is past 0.2, when the lower jaw has dropped enough to uncover
    // it.
    if (p.mouth > 0.2f) pt.poly({{hx - 0.14f * b, hy + 0.05f}, {hx - 0.12f * b, hy + 0.08f}, {hx - 0.1f * b, hy + 0.05f}}, Colour(1, 1, 1));
    pt.circle(hx - 0.165f * b, hy + 0.01f, 0.018f * b, Colour(0.1f, 0.08f, 0.08f));  // nose
    eye(pt, hx - 0.04f * b, hy - 0.03f, 0.022f * b, L, p);
    pt.poly({{hx + 0.0f, hy - 0.07f * b}, {hx + 0.07f * b, hy - 0.06f * b}, {hx + 0.05f * b, hy - 0.17f * b}}, dark);
    // Drawn here and not with horns(), because these are longer and take the accent colour.
    if (L.horns == 2) {
        const Colour bone = Colour::hex(L.accent);
        pt.poly({{hx - 0.02f, hy - 0.07f}, {hx + 0.04f, hy - 0.06f}, {hx - 0.1f, hy - 0.22f}}, bone);
        pt.poly({{hx + 0.04f, hy - 0.08f}, {hx + 0.09f, hy - 0.05f}, {hx + 0.02f, hy - 0.23f}}, bone.scaled(0.85f));
    }
}

void crawler(const Painter& pt, const Look& L, const Pose& p) {
    const float b = L.bulk;
    const Colour shell = tint(L.main, p), under = tint(L.second, p), acc = tint(L.accent, p);
    for (int k = 0; k < 3; ++k) {
        const float x = -0.18f + 0.18f * float(k);
        // The middle pair of legs moves against the outer two, so the walk alternates. The fixed
        // 0.5 below splays one leg of each pair forwards and the other back.
        const float s = ((k % 2) ? 1 : -1) * p.swing * 0.7f;
        const Pt top = pt.at(x * b, -0.2f);
        pt.limb(top, along(top, pt.root.angle + s + 0.5f, 0.16f * pt.S), 0.035f, under.scaled(0.8f));
        pt.limb(top, along(top, pt.root.angle - s - 0.5f, 0.16f * pt.S), 0.035f, under);
    }
    if (L.weapon == Weapon::Claws) {
        // Pincers raised for the attack.
        const Pt sh = pt.at(-0.22f * b, -0.3f);
        // PI points straight up. At rest (arm 0.2) the angle is about 2.24, up and forwards; fully
        // raised (arm -2.4) it is about 3.02, almost vertical.
        const Pt hand = along(sh, pt.root.angle + PI - 0.9f - (p.arm - 0.2f) * 0.3f, 0.22f * pt.S);
        pt.limb(sh, hand, 0.05f, shell);
        pt.c.ellipse(Xf{hand.x, hand.y, pt.root.angle - p.arm * 0.3f}, 0.08f * pt.S, 0.05f * pt.S, shell.scaled(1.1f));
        // The small half of the pincer turns with the mouth value, so the claw opens and shuts
        // along with the jaw.
        pt.c.ellipse(Xf{hand.x - 0.05f * pt.S, hand.y - 0.02f * pt.S, pt.root.angle - 0.5f - p.mouth * 0.4f}, 0.05f * pt.S,
                     0.02f * pt.S, shell.scaled(0.8f));
    }
    pt.ellipse(0, -0.3f, 0.3f * b, 0.17f * b, 0, shell);
    pt.ellipse(0, -0.22f, 0.28f * b, 0.06f * b, 0, under);
    // Horns decide before the weapon: a horned crawler is a beetle, an unarmed one without horns a
    // mossy turtle, and one with claws gets neither decoration.
    if (L.horns) {  // beetle: a wing line and a horn
        pt.limb(pt.at(0.0f, -0.46f), pt.at(0.05f, -0.18f), 0.012f, shell.scaled(0.6f));
        pt.poly({{-0.3f * b, -0.32f}, {-0.36f * b, -0.5f}, {-0.24f * b, -0.38f}}, acc);
    } else if (L.weapon == Weapon::None) {  // turtle: plates of moss
        for (int k = 0; k < 3; ++k) pt.circle(-0.12f + 0.12f * float(k), -0.36f + 0.02f * float(k % 2), 0.05f * b, acc.withAlpha(0.8f));
    }
    const float hx = -0.3f * b - p.lean * 0.1f, hy = -0.28f;
    pt.circle(hx, hy, 0.075f, L.horns ? shell.scaled(0.8f) : under.scaled(1.1f));
    eye(pt, hx - 0.03f, hy - 0.03f, 0.018f, L, p, false);
    if (L.weapon == Weapon::Claws) {
        pt.limb(pt.at(-0.2f, -0.44f), pt.at(-0.22f, -0.54f), 0.01f, shell);
        pt.circle(-0.22f, -0.55f, 0.022f, Colour(0.1f, 0.1f, 0.1f));
    }
}

// Takes the Painter by value because it moves the root; the caller's copy stays where it was.
void hopper(Painter pt, const Look& L, const Pose& p) {
    const Colour skin = tint(L.main, p), belly = tint(L.second, p), dark = tint(L.main, p, 0.7f);
    // crouch is 1 on the ground and 0 at the top of the jump, so the thigh lengthens from 0.10 to
    // 0.15 as the frog takes off.
    const float crouch = 1 - p.hop;
    pt.root.y -= p.hop * 0.18f * pt.S;  // the jump's arc
    pt.ellipse(0.12f, -0.16f, 0.13f, 0.1f + 0.05f * (1 - crouch), 0.3f, dark);  // thigh
    pt.limb(pt.at(0.16f, -0.1f), pt.at(0.0f, -0.02f), 0.05f, dark);
    pt.ellipse(0, -0.3f, 0.27f, 0.19f * p.breathe, -0.15f, skin);
    pt.ellipse(-0.06f, -0.23f, 0.18f, 0.1f, -0.1f, belly);
    pt.limb(pt.at(-0.14f, -0.25f), pt.at(-0.2f, -0.03f), 0.05f, skin);
    eye(pt, -0.16f, -0.5f, 0.055f, L, p, false);
    eye(pt, -0.02f, -0.52f, 0.05f, L, p, false);
    pt.ellipse(-0.22f, -0.33f, 0.09f, 0.012f + 0.05f * p.mouth, 0, Colour(0.5f, 0.1f, 0.15f));
    // In a closing attack the mouth is 1 - 0.7 k, so with 3 frames (1, 0.65, 0.3) the tongue is
    // out on the first two.
    if (p.mouth > 0.5f) pt.limb(pt.at(-0.26f, -0.33f), pt.at(-0.5f, -0.36f), 0.025f, Colour::hex(0xE86A8A));  // tongue
}

// `beat` is a phase in radians, used through a sine, so a full turn returns the wings to their
// start. A larger `a` lifts the wing: the near one ranges from -0.25 to 0.75, the far one from
// -0.4 to 0.6.
void wings(const Painter& pt, float x, float y, float span, float beat, const Colour& col) {
    for (int side = 0; side < 2; ++side) {
        // The far wing reaches forwards, the near one backwards.
        const float a = std::sin(beat) * 0.5f + (side ? 0.25f : 0.1f);
        const float dir = side ? 1.f : -0.75f;
        const Colour c = side ? col : col.scaled(0.75f);
        pt.poly({{x, y},
                 {x + span * 0.5f * dir, y - span * (0.55f + a)},
                 {x + span * dir, y - span * (0.35f + a)},
                 {x + span * 0.75f * dir, y - span * (0.05f + a * 0.5f)},
                 {x + span * 0.35f * dir, y + 0.03f}},
                c);
    }
}

void flyer(const Painter& pt, const Look& L, const Pose& p) {
    // The body floats on the same phase as the wings, so both close their loop together.
    const float y = -0.55f + 0.04f * std::sin(p.wing);
    wings(pt, 0.02f, y, 0.38f, p.wing, tint(L.second, p, 0.8f));
    pt.ellipse(0, y, 0.13f, 0.15f * p.breathe, 0, tint(L.main, p));
    pt.poly({{-0.08f, y - 0.12f}, {-0.04f, y - 0.13f}, {-0.08f, y - 0.24f}}, tint(L.main, p));
    pt.poly({{0.02f, y - 0.13f}, {0.06f, y - 0.12f}, {0.05f, y - 0.24f}}, tint(L.main, p));
    eye(pt, -0.06f, y - 0.04f, 0.028f, L, p);
    pt.circle(-0.06f, y - 0.04f, 0.01f, Colour::hex(L.accent));
    pt.ellipse(-0.07f, y + 0.05f, 0.035f, 0.01f + 0.03f * p.mouth, 0, Colour(0.3f, 0.02f, 0.08f));
    pt.poly({{-0.09f, y + 0.05f}, {-0.08f, y + 0.09f}, {-0.07f, y + 0.05f}}, Colour(1, 1, 1));
}

void ghost(const Painter& pt, const Look& L, const Pose& p) {
    const float y = -0.5f + 0.03f * std::sin(p.wing);
    const Colour body = tint(L.main, p).withAlpha(0.92f);
    std::vector<Pt> tail;
    for (int k = 0; k <= 8; ++k) {
        const float x = -0.2f + 0.05f * float(k);
        // Nine points make the ragged hem. Neighbours are 1.6 radians apart in the wave, and
        // adding the wing phase makes it ripple from frame to frame.
        tail.push_back(pt.at(x, y + 0.3f + 0.04f * std::sin(float(k) * 1.6f + p.wing)));
    }
    // These two corners close the shape at the height of the body's centre, where the ellipse
    // painted next hides the straight edge.
    tail.push_back(pt.at(0.2f, y - 0.05f));
    tail.push_back(pt.at(-0.2f, y - 0.05f));
    pt.c.polygon(tail, body.scaled(0.85f));
    pt.ellipse(0, y - 0.05f, 0.2f, 0.27f, 0, body);
    pt.poly({{-0.2f, y - 0.15f}, {0.2f, y - 0.2f}, {0.05f, y - 0.42f}}, tint(L.second, p));  // hood
    pt.circle(-0.07f, y - 0.12f, 0.035f, Colour::hex(L.accent));
    pt.circle(0.02f, y - 0.13f, 0.03f, Colour::hex(L.accent));
    pt.ellipse(-0.04f, y - 0.02f, 0.04f, 0.015f + 0.04f * p.mouth, 0, Colour(0.15f, 0.08f, 0.25f));
    const Pt shoulder = pt.at(-0.12f, y + 0.02f);
    const float armAngle = pt.root.angle + p.arm;
    const Pt hand = along(shoulder, armAngle, 0.18f * pt.S);
    pt.limb(shoulder, hand, 0.05f, body);
    weapon(pt, hand, armAngle + 1.4f, L, p);
}

void dragon(const Painter& pt, const Look& L, const Pose& p) {
    const Colour scale = tint(L.main, p), belly = tint(L.second, p), dark = tint(L.main, p, 0.65f);
    const float y = -0.42f + 0.03f * std::sin(p.wing);
    wings(pt, 0.05f, y, 0.34f, p.wing, dark);
    // The extra 1 radian sets the tail's sway apart from the body's bobbing.
    pt.limb(pt.at(0.15f, y + 0.05f), pt.at(0.45f, y + 0.2f + 0.04f * std::sin(p.wing + 1)), 0.06f, scale);  // tail
    pt.poly({{0.43f, y + 0.17f}, {0.5f, y + 0.26f}, {0.4f, y + 0.24f}}, belly);
    pt.ellipse(0.04f, y + 0.02f, 0.2f, 0.13f, 0.1f, scale);
    pt.ellipse(0.0f, y + 0.07f, 0.15f, 0.06f, 0.1f, belly);
    pt.limb(pt.at(-0.05f, y + 0.1f), pt.at(-0.08f, y + 0.3f + 0.03f * p.swing), 0.05f, dark);
    pt.limb(pt.at(0.1f, y + 0.1f), pt.at(0.1f, y + 0.3f - 0.03f * p.swing), 0.05f, scale);
    // Neck and head, thrust forward by the lean.
    const float hx = -0.3f - p.lean * 0.15f, hy = y - 0.17f + p.lean * 0.1f;
    pt.limb(pt.at(-0.08f, y - 0.02f), pt.at(hx + 0.05f, hy), 0.09f, scale);
    pt.ellipse(hx, hy, 0.1f, 0.065f, -0.1f, scale);
    pt.ellipse(hx - 0.07f, hy + 0.03f + 0.03f * p.mouth, 0.07f, 0.025f, 0.25f * p.mouth, dark);
    eye(pt, hx + 0.01f, hy - 0.02f, 0.02f, L, p);
    horns(pt, hx + 0.03f, hy, 0.06f, L);
    if (p.glow > 0) {
        pt.circle(hx - 0.14f, hy + 0.03f, 0.07f * p.glow, Colour::hex(L.accent).withAlpha(0.5f));
        pt.circle(hx - 0.14f, hy + 0.03f, 0.035f * p.glow, Colour(1, 1, 0.85f));
    }
}

void eyeball(const Painter& pt, const Look& L, const Pose& p) {
    const float y = -0.5f + 0.04f * std::sin(p.wing);
    for (int k = 0; k < 4; ++k) {  // tentacles
        const float x = -0.12f + 0.08f * float(k);
        // Each tentacle is one radian out of step with its neighbour, so they wave in turn.
        pt.limb(pt.at(x, y + 0.12f), pt.at(x + 0.04f * std::sin(p.wing + float(k)), y + 0.34f), 0.035f,
                tint(L.main, p, 0.8f));
    }
    wings(pt, 0.1f, y - 0.02f, 0.22f, p.wing, tint(L.main, p, 0.9f));
    pt.circle(0, y, 0.2f * p.breathe, tint(L.main, p));
    pt.circle(-0.04f, y, 0.14f, tint(L.second, p));
    // A glowing attack widens the pupil from 0.06 to at most 0.09.
    const float pupil = 0.06f + 0.03f * p.glow;
    pt.circle(-0.08f, y, pupil, Colour::hex(L.accent));
    pt.circle(-0.09f, y, pupil * 0.5f, Colour(0.05f, 0.05f, 0.08f));
    pt.circle(-0.11f, y - 0.04f, 0.02f, Colour(1, 1, 1, 0.9f));
    // This plan has no mouth, so the mouth value lowers the lid: from 0.17 above the centre at 0
    // to 0.07 at 1, a squint during the strike.
    pt.ellipse(0, y - 0.17f + 0.1f * p.mouth, 0.17f, 0.05f, 0, tint(L.main, p, 0.7f));  // lid
}

void plant(const Painter& pt, const Look& L, const Pose& p) {
    const Colour stem = tint(L.main, p), head = tint(L.second, p);
    pt.ellipse(0.1f, -0.05f, 0.12f, 0.04f, -0.4f, stem.scaled(0.8f));
    pt.ellipse(-0.1f, -0.05f, 0.12f, 0.04f, 0.4f, stem);
    // A negative lean bends the stem back and a positive one forwards. The head hangs on the same
    // value, so it stays attached to the stem.
    const float sway = 0.04f * std::sin(p.wing) - p.lean * 0.2f;
    pt.limb(pt.at(0, -0.02f), pt.at(sway, -0.42f), 0.06f, stem);
    const float hx = sway - 0.05f, hy = -0.55f;
    // Jaws open by the mouth value.
    const float open = 0.15f + 0.6f * p.mouth;
    // The upper jaw turns by `open` and the lower by 0.6 of it the other way. The angle is 0.15
    // when shut and 0.75 when wide, so a gap remains even at rest.
    pt.c.ellipse(pt.frame(hx, hy - 0.02f, -open), 0.19f * pt.S, 0.11f * pt.S, head);
    pt.c.ellipse(pt.frame(hx, hy + 0.03f, open * 0.6f), 0.17f * pt.S, 0.08f * pt.S, head.scaled(0.8f));
    for (int k = 0; k < 4; ++k) {
        const float tx = hx - 0.14f + 0.05f * float(k);
        pt.poly({{tx, hy - 0.01f}, {tx + 0.02f, hy + 0.05f}, {tx + 0.04f, hy - 0.01f}}, Colour::hex(L.accent));
    }
    for (int k = 0; k < 3; ++k) pt.circle(hx + 0.02f + 0.05f * float(k), hy - 0.09f, 0.02f, Colour::hex(0xFFF0A0));
}

Canvas drawMonster(const std::string& kind, const Look& L, const Pose& p, int size) {
    Canvas c(size, size);
    // The body's unit is 80% of the frame, which leaves room for horns, wings and raised weapons.
    const float S = float(size) * 0.8f;
    // The feet stand at 0.9 of the frame (y down); deaths tip over backwards.
    Xf root{float(size) * 0.5f, float(size) * (0.9f - p.bob), p.fall + p.lean, p.grow, p.grow * p.breathe};
    // Four-legged, crawling and hopping kinds strike by lunging forwards.
    if (L.plan == Plan::Beast || L.plan == Plan::Crawler || L.plan == Plan::Hopper || L.plan == Plan::Eye)
        root.x -= std::max(0.f, p.lean) * 0.5f * S;
    // Painter copies the root, so the lunge has to be applied before this line.
    Painter pt{c, root, S};
    (void)kind;
    switch (L.plan) {
        case Plan::Biped: biped(pt, L, p); break;
        // Shifts the beast 6% to the right to make room for the head and muzzle that reach out to
        // the left.
        case Plan::Beast: pt.root.x += float(size) * 0.06f; beast(pt, L, p); break;
        case Plan::Crawler: crawler(pt, L, p); break;
        case Plan::Hopper: hopper(pt, L, p); break;
        case Plan::Flyer: flyer(pt, L, p); break;
        case Plan::Eye: eyeball(pt, L, p); break;
        case Plan::Plant: plant(pt, L, p); break;
        case Plan::Ghost: ghost(pt, L, p); break;
        case Plan::Dragon: dragon(pt, L, p); break;
    }
    // Fading the finished picture keeps the dying monster in one piece; fading each shape would
    // let the overlapping parts show through.
    if (p.alpha < 1) c.fade(p.alpha);
    return c;
}

// Animation name of a frame prefix: "goblin_attack" -> "attack", the
// raise/close halves told apart by the frame's number.
struct FrameSet {
    std::string prefix;
    // `first` is the number in the first frame's file name; poses count from 0 whatever it is.
    int first, count;
    std::string anim;  // for poses
};

// A path without a slash comes back whole, because npos + 1 wraps to 0. "forest/goblin" gives
// "goblin".
std::string kindOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Frames shown by the battle code by name beyond the model file's lists.
std::vector<FrameSet> extraFrames(const std::string& kind) {
    if (kind == "chomper") return {{"chomper_born", 1, 3, "born"}, {"chomper_move", 1, 1, "wait"}};
    // One run of six files in two halves: 1 to 3 raise and 4 to 6 close, each with its own count
    // so that k covers 0 to 1 in both.
    if (kind == "beamon") return {{"beamon_roar", 1, 3, "roar_raise"}, {"beamon_roar", 4, 3, "roar_close"}};
    if (kind == "fiery_dragon") return {{"fiery_dragon_cast", 1, 3, "cast"}, {"fiery_dragon_hitted", 1, 1, "hitted"}};
    return {};
}

std::string frameName(const std::string& prefix, int n) {
    char buf[256];
    // Pads the number to three digits: "goblin_move" and 7 give "goblin_move_007.png". snprintf
    // cuts a name that doesn't fit the buffer instead of writing past it.
    std::snprintf(buf, sizeof buf, "%s_%03d.png", prefix.c_str(), n);
    return buf;
}

void addMonster(std::vector<Job>& jobs, const std::string& id, const nlohmann::json& model) {
    const std::string path = model.value("path", "");
    // A model without a path has nowhere to put its sheet, so it adds no job.
    if (path.empty()) return;
    const std::string kind = kindOf(path);
    const auto found = looks().find(kind);
    // A kind missing from the table still gets a sheet: a biped coloured by its name's hash. The
    // OR with 0x88 keeps each channel at 0x88 or above, so the body isn't dark.
    const Look look = found != looks().end() ? found->second
                                              : Look{Plan::Biped, 0x888888 | (hashName(kind.c_str()) & 0x7F7F7F), 0x444444, 0xFFFFFF};
    // A three-character id ending in 5, such as "105", gets 200 px frames instead of 128.
    const bool boss = id.size() == 3 && id[2] == '5';
    const int size = boss ? 200 : 128;
    std::vector<FrameSet> sets;
    // Needed because operator[] on a const json object requires the key to exist.
    if (model.contains("animations"))
        for (const auto& [anim, a] : model["animations"].items()) {
            const int first = a.value("index", -1), count = a.value("count", -1);
            // A missing count reads as -1 and is dropped here together with 0.
            if (count <= 0) continue;
            sets.push_back({a.value("name", std::string()), first, count, anim});
        }
    for (FrameSet& extra : extraFrames(kind)) sets.push_back(extra);
    // Captures by value, since the job runs after this function has returned and its locals are
    // gone.
    jobs.push_back({"monster " + kind, [=](Pack& pack) {
                        std::vector<Frame> frames;
                        std::map<std::string, bool> seen;
                        for (const FrameSet& s : sets)
                            for (int i = 0; i < s.count; ++i) {
                                const std::string name = frameName(s.prefix, s.first + i);
                                // The first set to name a frame wins. The extra frames come after
                                // the model's own, so they fill gaps and don't replace a frame the
                                // model already lists.
                                if (seen[name]) continue;
                                seen[name] = true;
                                // The pose uses the position in the set, not the file number: a
                                // set starting at 4 with 3 frames writes 004 to 006 with k at 0,
                                // 0.5 and 1.
                                frames.push_back({name, drawMonster(kind, look, poseFor(s.anim, i, s.count), size)});
                            }
                        writeSheet(pack, path + ".plist", frames, true);
                    }});
}

// The shared death effect: a puff that bursts and thins out.
Canvas deathPuff(int i) {
    Canvas c(96, 96);
    const float k = float(i) / 7.f;
    // The same seed for every frame gives each of the nine blobs the same angle and base size
    // throughout, so they drift apart instead of flickering.
    Rng rng(1234);
    for (int n = 0; n < 9; ++n) {
        // The distance grows from 0.4 to 1.4 times its drawn value over the eight frames, while
        // the radius below shrinks from 1.1 to 0.6 times.
        const float a = rng.range(0, 2 * PI), d = rng.range(8, 30) * (0.4f + k);
        const float r = rng.range(9, 16) * (1.1f - 0.5f * k);
        c.circle(48 + std::cos(a) * d, 52 + std::sin(a) * d * 0.7f, r, Colour(0.85f, 0.82f, 0.9f, 0.85f * (1 - k * 0.8f)));
    }
    // The bright core shrinks and fades together, down to nothing on the last frame.
    c.circle(48, 52, 18 * (1 - k), Colour(1, 0.95f, 0.7f, 0.9f * (1 - k)));
    return c;
}

// With `frame` set it draws the empty trough and ignores `fill`; otherwise it draws the filling,
// shaded from 1.3 at the top to 0.8 at the bottom.
Canvas bar(int w, int h, const Colour& fill, bool frame) {
    Canvas c(w, h);
    if (frame) {
        c.roundRect(0, 0, float(w), float(h), float(h) / 2, Colour(0.05f, 0.05f, 0.08f, 0.9f));
        // The radius shrinks by the same 1.5 px as the box, which keeps the dark rim equally wide
        // around the ends.
        c.roundRect(1.5f, 1.5f, float(w) - 1.5f, float(h) - 1.5f, float(h) / 2 - 1.5f, Colour(0.25f, 0.22f, 0.2f, 0.9f));
    } else {
        c.roundRect(0, 0, float(w), float(h), float(h) / 2, [&](float, float y) {
            return fill.scaled(1.3f - 0.5f * y / float(h));
        });
    }
    return c;
}

}  // namespace

// Appends to `jobs` and leaves what is already there. `models` is read during this call alone,
// with its keys serving as the monster ids.
void monsterJobs(const nlohmann::json& models, std::vector<Job>& jobs) {
    for (const auto& [id, model] : models.items()) addMonster(jobs, id, model);

    jobs.push_back({"death effect", [](Pack& pack) {
                        std::vector<Frame> frames;
                        // The puffs count from 0 but the file names from 1, so deathPuff(0)
                        // becomes die_effect_001.png.
                        for (int i = 0; i < 8; ++i) frames.push_back({frameName("die_effect", i + 1), deathPuff(i)});
                        writeSheet(pack, "images/game/monsters/die_effect.plist", frames, false);
                    }});
    jobs.push_back({"health bars", [](Pack& pack) {
                        std::vector<Frame> frames;
                        // The frame nine-slices with insets (10, 4, 44, 2): 64 x 10.
                        frames.push_back({"monster_blood_bg.png", bar(64, 10, Colour(), true)});
                        frames.push_back({"monster_blood_bar.png", bar(90, 6, Colour::hex(0xE03A2A), false)});
                        Canvas shield(28, 32);
                        shield.polygon({{2, 2}, {26, 2}, {26, 14}, {14, 30}, {2, 14}}, Colour::hex(0x3A3A48));
                        // A smaller copy of the outline, so the dark shape beneath shows as the
                        // shield's border.
                        shield.polygon({{5, 5}, {23, 5}, {23, 14}, {14, 26}, {5, 14}}, Colour::hex(0xC8C8D8));
                        frames.push_back({"monster_res_shield.png", std::move(shield)});
                        for (int e = 1; e <= 4; ++e) {
                            Canvas icon(20, 20);
                            icon.circle(10, 10, 9.5f, Colour(0.1f, 0.1f, 0.12f, 0.9f));
                            icon.circle(10, 10, 8, elementColour(e));
                            drawElementGlyph(icon, e, 10, 10, 6);
                            frames.push_back({"element_icon_" + std::to_string(e) + ".png", std::move(icon)});
                        }
                        writeSheet(pack, "images/game/monsters/blood.plist", frames, false);
                    }});
    // Written one by one as pictures of their own, not gathered into a sheet; frameName therefore
    // gets the folder as part of its prefix.
    jobs.push_back({"monster loose pictures", [](Pack& pack) {
                        const std::string ghost = "images/game/monsters/forest/night_ghost/";
                        for (int i = 0; i < 6; ++i) {
                            Canvas c(48, 48);
                            // Dividing by 6 and not 5 spaces the highlight evenly around the ball,
                            // so the sixth frame leads into the first without a repeat.
                            const float a = float(i) / 6.f * 2 * PI;
                            c.circle(24, 24, 15, Colour::hex(0x7CF2FF, 0.35f));
                            c.circle(24, 24, 10, Colour::hex(0xB7A8E8));
                            c.circle(24 + std::cos(a) * 6, 24 + std::sin(a) * 6, 4, Colour(1, 1, 1, 0.9f));
                            pack.picture(frameName(ghost + "night_ghost_magicball_move", i + 1), c);
                        }
                        for (int i = 0; i < 6; ++i) {
                            Canvas c(40, 40);
                            const float a = float(i) / 6.f * 2 * PI;
                            c.circle(20, 20, 18, Colour::hex(0x7CF2FF, 0.25f));
                            c.circle(20, 20, 11, Colour::hex(0xB7A8E8, 0.9f));
                            c.circle(20 + std::cos(a) * 8, 20 + std::sin(a) * 8, 3, Colour(1, 1, 1, 0.9f));
                            pack.picture(frameName(ghost + "night_ghost_charge_ball", i + 1), c);
                        }
                        for (int i = 0; i < 8; ++i) {
                            Canvas c(96, 96);
                            // Dividing by 7 brings k to 1 on the eighth frame. The burst has then
                            // grown to 46 px, inside the 48 px half-width, and faded to nothing.
                            const float k = float(i) / 7.f;
                            c.circle(48, 48, 12 + 34 * k, Colour::hex(0x7CF2FF, 0.6f * (1 - k)));
                            c.ring(48, 48, 10 + 36 * k, 4, Colour::hex(0xB7A8E8, 1 - k));
                            pack.picture(frameName(ghost + "night_ghost_boom", i + 1), c);
                        }
                        for (int i = 0; i < 3; ++i) {
                            Canvas c(64, 64);
                            // The halo grows by 3 px a frame to 32, exactly half the canvas; more
                            // frames or a bigger step would need a larger canvas.
                            c.circle(32, 32, 26 + 3 * float(i), Colour::hex(0xFF7A2A, 0.35f));
                            c.circle(32, 32, 18 + 2 * float(i), Colour::hex(0xFFC040, 0.8f));
                            c.circle(32, 32, 9, Colour(1, 1, 0.85f));
                            pack.picture(frameName("images/game/monsters/volcano/fiery_dragon/fiery_dragon_storage", i + 1), c);
                        }
                        Canvas seed(32, 32);
                        seed.ellipse(16, 16, 12, 9, 0.5f, Colour::hex(0x6A4A22));
                        seed.line(8, 12, 22, 20, 2, Colour::hex(0xA08050));
                        pack.picture("images/game/monsters/forest/chomper_seed.png", seed);
                    }});
}

}  // namespace assetgen
