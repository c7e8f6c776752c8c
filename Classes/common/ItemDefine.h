#pragma once
// Keys that texts and saves use for materials and bow souls.
#include <string>

class ItemDefine {
public:
    // "material_" followed by the decimal id.
    static std::string getMaterialId(int id);
    // 11 "sylph", 12 "gnome", 13 "undine", 14 "salamander"; empty otherwise.
    static std::string getBowSoulId(int id);
};
