/*
 * Defines the font paths as constant pointers to literals, so neither text nor pointer can change
 * and both are ready before dynamic initialisation.
 */
#include "common/FontsConst.h"

const char* const FontsConst::COOPERBLACKSTD = "font/COOPERBLACKSTD.OTF";
const char* const FontsConst::ANTSYPAN_0 = "font/ANTSYPAN_0.TTF";
const char* const FontsConst::COOPER_STD_GRADIENT_BM = "font/COOPER_STD_GRADIENT_BM.fnt";
const char* const FontsConst::ANTSYPANTS_BM_GRADIENT = "font/ANTSYPANTS_BM_GRADIENT.fnt";
const char* const FontsConst::ARIAL_1 = "font/ARIAL_1.TTF";
const char* const FontsConst::ARIALBD_1 = "font/ARIALBD_1.TTF";
