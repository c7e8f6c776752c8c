#pragma once
// Paths of single pictures that the game names directly.

class TexturesConst {
public:
    static const char* const TURRET_BEGIN;
    static const char* const ARROW_01;

    static const char* const ELEMENT_ICON_WIND;
    static const char* const ELEMENT_ICON_SOIL;
    static const char* const ELEMENT_ICON_WATER;
    static const char* const ELEMENT_ICON_FIRE;
    static const char* const ELEMENT_ICON_LIGHT;
    static const char* const ELEMENT_ICON_DARK;
};
