#include "engine/gles/TexturePages.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "engine/gles/GLState.h"
#include "engine/gles/GLTexture.h"
#include "engine/render/Texture2D.h"

namespace eng::gles {

namespace {
// Unique across renderers and contexts, so that a place noted by one set of
// pages is never taken for a place in another.
uint32_t g_generations = 0;

// Frames begun by any set of pages, and the room of pictures gone.
uint64_t g_frames = 0;
struct Freed {
    uint32_t generation;
    int page, x, y, width, height;
    uint64_t frame;  // the latest frame begun when it went
};
constexpr size_t MAX_FREED = 4096;
std::mutex g_freedLock;
std::vector<Freed> g_freed;

// One pixel of the picture as RGBA, as GL samples its format.
inline void rgbaOf(const uint8_t* p, PixelFormat format, uint8_t* out) {
    switch (format) {
        case PixelFormat::RGBA8888: std::memcpy(out, p, 4); return;
        case PixelFormat::RGB888: out[0] = p[0], out[1] = p[1], out[2] = p[2], out[3] = 255; return;
        case PixelFormat::AI88: out[0] = out[1] = out[2] = p[0], out[3] = p[1]; return;
        case PixelFormat::I8: out[0] = out[1] = out[2] = p[0], out[3] = 255; return;
        // Alpha pictures are glyph coverage: white, premultiplied, so that
        // the plain sprite program draws them as the glyph program would.
        case PixelFormat::A8: out[0] = out[1] = out[2] = out[3] = p[0]; return;
        case PixelFormat::None: break;
    }
    out[0] = out[1] = out[2] = out[3] = 0;
}
}  // namespace

TexturePages::~TexturePages() { dropPending(); }

void TexturePages::reset() {
    dropPending();  // their places are gone: placed anew when next drawn
    for (Page& p : _pages) {
        p.shelves.clear();
        p.top = 0;
    }
    {
        std::lock_guard<std::mutex> guard(g_freedLock);
        const uint32_t old = _generation;
        g_freed.erase(std::remove_if(g_freed.begin(), g_freed.end(), [old](const Freed& f) { return f.generation == old; }),
                      g_freed.end());
    }
    _generation = ++g_generations;
    _full = false;
}

void TexturePages::uploadPending(GLStateCache& state) {
    if (_pending.empty()) return;
    std::vector<Texture2D*> pending;
    pending.swap(_pending);
    for (Texture2D* texture : pending) {
        GLTextureHandle::PagePlace& at = textureHandleOf(texture)->pagePlace();
        if (at.generation == _generation && at.version != texture->getContentVersion() &&
            at.width == texture->getPixelsWide() && at.height == texture->getPixelsHigh())
            upload(texture, at, state);
        texture->release();
    }
}

void TexturePages::dropPending() {
    for (Texture2D* texture : _pending) texture->release();
    _pending.clear();
}

void TexturePages::beginFrame() {
    _frameStamp = ++g_frames;
    if (_generation == 0 || _full) reset();
}

void TexturePages::noteFreed(uint32_t generation, int page, int x, int y, int width, int height) {
    if (generation == 0 || page < 0) return;
    std::lock_guard<std::mutex> guard(g_freedLock);
    if (g_freed.size() >= MAX_FREED) g_freed.erase(g_freed.begin());
    g_freed.push_back(Freed{generation, page, x, y, width, height, g_frames});
}

void TexturePages::abandon() {
    dropPending();
    _pages.clear();
    _generation = 0;
}

void TexturePages::release() {
    dropPending();
    for (Page& p : _pages)
        if (p.name) {
            if (GLStateCache* state = activeStateCache()) state->forgetTexture(p.name);
            glDeleteTextures(1, &p.name);
        }
    _pages.clear();
    _generation = 0;
}

bool TexturePages::allocate(int width, int height, int& page, int& x, int& y) {
    const int w = width + 2 * BORDER, h = height + 2 * BORDER;
    if (w > _pageSize || h > _pageSize) return false;
    for (size_t i = 0; i <= _pages.size(); ++i) {
        if (i == _pages.size()) {
            if (_pages.size() >= size_t(MAX_PAGES)) break;
            Page p;
            glGenTextures(1, &p.name);
            if (!p.name) break;
            _pages.push_back(p);
            // Made when first used: only what is placed is ever sampled.
            if (GLStateCache* state = activeStateCache()) state->bindTexture2D(p.name);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, _pageSize, _pageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        }
        Page& p = _pages[i];
        // The lowest shelf it fits without wasting more than a third of it.
        Shelf* best = nullptr;
        for (Shelf& s : p.shelves)
            if (s.height >= h && s.height * 2 <= h * 3 && s.x + w <= _pageSize && (!best || s.height < best->height))
                best = &s;
        if (!best && p.top + h <= _pageSize) {
            p.shelves.push_back(Shelf{p.top, h, 0});
            p.top += h;
            best = &p.shelves.back();
        }
        if (!best) continue;
        page = int(i);
        x = best->x + BORDER;
        y = best->y + BORDER;
        best->x += w;
        return true;
    }
    _full = true;
    return false;
}

bool TexturePages::upload(Texture2D* texture, GLTextureHandle::PagePlace& at, GLStateCache& state) {
    const int w = at.width, h = at.height;
    // The picture with its border, RGBA.
    const int bw = w + 2 * BORDER, bh = h + 2 * BORDER;
    const int bpp = bytesPerPixel(texture->getPixelFormat());
    const uint8_t* src = texture->getPixels().data();
    if (texture->getPixels().size() < size_t(w) * size_t(h) * size_t(bpp)) return false;
    _scratch.resize(size_t(bw) * size_t(bh) * 4);
    const PixelFormat format = texture->getPixelFormat();
    const size_t rowBytes = size_t(bw) * 4;
    for (int y = 0; y < h; ++y) {
        uint8_t* row = &_scratch[size_t(y + BORDER) * rowBytes];
        const uint8_t* in = src + size_t(y) * size_t(w) * size_t(bpp);
        uint8_t* out = row + size_t(BORDER) * 4;
        if (format == PixelFormat::RGBA8888) {
            std::memcpy(out, in, size_t(w) * 4);
        } else if (format == PixelFormat::RGB888) {
            for (int x = 0; x < w; ++x, in += 3, out += 4) out[0] = in[0], out[1] = in[1], out[2] = in[2], out[3] = 255;
            out = row + size_t(BORDER) * 4;
        } else if (format == PixelFormat::AI88) {
            for (int x = 0; x < w; ++x, in += 2, out += 4) out[0] = out[1] = out[2] = in[0], out[3] = in[1];
            out = row + size_t(BORDER) * 4;
        } else if (format == PixelFormat::A8) {
            for (int x = 0; x < w; ++x, out += 4) out[0] = out[1] = out[2] = out[3] = in[x];
            out = row + size_t(BORDER) * 4;
        } else {
            for (int x = 0; x < w; ++x) rgbaOf(in + size_t(x) * size_t(bpp), format, out + size_t(x) * 4);
        }
        // The edge pixels repeated into the border.
        for (int b = 0; b < BORDER; ++b) {
            std::memcpy(row + size_t(b) * 4, out, 4);
            std::memcpy(row + size_t(BORDER + w + b) * 4, out + size_t(w - 1) * 4, 4);
        }
    }
    for (int b = 0; b < BORDER; ++b) {
        std::memcpy(&_scratch[size_t(b) * rowBytes], &_scratch[size_t(BORDER) * rowBytes], rowBytes);
        std::memcpy(&_scratch[size_t(BORDER + h + b) * rowBytes], &_scratch[size_t(BORDER + h - 1) * rowBytes],
                    rowBytes);
    }
    state.bindTexture2D(_pages[size_t(at.page)].name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, at.x - BORDER, at.y - BORDER, bw, bh, GL_RGBA, GL_UNSIGNED_BYTE,
                    _scratch.data());
    at.version = texture->getContentVersion();
    noteTextureUpload();
    return true;
}

bool TexturePages::place(Texture2D* texture, Place& out) {
    if (!texture || !texture->hasPixels() || texture->getPixelFormat() == PixelFormat::None) return false;
    if (_generation == 0) reset();
    const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    if (w <= 0 || h <= 0) return false;
    if (texture->getPixels().size() < size_t(w) * size_t(h) * size_t(bytesPerPixel(texture->getPixelFormat())))
        return false;
    GLTextureHandle* handle = textureHandleOf(texture);
    GLTextureHandle::PagePlace& at = handle->pagePlace();
    const bool placed = at.generation == _generation && at.width == w && at.height == h &&
                        at.page >= 0 && size_t(at.page) < _pages.size();
    if (!placed) {
        int page = 0, x = 0, y = 0;
        bool reused = false;
        {
            // The room of a picture of this size gone before this frame
            // began (a draw of it earlier in this frame would read the new one).
            std::lock_guard<std::mutex> guard(g_freedLock);
            for (size_t i = g_freed.size(); i-- > 0 && !reused;) {
                const Freed& f = g_freed[i];
                if (f.generation != _generation || f.width != w || f.height != h || f.frame >= _frameStamp ||
                    f.page < 0 || size_t(f.page) >= _pages.size())
                    continue;
                page = f.page, x = f.x, y = f.y;
                g_freed.erase(g_freed.begin() + long(i));
                reused = true;
            }
        }
        if (!reused && !allocate(w, h, page, x, y)) return false;
        at.generation = _generation;
        at.page = page;
        at.x = x;
        at.y = y;
        at.width = w;
        at.height = h;
        at.version = texture->getContentVersion() - 1;  // not uploaded yet
    }
    if (at.version != texture->getContentVersion() &&
        std::find(_pending.begin(), _pending.end(), texture) == _pending.end()) {
        // New or changed pixels go in once, when the batches that read them
        // are sent: a glyph page that several labels add to in a frame is
        // uploaded once, not once per label. (A batch is drawn with what its
        // textures hold when it is sent, so no draw sees other pixels.)
        texture->retain();
        _pending.push_back(texture);
    }
    out.page = _pages[size_t(at.page)].name;
    out.x = at.x;
    out.y = at.y;
    out.width = w;
    out.height = h;
    return true;
}

}  // namespace eng::gles
