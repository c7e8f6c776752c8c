#pragma once
// Font files of the label styles: TrueType/OpenType files and bitmap font
// descriptions.

class FontsConst {
public:
    static const char* const COOPERBLACKSTD;
    static const char* const ANTSYPAN_0;
    static const char* const COOPER_STD_GRADIENT_BM;
    static const char* const ANTSYPANTS_BM_GRADIENT;
    static const char* const ARIAL_1;
    static const char* const ARIALBD_1;
};
