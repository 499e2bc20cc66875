/*
 * Answers GET / from a background thread with a date string that the handler and SetDate share
 * under a mutex. The constructor waits until the server is running, so url() can be requested at
 * once.
 */
#pragma once
// A time source on loopback (plain http is allowed there) whose Date header a test moves.
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include <httplib.h>

namespace testsupport {

class LoopbackDateServer {
public:
    explicit LoopbackDateServer(std::string date) : date_(std::move(date)) {
        server_.Get("/", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            res.set_header("Date", date_);
            res.set_content("ok", "text/plain");
        });
        // Binding before the thread starts fixes the port that url() reads.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackDateServer() {
        // Stopping makes listen_after_bind return; otherwise join would block forever.
        server_.stop();
        thread_.join();
    }
    // The handler and thread capture this, so the object must keep its address.
    LoopbackDateServer(const LoopbackDateServer&) = delete;
    LoopbackDateServer& operator=(const LoopbackDateServer&) = delete;

    void SetDate(std::string date) {
        std::lock_guard lock(mutex_);
        date_ = std::move(date);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    httplib::Server server_;
    std::thread thread_;
    std::mutex mutex_;
    std::string date_;
    int port_ = 0;
};

}  // namespace testsupport
