/*
 * Turns engine nodes into vertices for GLRenderer, with one draw function per node type, all
 * registered at the end. Each function takes a node and its world transform, works out a straight
 * or premultiplied vertex colour, transforms the points on the CPU and submits quads or indexed
 * triangles. Quad corners go bottom-left, bottom-right, top-left, top-right. Positions have y up,
 * while texture coordinates have v = 0 at the top, so the bottom corners take the larger v of an
 * upright picture. Label program states and the default particle picture are made on first use and
 * then shared.
 */
#include "engine/gles/NodeDrawers.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/draw/DrawNode.h"
#include "engine/draw/ProgressGeometry.h"
#include "engine/draw/ProgressTimer.h"
#include "engine/gles/GLRenderer.h"
#include "engine/gles/GlyphAtlas.h"
#include "engine/label/Label.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/Image.h"
#include "engine/render/Program.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrame.h"

namespace eng::gles {

namespace {

// Vertex colour of a node: its displayed colour and opacity, premultiplied
// when the texture's colours are.
struct Tint {
    // Whether r, g and b are premultiplied is not recorded here, so the code that makes a Tint and
    // the blend function it is drawn with have to agree.
    uint8_t r, g, b, a;
};

Tint tintOf(const Node* node, bool premultiplied) {
    const Color3B& c = node->getDisplayedColor();
    const uint8_t a = node->getDisplayedOpacity();
    if (!premultiplied) return {c.r, c.g, c.b, a};
    // Adding 127 before the division rounds to the nearest value: c = 200 with a = 128 gives 25727
    // / 255 = 100. The products are computed as int, so they do not overflow before the cast.
    return {uint8_t((c.r * a + 127) / 255), uint8_t((c.g * a + 127) / 255), uint8_t((c.b * a + 127) / 255), a};
}

Vertex vertexAt(const AffineTransform& world, const Vec2& p, const Vec2& uv, const Tint& t) {
    // Transformed here, so the vertices need no matrix of their node when they are drawn.
    const Vec2 w = world.apply(p);
    Vertex v;
    v.x = w.x;
    v.y = w.y;
    v.r = t.r;
    v.g = t.g;
    v.b = t.b;
    v.a = t.a;
    v.u = uv.x;
    v.v = uv.y;
    return v;
}

// --- colour layers -----------------------------------------------------------

void drawLayerColor(GLRenderer& r, LayerColor* layer, const AffineTransform& world) {
    const Size& size = layer->getContentSize();
    // Straight colour, to match the non-premultiplied blend function below.
    const Tint t = tintOf(layer, false);
    if (size.width <= 0 || size.height <= 0 || t.a == 0) return;
    const Vertex q[4] = {vertexAt(world, {0, 0}, {0, 0}, t), vertexAt(world, {size.width, 0}, {0, 0}, t),
                         vertexAt(world, {0, size.height}, {0, 0}, t),
                         vertexAt(world, {size.width, size.height}, {0, 0}, t)};
    r.drawQuad(nullptr, r.defaultColorState(), BlendFunc::ALPHA_NON_PREMULTIPLIED, q);
    return;
}

// --- sprites -------------------------------------------------------------------

void drawSprite(GLRenderer& r, Sprite* sprite, const AffineTransform& world) {
    Texture2D* texture = sprite->getTexture();
    if (!texture) return;
    const Tint t = tintOf(sprite, texture->hasPremultipliedAlpha());
    // With blending disabled a fully transparent quad still overwrites what is behind it, so only
    // blended sprites may be skipped.
    if (t.a == 0 && sprite->getBlendFunc() != BlendFunc::DISABLE) return;
    const SpriteQuad q = sprite->getQuad();
    const Vertex v[4] = {vertexAt(world, q.bl.position, q.bl.texCoord, t),
                         vertexAt(world, q.br.position, q.br.texCoord, t),
                         vertexAt(world, q.tl.position, q.tl.texCoord, t),
                         vertexAt(world, q.tr.position, q.tr.texCoord, t)};
    r.drawQuad(texture, sprite->getProgramState(), sprite->getBlendFunc(), v);
    return;
}

// Texture coordinates (0..1, origin top-left) of a point given in texture
// pixels as if the frame stood upright at its rectangle's origin. A rotated
// frame is stored turned 90 degrees clockwise: upright (x, y) lies at
// (height - y, x) from the stored rectangle's top-left.
Vec2 frameTexCoord(const SpriteFrame* frame, const Texture2D* texture, float x, float y) {
    const Rect& rect = frame->getRect();
    float tx = x, ty = y;
    if (frame->isRotated()) {
        // For a rotated frame at (100, 50) with an upright size of 30 x 40, the point (110, 55) is
        // 10 right and 5 down of the origin. It lies at (100 + 40 - 5, 50 + 10) = (135, 60) in the
        // texture.
        const float ux = x - rect.origin.x, uy = y - rect.origin.y;
        tx = rect.origin.x + (rect.size.height - uy);
        ty = rect.origin.y + ux;
    }
    return Vec2(tx / float(texture->getPixelsWide()), ty / float(texture->getPixelsHigh()));
}

void drawScale9(GLRenderer& r, Scale9Sprite* s9, const AffineTransform& world) {
    SpriteFrame* frame = s9->getSpriteFrame();
    Texture2D* texture = s9->getTexture();
    // frameTexCoord divides by both texture sizes, so a texture without them is turned away here.
    if (!frame || !texture || texture->getPixelsWide() == 0 || texture->getPixelsHigh() == 0) return;
    const Tint t = tintOf(s9, texture->hasPremultipliedAlpha());
    if (t.a == 0) return;
    ProgramState* state = s9->getProgramState();
    for (const Scale9Sprite::Slice& slice : s9->getSlices()) {
        const Rect& s = slice.source;  // y down
        const Rect& d = slice.dest;    // y up
        float sx0 = s.origin.x, sx1 = s.origin.x + s.size.width;
        float sy0 = s.origin.y, sy1 = s.origin.y + s.size.height;
        // A stretched piece samples from half a texel inside its edges, so
        // filtering does not pull in the neighbouring piece's pixels.
        if (std::fabs(d.size.width - s.size.width) > 0.01f && s.size.width > 1.f) {
            // A 10-texel piece starting at 20 and stretched to 50 samples from 20.5 to 29.5. A
            // piece drawn at its own size keeps the full range, so its texels still map one to
            // one.
            sx0 += 0.5f;
            sx1 -= 0.5f;
        }
        if (std::fabs(d.size.height - s.size.height) > 0.01f && s.size.height > 1.f) {
            sy0 += 0.5f;
            sy1 -= 0.5f;
        }
        const float dx0 = d.origin.x, dx1 = d.origin.x + d.size.width;
        const float dy0 = d.origin.y, dy1 = d.origin.y + d.size.height;
        // Source y runs down and destination y runs up, so the bottom edge dy0 takes sy1 and the
        // top edge dy1 takes sy0.
        const Vertex v[4] = {vertexAt(world, {dx0, dy0}, frameTexCoord(frame, texture, sx0, sy1), t),
                             vertexAt(world, {dx1, dy0}, frameTexCoord(frame, texture, sx1, sy1), t),
                             vertexAt(world, {dx0, dy1}, frameTexCoord(frame, texture, sx0, sy0), t),
                             vertexAt(world, {dx1, dy1}, frameTexCoord(frame, texture, sx1, sy0), t)};
        r.drawQuad(texture, state, s9->getBlendFunc(), v);
    }
    return;
}

// --- labels ----------------------------------------------------------------------

// The glyph programs answer straight (not premultiplied) colours: a label
// left at the premultiplied default blends them as such.
BlendFunc glyphBlend(const Label* label) {
    return label->getBlendFunc() == BlendFunc::ALPHA_PREMULTIPLIED ? BlendFunc::ALPHA_NON_PREMULTIPLIED
                                                                   : label->getBlendFunc();
}

// Glyph coverage times the vertex colour; text colour white so that labels
// of every colour share one state and batch together.
ProgramState* plainGlyphState() {
    // The lambda runs once and its result is kept for the rest of the run, even if it is nullptr.
    // The retain gives this static a reference of its own.
    static ProgramState* state = [] {
        ProgramState* s = ProgramState::create(ProgramCache::getInstance()->getProgram(Program::SHADER_LABEL_NORMAL));
        if (s) {
            s->retain();
            s->setUniformVec4("u_textColor", 1, 1, 1, 1);
        }
        return s;
    }();
    return state;
}

// Outlined glyphs: one state per (text colour, outline colour).
ProgramState* outlineGlyphState(const Color4B& text, const Color4B& outline) {
    // Released at exit, like every other engine object still alive then.
    struct Table {
        std::map<std::tuple<uint32_t, uint32_t>, ProgramState*> m;
        ~Table() {
            for (auto& kv : m) kv.second->release();
        }
    };
    static Table table;
    auto& states = table.m;
    // One byte per channel, so two different colours cannot share a key: (255, 128, 0, 255) packs
    // to 0xFF8000FF.
    auto pack = [](const Color4B& c) { return uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a; };
    const auto key = std::make_tuple(pack(text), pack(outline));
    auto it = states.find(key);
    if (it != states.end()) return it->second;
    ProgramState* s = ProgramState::create(ProgramCache::getInstance()->getProgram(Program::SHADER_LABEL_OUTLINE));
    // A failure is not stored, so the next label with these colours tries again, unlike in
    // plainGlyphState.
    if (!s) return nullptr;
    // This reference belongs to the table, whose destructor gives it back.
    s->retain();
    s->setUniformVec4("u_textColor", text.r / 255.f, text.g / 255.f, text.b / 255.f, text.a / 255.f);
    s->setUniformVec4("u_effectColor", outline.r / 255.f, outline.g / 255.f, outline.b / 255.f, outline.a / 255.f);
    states.emplace(key, s);
    return s;
}

// A picture's shape in one colour: the shadow of bitmap-font glyphs.
const char* const SILHOUETTE_FRAG = R"(#version 100
precision lowp float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord).a;
}
)";

// The shader multiplies all four channels of the vertex colour by the picture's alpha, so a
// premultiplied vertex colour gives a premultiplied result. drawPagedLabel relies on this when it
// picks the tint and the blend function of the shadow.
ProgramState* silhouetteState() {
    static ProgramState* state = [] {
        Program* p = new Program();
        p->setName("Silhouette_noMVP");
        p->initWithByteArrays(shaders::POSITION_TEXTURE_COLOR_NO_MVP_VERT, SILHOUETTE_FRAG);
        p->bindStandardAttributes();
        ProgramState* s = ProgramState::create(p);
        // Released only after create has been given the program, because until then the reference
        // from new is the only one.
        p->release();
        if (s) s->retain();
        return s;
    }();
    return state;
}

struct GlyphQuad {
    // Not owned. drawFreeTypeLabel leaves it null while it collects glyphs and fills it in from
    // `page` after the commit; drawPagedLabel sets it at once.
    Texture2D* texture;
    int page;  // atlas page, until the atlas has committed its pages
    Rect quad;       // label space, y up
    Rect texCoords;  // 0..1, origin top-left
};

// `coverage`: plain glyphs of an alpha page, which the renderer may batch
// with sprites (`state` computes the same when it cannot). `outline`: the
// text and outline colours of outlined glyphs, which the renderer batches
// across labels of every colour (`state` has them as uniforms).
void emitGlyphs(GLRenderer& r, const std::vector<GlyphQuad>& glyphs, const AffineTransform& world, const Vec2& shift,
                const Tint& t, ProgramState* state, const BlendFunc& blend, bool coverage = false,
                const Color4B* outline = nullptr) {
    for (const GlyphQuad& g : glyphs) {
        // The shift is added before the world transform, so a shadow's offset turns and scales
        // with its label.
        const float x0 = g.quad.origin.x + shift.x, x1 = x0 + g.quad.size.width;
        const float y0 = g.quad.origin.y + shift.y, y1 = y0 + g.quad.size.height;
        const float u0 = g.texCoords.origin.x, u1 = u0 + g.texCoords.size.width;
        const float v0 = g.texCoords.origin.y, v1 = v0 + g.texCoords.size.height;
        const Vertex v[4] = {vertexAt(world, {x0, y0}, {u0, v1}, t), vertexAt(world, {x1, y0}, {u1, v1}, t),
                             vertexAt(world, {x0, y1}, {u0, v0}, t), vertexAt(world, {x1, y1}, {u1, v0}, t)};
        // `outline` points at two colours, the text's first, and takes precedence over `coverage`.
        if (outline)
            r.drawOutlineQuad(g.texture, state, blend, outline[0], outline[1], v);
        else if (coverage)
            r.drawCoverageQuad(g.texture, state, blend, v);
        else
            r.drawQuad(g.texture, state, blend, v);
    }
}

void drawFreeTypeLabel(GLRenderer& r, Label* label, const AffineTransform& world) {
    // A glow is drawn as a soft-edged outline of the glow colour.
    const bool glow = label->isGlowEnabled() && !label->isOutlineEnabled();
    // An outline wins over a glow, and a glow is 2 pixels wide whatever the label's outline size.
    // An enabled outline of size 0 gets the plain atlas and takes the plain branch below.
    const int outline = label->isOutlineEnabled() ? label->getOutlineSize() : (glow ? 2 : 0);
    GlyphAtlas* atlas = GlyphAtlas::forFont(label->getFont(), outline);
    if (!atlas) return;
    std::vector<GlyphQuad> glyphs;
    for (const LaidOutGlyph& lg : label->getLayout().glyphs) {
        const GlyphAtlas::Glyph& g = atlas->glyph(lg.codepoint);
        if (!g.drawable) continue;
        const float left = lg.quad.origin.x + g.dx;
        // The layout box has y up and its origin at the bottom. A box at (10, 5) of 12 x 20 with
        // dx = -2, dtop = 2 and a 14 x 24 picture gives left 8 and top 27, so the rectangle starts
        // at (8, 3).
        const float top = lg.quad.origin.y + lg.quad.size.height + g.dtop;
        glyphs.push_back({nullptr, g.page, Rect(left, top - g.height, g.width, g.height), g.texCoords});
    }
    // All glyphs are looked up before this one commit, so a page that gained ten glyphs is handed
    // over once. The quads are submitted afterwards, when the page textures hold the new pictures.
    atlas->commit();
    for (GlyphQuad& g : glyphs) g.texture = atlas->page(g.page);

    const BlendFunc blend = glyphBlend(label);
    const uint8_t opacity = label->getDisplayedOpacity();
    if (label->isShadowEnabled()) {
        const Color4B& sc = label->getShadowColor();
        // The shadow fades with the label's opacity but is not tinted by its displayed colour. Its
        // colour stays straight, as the glyph programs need; alpha 128 at opacity 128 gives 64.
        const Tint st{sc.r, sc.g, sc.b, uint8_t((sc.a * opacity + 127) / 255)};
        const Size& off = label->getShadowOffset();
        // Submitted before the text, so that the glyphs land on top of it.
        emitGlyphs(r, glyphs, world, Vec2(off.width, off.height), st, plainGlyphState(), blend, true);
    }
    const Color4B& text = label->getTextColor();
    if (outline > 0) {
        const Color4B effect = glow ? label->getGlowColor() : label->getOutlineColor();
        // In this branch the vertex colour carries only the node's tint; the text colour travels
        // in `colours` and in the state.
        const Color4B colours[2] = {text, effect};
        emitGlyphs(r, glyphs, world, Vec2::ZERO, tintOf(label, false), outlineGlyphState(text, effect), blend, false,
                   colours);
    } else {
        const Tint node = tintOf(label, false);
        // The plain state's text colour is white, so the label's text colour is multiplied into
        // the vertex colour instead, alpha included.
        const Tint t{uint8_t((node.r * text.r + 127) / 255), uint8_t((node.g * text.g + 127) / 255),
                     uint8_t((node.b * text.b + 127) / 255), uint8_t((node.a * text.a + 127) / 255)};
        emitGlyphs(r, glyphs, world, Vec2::ZERO, t, plainGlyphState(), blend, true);
    }
    return;
}

void drawPagedLabel(GLRenderer& r, Label* label, const AffineTransform& world) {
    std::vector<GlyphQuad> glyphs;
    bool premultiplied = true;
    for (const LaidOutGlyph& lg : label->getLayout().glyphs) {
        Texture2D* page = label->getTexture(lg.page);
        if (!page || page->getPixelsWide() == 0 || page->getPixelsHigh() == 0) continue;
        // One flag serves the whole label: the page of the last usable glyph decides how every
        // glyph is tinted, so the pages of a label have to agree on it.
        premultiplied = page->hasPremultipliedAlpha();
        const float tw = float(page->getPixelsWide()), th = float(page->getPixelsHigh());
        const Rect& tr = lg.textureRect;
        // Pixels become fractions of the page: a glyph 16 wide at x = 32 on a 256-pixel page gets
        // u = 0.125 and a width of 0.0625.
        glyphs.push_back({page, lg.page, lg.quad,
                          Rect(tr.origin.x / tw, tr.origin.y / th, tr.size.width / tw, tr.size.height / th)});
    }
    const uint8_t opacity = label->getDisplayedOpacity();
    if (label->isShadowEnabled()) {
        const Color4B& sc = label->getShadowColor();
        const uint8_t a = uint8_t((sc.a * opacity + 127) / 255);
        // The alpha is faded first and the colour is then premultiplied by the faded value; using
        // sc.a here would leave the shadow too bright at low opacity.
        const Tint st{uint8_t((sc.r * a + 127) / 255), uint8_t((sc.g * a + 127) / 255),
                      uint8_t((sc.b * a + 127) / 255), a};
        const Size& off = label->getShadowOffset();
        emitGlyphs(r, glyphs, world, Vec2(off.width, off.height), st, silhouetteState(),
                   BlendFunc::ALPHA_PREMULTIPLIED);
    }
    // The page pictures bring their own colours, so only the node's tint is applied; the label's
    // text colour plays no part.
    emitGlyphs(r, glyphs, world, Vec2::ZERO, tintOf(label, premultiplied), nullptr, label->getBlendFunc());
    return;
}

void drawLabel(GLRenderer& r, Label* label, const AffineTransform& world) {
    // Tested before the dispatch, so an invisible label does not rasterise glyphs.
    if (label->getLayout().glyphs.empty() || label->getDisplayedOpacity() == 0) return;
    // The first two kinds look glyphs up by code point in a GlyphAtlas; the other two take ready
    // rectangles on page textures that the label provides.
    switch (label->getLabelType()) {
        case Label::Type::TTF:
        case Label::Type::SYSTEM: return drawFreeTypeLabel(r, label, world);
        case Label::Type::BMFONT:
        case Label::Type::CHARMAP: return drawPagedLabel(r, label, world);
    }
    return;
}

// --- shapes ----------------------------------------------------------------------

// Triangles of one colour, collected and sent as one submission.
struct ShapeBuffer {
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    // Borrowed from the drawing call. It has to be set before the first vertex is added, because
    // vertex() reads through it.
    const AffineTransform* world = nullptr;
    float opacity = 1.f;  // the node's displayed opacity and colour
    // Only r, g and b are used; the alpha comes from `opacity`.
    Color4F tint{1, 1, 1, 1};

    uint16_t vertex(const Vec2& p, const Color4F& c) {
        const Vec2 w = world->apply(p);
        Vertex v;
        v.x = w.x;
        v.y = w.y;
        // Clamped first, because a value outside 0..255 would not fit the byte; 0.5 becomes 128.
        auto byte = [](float f) { return uint8_t(std::lround((f < 0 ? 0 : (f > 1 ? 1 : f)) * 255.f)); };
        v.r = byte(c.r * tint.r);
        v.g = byte(c.g * tint.g);
        v.b = byte(c.b * tint.b);
        v.a = byte(c.a * opacity);
        vertices.push_back(v);
        // Indices are 16 bits wide, which is why the buffer is sent in parts; after a send they
        // start from 0 again.
        return uint16_t(vertices.size() - 1);
    }
    void triangle(uint16_t a, uint16_t b, uint16_t c) { indices.insert(indices.end(), {a, b, c}); }
    // The corners are two ends of one edge, then the two ends of the opposite edge in the same
    // direction. Passing them in order around the shape would make the triangles cross.
    void quad(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, const Color4F& col) {
        const uint16_t ia = vertex(a, col), ib = vertex(b, col), ic = vertex(c, col), id = vertex(d, col);
        triangle(ia, ib, ic);
        triangle(ic, ib, id);
    }
    // A rim of n points gives n - 1 triangles, plus one from the last point back to the first when
    // closed. A disc closes its rim; a polygon does not, because its `centre` is itself a corner.
    void fan(const Vec2& centre, const std::vector<Vec2>& rim, const Color4F& col, bool closed) {
        if (rim.size() < 2) return;
        const uint16_t c = vertex(centre, col);
        const uint16_t first = vertex(rim[0], col);
        uint16_t prev = first;
        for (size_t i = 1; i < rim.size(); ++i) {
            const uint16_t cur = vertex(rim[i], col);
            triangle(c, prev, cur);
            prev = cur;
        }
        if (closed) triangle(c, prev, first);
    }
    void disc(const Vec2& centre, float radius, const Color4F& col) {
        if (radius <= 0) return;
        // The segment count follows the radius within limits: radius 4 gives 6, raised to 12;
        // radius 20 gives 30; radius 100 gives 150, cut to 64. The radius is taken before the
        // world transform, so scaling the node does not change the count.
        const int segments = std::clamp(int(radius * 1.5f), 12, 64);
        std::vector<Vec2> rim;
        for (int i = 0; i < segments; ++i) {
            const float a = float(i) * 6.2831853f / float(segments);
            rim.push_back(Vec2(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)));
        }
        fan(centre, rim, col, true);
    }
    // A thick line with round ends.
    void segment(const Vec2& a, const Vec2& b, float halfWidth, const Color4F& col, bool roundEnds) {
        if (halfWidth <= 0) return;
        const Vec2 d = b - a;
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        // Equal ends have no direction, and normalising would divide by zero. With round ends a
        // dot is still drawn.
        if (len > 0) {
            // The line's normal, scaled to half the thickness: from (0, 0) to (10, 0) with
            // halfWidth 2 it is (0, 2), so the corners are (0, -2), (10, -2), (0, 2) and (10, 2).
            const Vec2 n(-d.y / len * halfWidth, d.x / len * halfWidth);
            quad(a - n, b - n, a + n, b + n, col);
        }
        if (roundEnds) {
            disc(a, halfWidth, col);
            disc(b, halfWidth, col);
        }
    }
    // Flushed when it would outgrow one batch.
    bool full() const { return vertices.size() > 60000; }
};

void sendShapes(GLRenderer& r, ShapeBuffer& b) {
    if (!b.indices.empty())
        r.drawTriangles(nullptr, r.defaultColorState(), BlendFunc::ALPHA_NON_PREMULTIPLIED, b.vertices.data(),
                        b.vertices.size(), b.indices.data(), b.indices.size());
    // Emptied as soon as the call returns, so drawTriangles must not keep pointers into these
    // arrays. The capacity stays for the next round.
    b.vertices.clear();
    b.indices.clear();
}

void drawShapes(GLRenderer& r, DrawNode* node, const AffineTransform& world) {
    ShapeBuffer b;
    b.world = &world;
    b.opacity = node->getDisplayedOpacity() / 255.f;
    b.tint = Color4F(node->getDisplayedColor());
    if (b.opacity <= 0) return;
    for (const DrawNode::Primitive& p : node->getPrimitives()) {
        using Kind = DrawNode::Primitive::Kind;
        switch (p.kind) {
            case Kind::Dot:
                if (!p.points.empty()) b.disc(p.points[0], p.radius, p.fillColor);
                break;
            case Kind::Segment:
                // A segment's radius is half its thickness, whereas polygon borders and polylines
                // take radius as the full thickness and halve it.
                if (p.points.size() == 2) b.segment(p.points[0], p.points[1], p.radius, p.fillColor, true);
                break;
            case Kind::Polygon: {
                if (p.points.size() < 3) break;
                if (p.fillColor.a > 0) {
                    // A fan from the first vertex: convex polygons, as the
                    // callers draw them.
                    std::vector<Vec2> rim(p.points.begin() + 1, p.points.end());
                    // Five points leave a rim of four and make three triangles.
                    b.fan(p.points[0], rim, p.fillColor, false);
                }
                if (p.radius > 0 && p.borderColor.a > 0) {
                    // The modulo closes the border: with four points the last edge runs from 3 to
                    // 0. The round ends fill the gaps where two edges meet at an angle.
                    for (size_t i = 0; i < p.points.size(); ++i)
                        b.segment(p.points[i], p.points[(i + 1) % p.points.size()], p.radius / 2, p.borderColor, true);
                }
                break;
            }
            case Kind::Polyline:
                // Comparing i + 1 with the size ends at once for an empty list, where size() - 1
                // would wrap around. The line stays open, with flat ends.
                for (size_t i = 0; i + 1 < p.points.size(); ++i)
                    b.segment(p.points[i], p.points[i + 1], p.radius / 2, p.borderColor, false);
                break;
        }
        // Checked between primitives, because a primitive's indices must go out together with its
        // vertices. The limit of 60000 leaves 5536 vertices of the 16-bit range for the next
        // primitive.
        if (b.full()) sendShapes(r, b);
    }
    sendShapes(r, b);
    return;
}

// --- progress timers ---------------------------------------------------------------

// The point of the sprite's quad at fractions (fx, fy) of it (0..1, origin
// bottom-left), with its texture coordinates: bilinear over the corners, so
// frames turned in their sheet come out upright.
QuadVertex quadPoint(const SpriteQuad& q, float fx, float fy) {
    auto lerp = [](const Vec2& a, const Vec2& b, float t) { return Vec2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t); };
    QuadVertex out;
    // Moves along the bottom and top edges by fx, then between those two points by fy: (0.25, 1)
    // is a quarter of the way along the top edge.
    out.position = lerp(lerp(q.bl.position, q.br.position, fx), lerp(q.tl.position, q.tr.position, fx), fy);
    out.texCoord = lerp(lerp(q.bl.texCoord, q.br.texCoord, fx), lerp(q.tl.texCoord, q.tr.texCoord, fx), fy);
    return out;
}

void drawProgress(GLRenderer& r, ProgressTimer* timer, const AffineTransform& world) {
    auto* sprite = dynamic_cast<Sprite*>(timer->getSprite());
    if (!sprite || !sprite->getTexture()) return;
    Texture2D* texture = sprite->getTexture();
    // Colour and opacity come from the timer, as does the world transform; the sprite supplies the
    // quad, texture, program state and blend function.
    const Tint t = tintOf(timer, texture->hasPremultipliedAlpha());
    if (t.a == 0) return;
    const SpriteQuad q = sprite->getQuad();
    ProgramState* state = sprite->getProgramState();
    const BlendFunc blend = sprite->getBlendFunc();
    if (timer->getType() == ProgressTimer::Type::BAR) {
        const Rect f = progressBarRegion(timer->getPercentage(), timer->getMidpoint(), timer->getBarChangeRate());
        if (f.size.width <= 0 || f.size.height <= 0) return;
        const float x0 = f.origin.x, x1 = f.origin.x + f.size.width, y0 = f.origin.y, y1 = f.origin.y + f.size.height;
        // Position and texture coordinate are cut at the same fractions, so the bar crops the
        // picture instead of squeezing it.
        const QuadVertex c[4] = {quadPoint(q, x0, y0), quadPoint(q, x1, y0), quadPoint(q, x0, y1), quadPoint(q, x1, y1)};
        Vertex v[4];
        for (int i = 0; i < 4; ++i) v[i] = vertexAt(world, c[i].position, c[i].texCoord, t);
        r.drawQuad(texture, state, blend, v);
        return;
    }
    const std::vector<Vec2> fan = progressRadialRegion(timer->getPercentage(), timer->getMidpoint(),
                                                       timer->isReverseDirection());
    if (fan.size() < 3) return;
    std::vector<Vertex> vertices;
    for (const Vec2& f : fan) {
        const QuadVertex c = quadPoint(q, f.x, f.y);
        vertices.push_back(vertexAt(world, c.position, c.texCoord, t));
    }
    std::vector<uint16_t> indices;
    // The first point is shared by all triangles: five points give (0, 1, 2), (0, 2, 3) and (0, 3,
    // 4).
    for (size_t i = 1; i + 1 < vertices.size(); ++i) indices.insert(indices.end(), {0, uint16_t(i), uint16_t(i + 1)});
    r.drawTriangles(texture, state, blend, vertices.data(), vertices.size(), indices.data(), indices.size());
    return;
}

// --- particles ---------------------------------------------------------------------------

// Particles of a file without a picture are soft round dots.
Texture2D* defaultParticleTexture() {
    // Built once and shared by all systems without a picture; the reference from new is kept for
    // the whole run.
    static Texture2D* texture = [] {
        constexpr int S = 32;
        std::vector<uint8_t> px(S * S * 4);
        for (int y = 0; y < S; ++y)
            for (int x = 0; x < S; ++x) {
                // Measured from pixel centres to the middle of the picture. At (24, 16) the
                // distance is 8.51 of 16, so d = 0.53 and the alpha, 0.47 squared, is stored as
                // 56. From the circle's edge outwards it is 0.
                const float dx = float(x) + 0.5f - S / 2.f, dy = float(y) + 0.5f - S / 2.f;
                const float d = std::sqrt(dx * dx + dy * dy) / (S / 2.f);
                const float a = d >= 1.f ? 0.f : (1.f - d) * (1.f - d);
                uint8_t* p = &px[size_t(y * S + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = uint8_t(std::lround(a * 255.f));
            }
        Image image;
        image.initWithRawData(std::move(px), S, S, 4);
        auto* t = new Texture2D();
        t->initWithImage(image);
        return t;
    }();
    return texture;
}

void drawParticles(GLRenderer& r, ParticleSystem* system, const AffineTransform& world) {
    Texture2D* texture = system->getTexture() ? system->getTexture() : defaultParticleTexture();
    if (!texture) return;
    const bool premultiplied = texture->hasPremultipliedAlpha();
    const std::vector<Particle>& particles = system->getEmitter().getParticles();
    const float nodeOpacity = system->getDisplayedOpacity() / 255.f;
    const Color4F nodeColour(system->getDisplayedColor());
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    // Both arrays are emptied together, so the next particle's `base` starts from 0 again and
    // matches the new batch.
    auto send = [&] {
        if (!indices.empty())
            r.drawTriangles(texture, nullptr, system->getBlendFunc(), vertices.data(), vertices.size(), indices.data(),
                            indices.size());
        vertices.clear();
        indices.clear();
    };
    for (size_t i = 0; i < particles.size(); ++i) {
        const Particle& p = particles[i];
        // Skipped without renumbering, because i is also the index by which the system finds a
        // particle's position and colour.
        if (p.size <= 0) continue;
        const Vec2 at = system->getParticleDrawPosition(i);
        Color4F c = system->getParticleDisplayColor(i);
        c.r *= nodeColour.r;
        c.g *= nodeColour.g;
        c.b *= nodeColour.b;
        c.a *= nodeOpacity;
        auto byte = [](float f) { return uint8_t(std::lround((f < 0 ? 0 : (f > 1 ? 1 : f)) * 255.f)); };
        // Read after the node's opacity has gone into c.a. Colour (1, 0.5, 0) at alpha 0.5 becomes
        // the bytes (128, 64, 0, 128) when premultiplied and (255, 128, 0, 128) when not.
        const float k = premultiplied ? c.a : 1.f;
        const Tint t{byte(c.r * k), byte(c.g * k), byte(c.b * k), byte(c.a)};
        // Rotation in degrees, clockwise, about the particle's centre.
        const float half = p.size / 2.f, rad = -p.rotation * 0.017453293f;
        const float cs = std::cos(rad), sn = std::sin(rad);
        // Rotates with y up, where a positive angle turns anticlockwise, hence the minus sign in
        // `rad`. At 90 degrees with half = 8 around (100, 50), the bottom-right corner (8, -8)
        // moves to (92, 42), the bottom left.
        auto corner = [&](float x, float y) { return Vec2(at.x + x * cs - y * sn, at.y + x * sn + y * cs); };
        const uint16_t base = uint16_t(vertices.size());
        vertices.push_back(vertexAt(world, corner(-half, -half), {0, 1}, t));
        vertices.push_back(vertexAt(world, corner(half, -half), {1, 1}, t));
        vertices.push_back(vertexAt(world, corner(-half, half), {0, 0}, t));
        vertices.push_back(vertexAt(world, corner(half, half), {1, 0}, t));
        indices.insert(indices.end(), {base, uint16_t(base + 1), uint16_t(base + 2), uint16_t(base + 2),
                                       uint16_t(base + 1), uint16_t(base + 3)});
        // A particle adds four vertices, so a batch stops at exactly 60000, or 15000 particles,
        // and its largest index, 59999, fits in 16 bits.
        if (vertices.size() >= 60000) send();
    }
    send();
    return;
}

}  // namespace

// The draw functions have internal linkage, so other code reaches them only through this
// registration. A drawer for a new node type has to be added here as well.
void registerEngineDrawers(GLRenderer& renderer) {
    renderer.registerDrawer<Sprite>(drawSprite);
    renderer.registerDrawer<Label>(drawLabel);
    renderer.registerDrawer<Scale9Sprite>(drawScale9);
    renderer.registerDrawer<LayerColor>(drawLayerColor);
    renderer.registerDrawer<DrawNode>(drawShapes);
    renderer.registerDrawer<ProgressTimer>(drawProgress);
    renderer.registerDrawer<ParticleSystem>(drawParticles);
}

}  // namespace eng::gles
