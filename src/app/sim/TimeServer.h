#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace app {

// A web server on 127.0.0.1 whose answers carry the simulated clock in their Date header, so
// the game's trusted time follows the simulation through its real network path.
class TimeServer {
public:
    TimeServer();
    ~TimeServer();
    TimeServer(const TimeServer&) = delete;
    TimeServer& operator=(const TimeServer&) = delete;

    // False when no loopback port could be had.
    bool Start();
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    void SetUnixTime(int64_t seconds) { now_.store(seconds); }
    int64_t unixTime() const { return now_.load(); }
    // Each answer waits this long (real time) before it reads the clock, as a slow network would.
    void SetAnswerDelay(double seconds) { delayMicros_.store(static_cast<int64_t>(seconds * 1e6)); }
    // How many answers it has given.
    int64_t answered() const { return answered_.load(); }

    // "Sun, 06 Nov 1994 08:49:37 GMT"
    static std::string WebDate(int64_t unixSeconds);

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::atomic<int64_t> now_{0};
    std::atomic<int64_t> answered_{0};
    std::atomic<int64_t> delayMicros_{0};
    int port_ = 0;
};

}  // namespace app
