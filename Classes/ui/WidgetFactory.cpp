/*
 * Creates widgets from a picture or font file and hands them back without adding them to a scene.
 * The picture button goes through ResourceManager so that its textures belong to the given owner,
 * while the frame and the label come straight from the engine.
 */
#include "ui/WidgetFactory.h"

#include "common/ResourceManager.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/render/Program.h"
#include "engine/render/ProgramCache.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/MenuItem.h"

namespace {
const char* const PROGRAM_BUTTON_PRESSED = "ButtonPressed_noMVP";
const char* const PROGRAM_GRAY = "GrayEffect_noMVP";
constexpr uint8_t PRESSED_OPACITY = 25;

// A sprite keeps the program it was created with when no state is found under the name.
void useProgram(eng::Sprite* sprite, const char* name) {
    if (eng::ProgramState* state = eng::ProgramState::getOrCreateWithProgramName(name)) sprite->setProgramState(state);
}
}  // namespace

eng::Scale9Sprite* WidgetFactory::createScale9Sprite(const std::string& file, int width, int height, int left,
                                                     int top, int right, int bottom) {
    const eng::Rect rect(0.f, 0.f, float(width), float(height));
    // The insets are the stretchable centre, not the caps. A 60 by 40 picture with caps left 10,
    // top 8, right 10 and bottom 8 gives (10, 8, 40, 24). Caps that together exceed the picture
    // would make the centre negative.
    const eng::Rect insets(float(left), float(top), float(width - left - right), float(height - top - bottom));
    return eng::Scale9Sprite::create(file, rect, insets);
}

eng::MenuItemSprite* WidgetFactory::createHighlightButton(const std::string& file, eng::Node* owner,
                                                          const std::function<void(eng::Ref*)>& callback) {
    ResourceManager* resources = ResourceManager::getInstance();
    // Three separate sprites are needed because program and opacity are set per sprite. One failed
    // load gives up the whole button, so callers have to check for nullptr.
    eng::Sprite* normal = resources->createSprite(owner, file, false);
    eng::Sprite* selected = resources->createSprite(owner, file, false);
    eng::Sprite* disabled = resources->createSprite(owner, file, false);
    if (!normal || !selected || !disabled) {
        eng::log("WidgetFactory: no button, \"%s\" did not load", file.c_str());
        return nullptr;
    }
    useProgram(selected, PROGRAM_BUTTON_PRESSED);
    // Opacity runs to 255, so 25 is about a tenth.
    selected->setOpacity(PRESSED_OPACITY);
    useProgram(disabled, PROGRAM_GRAY);
    return eng::MenuItemSprite::create(normal, selected, disabled, callback);
}

eng::Label* WidgetFactory::createTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                     const eng::Color3B& color) {
    eng::Label* label = eng::Label::createWithTTF(text, fontFile, fontSize, eng::Size::ZERO, eng::TextHAlignment::LEFT,
                                                  eng::TextVAlignment::TOP);
    if (label) label->setColor(color);
    return label;
}
