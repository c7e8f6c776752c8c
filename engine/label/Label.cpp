/*
 * Builds labels over four kinds of font and keeps one laid-out copy of the text ready for the
 * renderer. A create function stores the layout settings, runs one init function to load the font,
 * and finishCreate then sets the text, which does the first layout. Later font setters run the
 * same init functions again, and other changes that affect the size write their field; both then
 * end in updateContent. The init functions change the label only after their font has loaded, and
 * leave the layout to their caller. The label holds its own references to its font objects and
 * page textures.
 */
#include "engine/label/Label.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/label/BMFontConfiguration.h"
#include "engine/label/FontFreeType.h"
#include "engine/label/GlyphSources.h"
#include "engine/label/SystemFonts.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/Renderer.h"

namespace eng {

// Common end of the create functions. A failed label was never handed to anyone, so it is deleted
// directly, and the destructor releases whatever it had retained. A good one is returned
// autoreleased, so a caller that wants to keep it must retain it or have something else do so. The
// layout settings must be in place before this call, because setString lays the text out.
Label* Label::finishCreate(Label* label, bool ok, const std::string& text) {
    if (!ok) {
        delete label;
        return nullptr;
    }
    label->setString(text);
    label->autorelease();
    return label;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    auto* l = new Label();
    l->_dimensions = dimensions;
    l->_hAlign = hAlign;
    l->_vAlign = vAlign;
    // If Node::init fails, the && skips the font loading.
    return finishCreate(l, l->Node::init() && l->initTTF(TTFConfig(fontFile, fontSize)), text);
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlign,
                            float maxLineWidth) {
    auto* l = new Label();
    l->_hAlign = hAlign;
    l->_maxLineWidth = maxLineWidth;
    return finishCreate(l, l->Node::init() && l->initTTF(config), text);
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlign,
                               float maxLineWidth, const Vec2& imageOffset) {
    auto* l = new Label();
    l->_hAlign = hAlign;
    l->_maxLineWidth = maxLineWidth;
    return finishCreate(l, l->Node::init() && l->initBMFont(fntFile, imageOffset), text);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    auto* l = new Label();
    l->_dimensions = dimensions;
    l->_hAlign = hAlign;
    l->_vAlign = vAlign;
    return finishCreate(l, l->Node::init() && l->initSystem(fontName, fontSize), text);
}

Label* Label::createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startChar) {
    Texture2D* texture = TextureCache::getInstance()->addImage(charMapFile);
    if (!texture) {
        log("Label: cannot load the character map %s", charMapFile.c_str());
        return nullptr;
    }
    // The texture comes from the cache; the label takes its own reference later, through
    // initCharMap and setPages.
    return createWithCharMap(texture, itemWidth, itemHeight, startChar);
}

Label* Label::createWithCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startChar) {
    auto* l = new Label();
    // Starts with empty text, so the label has no size until setString is called.
    return finishCreate(l, l->Node::init() && l->initCharMap(texture, itemWidth, itemHeight, startChar), "");
}

Label::~Label() {
    if (_font) _font->release();
    if (_bmFont) _bmFont->release();
    for (Texture2D* t : _pages) t->release();
}

namespace {
// Points a slot at a new object and moves the label's reference along with it; passing nullptr
// just empties the slot. The new object is retained before the old one is released, in case the
// old one held the last reference to it.
template <class T>
void assignRetained(T*& slot, T* value) {
    if (value == slot) return;
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}
}  // namespace

// Retains the new pages before releasing the old ones, since a texture may be in both lists and
// could otherwise be destroyed in between. An empty list drops all pages.
void Label::setPages(std::vector<Texture2D*> pages) {
    for (Texture2D* t : pages) t->retain();
    for (Texture2D* t : _pages) t->release();
    _pages = std::move(pages);
}

// Shared by TrueType and system labels. On failure nothing has been touched, so the previous font
// stays in use. On success the bitmap configuration and pages are dropped, which is why getTexture
// then answers nullptr.
bool Label::useFreeTypeFont(const std::string& file, float size) {
    FontFreeType* font = FontFreeType::create(file, size);
    if (!font) return false;
    assignRetained(_font, font);
    assignRetained(_bmFont, static_cast<BMFontConfiguration*>(nullptr));
    setPages({});
    return true;
}

bool Label::initTTF(const TTFConfig& config) {
    if (FontFreeType::resolveFontFile(config.fontFilePath).empty()) {
        log("Label: TTF font file not found: %s", config.fontFilePath.c_str());
        return false;
    }
    if (!useFreeTypeFont(config.fontFilePath, config.fontSize)) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _type = Type::TTF;
    _ttfConfig = config;
    // Outline and glow exclude each other, so a config that asks for an outline turns the glow
    // off.
    if (config.outlineSize > 0) {
        _outlineSize = config.outlineSize;
        _glowEnabled = false;
    }
    return true;
}

bool Label::initSystem(const std::string& fontName, float size) {
    // The resolver falls back to a default font, so an unknown name fails here only when that file
    // is absent too.
    std::string file = SystemFonts::getInstance()->resolve(fontName);
    if (file.empty()) {
        log("Label: no font file for the system font %s", fontName.c_str());
        return false;
    }
    if (!useFreeTypeFont(file, size)) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _type = Type::SYSTEM;
    // Keeps the requested name rather than the resolved file, so setSystemFontSize can resolve it
    // again.
    _systemFontName = fontName;
    _systemFontSize = size;
    return true;
}

bool Label::initBMFont(const std::string& fntFile, const Vec2& imageOffset) {
    BMFontConfiguration* config = BMFontConfiguration::create(fntFile);
    if (!config) return false;
    // Every page is collected before any member changes. If the second of three pages fails to
    // load, the label still has its old font and pages complete.
    std::vector<Texture2D*> pages;
    for (const std::string& page : config->getPages()) {
        Texture2D* t = TextureCache::getInstance()->addImage(page);
        if (!t) {
            log("Label: bitmap font %s: cannot load its page %s", fntFile.c_str(), page.c_str());
            return false;
        }
        pages.push_back(t);
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    assignRetained(_bmFont, config);
    assignRetained(_font, static_cast<FontFreeType*>(nullptr));
    setPages(std::move(pages));
    _type = Type::BMFONT;
    _bmFontPath = fntFile;
    _imageOffset = imageOffset;
    // Outline and glow need a FreeType font. The outline size must also go because updateContent
    // uses it as padding, which would leave an empty border around bitmap text.
    _outlineSize = 0;
    _glowEnabled = false;
    return true;
}

bool Label::initCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startChar) {
    // A negative startChar is refused because updateContent casts it to uint32_t, where -1 would
    // become 4294967295.
    if (!texture || itemWidth <= 0 || itemHeight <= 0 || startChar < 0) {
        log("Label: bad character map (%d x %d cells from %d)", itemWidth, itemHeight, startChar);
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    assignRetained(_font, static_cast<FontFreeType*>(nullptr));
    assignRetained(_bmFont, static_cast<BMFontConfiguration*>(nullptr));
    setPages({texture});
    _type = Type::CHARMAP;
    _itemWidth = itemWidth;
    _itemHeight = itemHeight;
    _startChar = startChar;
    _outlineSize = 0;
    _glowEnabled = false;
    return true;
}

void Label::setString(const std::string& text) {
    _text = text;
    // The decoded form is kept so that later layout changes need not decode again, and so that
    // lengths count code points: a precomposed "é" is two bytes in _text but one entry here.
    _codepoints = utf8ToUtf32(text);
    updateContent();
}

bool Label::setTTFConfig(const TTFConfig& config) {
    if (!initTTF(config)) return false;
    updateContent();
    return true;
}

bool Label::setBMFontFilePath(const std::string& fntFile, const Vec2& imageOffset) {
    if (!initBMFont(fntFile, imageOffset)) return false;
    updateContent();
    return true;
}

bool Label::setSystemFontName(const std::string& name) {
    // The size is still 0 on a label that has never had a system font, so 12 is used then.
    if (!initSystem(name, _systemFontSize > 0 ? _systemFontSize : 12)) return false;
    updateContent();
    return true;
}

bool Label::setSystemFontSize(float size) {
    if (!initSystem(_systemFontName, size)) return false;
    updateContent();
    return true;
}

void Label::setDimensions(float width, float height) {
    // Negative sides become 0, which means the side follows the text.
    _dimensions = Size(width > 0 ? width : 0, height > 0 ? height : 0);
    updateContent();
}

void Label::setMaxLineWidth(float width) {
    _maxLineWidth = width > 0 ? width : 0;
    updateContent();
}

void Label::setAlignment(TextHAlignment hAlign) { setAlignment(hAlign, _vAlign); }

void Label::setAlignment(TextHAlignment hAlign, TextVAlignment vAlign) {
    _hAlign = hAlign;
    _vAlign = vAlign;
    updateContent();
}

void Label::setLineSpacing(float spacing) {
    _lineSpacing = spacing;
    updateContent();
}

void Label::setAdditionalKerning(float spacing) {
    _additionalKerning = spacing;
    updateContent();
}

// A size of 0 or less changes only the colour and keeps the present outline width and glow. For
// TrueType labels the size is mirrored into _ttfConfig so that getTTFConfig reports it.
void Label::enableOutline(const Color4B& color, int outlineSize) {
    if (_type != Type::TTF && _type != Type::SYSTEM) {
        log("Label: outlines are for TrueType and system fonts");
        return;
    }
    _outlineColor = color;
    if (outlineSize > 0) {
        _outlineSize = outlineSize;
        _glowEnabled = false;
        if (_type == Type::TTF) _ttfConfig.outlineSize = outlineSize;
    }
    updateContent();
}

// No updateContent here, because the shadow takes no part in the layout or the content size.
void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
    _shadowEnabled = true;
    _shadowColor = color;
    _shadowOffset = offset;
    _shadowBlur = blurRadius > 0 ? blurRadius : 0;
}

void Label::enableGlow(const Color4B& color) {
    if (_type != Type::TTF) {
        log("Label: glow is for TrueType fonts");
        return;
    }
    _glowEnabled = true;
    _glowColor = color;
    // Glow replaces the outline. The outline's padding goes with it, so the text must be laid out
    // again.
    _outlineSize = 0;
    _ttfConfig.outlineSize = 0;
    updateContent();
}

// Colours, shadow offset and blur keep their values; only the switches and the outline size are
// reset.
void Label::disableEffects() {
    _outlineSize = 0;
    _ttfConfig.outlineSize = 0;
    _shadowEnabled = false;
    _glowEnabled = false;
    updateContent();
}

Texture2D* Label::getTexture(int page) const {
    // The sign is tested first, since a negative page cast to size_t would turn into a huge index.
    if (page < 0 || size_t(page) >= _pages.size()) return nullptr;
    return _pages[size_t(page)];
}

// The one place where _layout and the content size are computed. Any setter that changes a value
// read here must call it, or the renderer keeps drawing the old layout. When the font or page for
// the current type is missing, it returns early and the previous layout and size stay.
void Label::updateContent() {
    TextLayoutOptions options;
    options.wrapWidth = _maxLineWidth;
    options.dimensions = _dimensions;
    options.hAlign = _hAlign;
    options.vAlign = _vAlign;
    options.letterSpacing = _additionalKerning;
    options.lineSpacing = _lineSpacing;
    // An outline of 3 adds 6 to each side that follows the text; with a fixed width it takes 6
    // from the wrap width instead.
    options.padding = float(_outlineSize);
    switch (_type) {
        case Type::TTF:
        case Type::SYSTEM: {
            if (!_font) return;
            FreeTypeGlyphSource source(_font);
            _layout = layoutText(_codepoints, source, options);
            break;
        }
        case Type::BMFONT: {
            if (!_bmFont) return;
            BMFontGlyphSource source(_bmFont);
            _layout = layoutText(_codepoints, source, options);
            break;
        }
        case Type::CHARMAP: {
            Texture2D* t = getTexture(0);
            if (!t) return;
            // The source gets the size of the whole picture along with the cell size; character
            // maps have just page 0.
            CharMapGlyphSource source(_itemWidth, _itemHeight, uint32_t(_startChar), t->getPixelsWide(),
                                      t->getPixelsHigh());
            _layout = layoutText(_codepoints, source, options);
            break;
        }
    }
    // The qualified call sets the computed size directly, without going through an override in a
    // subclass.
    Node::setContentSize(_layout.contentSize);
}

void Label::draw(Renderer* renderer, const AffineTransform& worldTransform) {
    // Text with no visible glyphs, such as spaces only, is not passed to the renderer at all.
    if (renderer && !_layout.glyphs.empty()) renderer->drawNode(this, worldTransform);
}

}  // namespace eng
