#pragma once
// Pictures packed into shared GL textures ("pages"), so that a batch of
// sprites of many pictures samples one texture: the renderer's own sprite
// and glyph programs read a picture from its page with its texture
// coordinates mapped into the picture's rectangle there. Each picture keeps
// a border of its edge pixels repeated around it, so linear filtering at
// its edges reads what clamping to the edge would read: the same pixels as
// the picture drawn on its own. Pages are filled as pictures are first
// drawn and emptied at the start of a frame after one that found them full.
// An alpha-only picture (glyph coverage) goes in as white premultiplied by
// its alpha: drawn with a premultiplied colour, it answers what a coverage
// quad answers, with the plain sprite program.
#include <GLES2/gl2.h>

#include "engine/gles/GLTexture.h"

#include <cstdint>
#include <vector>

namespace eng {
class Texture2D;
}

namespace eng::gles {

class GLStateCache;

class TexturePages {
public:
    static constexpr int BORDER = 2;  // pixels of repeated edge around each picture
    static constexpr int MAX_PAGES = 2;

    // Where a picture lies: its page and its top-left pixel and size there.
    struct Place {
        GLuint page = 0;
        int x = 0, y = 0, width = 0, height = 0;
    };

    ~TexturePages();
    // Pages of `pixels` square (at most the context's largest texture).
    void setPageSize(int pixels) { _pageSize = pixels; }
    int pageSize() const { return _pageSize; }

    // The place of `texture` in a page, its pixels put there by the next
    // uploadPending() when new or changed since; false when it does not go
    // into one (no pixels, too large, no room left this frame).
    bool place(Texture2D* texture, Place& out);
    // Puts the changed pixels of placed pictures into their places (before
    // the batches that read them are sent).
    void uploadPending(GLStateCache& state);
    // Empties the pages when the last frame found them full.
    void beginFrame();
    // A placed picture is gone (its texture's handle says so): a picture of
    // its size placed in a later frame takes its room, so that a screen
    // opened again does not fill the pages with what it left behind.
    static void noteFreed(uint32_t generation, int page, int x, int y, int width, int height);
    // The context is gone: the pages' names with it.
    void abandon();
    // Deletes the pages (the context is current).
    void release();

private:
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };
    struct Page {
        GLuint name = 0;
        std::vector<Shelf> shelves;
        int top = 0;  // first row no shelf uses
    };
    bool allocate(int width, int height, int& page, int& x, int& y);
    // The picture with its border into its place.
    bool upload(Texture2D* texture, GLTextureHandle::PagePlace& at, GLStateCache& state);
    void dropPending();
    void reset();

    int _pageSize = 4096;
    std::vector<Page> _pages;
    uint32_t _generation = 0;  // of the pages' current content
    uint64_t _frameStamp = 0;  // when the current frame began (see noteFreed)
    bool _full = false;
    std::vector<uint8_t> _scratch;
    std::vector<Texture2D*> _pending;  // placed, pixels changed since (retained)
};

}  // namespace eng::gles
