/*
 * Changes sprites that already exist instead of replacing them, so their place in the scene and
 * their parent stay as they are. Each helper accepts a null sprite and then does nothing.
 */
#include "ui/WidgetUtil.h"

#include "Shader/ShaderProgramManager.h"
#include "Shader/ShaderProgramName.h"
#include "common/ResourceManager.h"
#include "engine/base/Log.h"
#include "engine/render/Program.h"

#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrame.h"

namespace widget_util {

// The frame is loaded before the sprite is touched, which is what preserves the old picture on
// failure. A null sprite gives false without a log line.
bool setPicture(eng::Sprite* sprite, eng::Node* owner, const std::string& path, const char* what) {
    if (!sprite) return false;
    eng::SpriteFrame* frame = ResourceManager::getInstance()->createFrame(owner, path, false);
    if (!frame) {
        eng::log("%s: no picture %s", what, path.c_str());
        return false;
    }
    sprite->setSpriteFrame(frame);
    return true;
}

void setSizedPicture(eng::Sprite* sprite, eng::Node* owner, const std::string& path) {
    if (!sprite) return;
    // The temporary sprite only supplies its frame and content size and is never added to a scene.
    if (eng::Sprite* picture = ResourceManager::getInstance()->createSprite(owner, path, false)) {
        sprite->setSpriteFrame(picture->getSpriteFrame());
        sprite->setContentSize(picture->getContentSize());
    }
}

void setGrey(eng::Sprite* sprite, bool grey) {
    if (!sprite) return;
    if (grey) {
        // Without the grey program the sprite keeps its current look; turning grey off goes back
        // to the engine's plain program.
        if (eng::Program* program = ShaderProgramManager::getInstance()->getProgram(ShaderProgramName::GrayEffect_noMVP))
            sprite->setProgramState(eng::ProgramState::getOrCreateWithProgram(program));
        return;
    }
    sprite->setProgramState(
        eng::ProgramState::getOrCreateWithProgramName(eng::Program::SHADER_POSITION_TEXTURE_COLOR_NO_MVP));
}

}  // namespace widget_util
