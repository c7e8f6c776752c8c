#pragma once
// The game's thirteen shader programs in link order with their source files
// under Resources/shader/; an empty file name is the engine's built-in
// position-texture-colour stage. Shared by the shader manager's tests and the
// renderer's golden tests of the effects.
namespace testsupport {

struct GameShaderRow {
    const char* name;
    const char* vsh;
    const char* fsh;
};

inline constexpr GameShaderRow GAME_SHADER_TABLE[] = {
    {"Default", "", ""},
    {"DefaultEtc", "_default_etc.vsh", "_default_etc.fsh"},
    {"ButtonPressed", "button_pressed.vsh", "button_pressed.fsh"},
    {"ButtonPressed_noMVP", "button_pressed_noMVP.vsh", "button_pressed_noMVP.fsh"},
    {"GrayEffect", "", "gray_effect.fsh"},
    {"GrayEffect_noMVP", "_default_noMVP.vsh", "gray_effect.fsh"},
    {"DarkEffect", "", "dark_effect.fsh"},
    {"ColorEffect", "", "color_effect.fsh"},
    {"BattleCardBoss", "", "battle_card_boss.fsh"},
    {"BattleCardNormal", "", "battle_card_normal.fsh"},
    {"BattleSkillPortrait", "", "battle_skill_portrait.fsh"},
    {"BrightenEffect", "_default_noMVP.vsh", "brighten_effect.fsh"},
    {"FreezeEffect", "_default_noMVP.vsh", "freeze_effect.fsh"},
};

}  // namespace testsupport
