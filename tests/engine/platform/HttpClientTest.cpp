#include "engine/platform/HttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

using engine::HttpClient;
using engine::HttpError;
using engine::HttpRequestOptions;
using engine::HttpResponse;
using namespace std::chrono_literals;

namespace {

// A fixed value, so a test can compare the header exactly.
constexpr const char* kDate = "Sun, 06 Nov 1994 08:49:37 GMT";

// Polls until `done` holds or five seconds pass; tests never spin for ever.
template <class Done>
bool PollUntil(HttpClient& client, Done done) {
    auto deadline = std::chrono::steady_clock::now() + 5s;
    // The condition is checked before the time and before polling, so one that already holds
    // returns true without a Poll.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        client.Poll();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Empty when no completion came within PollUntil's limit, which is why callers assert on the
// result before reading it.
std::optional<HttpResponse> Fetch(HttpClient& client, const std::string& url, HttpRequestOptions options = {}) {
    std::optional<HttpResponse> result;
    client.Get(url, options, [&](const HttpResponse& r) { result = r; });
    PollUntil(client, [&] { return result.has_value(); });
    return result;
}

// stop() before the accept loop runs would be lost and leave listen() running for ever.
void WaitUntilRunning(const httplib::Server& server) {
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!server.is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
}

// A port on which nothing listens.
int ClosedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port lets the system choose a free one; getsockname then tells which, and closing
    // the socket leaves it without a listener.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

// Answers one connection on a loopback port with the given bytes, whatever was asked, then
// closes it.
class RawServer {
public:
    explicit RawServer(std::string answer) : answer_(std::move(answer)) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(fd_, 1);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] {
            int c = accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            char buffer[4096];
            (void)recv(c, buffer, sizeof buffer, 0);
            for (size_t sent = 0; sent < answer_.size();) {
                ssize_t n = send(c, answer_.data() + sent, answer_.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
            close(c);
        });
    }
    ~RawServer() {
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    std::string answer_;
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        server_.Get("/ok", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("Date", kDate);
            res.set_header("X-Cat", "Murzik");
            res.set_header("X-Token-Seen", req.get_header_value("X-Token"));
            res.set_content("hello", "text/plain");
        });
        server_.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("oops", "text/plain");
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            released_.wait_for(lock, 10s, [this] { return release_; });
            res.set_content("late", "text/plain");
        });
        server_.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            int left = std::stoi(req.matches[1]);
            res.set_header("X-Hop", std::to_string(left));
            if (left == 0) res.set_content("landed", "text/plain");
            else res.set_redirect("/hop/" + std::to_string(left - 1));
        });
        server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        // Redirects elsewhere: to another host's plain http, or to a loopback address dressed
        // with a user name, neither followed; to localhost, followed.
        server_.Get("/to-plain-other", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("http://192.0.2.1/ok");
        });
        server_.Get("/to-user", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("http://user@127.0.0.1:" + std::to_string(port_) + "/ok");
        });
        server_.Get("/to-localhost", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("http://localhost:" + std::to_string(port_) + "/hop/0");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(64 << 10, 'b'), "text/plain");
        });
        server_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                if (offset >= (64u << 10)) sink.done();
                else sink.write(std::string(4096, 'c').data(), 4096);
                return true;
            });
        });
        server_.Get("/many-headers", [](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 300; ++i) res.set_header("X-Fill-" + std::to_string(i), std::string(1000, 'h'));
            res.set_content("small", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        WaitUntilRunning(server_);
    }
    void TearDown() override {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
        engine::Log::SetEcho(true);
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    // Guarded by mutex_; set once, in TearDown.
    bool release_ = false;
};

}  // namespace

TEST_F(HttpClientTest, OkResponseCarriesStatusBodyAndHeaders) {
    HttpClient client;
    auto r = Fetch(client, Url("/ok"), {5, {{"X-Token", "abc"}}, 0, ""});
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->ok) << r->error;
    EXPECT_TRUE(r->Succeeded());
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body, "hello");
    // Header names are found in any case, while an absent one gives nullopt rather than an empty
    // string.
    EXPECT_EQ(r->Header("date"), kDate);
    EXPECT_EQ(r->Header("DATE"), kDate);
    EXPECT_EQ(r->Header("x-cat"), "Murzik");
    EXPECT_EQ(r->Header("X-Token-Seen"), "abc");
    EXPECT_EQ(r->Header("X-Absent"), std::nullopt);
    EXPECT_EQ(client.pending(), 0u);
}

TEST_F(HttpClientTest, ServerErrorIsDeliveredButNotASuccess) {
    HttpClient client;
    auto r = Fetch(client, Url("/fail"));
    ASSERT_TRUE(r);
    // ok means that a response arrived, whatever its status; Succeeded also rejects the 500. The
    // body is kept so that a caller can read the server's message.
    EXPECT_TRUE(r->ok) << r->error;
    EXPECT_EQ(r->status, 500);
    EXPECT_FALSE(r->Succeeded());
    EXPECT_EQ(r->body, "oops");
}

TEST_F(HttpClientTest, RefusedConnectionIsAnError) {
    HttpClient client;
    // The port was free a moment ago, so the connection is refused at once and no timeout is
    // involved.
    auto r = Fetch(client, "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/");
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok);
    EXPECT_FALSE(r->Succeeded());
    EXPECT_EQ(r->errorKind, HttpError::Connect) << r->error;
    EXPECT_FALSE(r->error.empty());
}

TEST_F(HttpClientTest, SlowServerTimesOutWhilePollNeverBlocks) {
    HttpClient client;
    std::optional<HttpResponse> result;
    auto started = std::chrono::steady_clock::now();
    // The client gives up after 0.3 seconds, long before the handler's own 10, so the timeout must
    // come from the client.
    client.Get(Url("/slow"), {0.3, {}, 0, ""}, [&](const HttpResponse& r) { result = r; });
    auto longestPoll = std::chrono::steady_clock::duration::zero();
    // The condition polls by itself in order to time the call; PollUntil's own Poll between checks
    // isn't measured.
    ASSERT_TRUE(PollUntil(client, [&] {
        auto before = std::chrono::steady_clock::now();
        client.Poll();
        longestPoll = std::max(longestPoll, std::chrono::steady_clock::now() - before);
        return result.has_value();
    }));
    auto elapsed = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(result->errorKind, HttpError::Timeout) << result->error;
    // A little under 300 ms to allow for timer slack; the upper bound shows that the client didn't
    // wait for the server.
    EXPECT_GE(elapsed, 250ms);
    EXPECT_LT(elapsed, 3s);
    // A Poll that waited for the server would take the whole 300 ms; the margin below that
    // absorbs a busy machine descheduling the test.
    EXPECT_LT(longestPoll, 150ms);
}

TEST_F(HttpClientTest, BodyOverTheCapFails) {
    // One reply announces its length and the other doesn't, so the cap must hold both for a known
    // size and for a running count.
    for (const char* path : {"/big", "/big-chunked"}) {
        SCOPED_TRACE(path);
        HttpClient client;
        // Fetched whole first, to show that the failure below comes from the lowered cap and not
        // from the route.
        auto whole = Fetch(client, Url(path));
        ASSERT_TRUE(whole);
        EXPECT_EQ(whole->body.size(), 64u << 10) << whole->error;

        // Applies to requests made after this call: 16 KiB against a body of 64 KiB.
        client.SetMaxBodyBytes(16 << 10);
        auto capped = Fetch(client, Url(path));
        ASSERT_TRUE(capped);
        EXPECT_FALSE(capped->ok);
        EXPECT_EQ(capped->errorKind, HttpError::TooLarge) << capped->error;
        // A body cut off at the cap isn't handed over as if it were whole.
        EXPECT_TRUE(capped->body.empty());
    }
}

TEST_F(HttpClientTest, OversizedHeadersAreReportedAsHeaders) {
    HttpClient client;
    auto r = Fetch(client, Url("/many-headers"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->errorKind, HttpError::TooLarge) << r->error;
    // Headers and body share one error kind, so the text has to say which limit was passed.
    EXPECT_NE(r->error.find("headers over " + std::to_string(HttpClient::kMaxHeaderBytes)), std::string::npos) << r->error;
    client.SetMaxBodyBytes(16 << 10);
    auto body = Fetch(client, Url("/big"));
    ASSERT_TRUE(body);
    EXPECT_NE(body->error.find("body over 16384"), std::string::npos) << body->error;
}

TEST_F(HttpClientTest, RedirectsAreLimitedToThreeAndToHttpsOrLoopbackHttp) {
    struct Row {
        const char* path;
        HttpError expected;
    };
    for (const Row& row : {Row{"/hop/3", HttpError::None}, Row{"/hop/4", HttpError::Redirect},
                           Row{"/to-file", HttpError::Redirect}, Row{"/to-plain-other", HttpError::Redirect},
                           Row{"/to-user", HttpError::Redirect}, Row{"/to-localhost", HttpError::None}}) {
        SCOPED_TRACE(row.path);
        HttpClient client;
        HttpRequestOptions options;
        options.timeoutSeconds = 3;  // should the other host be tried after all
        auto r = Fetch(client, Url(row.path), options);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->errorKind, row.expected) << r->error;
        if (row.expected == HttpError::None) {
            EXPECT_EQ(r->body, "landed");
            // Only the final response's headers are kept.
            EXPECT_EQ(r->Header("X-Hop"), "0");
            EXPECT_EQ(r->Header("Location"), std::nullopt);
        }
    }
}

TEST(HttpClientRedirectTest, TheRefusalNamesTheAddressAndTheRule) {
    EXPECT_TRUE(HttpClient::MayRedirectTo("https://example.com/"));
    EXPECT_TRUE(HttpClient::MayRedirectTo("http://127.8.0.1:8080/x"));
    EXPECT_TRUE(HttpClient::MayRedirectTo("http://[::1]/"));
    std::string why;
    EXPECT_FALSE(HttpClient::MayRedirectTo("http://127.0.0.1.example.com/", &why));
    EXPECT_EQ(why, "plain http only to a loopback address");
    EXPECT_FALSE(HttpClient::MayRedirectTo("ftp://127.0.0.1/", &why));
    EXPECT_EQ(why, "only http and https are followed");
}

TEST(HttpClientAnswerTest, EachBrokenAnswerIsReportedAsWhatHappened) {
    engine::Log::SetEcho(false);
    struct Row {
        const char* what;
        std::string answer;
        HttpError kind;
        const char* says;
    };
    const Row rows[] = {
        {"garbage", "garbage garbage\r\n\r\n", HttpError::BadAnswer, "not HTTP"},
        {"HTTP/0.9", "<html>a body without a status line</html>", HttpError::BadAnswer, "not HTTP"},
        {"a 10 MB header line", "HTTP/1.1 200 OK\r\nX-Big: " + std::string(10 << 20, 'a') + "\r\n\r\n",
         HttpError::TooLarge, "header line longer than 100 KB"},
        {"closed mid-header", "HTTP/1.1 200 OK\r\nDate: Sun, 06 Nov 1994 08:49:37 GMT\r\nContent-Ty",
         HttpError::BadAnswer, "closed in the middle of the response headers"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        RawServer server(row.answer);
        HttpClient client;
        auto r = Fetch(client, server.Url());
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->Succeeded());
        EXPECT_EQ(r->errorKind, row.kind) << r->error;
        EXPECT_NE(r->error.find(row.says), std::string::npos) << r->error;
    }
    engine::Log::SetEcho(true);
}

TEST_F(HttpClientTest, RequestsThatCannotStartCompleteOnTheNextPoll) {
    struct Row {
        std::string url;
        HttpRequestOptions options;
    };
    // Wrong schemes, a space in the address, an empty address, a line break in a header value that
    // would smuggle in a second header, and a space in a header name.
    const Row rows[] = {
        {"file:///etc/passwd", {}},
        {"ftp://127.0.0.1/", {}},
        {"gopher://127.0.0.1/", {}},
        {Url("/ok") + " extra", {}},
        {"", {}},
        {Url("/ok"), {5, {{"X-Token", "a\r\nX-Injected: 1"}}, 0, ""}},
        {Url("/ok"), {5, {{"Bad Name", "v"}}, 0, ""}},
    };
    HttpClient client;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url);
        std::optional<HttpResponse> result;
        client.Get(row.url, row.options, [&](const HttpResponse& r) { result = r; });
        // Callers may still be setting up their state when Get returns, so even an immediate
        // failure waits for Poll.
        EXPECT_FALSE(result) << "a completion must not run inside Get";
        // One call must be enough, since nothing was sent that could take time.
        client.Poll();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->errorKind, HttpError::InvalidRequest) << result->error;
    }
}

TEST_F(HttpClientTest, CancelledAndAbandonedRequestsNeverComplete) {
    // Declared outside the client's block, so a callback fired while the client is being destroyed
    // would still be counted.
    int completions = 0;
    {
        HttpClient client;
        auto first = client.Get(Url("/slow"), {}, [&](const HttpResponse&) { ++completions; });
        client.Get(Url("/slow"), {}, [&](const HttpResponse&) { ++completions; });
        // About 20 ms of polling gets both requests under way, so the cancel and the destruction
        // meet running transfers.
        for (int i = 0; i < 20; ++i) {
            client.Poll();
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_TRUE(client.Cancel(first));
        // A cancelled id is forgotten, so a second try fails just like an id that was never handed
        // out.
        EXPECT_FALSE(client.Cancel(first));
        EXPECT_FALSE(client.Cancel(12345));
        EXPECT_EQ(client.pending(), 1u);
        // The client goes with the second request still running.
    }
    EXPECT_EQ(completions, 0);
}

TEST_F(HttpClientTest, SceneFramesDriveCompletionsThatMayStartRequestsOrThrow) {
    engine::Scene scene;
    HttpClient client;
    // From here on scene frames do the polling; the test never calls Poll itself.
    client.AttachTo(scene);
    std::optional<HttpResponse> second;
    client.Get(Url("/ok"), {}, [&](const HttpResponse&) {
        // Starts a request while the client is still delivering a completion, so its list of
        // requests changes under it.
        client.Get(Url("/fail"), {}, [&](const HttpResponse& r) { second = r; });
        // The exception must neither escape from Frame nor lose the request started just before
        // it.
        throw std::runtime_error("listener fault");
    });
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!second && std::chrono::steady_clock::now() < deadline) {
        scene.Frame(1.f / 60);
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(second);
    EXPECT_EQ(second->status, 500);
    client.Detach();
}

// TLS against a throwaway certificate: untrusted, trusted, and trusted but for another host.
TEST(HttpClientTlsTest, CertificatesAreVerified) {
    engine::Log::SetEcho(false);
    TempDir dir;
    // Makes a self-signed certificate and key by running the openssl tool, and returns false if
    // the command fails. The alternative name is what the host is compared with.
    auto makeCert = [&](const std::string& name, const std::string& subject, const std::string& altName) {
        std::string command = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2"
                              " -keyout '" + dir / (name + ".key") + "' -out '" + dir / (name + ".pem") +
                              "' -subj '/CN=" + subject + "' -addext 'subjectAltName=" + altName +
                              "' >/dev/null 2>&1";
        return std::system(command.c_str()) == 0;
    };
    // Only "local" names the address the client connects to; "other" is equally well formed but
    // made out to a different host.
    ASSERT_TRUE(makeCert("local", "127.0.0.1", "IP:127.0.0.1"));
    ASSERT_TRUE(makeCert("other", "example.invalid", "DNS:example.invalid"));

    struct Row {
        const char* cert;
        bool trusted;
        HttpError expected;
    };
    // The last row shows that trust alone isn't enough: the certificate is accepted as an
    // authority and still fails on the host name.
    const Row rows[] = {
        {"local", false, HttpError::Tls},
        {"local", true, HttpError::None},
        {"other", true, HttpError::Tls},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.cert) + (row.trusted ? " trusted" : " untrusted"));
        const std::string pem = dir / (std::string(row.cert) + ".pem");
        httplib::SSLServer server(pem.c_str(), (dir / (std::string(row.cert) + ".key")).c_str());
        ASSERT_TRUE(server.is_valid());
        server.Get("/", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", kDate);
            res.set_content("secure", "text/plain");
        });
        int port = server.bind_to_any_port("127.0.0.1");
        std::thread thread([&] { server.listen_after_bind(); });
        WaitUntilRunning(server);

        // Lives outside the client's block so that the response can be checked after the server
        // has stopped.
        std::optional<HttpResponse> r;
        {
            // Gone before the server stops, so no kept-alive connection holds a server thread.
            HttpClient client;
            // A self-signed certificate is its own authority, so naming it as the bundle is what
            // makes it trusted.
            if (row.trusted) client.SetCaBundle(pem);
            r = Fetch(client, "https://127.0.0.1:" + std::to_string(port) + "/");
        }
        server.stop();
        thread.join();

        ASSERT_TRUE(r);
        EXPECT_EQ(r->errorKind, row.expected) << r->error;
        EXPECT_EQ(r->Succeeded(), row.expected == HttpError::None);
        if (row.expected == HttpError::None) EXPECT_EQ(r->Header("Date"), kDate);
        else EXPECT_TRUE(r->body.empty());
    }
    engine::Log::SetEcho(true);
}
