#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/HttpResponse.h"

namespace engine {

struct HttpRequestOptions {
    double timeoutSeconds = 15;  // whole request; a value <= 0 takes the default
    std::vector<std::pair<std::string, std::string>> headers;
    double connectTimeoutSeconds = 0;  // reaching the server; <= 0 uses timeoutSeconds
    std::string caBundle;  // PEM file of trusted authorities for this request; empty: the client's
};

// Asynchronous HTTP(S) GET. Requests progress only inside Poll(), which never waits on the
// network and runs completions on the calling (main) thread. AttachTo(scene) makes the scene
// poll it every frame.
//
// TLS peers and host names are always verified; only the CA bundle can be changed. Redirects
// are followed up to kMaxRedirects times, and only to https or to plain http on a loopback
// address (localhost, 127.0.0.0/8, ::1) without a user name; any other is not followed and
// fails with HttpError::Redirect. Bodies above the cap fail with HttpError::TooLarge. Cancelled requests, and those still running when the client is
// destroyed, get no completion. A completion may start or cancel requests, but must not
// destroy the client.
class HttpClient : public Scene::FrameHook {
public:
    using RequestId = uint64_t;
    using Completion = std::function<void(const HttpResponse&)>;

    static constexpr size_t kDefaultMaxBodyBytes = 4u << 20;
    static constexpr size_t kMaxHeaderBytes = 256u << 10;
    static constexpr int kMaxRedirects = 3;
    static constexpr double kDefaultTimeoutSeconds = 15;

    HttpClient();
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a GET and returns at once. A request that cannot even start (bad address, bad
    // header) still completes, with an error, on the next Poll. Ids are never 0.
    RequestId Get(const std::string& url, const HttpRequestOptions& options, Completion done);
    // Stops a request; its completion is not called. False when it is not running.
    bool Cancel(RequestId id);
    // Advances every transfer without blocking and calls the completions of finished ones.
    void Poll();
    size_t pending() const { return requests_.size(); }

    void AttachTo(Scene& scene);
    // Must run before an attached scene is destroyed when the client outlives it.
    void Detach();
    void OnFrame(Scene& scene, float dt, float unscaledDt) override;

    // PEM file of trusted authorities; empty uses the system's.
    void SetCaBundle(std::string path) { caBundle_ = std::move(path); }
    void SetMaxBodyBytes(size_t bytes) { maxBodyBytes_ = bytes; }
    void SetUserAgent(std::string agent) { userAgent_ = std::move(agent); }

    // Whether libcurl resolves names off the calling thread (without it a slow DNS lookup
    // could stall a frame).
    static bool HasAsyncResolver();
    // Whether a redirect to `url` is followed (the rule above); `why` says why not.
    static bool MayRedirectTo(const std::string& url, std::string* why = nullptr);

    struct Request;  // one transfer; defined in the .cpp

private:
    void Start(Request& request, const std::string& url, const HttpRequestOptions& options);
    void Finish(RequestId id, int curlCode);
    void Deliver(Request& request);
    void Release(Request& request);

    void* multi_ = nullptr;
    std::map<RequestId, std::unique_ptr<Request>> requests_;
    RequestId nextId_ = 1;
    Scene* scene_ = nullptr;
    std::string caBundle_;
    std::string userAgent_ = "Catorium";
    size_t maxBodyBytes_ = kDefaultMaxBodyBytes;
    bool polling_ = false;
};

}  // namespace engine
