/*
 * Turns ids into text keys, by joining for materials and by a fixed list for bow souls.
 */
#include "common/ItemDefine.h"

std::string ItemDefine::getMaterialId(int id) { return "material_" + std::to_string(id); }

std::string ItemDefine::getBowSoulId(int id) {
    switch (id) {
        case 11: return "sylph";
        case 12: return "gnome";
        case 13: return "undine";
        case 14: return "salamander";
        default: return "";
    }
}
