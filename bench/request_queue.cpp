// The request queue on loopback against the stand-in server (plain http):
// requests per second through the worker and the per-frame delivery, as a
// ratio to bare libcurl posts made one after another on this thread in the
// same run, and the delivery latency in frames when frames run at 60 Hz.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/scene/Director.h"
#include "engine/testkit/HeadlessApp.h"
#include "engine/testkit/TempDir.h"
#include "net/RequestUtil.h"
#include "net/Updater.h"
#include "tools/standin-server/StandinServer.h"

namespace {

const char* const PATH = "/commonserver/service/saveprofile.php";
const char* const BODY = "game=com.quillfen.vigilor3&userid=bench&name=Bench";

size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

// Posts per second with a fresh easy handle each, as the worker makes them.
double bareCurlRate(const std::string& url, int count) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        CURL* easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, BODY);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discard);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_perform(easy);
        curl_easy_cleanup(easy);
    }
    return count / std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

standin::Options options(const eng::testkit::TempDir& dir) {
    standin::Options o;
    o.stateDir = dir.file("state");
    return o;
}

struct Bench {
    eng::testkit::HeadlessApp app;
    eng::testkit::TempDir dir;
    standin::StandinServer server{options(dir)};
    std::string url;
    Bench() {
        server.start();
        url = server.baseUrl() + PATH;
        RequestUtil::getInstance()->start();
        Updater::getInstance()->start();
    }
};

void BM_QueueThroughput(benchmark::State& state) {
    Bench b;
    const int batch = static_cast<int>(state.range(0));
    const double bare = bareCurlRate(b.url, 200);
    int requests = 0;
    double seconds = 0;
    for (auto _ : state) {
        int delivered = 0;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < batch; ++i) {
            RequestUtil::getInstance()->addNormalRequest(b.url.c_str(), BODY,
                                                         [&delivered](int&, std::string&) { ++delivered; });
        }
        // Frames back to back, as fast as the thread goes.
        while (delivered < batch) b.app.step();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        requests += batch;
    }
    const double rate = requests / seconds;
    state.counters["req_per_s"] = rate;
    state.counters["vs_bare_curl"] = rate / bare;
}
BENCHMARK(BM_QueueThroughput)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DeliveryLatencyFrames(benchmark::State& state) {
    Bench b;
    double frames = 0;
    int samples = 0;
    for (auto _ : state) {
        const uint64_t queued = eng::Director::getInstance()->getTotalFrames();
        uint64_t deliveredAt = 0;
        RequestUtil::getInstance()->addNormalRequest(b.url.c_str(), BODY, [&deliveredAt](int&, std::string&) {
            deliveredAt = eng::Director::getInstance()->getTotalFrames();
        });
        while (deliveredAt == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(16667));
            b.app.step();
        }
        frames += static_cast<double>(deliveredAt - queued);
        ++samples;
    }
    state.counters["frames"] = frames / samples;
}
BENCHMARK(BM_DeliveryLatencyFrames)->Iterations(30)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
