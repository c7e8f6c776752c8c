// The home screen's landscape: the far sky, the ground, floating stones and
// islands, the stage gate and the arena, the foreground, the name plates,
// the settings button, and the three buildings its armatures show.
#include <cmath>

#include "AssetGen.h"

namespace assetgen {

namespace {

// Turns a picture name and a pixel size into a finished Canvas. homePicture is the entry point: it
// picks a painter by name, and a name it doesn't know becomes a floating stone. A painter starts a
// fresh Canvas and lays its shapes back to front, so the order of the statements decides what
// covers what. Irregular details come from a local Rng with a fixed or name-derived seed, which
// makes the order of the draws part of the picture. Coordinates are pixels with y growing
// downwards; the painters share the palette and the helpers floatingRock and tree, and no changing
// state.
constexpr float PI = 3.14159265f;

// Matches the part at any position, so one name can answer to several parts, as homePicture needs
// for the setting button and its pressed state.
bool has(const std::string& s, const char* part) {
    return s.find(part) != std::string::npos;
}

// Shared by the painters below: a change to one colour shows in every picture that uses or mixes
// it.
const Colour GRASS = Colour::hex(0x5AA83A), GRASS_DARK = Colour::hex(0x3A7A2A), SOIL = Colour::hex(0x7A5A3A),
             SOIL_DARK = Colour::hex(0x4A3422), ROCK = Colour::hex(0x8A8278), ROCK_DARK = Colour::hex(0x5A544C),
             WOOD = Colour::hex(0x8A5A2E), WOOD_DARK = Colour::hex(0x5A3A1E), ROOF = Colour::hex(0xB83A2A),
             GOLD = Colour::hex(0xF0C850), STONE = Colour::hex(0xD8CCB8), STONE_DARK = Colour::hex(0x9A8E7A);

// A floating rock: a grass-topped slab over a rough cone of stone, filling
// (x0, top) .. (x1, bottom) of the canvas.
void floatingRock(Canvas& c, float x0, float x1, float top, float bottom, uint32_t seed, bool grass = true) {
    Rng rng(seed);
    // The slab takes the top 18% of the height: with top 0 and bottom 100 the stone cone starts at
    // y 18.
    const float w = x1 - x0, slab = top + (bottom - top) * 0.18f;
    std::vector<Pt> cone{{x0, slab}};
    const int steps = 9;
    for (int i = 1; i < steps; ++i) {
        const float t = float(i) / float(steps);
        // Half a sine wave makes the underside deepest in the middle: 0.34 of the depth at the
        // first step and 0.98 at the fourth. The random factor is at most 1, so the jagged edge
        // doesn't pass `bottom`.
        const float depth = std::sin(t * PI);
        cone.push_back({x0 + w * t, slab + (bottom - slab) * depth * rng.range(0.75f, 1.f)});
    }
    cone.push_back({x1, slab});
    c.polygon(cone, [&](float x, float y) {
        // Light falls from the top left. At the left end of the slab line shade is 1.10, which
        // mixes in 0.70 of ROCK; at the bottom right it is 0.60, which mixes in 0.20. The max with
        // 1 avoids dividing by zero on a flat rock.
        const float shade = 0.75f + 0.35f * (1 - (y - slab) / std::max(1.f, bottom - slab)) - 0.15f * ((x - x0) / w);
        return ROCK_DARK.mix(ROCK, std::min(1.f, std::max(0.f, shade - 0.4f)));
    });
    for (int i = 0; i < 5; ++i) {
        // Declarators are evaluated left to right, so the draws come in a fixed order. Moving them
        // into the arguments of one call would leave that order to the compiler and could change
        // the picture.
        const float x = x0 + w * rng.range(0.2f, 0.8f), y = slab + (bottom - slab) * rng.range(0.1f, 0.5f);
        const float dy = rng.range(10, 30), dx = rng.range(-12, 12);
        c.line(x, y, x + dx, y + dy, 2, ROCK_DARK.scaled(0.8f));
    }
    // Painted over the cone and 6 px past the slab line to hide the seam. The radius is capped at
    // half of this box's height, (slab + 6 - top) / 2.
    c.roundRect(x0, top, x1, slab + 6, std::min(14.f, (slab - top) / 2 + 3), SOIL);
    if (grass) {
        // The turf overhangs the soil by 2 px at the sides and the top, and ends a little past 60%
        // of the slab so that a band of soil stays visible.
        c.roundRect(x0 - 2, top - 2, x1 + 2, top + (slab - top) * 0.6f + 2, std::min(12.f, (slab - top) / 2),
                    [&](float, float y) { return GRASS.mix(GRASS_DARK, (y - top) / std::max(1.f, slab - top)); });
        // Tufts are 8 px wide on a 9 px step. Their tips rise up to 8 px above `top`, so a caller
        // has to leave that much canvas over the rock.
        for (float x = x0 + 4; x < x1 - 4; x += 9)
            c.polygon({{x, top + 3}, {x + 4, top - rng.range(3, 8)}, {x + 8, top + 3}}, GRASS.scaled(1.15f));
    }
}

// `base` is the y of the trunk's foot and h the full height: the highest crown circle has its
// centre at 0.82 h and a radius of 0.18 h, so the tree ends exactly h above its base.
void tree(Canvas& c, float x, float base, float h) {
    c.line(x, base, x, base - h * 0.45f, h * 0.12f, WOOD_DARK);
    c.circle(x, base - h * 0.6f, h * 0.32f, GRASS_DARK);
    c.circle(x - h * 0.15f, base - h * 0.75f, h * 0.22f, GRASS);
    c.circle(x + h * 0.14f, base - h * 0.82f, h * 0.18f, GRASS.scaled(1.15f));
}

Canvas farSky(int w, int h) {
    Canvas c(w, h);
    const float W = float(w), H = float(h);
    const Colour top = Colour::hex(0x2A3A7A), mid = Colour::hex(0x6A7AC8), low = Colour::hex(0xF0C8A0);
    c.fill([&](float, float y) {
        const float t = y / H;
        // Both branches give `mid` at t = 0.6, so the two gradients meet without a visible step.
        // At t = 0.8 the colour is half mid and half low.
        return t < 0.6f ? top.mix(mid, t / 0.6f) : mid.mix(low, (t - 0.6f) / 0.4f);
    });
    Rng rng(7);
    for (int i = 0; i < 70; ++i) {
        // Stars stay in the upper 35% of the sky; the ridges are painted later and cover any star
        // they reach.
        const float r = rng.range(0.6f, 1.6f), y = rng.range(0, H * 0.35f), x = rng.range(0, W);
        c.circle(x, y, r, Colour(1, 1, 0.9f, 0.7f));
    }
    // Two ridges of far mountains, the nearer darker.
    for (int layer = 0; layer < 2; ++layer) {
        // The outline starts and ends at the bottom corners, so the polygon fills everything below
        // the crest.
        std::vector<Pt> ridge{{0, H}};
        const float base = H * (layer == 0 ? 0.58f : 0.7f), amp = layer == 0 ? 90.f : 60.f;
        for (int x = 0; x <= w; x += 24)
            ridge.push_back(
                {float(x), base -
                               amp * (0.5f + 0.5f * std::sin(float(x) * (layer ? 0.011f : 0.007f) + float(layer) * 2)) +
                               rng.range(-8, 8)});
        ridge.push_back({W, H});
        c.polygon(ridge, layer == 0 ? Colour::hex(0x5A5A9A) : Colour::hex(0x3A4A6A));
    }
    return c;
}

// Any name other than "billboard" and "honor" gives the shop. Positions are mostly fractions of w
// and h, so a building fills whatever box ground gives it.
Canvas buildingPicture(const std::string& name, int w, int h) {
    Canvas c(w, h);
    const float W = float(w), H = float(h);
    if (name == "billboard") {
        // The billboard: a notice board on two posts under a little roof,
        // with pinned papers.
        c.roundRect(W * 0.14f, H * 0.25f, W * 0.22f, H, 3, WOOD_DARK);
        c.roundRect(W * 0.78f, H * 0.25f, W * 0.86f, H, 3, WOOD_DARK);
        c.polygon({{W * 0.02f, H * 0.24f}, {W * 0.5f, H * 0.02f}, {W * 0.98f, H * 0.24f}}, ROOF);
        c.roundRect(W * 0.08f, H * 0.26f, W * 0.92f, H * 0.72f, 6, WOOD);
        c.roundRect(W * 0.12f, H * 0.3f, W * 0.88f, H * 0.68f, 4, Colour::hex(0xB8884E));
        // Left edges of the papers. Each is 0.16 W wide, so they cover 0.20 to 0.36, 0.42 to 0.58
        // and 0.64 to 0.80, with equal gaps and inside the board's 0.12 to 0.88.
        const float px[3] = {0.2f, 0.42f, 0.64f};
        for (int k = 0; k < 3; ++k) {
            const float x = W * px[k], y = H * (0.34f + 0.04f * float(k % 2));
            c.roundRect(x, y, x + W * 0.16f, y + H * 0.24f, 2, Colour::hex(0xF4ECD8));
            // The writing is spaced in pixels, not fractions: the last line lies 32 px down, which
            // fits the paper of about 39 px that a 162 px high board gives.
            for (int l = 0; l < 4; ++l)
                c.line(x + 4, y + 8 + float(l) * 8, x + W * 0.16f - 4, y + 8 + float(l) * 8, 1.5f,
                       Colour::hex(0x6A5A4A));
            c.circle(x + W * 0.08f, y + 3, 3, ROOF);
        }
    } else if (name == "honor") {
        // The honor hall: columns under a pediment with a golden star.
        c.roundRect(W * 0.04f, H * 0.86f, W * 0.96f, H, 3, STONE_DARK);
        c.roundRect(W * 0.1f, H * 0.4f, W * 0.9f, H * 0.88f, 2, STONE.scaled(0.85f));
        for (int k = 0; k < 5; ++k) {
            const float x = W * (0.14f + 0.175f * float(k));
            c.roundRect(x, H * 0.42f, x + W * 0.08f, H * 0.87f, 3, STONE);
            c.line(x + W * 0.04f, H * 0.44f, x + W * 0.04f, H * 0.85f, 2, STONE_DARK.withAlpha(0.6f));
        }
        c.roundRect(W * 0.06f, H * 0.34f, W * 0.94f, H * 0.42f, 2, STONE_DARK);
        c.polygon({{W * 0.04f, H * 0.35f}, {W * 0.5f, H * 0.06f}, {W * 0.96f, H * 0.35f}}, STONE);
        std::vector<Pt> star;
        for (int k = 0; k < 10; ++k) {
            // Ten points 36 degrees apart alternate between the outer and the inner radius.
            // Starting at -PI / 2 puts the first tip straight up, because y grows downwards.
            const float a = float(k) * PI / 5 - PI / 2, r = (k % 2) ? H * 0.045f : H * 0.1f;
            star.push_back({W * 0.5f + std::cos(a) * r, H * 0.24f + std::sin(a) * r});
        }
        c.polygon(star, GOLD);
    } else {
        // The shop: a market stall with a striped awning, crates and a
        // hanging coin sign.
        c.roundRect(W * 0.1f, H * 0.45f, W * 0.9f, H, 4, WOOD);
        c.roundRect(W * 0.14f, H * 0.5f, W * 0.86f, H * 0.72f, 3, WOOD_DARK.scaled(0.7f));
        for (int k = 0; k < 6; ++k) {
            // A stripe's top is shifted right by 0.04 W, and its right edge is the next stripe's
            // left edge: 0.193 = 0.153 + 0.04. Changing the pitch means changing the corner
            // offsets below with it.
            const float x0 = W * (0.04f + 0.153f * float(k));
            c.polygon({{x0, H * 0.46f},
                       {x0 + W * 0.04f, H * 0.12f},
                       {x0 + W * 0.193f, H * 0.12f},
                       {x0 + W * 0.153f, H * 0.46f}},
                      k % 2 ? Colour::hex(0xF4ECD8) : ROOF);
            c.ellipse(x0 + W * 0.077f, H * 0.46f, W * 0.077f, H * 0.04f, 0, k % 2 ? Colour::hex(0xF4ECD8) : ROOF);
        }
        // Drawn after the awning so that the beam covers the stripes' upper ends at 0.12 H.
        c.roundRect(W * 0.06f, H * 0.08f, W * 0.94f, H * 0.13f, 3, WOOD_DARK);
        for (int k = 0; k < 3; ++k) {
            const float x = W * (0.2f + 0.22f * float(k));
            c.roundRect(x, H * 0.74f, x + W * 0.16f, H * 0.97f, 3, Colour::hex(0xB8884E));
            c.line(x, H * 0.855f, x + W * 0.16f, H * 0.855f, 2, WOOD_DARK);
        }
        c.circle(W * 0.5f, H * 0.6f, H * 0.08f, GOLD);
        c.circle(W * 0.5f, H * 0.6f, H * 0.05f, GOLD.scaled(0.8f));
    }
    return c;
}

// The ground with the three buildings that stand on it, each over its tap
// area (the layer's coordinates, from the bottom): billboard (806, 235,
// 189, 162), honor hall (1283, 165, 256, 194), shop (261, 159, 275, 188).
Canvas ground(int w, int h) {
    Canvas c(w, h);
    const float W = float(w), H = float(h), G = 240.f;
    // The top edge: a hill behind the middle, lower at the sides.
    auto edge = [&](float x) {
        // t runs from -1 at the left edge through 0 in the middle to 1 at the right. Before the
        // small wave is added, the ground stands 232 px high in the middle and about 155 px at the
        // sides.
        const float t = (x - W * 0.5f) / (W * 0.5f);
        return H - G + 8.f + (G * 0.32f) * t * t + 6.f * std::sin(x * 0.02f);
    };
    std::vector<Pt> body{{0, H}};
    for (int x = 0; x <= w; x += 12) body.push_back({float(x), edge(float(x))});
    body.push_back({W, H});
    c.polygon(body, [&](float x, float y) {
        // Depth is measured from the local edge, so the turf follows the hill at an even 22 px.
        // The soil then darkens over 144 px: at d = 94 it is halfway.
        const float d = y - edge(x);
        if (d < 22) return GRASS.mix(GRASS_DARK, d / 22.f);
        return SOIL.mix(SOIL_DARK, std::min(1.f, (d - 22) / (G * 0.6f)));
    });
    Rng rng(19);
    for (int i = 0; i < 160; ++i) {
        const float x = rng.range(0, W), y = edge(x) + rng.range(-2, 6);
        c.polygon({{x, y + 4}, {x + 3, y - rng.range(4, 10)}, {x + 6, y + 4}}, GRASS.scaled(1.2f));
    }
    for (int i = 0; i < 40; ++i) {
        // The max keeps the upper limit above the lower one of 40 where the ground is too thin to
        // hold stones at that depth.
        const float x = rng.range(0, W), y = edge(x) + rng.range(40, std::max(41.f, H - edge(x) - 10));
        const float ry = rng.range(3, 7), rx = rng.range(6, 16);
        c.ellipse(x, y, rx, ry, 0, ROCK.withAlpha(0.8f));
    }
    // A path winding along the front.
    for (int x = 0; x < w; x += 4) {
        // Ellipses 16 px wide every 4 px overlap into one continuous band that sways 14 px around
        // H - 40.
        const float y = H - 40 + 14 * std::sin(float(x) * 0.006f);
        c.ellipse(float(x), y, 8, 10, 0, Colour::hex(0xC8A878, 0.9f));
    }
    struct Standing {
        const char* name;
        float x, y, w, h;
    };
    // Here y counts from the bottom of the layer, unlike the canvas, hence the H - b.y below. The
    // billboard's foot is at H - 235 and its top at H - 397. These boxes have to stay equal to the
    // tap areas.
    for (const Standing& b : {Standing{"billboard", 806, 235, 189, 162}, Standing{"honor", 1283, 165, 256, 194},
                              Standing{"shop", 261, 159, 275, 188}}) {
        // The shadow goes down before the building so that the building covers its middle.
        c.ellipse(b.x + b.w / 2, H - b.y - 4, b.w * 0.55f, 10, 0, Colour(0, 0, 0, 0.25f));
        c.blit(buildingPicture(b.name, int(b.w), int(b.h)), b.x, H - b.y - b.h);
    }
    return c;
}

// The arch is placed in fixed pixels and doesn't scale: w and h only size the canvas and the rock,
// so the picture has to be large enough for a gate centred at (150, 147).
Canvas stageGate(int w, int h) {
    Canvas c(w, h);
    const float W = float(w), H = float(h);
    floatingRock(c, 10, W - 10, 228, H - 2, 41);
    // A stone arch with a glowing portal, its centre at (150, 147).
    const float cx = 150, cy = 147;
    c.roundRect(cx - 110, cy - 30, cx - 70, 236, 6, STONE_DARK);
    c.roundRect(cx + 70, cy - 30, cx + 110, 236, 6, STONE_DARK);
    c.circle(cx, cy - 30, 110, STONE_DARK);
    c.circle(cx, cy - 30, 100, STONE);
    c.roundRect(cx - 100, cy - 30, cx + 100, 232, 4, STONE);
    c.fill([&](float x, float y) {
        // d is 1 on the rim of an ellipse with radii 72 and 92. Outside it the colour has zero
        // alpha, which relies on fill blending over the rock and arch already painted.
        const float dx = (x - cx) / 72.f, dy = (y - cy) / 92.f;
        const float d = std::sqrt(dx * dx + dy * dy);
        return Colour::hex(0x7AE0FF).mix(Colour::hex(0x2A4AC8), std::min(1.f, d)).withAlpha(d < 1 ? 1.f : 0.f);
    });
    for (int k = 0; k < 7; ++k) {
        // From PI to 2 PI the sine is zero or negative, so the seven studs run from the left over
        // the top to the right. Radius 104 sets them on the dark rim between 100 and 110.
        const float a = PI + float(k) * PI / 6;
        c.roundRect(cx + std::cos(a) * 104 - 7, cy - 30 + std::sin(a) * 104 - 7, cx + std::cos(a) * 104 + 7,
                    cy - 30 + std::sin(a) * 104 + 7, 3, GOLD);
    }
    // Painted last to hide the portal's foot, which reaches y 239.
    c.roundRect(cx - 116, 226, cx + 116, 240, 4, STONE_DARK);
    return c;
}

Canvas arena(int w, int h) {
    Canvas c(w, h);
    const float W = float(w), H = float(h);
    floatingRock(c, 6, W - 6, 226, H - 2, 53);
    // A round arena of arched walls, banners on top, its centre at (121, 146).
    const float cx = 130;
    // The lower ellipse, the wall and the upper ellipse together read as a round drum; the smaller
    // sand ellipse leaves a dark rim around the floor.
    c.ellipse(cx, 214, 124, 30, 0, STONE_DARK);
    c.roundRect(cx - 124, 110, cx + 124, 214, 10, STONE);
    c.ellipse(cx, 110, 124, 28, 0, STONE_DARK.scaled(0.8f));
    c.ellipse(cx, 110, 110, 20, 0, Colour::hex(0xC8A060));
    for (int row = 0; row < 2; ++row)
        for (int k = 0; k < 7; ++k) {
            const float x = cx - 105 + float(k) * 35, y = 130 + float(row) * 42;
            c.roundRect(x - 10, y, x + 10, y + 30, 9, Colour::hex(0x3A2A22));
        }
    for (int k = 0; k < 5; ++k) {
        const float x = cx - 100 + float(k) * 50;
        c.line(x, 110, x, 60, 3, WOOD_DARK);
        c.polygon({{x, 60}, {x + 30, 68}, {x, 78}}, k % 2 ? ROOF : Colour::hex(0x2A6AC8));
    }
    return c;
}

Canvas island(int w, int h) {
    Canvas c(w, h);
    const float W = float(w), H = float(h);
    floatingRock(c, 20, W - 20, 90, H - 2, 29);
    // Trunks start at y 96, 6 px below the rock's top, so they stand in the turf. Heights
    // alternate between 70 and 94, and the taller crowns end at y 2, just inside the canvas.
    for (int k = 0; k < 5; ++k) tree(c, 60 + float(k) * 75, 96, 70 + float(k % 2) * 24);
    return c;
}

Canvas stone(int w, int h, uint32_t seed) {
    Canvas c(w, h);
    floatingRock(c, 2, float(w) - 2, float(h) * 0.12f, float(h) - 1, seed);
    return c;
}

Canvas foregroundStone(int w, int h) {
    Canvas c(w, h);
    const float W = float(w), H = float(h);
    c.polygon(
        {{0, H}, {W * 0.08f, H * 0.45f}, {W * 0.3f, H * 0.15f}, {W * 0.6f, H * 0.05f}, {W * 0.9f, H * 0.3f}, {W, H}},
        [&](float x, float y) { return ROCK_DARK.scaled(0.55f + 0.3f * (1 - y / H) + 0.1f * (x / W)); });
    // The lit facet reuses two corners of the outline, so it has to move with them.
    c.polygon({{W * 0.3f, H * 0.15f}, {W * 0.6f, H * 0.05f}, {W * 0.55f, H * 0.3f}}, ROCK.scaled(0.8f));
    return c;
}

Canvas foregroundWeed(int w, int h) {
    Canvas c(w, h);
    const float W = float(w), H = float(h);
    Rng rng(61);
    for (int i = 0; i < 46; ++i) {
        // Each blade has its foot on the bottom edge and leans up to 30 px either way; later
        // blades cover earlier ones.
        const float x = rng.range(0, W), top = rng.range(H * 0.05f, H * 0.6f), lean = rng.range(-30, 30);
        c.polygon({{x - 7, H}, {x + lean, top}, {x + 7, H}}, GRASS_DARK.scaled(rng.range(0.45f, 0.8f)));
    }
    return c;
}

Canvas namePlate(int w, int h) {
    Canvas c(w, h);
    const float W = float(w), H = float(h);
    // The dark plate shows as a 2 px rim around the lighter one painted next.
    c.roundRect(0, 0, W, H, 8, WOOD_DARK.scaled(0.6f));
    c.roundRect(2, 2, W - 2, H - 2, 7, [&](float, float y) { return WOOD.scaled(1.15f - 0.35f * y / H); });
    c.line(8, H * 0.5f, W - 8, H * 0.5f, 1, WOOD_DARK.withAlpha(0.4f));
    c.circle(7, H / 2, 2.5f, GOLD);
    c.circle(W - 7, H / 2, 2.5f, GOLD);
    return c;
}

Canvas settingButton(int w, int h, bool pressed) {
    Canvas c(w, h);
    const float W = float(w), H = float(h), r = std::min(W, H) / 2;
    // The pressed state changes the face colour alone, so the button doesn't shift when the two
    // pictures are swapped.
    const Colour face = pressed ? Colour::hex(0x4A6A8A) : Colour::hex(0x6A9AC8);
    c.circle(W / 2, H / 2, r - 1, Colour(0.05f, 0.04f, 0.03f, 0.9f));
    c.circle(W / 2, H / 2, r - 3, face);
    // A gear.
    for (int k = 0; k < 8; ++k) {
        const float a = float(k) * PI / 4;
        // Eight thick spokes become the teeth: the white disc of 0.42 r hides their inner ends,
        // and the hub in the face colour looks like a hole.
        c.line(W / 2 + std::cos(a) * r * 0.3f, H / 2 + std::sin(a) * r * 0.3f, W / 2 + std::cos(a) * r * 0.62f,
               H / 2 + std::sin(a) * r * 0.62f, r * 0.22f, Colour(1, 1, 1, 0.95f));
    }
    c.circle(W / 2, H / 2, r * 0.42f, Colour(1, 1, 1, 0.95f));
    c.circle(W / 2, H / 2, r * 0.18f, face);
    return c;
}

// The player panel: a dark plate with a round emblem at the left, where the
// name, level and experience go to its right.
Canvas infoPanel(int w, int h) {
    Canvas c(w, h);
    const float W = float(w), H = float(h);
    c.roundRect(0, 0, W, H, 12, Colour(0.05f, 0.04f, 0.03f, 0.85f));
    c.roundRect(2, 2, W - 2, H - 2, 11,
                [&](float, float y) { return Colour::hex(0x3A2A1E).scaled(1.2f - 0.4f * y / H).withAlpha(0.9f); });
    c.roundRect(2, 2, W - 2, 5, 2, GOLD.withAlpha(0.5f));
    const float r = H * 0.38f;
    // The emblem sits in the square of side H at the left end, so its place depends on the height
    // and not on the panel's width.
    c.circle(H * 0.5f, H * 0.5f, r + 3, GOLD);
    c.circle(H * 0.5f, H * 0.5f, r, Colour::hex(0x2E6A3A));
    // A hooded archer's head in the emblem.
    c.circle(H * 0.5f, H * 0.47f, r * 0.72f, Colour::hex(0x1E4A28));
    c.circle(H * 0.5f, H * 0.52f, r * 0.45f, Colour::hex(0xF2C8A0));
    return c;
}

}  // namespace

// Exact names are tested first, then the substring for the setting button. A misspelt name raises
// no error: it comes out as a stone.
Canvas homePicture(const std::string& name, int w, int h) {
    if (name == "main_bg_2") return farSky(w, h);
    if (name == "main_ground") return ground(w, h);
    if (name == "main_pve") return stageGate(w, h);
    if (name == "main_pvp") return arena(w, h);
    if (name == "main_island_left") return island(w, h);
    if (name == "main_foreground_stone") return foregroundStone(w, h);
    if (name == "main_foreground_weed") return foregroundWeed(w, h);
    if (name == "main_bg_info") return infoPanel(w, h);
    if (name == "main_bg_building_name") return namePlate(w, h);
    if (has(name, "main_setting")) return settingButton(w, h, has(name, "down"));
    // Seeding with the name's hash gives differently named stones their own outlines without a
    // list of seeds.
    return stone(w, h, hashName(name.c_str()));
}

}  // namespace assetgen
