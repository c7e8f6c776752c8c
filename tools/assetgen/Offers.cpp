// The pictures of the timed offers and the lucky turntable: the offer
// popups' backgrounds (a title, the close sign where the popup's close
// square is, the price or buy plate), the bow souls' card frames, the
// crest over the wheel, the wheel's pointer and the coin and crystal prize
// icons.
#include <cmath>
#include <string>

#include "AssetGen.h"

namespace assetgen {
namespace {

constexpr float PI = 3.14159265f;

bool has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// The close square's centre, from the top-right corner: the popups put a
// 90 × 90 square 13 in from the right and 13 (bow) or more from the top.
constexpr float CLOSE_IN = 58.f, CLOSE_R = 30.f;

void closeSign(Canvas& c, float cx, float cy) {
    c.circle(cx, cy, CLOSE_R + 3, Colour::hex(0x1A0C06));
    c.circle(cx, cy, CLOSE_R, Colour::hex(0xC8402A));
    c.circle(cx, cy - 6, CLOSE_R - 10, Colour(1, 1, 1, 0.12f));
    const float r = CLOSE_R * 0.45f;
    c.line(cx - r, cy - r, cx + r, cy + r, 6, Colour(1, 1, 1));
    c.line(cx - r, cy + r, cx + r, cy - r, 6, Colour(1, 1, 1));
}

void plate(Canvas& c, float cx, float cy, float w, float h, const Colour& face) {
    c.roundRect(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2, h / 2, Colour::hex(0x1A0C06));
    c.roundRect(cx - w / 2 + 3, cy - h / 2 + 3, cx + w / 2 - 3, cy + h / 2 - 3, h / 2 - 3,
                [&](float, float y) { return face.scaled(1.3f - 0.5f * (y - (cy - h / 2)) / h); });
}

Canvas offerBackground(const std::string& name, int w, int h) {
    const float W = float(w), H = float(h);
    const bool bow = has(name, "bow"), crystal = has(name, "crystal");
    const Colour face = bow ? Colour::hex(0x5A3A8A) : crystal ? Colour::hex(0x2A5A9A) : Colour::hex(0x3A7A3A);
    Canvas c(w, h);
    c.roundRect(0, 0, W, H, 22, Colour::hex(0x1A0C06, 0.97f));
    c.roundRect(4, 4, W - 4, H - 4, 19, Colour::hex(0xD8A840));
    c.roundRect(9, 9, W - 9, H - 9, 15, [&](float x, float y) {
        const float v = 0.04f * std::sin(x * 0.05f + y * 0.03f);
        return face.scaled(0.55f + 0.35f * (1 - y / H) + v);
    });
    // Rays behind the goods.
    for (int k = 0; k < 12; ++k) {
        const float a = float(k) * PI / 6, b = a + PI / 14;
        const float cx = W / 2, cy = H * 0.52f, r = H * 0.6f;
        c.polygon({{cx, cy}, {cx + std::cos(a) * r, cy + std::sin(a) * r}, {cx + std::cos(b) * r, cy + std::sin(b) * r}},
                  Colour(1, 0.95f, 0.7f, 0.05f));
    }
    // The title band, between the ad-free badge's corner (top left, 80 to
    // 200 in) and the close sign.
    const float tw = 105, tx = bow ? W / 2 : 347, ty = 36;
    c.polygon({{tx - tw - 18, ty - 22}, {tx + tw + 18, ty - 22}, {tx + tw, ty}, {tx + tw + 18, ty + 22},
               {tx - tw - 18, ty + 22}, {tx - tw, ty}},
              Colour::hex(0x8A2A1A));
    c.roundRect(tx - tw, ty - 24, tx + tw, ty + 24, 8, Colour::hex(0xC8402A));
    TextDrawer::instance().draw(c, bow ? "BOW PACK" : crystal ? "CRYSTAL PACK" : "MATERIAL PACK", tx, ty, 24,
                                Colour::hex(0xFFE070), Colour::hex(0x3A1006), 2, 2 * tw - 14);
    closeSign(c, W - CLOSE_IN, CLOSE_IN);
    if (bow) {
        plate(c, W / 2, H - 48, 170, 50, Colour::hex(0x3AA84A));
        TextDrawer::instance().draw(c, "BUY", W / 2, H - 48, 28, Colour(1, 1, 1), Colour::hex(0x103A10), 2, 150);
    } else {
        // The price label sits on this plate (0.79, 0.172 of the picture).
        plate(c, W * 0.79f, H * (1 - 0.172f), 190, 54, Colour::hex(0x3AA84A));
    }
    return c;
}

Canvas soulFrame(const std::string& name, int w, int h) {
    const float W = float(w), H = float(h);
    const int element = has(name, "sylph") ? 1 : has(name, "gnome") ? 2 : has(name, "undine") ? 3 : 4;
    const Colour col = elementColour(element);
    Canvas c(w, h);
    // A see-through middle (the soul shows through it) with a faint wash.
    c.roundRect(6, 6, W - 6, H - 6, 8, col.withAlpha(0.18f));
    for (float inset : {0.f, 3.f}) {
        const Colour edge = inset == 0.f ? Colour::hex(0x1A0C06) : col.scaled(1.2f);
        const float t = inset == 0.f ? 8.f : 3.f;
        c.roundRect(inset, inset, W - inset, inset + t, 4, edge);
        c.roundRect(inset, H - inset - t, W - inset, H - inset, 4, edge);
        c.roundRect(inset, inset, inset + t, H - inset, 4, edge);
        c.roundRect(W - inset - t, inset, W - inset, H - inset, 4, edge);
    }
    for (Pt p : {Pt{7, 7}, Pt{W - 7, 7}, Pt{7, H - 7}, Pt{W - 7, H - 7}}) c.circle(p.x, p.y, 6, Colour::hex(0xE8C050));
    c.circle(W / 2, 9, 9, Colour::hex(0x1A0C06));
    drawElementGlyph(c, element, W / 2, 9, 6);
    return c;
}

// A dragon's head with spread wings; the middle of its lower edge stays
// clear, so the wheel's top slot shows under it.
Canvas crest(int w, int h) {
    const float W = float(w), H = float(h), m = W / 2;
    Canvas c(w, h);
    const Colour wing = Colour::hex(0xA8281A), rim = Colour::hex(0x2A0806), gold = Colour::hex(0xE8B830);
    for (int side : {-1, 1}) {
        const float s = float(side);
        std::vector<Pt> outline{{m + s * 30, H * 0.35f}, {m + s * (W / 2 - 4), 6}, {m + s * (W / 2 - 20), H * 0.45f},
                                {m + s * (W / 2 - 6), H * 0.5f}, {m + s * (W / 2 - 34), H * 0.75f},
                                {m + s * (W / 2 - 30), H - 4}, {m + s * 70, H * 0.6f}};
        c.polygon(outline, rim);
        std::vector<Pt> inner;
        for (Pt p : outline) inner.push_back({m + (p.x - m) * 0.92f, H * 0.08f + p.y * 0.86f});
        c.polygon(inner, wing);
        for (int k = 0; k < 3; ++k)
            c.line(m + s * 40, H * 0.4f, m + s * (W / 2 - 20 - 30 * float(k)), 14 + 18 * float(k), 3, gold.scaled(0.8f));
    }
    // Head.
    c.polygon({{m, H * 0.72f}, {m - 34, H * 0.35f}, {m - 22, 4}, {m, H * 0.18f}, {m + 22, 4}, {m + 34, H * 0.35f}}, rim);
    c.polygon({{m, H * 0.66f}, {m - 29, H * 0.35f}, {m - 19, 10}, {m, H * 0.22f}, {m + 19, 10}, {m + 29, H * 0.35f}}, gold);
    c.circle(m - 12, H * 0.36f, 5, Colour::hex(0xC8201A));
    c.circle(m + 12, H * 0.36f, 5, Colour::hex(0xC8201A));
    return c;
}

// An arrowhead at the top of the picture; the picture is centred on the
// wheel, so the tip lies over the slot at rest.
Canvas pointer(int w, int h) {
    const float W = float(w);
    Canvas c(w, h);
    c.polygon({{W / 2, 0}, {W - 6, 52}, {W / 2, 42}, {6, 52}}, Colour::hex(0x2A1006));
    c.polygon({{W / 2, 6}, {W - 13, 46}, {W / 2, 37}, {13, 46}}, Colour::hex(0xF0C838));
    c.polygon({{W / 2, 6}, {W / 2, 37}, {13, 46}}, Colour::hex(0xFFF0A0));
    return c;
}

// The turntable button: a small wheel and "SPIN" on a plate; the second
// frame turns the wheel half a slot and lights the plate, so the two frames
// alternating make it spin and glow.
Canvas spinButton(const std::string& name, int w, int h) {
    const float W = float(w), H = float(h);
    const bool lit = has(name, "_2");
    Canvas c(w, h);
    const Colour face = lit ? Colour::hex(0xE8902A) : Colour::hex(0xC8701A);
    c.roundRect(0, 0, W, H, H * 0.35f, Colour::hex(0x2A1006, 0.95f));
    c.roundRect(2, 2, W - 2, H - 2, H * 0.35f - 2, [&](float, float y) { return face.scaled(1.35f - 0.6f * y / H); });
    const float r = H / 2 - 6, cx = 6 + r, cy = H / 2;
    for (int k = 0; k < 8; ++k) {
        std::vector<Pt> slice{{cx, cy}};
        for (int s = 0; s <= 4; ++s) {
            const float a = (float(k) + float(s) / 4 + (lit ? 0.5f : 0.f)) * PI / 4;
            slice.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
        }
        c.polygon(slice, elementColour(k % 4 + 1));
    }
    c.ring(cx, cy, r, 3, Colour::hex(0xF0C838));
    c.circle(cx, cy, 5, Colour::hex(0xF0C838));
    TextDrawer::instance().draw(c, "SPIN", (cx + r + W) / 2, cy, H * 0.5f, Colour(1, 1, 1), Colour::hex(0x3A1006), 2,
                                W - 2 * r - 24);
    return c;
}

Canvas prize(const std::string& name, int w, int h) {
    const float W = float(w), H = float(h);
    Canvas c(w, h);
    if (has(name, "item_1")) {
        for (int k = 0; k < 4; ++k) {
            const float y = H * 0.72f - float(k) * H * 0.12f;
            c.ellipse(W / 2, y, W * 0.36f, H * 0.14f, 0, Colour::hex(0x7A5A10));
            c.ellipse(W / 2, y - 2, W * 0.34f, H * 0.12f, 0, Colour::hex(0xF0C030).scaled(1 - 0.04f * float(k)));
        }
        c.ring(W / 2, H * 0.36f - 2, W * 0.16f, 2, Colour::hex(0xB8861E));
    } else {
        c.polygon({{W / 2, 4}, {W - 10, H * 0.38f}, {W / 2, H - 4}, {10, H * 0.38f}}, Colour::hex(0x1A4A8A));
        c.polygon({{W / 2, 8}, {W - 15, H * 0.38f}, {W / 2, H - 10}, {15, H * 0.38f}}, Colour::hex(0x5AD0FF));
        c.polygon({{W / 2, 8}, {W - 15, H * 0.38f}, {W / 2, H * 0.38f}}, Colour::hex(0xB8F0FF));
        c.polygon({{15, H * 0.38f}, {W / 2, H * 0.38f}, {W / 2, H - 10}}, Colour::hex(0x3AA0E8));
    }
    return c;
}

}  // namespace

Canvas offerPicture(const std::string& name, int w, int h, const std::string& style) {
    if (style == "offer") return offerBackground(name, w, h);
    if (style == "soulframe") return soulFrame(name, w, h);
    if (style == "crest") return crest(w, h);
    if (style == "pointer") return pointer(w, h);
    if (style == "spinbutton") return spinButton(name, w, h);
    return prize(name, w, h);
}

}  // namespace assetgen
