#include "common/TexturesConst.h"

const char* const TexturesConst::TURRET_BEGIN = "images/game/turrets/turret_begin.png";
const char* const TexturesConst::ARROW_01 = "images/game/bows/arrow_01.png";

const char* const TexturesConst::ELEMENT_ICON_WIND = "images/ui/icons/element/element_icon_wind.png";
const char* const TexturesConst::ELEMENT_ICON_SOIL = "images/ui/icons/element/element_icon_soil.png";
const char* const TexturesConst::ELEMENT_ICON_WATER = "images/ui/icons/element/element_icon_water.png";
const char* const TexturesConst::ELEMENT_ICON_FIRE = "images/ui/icons/element/element_icon_fire.png";
const char* const TexturesConst::ELEMENT_ICON_LIGHT = "images/ui/icons/element/element_icon_light.png";
const char* const TexturesConst::ELEMENT_ICON_DARK = "images/ui/icons/element/element_icon_dark.png";
