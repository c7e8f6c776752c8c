/*
 * Builds labels, nine-slices, menu buttons and animations, giving back nullptr when a needed font
 * or picture is missing. Both button factories make three separate pieces of one picture, then
 * give the pressed and disabled ones their look through a shared lookup of the game's programs.
 * That lookup may come up empty without failing the button. Log lines that could recur for the
 * same program or picture are limited by static sets that last as long as the process.
 */
#include "utils/VigilorUtil.h"

#include <set>
#include <utility>

#include "Base/LabelEx.h"
#include "Shader/ShaderProgramManager.h"
#include "Shader/ShaderProgramName.h"
#include "common/ResourceManager.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/render/Program.h"
#include "engine/render/Texture2D.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrame.h"

namespace {
// The shared state of the game's program of that name; nullptr (logged once
// per name) before the programs are linked.
eng::ProgramState* programState(const char* name) {
    // Looked up afresh on each call, so a button made after linking gets its look, while one made
    // earlier is not updated from here.
    if (eng::Program* program = ShaderProgramManager::getInstance()->getProgram(name))
        return eng::ProgramState::getOrCreateWithProgram(program);
    static std::set<std::string> reported;
    // insert().second is true only the first time a name goes in, which keeps a screen full of
    // buttons from repeating the line.
    if (reported.insert(name).second) eng::log("VigilorUtil: no \"%s\" program; buttons keep the plain look", name);
    return nullptr;
}

// A template because both Sprite and Scale9Sprite pieces come through here. With no state to set,
// the piece keeps the program it already has.
template <class Piece>
void useProgram(Piece* piece, const char* name) {
    if (eng::ProgramState* state = programState(name)) piece->setProgramState(state);
}
}  // namespace

eng::Label* VigilorUtil::createTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                   const eng::Color3B& color) {
    const std::string file = LabelEx::findFontFile(fontFile);
    // An empty path means that neither the requested font nor a fallback was found, so no label is
    // attempted.
    if (file.empty()) return nullptr;
    eng::Label* label = eng::Label::createWithTTF(text, file, fontSize, eng::Size::ZERO, eng::TextHAlignment::LEFT,
                                                  eng::TextVAlignment::TOP);
    if (label) label->setColor(color);
    return label;
}

eng::Scale9Sprite* VigilorUtil::createScale9Sprite(const std::string& file, int width, int height, int left, int top,
                                                   int right, int bottom) {
    const eng::Rect rect(0.f, 0.f, float(width), float(height));
    // The insets are a position and a size, not four margins: width 40 with left 12 and right 10
    // gives a centre starting at 12 and 18 wide. The margins must therefore add up to less than
    // the picture's size.
    const eng::Rect insets(float(left), float(top), float(width - left - right), float(height - top - bottom));
    eng::Scale9Sprite* sprite = eng::Scale9Sprite::create(file, rect, insets);
    // A picture of another size is cut in the wrong places (a frame without
    // its right and bottom rims); say so once per picture.
    if (eng::Texture2D* texture = sprite ? sprite->getTexture() : nullptr) {
        // One differing dimension is enough: a 64 x 48 picture declared as 48 x 48 is logged, yet
        // the sprite is still returned.
        if (texture->getPixelsWide() != width || texture->getPixelsHigh() != height) {
            static std::set<std::string> reported;
            if (reported.insert(file).second)
                eng::log("VigilorUtil: nine-slice %s is %d x %d, cut as %d x %d", file.c_str(), texture->getPixelsWide(),
                         texture->getPixelsHigh(), width, height);
        }
    }
    return sprite;
}

eng::MenuItemSprite* VigilorUtil::createHighlightButton(const std::string& file, eng::Node* owner,
                                                        const eng::MenuItem::Callback& callback) {
    ResourceManager* resources = ResourceManager::getInstance();
    // Each state needs its own sprite, since the program and opacity set below belong to one
    // sprite and would otherwise show in the normal look too.
    eng::Sprite* normal = resources->createSprite(owner, file, false);
    eng::Sprite* selected = resources->createSprite(owner, file, false);
    eng::Sprite* disabled = resources->createSprite(owner, file, false);
    if (!normal || !selected || !disabled) {
        eng::log("VigilorUtil: no button, \"%s\" did not load", file.c_str());
        return nullptr;
    }
    useProgram(selected, ShaderProgramName::ButtonPressed_noMVP);
    // On a scale of 0 to 255 this is about a tenth. The nine-slice button leaves its pressed
    // piece's opacity alone.
    selected->setOpacity(PRESSED_OPACITY);
    useProgram(disabled, ShaderProgramName::GrayEffect_noMVP);
    return eng::MenuItemSprite::create(normal, selected, disabled, callback);
}

eng::MenuItemSprite* VigilorUtil::createScale9Button(const std::string& file, eng::Node* owner,
                                                     const eng::MenuItem::Callback& callback, int width, int height,
                                                     int left, int top, int right, int bottom,
                                                     const eng::Size& preferredSize, bool pressedEffect) {
    eng::Scale9Sprite* pieces[3] = {};
    for (eng::Scale9Sprite*& piece : pieces) {
        piece = createScale9Sprite(file, width, height, left, top, right, bottom);
        if (!piece) {
            eng::log("VigilorUtil: no button, \"%s\" did not load", file.c_str());
            return nullptr;
        }
        // createScale9Sprite takes no owner, so the registration happens here, once the piece is
        // known to exist. With a null owner the button is still built, but its picture is
        // registered with nobody.
        if (owner) ResourceManager::getInstance()->addTexture(owner, file, false);
        piece->setPreferredSize(preferredSize);
    }
    eng::Scale9Sprite* normal = pieces[0];
    eng::Scale9Sprite* selected = pieces[1];
    eng::Scale9Sprite* disabled = pieces[2];
    // Without the effect the pressed piece is given the plain program explicitly, and no log line
    // or game program is involved.
    if (pressedEffect)
        useProgram(selected, ShaderProgramName::ButtonPressed_noMVP);
    else
        selected->setProgramState(
            eng::ProgramState::getOrCreateWithProgramName(eng::Program::SHADER_POSITION_TEXTURE_COLOR_NO_MVP));
    useProgram(disabled, ShaderProgramName::GrayEffect_noMVP);
    return eng::MenuItemSprite::create(normal, selected, disabled, callback);
}

eng::Animation* VigilorUtil::createAnimation(std::vector<std::string> frameNames, eng::Node* owner, float delay) {
    const std::vector<std::string> names = std::move(frameNames);
    eng::RefVector<eng::SpriteFrame*> frames;
    for (const std::string& name : names) {
        // Frames keep the order of the names, and a repeated name is added again. A skipped name
        // shortens the animation: three names at 0.1 s with one failing play for 0.2 s, not 0.3 s.
        if (eng::SpriteFrame* frame = ResourceManager::getInstance()->createFrame(owner, name, false))
            frames.pushBack(frame);
        else
            eng::log("VigilorUtil: animation frame \"%s\" did not load; left out", name.c_str());
    }
    // An empty list of names ends here as well, logged as 0 frames.
    if (frames.empty()) {
        eng::log("VigilorUtil: no animation, none of its %zu frames loaded", names.size());
        return nullptr;
    }
    return eng::Animation::createWithSpriteFrames(frames, delay);
}
