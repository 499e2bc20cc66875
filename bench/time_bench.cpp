#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <stdlib.h>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Services.h"
#include "game/GameManager.h"
#include "game/services/InternetTimeManager.h"
#include "game/services/TrustedClock.h"
#include "game/utils/Extension.h"

namespace {

constexpr const char* kDate = "Sun, 06 Nov 2022 08:49:37 GMT";

void BM_ParseDate(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(game::Extension::ParseDate(kDate));
}
BENCHMARK(BM_ParseDate);

// The C library's reading of the same form, for comparison.
void BM_ParseDateStrptime(benchmark::State& state) {
    for (auto _ : state) {
        // Zeroed on each pass, since strptime need not write the fields its format leaves out.
        std::tm tm{};
        benchmark::DoNotOptimize(strptime(kDate, "%a, %d %b %Y %H:%M:%S GMT", &tm));
        // Reads the fields as UTC, so the machine's time zone cannot shift the result, 784111777
        // seconds for this date.
        benchmark::DoNotOptimize(timegm(&tm));
    }
}
BENCHMARK(BM_ParseDateStrptime);

// The game's trusted clock read as a frame reads it: anchor plus the game time since, as a
// web date (what every save stores).
void BM_TrustedClockStore(benchmark::State& state) {
    double seconds = 0;
    game::TrustedClock clock([&seconds] { return seconds; });
    clock.Anchor(*game::Extension::ParseDate(kDate));
    for (auto _ : state) {
        seconds += 1.0 / 60;
        benchmark::DoNotOptimize(game::Extension::FormatDate(clock.Now()));
    }
}
BENCHMARK(BM_TrustedClockStore);

// The same date written straight from the standard clock with strftime.
void BM_WallClockStoreStrftime(benchmark::State& state) {
    for (auto _ : state) {
        std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        std::tm tm{};
        gmtime_r(&t, &tm);
        char buffer[64];
        benchmark::DoNotOptimize(std::strftime(buffer, sizeof buffer, "%a, %d %b %Y %H:%M:%S GMT", &tm));
        benchmark::DoNotOptimize(std::string(buffer));
    }
}
BENCHMARK(BM_WallClockStoreStrftime);

struct LocalServer {
    LocalServer() {
        server.Get("/", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", kDate);
            res.set_content("ok", "text/plain");
        });
        // Bound before the thread starts, so the port the system picked is known to url().
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalServer() {
        // Makes listen_after_bind() return; without it join() would wait forever.
        server.stop();
        thread.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }
    httplib::Server server;
    std::thread thread;
    int port = 0;
};

// One time request through the manager, polled by the frame loop, until its listener hears.
void BM_TimeRequest(benchmark::State& state) {
    engine::Log::SetEcho(false);
    LocalServer server;
    engine::HttpClient client;
    engine::Services services;
    services.http = &client;
    // The manager needs the game's; it is set up from the shipped configuration in a fresh
    // data directory and plays no part in the requests measured.
    std::string dir = (std::filesystem::temp_directory_path() / "catorium-timebench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("no temporary directory");
        return;
    }
    services.dataDir = dir;
    services.assetsDir = std::string(CATORIUM_SOURCE_DIR) + "/assets";
    services.headless = true;
    // Declared before the scene, so the directory goes after it.
    struct RemoveDir {
        std::string path;
        ~RemoveDir() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    } removeDir{dir};
    engine::Scene scene;
    scene.setServices(&services);
    client.AttachTo(scene);
    auto* gameManager = scene.root().AddChild("GameManager")->AddComponent<game::GameManager>();
    game::InternetTimeManager::Options options;
    options.url = server.url();
    options.fromSettings = false;
    auto* manager = scene.root().AddChild("InternetTimeManager")->AddComponent<game::InternetTimeManager>(*gameManager, options);
    for (auto _ : state) {
        bool heard = false;
        manager->GetTimeFromInternet(game::GoogleTimeListener([&](const std::string&) { heard = true; }));
        while (!heard) client.Poll();
    }
    client.Detach();
}
BENCHMARK(BM_TimeRequest)->Unit(benchmark::kMicrosecond);

// The same request with bare libcurl, blocking, reusing its connection as the client does.
void BM_TimeRequestCurl(benchmark::State& state) {
    LocalServer server;
    CURL* easy = curl_easy_init();
    std::string url = server.url();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Throws the body away but reports it as fully taken, since any other count makes libcurl fail
    // the transfer. The plus turns the lambda into the plain function pointer a variadic call
    // needs.
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, +[](char*, size_t size, size_t n, void*) { return size * n; });
    for (auto _ : state) benchmark::DoNotOptimize(curl_easy_perform(easy));
    curl_easy_cleanup(easy);
}
BENCHMARK(BM_TimeRequestCurl)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
