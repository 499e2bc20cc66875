/*
 * Serves HTTP on a loopback port from a background thread, dating each answer with a clock set
 * from outside. Start registers the handler before it binds and listens. Handler and callers share
 * the clock, delay and counter through atomics.
 */
#include "app/sim/TimeServer.h"

#include <chrono>
#include <ctime>
#include <thread>

#include <httplib.h>

namespace app {

TimeServer::TimeServer() : server_(std::make_unique<httplib::Server>()) {}

TimeServer::~TimeServer() {
    server_->stop();
    // Only a successful Start leaves a thread to join, and destroying a joinable std::thread would
    // terminate the program.
    if (thread_.joinable()) thread_.join();
}

bool TimeServer::Start() {
    server_->Get("/", [this](const httplib::Request&, httplib::Response& res) {
        if (const int64_t delay = delayMicros_.load(); delay > 0)
            std::this_thread::sleep_for(std::chrono::microseconds(delay));
        // The clock is read after the sleep, so a delayed answer carries the time at the end of
        // its wait.
        res.set_header("Date", WebDate(now_.load()));
        res.set_content("", "text/plain");
        answered_.fetch_add(1);
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Connections queue on the bound socket until the loop accepts them, so no wait is needed.
    return true;
}

std::string TimeServer::WebDate(int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char buf[40];
    // For example, 1767571200 gives tm_wday 1, tm_mon 0 and tm_year 126, hence "Mon, 05 Jan 2026
    // 00:00:00 GMT".
    std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d GMT", days[tm.tm_wday], tm.tm_mday,
                  months[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

}  // namespace app
