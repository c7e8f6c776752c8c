#pragma once
// The statistics client started for one scope, with a sender that never gets
// a body through and waits long between tries: what the game reports stays
// in the cached list for the test to read. Stopped again at the end.
#include <string>
#include <vector>

#include "stats/EventProcessor.h"
#include "stats/EventStore.h"
#include "stats/Stats.h"
#include "utils/JSONNode.h"

namespace stats_test {

class CachedStatistics {
public:
    CachedStatistics() {
        EventProcessor::Timing timing;
        timing.idleWaitMs = timing.retryWaitMs = timing.maxRetryWaitMs = 60'000;
        EventProcessor::getInstance()->setTiming(timing);
        EventProcessor::getInstance()->setPoster([](const std::string&) { return EventProcessor::PostResult::Failed; });
        Stats::getInstance()->init("http://127.0.0.1:9/stat.php", "0123456789abcdefgh", false);
    }
    ~CachedStatistics() {
        Stats::getInstance()->shutdown();
        EventProcessor::getInstance()->stop();
        EventProcessor::getInstance()->setPoster(nullptr);
        EventProcessor::getInstance()->setTiming(EventProcessor::Timing());
    }
    CachedStatistics(const CachedStatistics&) = delete;
    CachedStatistics& operator=(const CachedStatistics&) = delete;

    // The cached events of one method ("stage_new" for a stage), in order.
    static std::vector<std::string> events(const std::string& method) {
        std::vector<std::string> found;
        for (const std::string& text : EventStore().getEventsCached()) {
            JSONNode event;
            if (!JSONNode::parse(text, event)) continue;
            auto it = event.find("method");
            if (it != event.end() && it->as_string() == method) found.push_back(text);
        }
        return found;
    }
    // A stage event as the client writes it.
    static std::string stage(int stageId, int passed, int playTime, int firstPlay) {
        return "{\"method\":\"stage_new\",\"stage_id\":" + std::to_string(stageId) +
               ",\"passed\":" + std::to_string(passed) + ",\"first_play\":" + std::to_string(firstPlay) +
               ",\"first_pass\":" + std::to_string(passed) + ",\"play_time\":" + std::to_string(playTime) + "}";
    }
};

}  // namespace stats_test
