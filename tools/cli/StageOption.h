// The check of a --stage value against the loaded configuration document,
// shared by the tools that play a stage (they link the game).
#pragma once

#include <set>
#include <string>

#include "Model/BattleModel.h"
#include "config/BattleConfig.h"
#include "config/BattleConfigItem.h"

namespace toolcli {

// Why the document cannot play `stage` (a versus stage with `versus`), in
// the words of a usage error; empty when it can.
inline std::string stageProblem(int stage, bool versus) {
    if (!versus) return BattleModel::findStageRow(stage) ? "" : "not a stage of the document";
    if (BattleModel::findVersusStageRow(stage)) return "";
    // The ids as runs: "101-110, 201-210".
    std::set<int> ids;
    for (const BattleConfigItem* row : BattleConfig::getConfig()->getItems()) ids.insert(row->getConfigId());
    if (ids.empty()) return "not a versus stage (the document has none)";
    std::string runs;
    for (auto it = ids.begin(); it != ids.end();) {
        const int first = *it;
        int last = first;
        while (++it != ids.end() && *it == last + 1) last = *it;
        if (!runs.empty()) runs += ", ";
        runs += std::to_string(first);
        if (last != first) {
            runs += '-';
            runs += std::to_string(last);
        }
    }
    return "not a versus stage (the document's are " + runs + ")";
}

}  // namespace toolcli
