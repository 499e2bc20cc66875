#pragma once
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace fixture {

// A throwaway certificate for 127.0.0.1, made with the openssl tool; the game trusts it
// through its time settings, with verification on.
struct LoopbackCertificate {
    // The directory must exist and its path hold no single quote, since it is quoted that way in
    // the shell command. The address is given as an IP alternative name because clients match a
    // numeric host against that entry.
    explicit LoopbackCertificate(const std::string& dir) : pem(dir + "/time.pem"), key(dir + "/time.key") {
        std::string command = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2"
                              " -keyout '" + key + "' -out '" + pem +
                              "' -subj '/CN=127.0.0.1' -addext 'subjectAltName=IP:127.0.0.1' >/dev/null 2>&1";
        // The tool's output is discarded, so the exit status is the one sign of failure.
        ok = std::system(command.c_str()) == 0;
    }
    std::string pem, key;
    bool ok = false;
};

// An HTTPS time source on loopback whose answer the test sets.
class TimeServer {
public:
    // Status500 still sends the date, which shows whether a client checks the status before it
    // believes the header.
    enum class Mode { Date, Status500, NoDate, Hang };

    explicit TimeServer(const LoopbackCertificate& cert) : server_(cert.pem.c_str(), cert.key.c_str()) {
        server_.Get("/", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            // Counted before the mode is looked at, so failed and hanging requests count too.
            ++hits_;
            switch (mode_) {
                case Mode::Date: res.set_header("Date", date_); break;
                case Mode::Status500:
                    res.status = 500;
                    res.set_header("Date", date_);
                    break;
                case Mode::NoDate: break;
                // The wait gives the mutex up, so Answer and hits still work while a request
                // hangs.
                case Mode::Hang:
                    // Accepts, then never answers until the server goes away.
                    released_.wait(lock, [this] { return release_; });
                    return;
            }
            res.set_content("ok", "text/plain");
        });
        // Binding before the thread starts makes the port known by the time url() can be called.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Hanging handlers are let go first; otherwise stopping and joining would wait for a handler
    // that waits for release_.
    ~TimeServer() {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }

    // Mode and date change under one lock, so a request sees both old or both new.
    void Answer(Mode mode, std::string date = {}) {
        std::lock_guard lock(mutex_);
        mode_ = mode;
        date_ = std::move(date);
    }
    int hits() {
        std::lock_guard lock(mutex_);
        return hits_;
    }
    bool valid() const { return server_.is_valid() && port_ > 0; }
    std::string url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/"; }

    // A loopback address where nothing listens: a port just bound and released.
    static std::string RefusingUrl() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays zero, so bind picks a free one and getsockname reads it back.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return "https://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
    }

private:
    httplib::SSLServer server_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    Mode mode_ = Mode::Date;
    std::string date_ = "Sun, 06 Nov 2022 08:49:37 GMT";
    int hits_ = 0;
    bool release_ = false;
    int port_ = 0;
};

}  // namespace fixture
