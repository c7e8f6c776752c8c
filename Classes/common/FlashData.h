#pragma once
// The three files of one skeletal animation set: the animation description,
// the sprite sheet of its pictures and the sheet's image. Plain pointers to
// literal text, so the constants are ready before any other static code runs.

struct FlashData {
    const char* xml;    // animation description (".xml")
    const char* plist;  // sprite-sheet description (".plist")
    const char* png;    // sheet image (".png")
};
