/*
 * Pauses the monster and swaps its sprite's shader on start, then undoes both on removal.
 */
#include "sprite/monster/FreezeDebuff.h"

#include "Shader/ShaderProgramManager.h"
#include "engine/render/Program.h"
#include "sprite/monster/Monster.h"
#include "sprite/monster/MonsterSprite.h"

void FreezeDebuff::startAnimation() {
    if (getParent() != _monster) _monster->addChild(this);
    freezeMonster();
}

void FreezeDebuff::freezeMonster() {
    // Pauses are counted, so each freeze needs exactly one unfreeze; without the shader program
    // the monster still stops, only untinted.
    _monster->pauseMonster();
    if (eng::Program* program = ShaderProgramManager::getInstance()->getProgram(SHADER))
        _monster->getSprite()->setProgramState(eng::ProgramState::getOrCreateWithProgram(program));
}

void FreezeDebuff::unfreezeMonster() {
    _monster->getSprite()->setProgramState(
        eng::ProgramState::getOrCreateWithProgramName(eng::Program::SHADER_POSITION_TEXTURE_COLOR_NO_MVP));
    _monster->resumeMonster();
}

void FreezeDebuff::remove(bool fromContainer) {
    unfreezeMonster();
    finish(fromContainer);
}
