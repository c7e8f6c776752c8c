// Loading a whole configuration document into the store: the parse and the
// filling of all 37 tables. Uses the shipped document when the repository
// has one, else a generated document of the same shape.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "config/ConfigsManager.h"
#include "engine/base/FileUtils.h"
#include "utils/JSONNode.h"

namespace {

using json = nlohmann::ordered_json;

// Every table with `rows` rows of every key: ids counting up, numbers
// varying, strings of list-cell shape.
std::string generatedDocument(int rows) {
    // The table names come from the store itself: a dump taken right after init lists the members,
    // so the generator holds no list of its own to keep in step.
    auto* store = ConfigsManager::getInstance()->init();
    JSONNode empty;
    store->dump(empty);
    json oneRowEach = json::object();
    for (const JSONNode& member : empty) {
        if (member.name() != "version") oneRowEach[member.name()] = json::array({json::object()});
    }
    // Loading one empty row per table and dumping again yields rows whose keys and value types
    // serve as the template below.
    store->load(oneRowEach.dump().c_str());
    JSONNode shape;
    store->dump(shape);
    json doc = json::parse(shape.write());
    doc.erase("version");
    for (auto& [key, table] : doc.items()) {
        // This has to be a copy: the next line replaces the table, and a reference to its first
        // row would dangle.
        const json row = table[0];
        table = json::array();
        for (int i = 0; i < rows; ++i) {
            json r = json::object();
            int k = 0;
            for (const auto& [name, value] : row.items()) {
                if (value.is_string()) {
                    // Row 5 with k = 2 gives "1005|1006|2".
                    r[name] = std::to_string(1000 + i) + "|" + std::to_string(1001 + i) + "|" + std::to_string(k);
                } else if (value.is_number_float()) {
                    // Runs from 1.0 to 1.99 and repeats every 100 rows.
                    r[name] = 1.0 + 0.01 * (i % 100);
                } else {
                    // The first key, when it lands here, takes the row index and so stays unique
                    // within the table; later ones wrap below 1000, so row 200 with k = 3 gives
                    // 1403 % 1000 = 403.
                    r[name] = k == 0 ? i : (i * 7 + k) % 1000;
                }
                ++k;
            }
            table.push_back(r);
        }
    }
    return doc.dump(1);
}

const std::string& document() {
    // Built on the first call and kept for the whole run, so all benchmarks work on the same text.
    // Generating it loads rows into the shared store, which is why callers fetch it before their
    // timed loop.
    static const std::string text = [] {
        std::string shipped;
        if (eng::FileUtils::getInstance()->readFile(VIGILOR_SOURCE_DIR "/Resources/data/data.json", shipped)) {
            return shipped;
        }
        return generatedDocument(300);
    }();
    return text;
}

void BM_LoadDocument(benchmark::State& state) {
    const std::string& text = document();
    auto* store = ConfigsManager::getInstance()->init();
    for (auto _ : state) {
        // The store is not reset between iterations, so from the second one on this loads over a
        // store that already holds the same document.
        bool ok = store->load(text.c_str());
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LoadDocument)->Unit(benchmark::kMillisecond);

// Parses the same text as BM_LoadDocument without touching the store, so the gap between the two
// times points to the cost of filling the tables. The tree is local to the iteration, so freeing
// it is timed too.
void BM_ParseOnly(benchmark::State& state) {
    const std::string& text = document();
    for (auto _ : state) {
        JSONNode root;
        bool ok = JSONNode::parse(text, root);
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

// Times the way back, from store to tree to text; the load stays outside the loop.
void BM_DumpStore(benchmark::State& state) {
    auto* store = ConfigsManager::getInstance()->init();
    store->load(document().c_str());
    for (auto _ : state) {
        JSONNode out;
        store->dump(out);
        std::string text = out.write();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_DumpStore)->Unit(benchmark::kMillisecond);

}  // namespace
