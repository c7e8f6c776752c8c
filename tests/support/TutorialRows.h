#pragma once
// Puts a "tutorial" table of the test's own into TutorialConfig (rows as the
// configuration document writes them); clear() empties it again, so that
// later tests see no rows.
#include <string>

#include <gtest/gtest.h>

#include "config/TutorialConfig.h"
#include "utils/JSONNode.h"

namespace tutorial_rows {

inline void use(const std::string& rowsJson) {
    JSONNode rows;
    ASSERT_TRUE(JSONNode::parse(rowsJson, rows)) << rowsJson;
    TutorialConfig::getConfig()->init(rows);
}

inline void clear() { use("[]"); }

// One plain step (a box, no character, no hole, no arrow) for each group.
inline std::string plainSteps(std::initializer_list<int> groups) {
    std::string out = "[";
    for (int group : groups) {
        if (out.size() > 1) out += ",";
        out += R"({"id":)" + std::to_string(group * 100 + 1) + R"(,"group":)" + std::to_string(group) +
               R"(,"frame_type":2,"avatar_position":0,"focus_flag":0,"arrow_flag":0,"des_en":"Hi","des_ch":""})";
    }
    return out + "]";
}

}  // namespace tutorial_rows
