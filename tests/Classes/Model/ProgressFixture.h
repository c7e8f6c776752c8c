#pragma once
// Shared pieces of the daily quest, achievement and turntable tests: the
// model fixture with extra tables, tables taken from the game's real
// configuration, a local time zone for a scope, a seeded game stream and a
// recorder of achievement announcements.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Model/ModelFixture.h"
#include "battle/RandomManager.h"
#include "common/Constants.h"
#include "engine/base/Ref.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "utils/Random.h"

namespace progress_test {

using model_test::json;

// The named tables of Resources/data/data.json.
inline json realTables(const std::vector<std::string>& keys) {
    const json all = json::parse(model_test::slurp(std::string(VIGILOR_SOURCE_DIR) + "/Resources/data/data.json"));
    json tables = json::object();
    for (const auto& key : keys) tables[key] = all.at(key);
    return tables;
}

// The model fixture's tables with `extra` added (or replaced).
inline json withTables(const json& extra) {
    json tables = model_test::configTables();
    for (const auto& [key, value] : extra.items()) tables[key] = value;
    return tables;
}

// The process's local time zone for a scope (a POSIX TZ string).
class TimeZoneScope {
public:
    explicit TimeZoneScope(const char* zone) {
        if (const char* previous = std::getenv("TZ")) m_previous = previous;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZoneScope() {
        if (m_previous) {
            setenv("TZ", m_previous->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    TimeZoneScope(const TimeZoneScope&) = delete;
    TimeZoneScope& operator=(const TimeZoneScope&) = delete;

private:
    std::optional<std::string> m_previous;
};

// Seeds the game stream so that its next nextInt(bound) is `wanted`.
inline void seedGameStreamToDraw(int bound, int wanted) {
    for (long long seed = 1;; ++seed) {
        Random probe(seed);
        if (probe.nextInt(bound) == wanted) {
            RandomManager::getGameRandom().setSeed(seed);
            return;
        }
    }
}

// The ids announced with EVENT_HONOR_ACHIEVE while alive.
class HonorAchieveEvents {
public:
    HonorAchieveEvents() {
        m_listener = dispatcher()->addCustomEventListener(Constants::EVENT_HONOR_ACHIEVE,
                                                          [this](eng::EventCustom* event) {
                                                              m_ids.push_back(event->hasIntData() ? event->getIntData()
                                                                                                  : -999);
                                                          });
    }
    ~HonorAchieveEvents() {
        dispatcher()->removeEventListener(m_listener);
        // No frame runs in these tests: release the listener's creation reference.
        eng::AutoreleasePool::getInstance()->clear();
    }
    const std::vector<int>& ids() const { return m_ids; }
    void clear() { m_ids.clear(); }

private:
    static eng::EventDispatcher* dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }
    eng::EventListenerCustom* m_listener = nullptr;
    std::vector<int> m_ids;
};

}  // namespace progress_test
