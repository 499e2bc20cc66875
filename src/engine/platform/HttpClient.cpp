#include "engine/platform/HttpClient.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/TextEscape.h"

namespace engine {

struct HttpClient::Request {
    RequestId id = 0;
    Completion done;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    HttpResponse response;
    size_t maxBody = 0;
    size_t headerBytes = 0;
    bool tooLarge = false;
    bool headersTooLarge = false;
    // Of the response under way: its status, its Location, whether its blank line came.
    int hopStatus = 0;
    std::string location;
    bool headersDone = false;
    std::string redirectRefused;  // why the redirect was not followed
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

CURLM* Multi(void* p) { return static_cast<CURLM*>(p); }

void GlobalInit() {
    static std::once_flag once;
    // Global set-up must happen once per process, however many clients are constructed.
    std::call_once(once, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        if (!HttpClient::HasAsyncResolver())
            Log::Warning("libcurl resolves host names synchronously; a slow DNS may stall frames");
    });
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // The length is compared first because a string_view need not end in a NUL, and strncasecmp
    // could otherwise read past it.
    return text.size() >= prefix.size() && strncasecmp(text.data(), prefix.data(), prefix.size()) == 0;
}

bool IsHttpUrl(const std::string& url) {
    if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) return false;
    // Spaces, control characters and DEL are refused anywhere in the address; bytes above 0x7f
    // pass.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

// A header that could smuggle a second header or line into the request is refused.
bool IsSafeHeader(const std::string& name, const std::string& value) {
    if (name.empty()) return false;
    for (unsigned char c : name)
        if (c <= ' ' || c >= 0x7f || c == ':') return false;
    // Spaces and tabs are fine inside a value. A NUL would cut the line short when it is passed on
    // as a C string.
    for (unsigned char c : value)
        if (c == '\r' || c == '\n' || c == '\0') return false;
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // Header lines arrive with their CR LF still attached. The result is a view into the caller's
    // buffer.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* r = static_cast<HttpClient::Request*>(user);
    size_t n = size * count;
    // Checked before appending, so the body never grows past the cap; exactly maxBody bytes are
    // still accepted.
    if (r->response.body.size() + n > r->maxBody) {
        r->tooLarge = true;
        return CURL_WRITEFUNC_ERROR;
    }
    r->response.body.append(data, n);
    return n;
}

bool IsLoopbackHost(const std::string& host) {
    if (strcasecmp(host.c_str(), "localhost") == 0) return true;
    std::string bare = host.size() > 2 && host.front() == '[' && host.back() == ']' ? host.substr(1, host.size() - 2) : host;
    unsigned char v4[4], v6[16];
    if (inet_pton(AF_INET, bare.c_str(), v4) == 1) return v4[0] == 127;
    if (inet_pton(AF_INET6, bare.c_str(), v6) == 1) {
        static const unsigned char kLoopback[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
        return std::equal(v6, v6 + 16, kLoopback);
    }
    return false;
}

// The target of a redirect from `base` to `location` (which may be relative), parsed by curl as
// it would follow it; empty when it cannot be read.
std::string ResolveRedirect(const char* base, const std::string& location) {
    std::string out;
    CURLU* u = curl_url();
    if (!u) return out;
    char* text = nullptr;
    if ((!base || curl_url_set(u, CURLUPART_URL, base, 0) == CURLUE_OK) &&
        curl_url_set(u, CURLUPART_URL, location.c_str(), 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_URL, &text, 0) == CURLUE_OK)
        out = text;
    curl_free(text);
    curl_url_cleanup(u);
    return out;
}

bool IsFollowedStatus(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// A response's headers are complete: a redirect that curl is about to follow is checked first.
// False stops the transfer.
bool CheckRedirect(HttpClient::Request& r) {
    if (!IsFollowedStatus(r.hopStatus) || r.location.empty()) return true;
    char* base = nullptr;
    curl_easy_getinfo(r.easy, CURLINFO_EFFECTIVE_URL, &base);
    std::string target = ResolveRedirect(base, r.location);
    std::string why;
    if (HttpClient::MayRedirectTo(target.empty() ? r.location : target, &why)) return true;
    r.redirectRefused = "a redirect to " + TextEscape::Quote(target.empty() ? r.location : target) +
                        " was not followed: " + why;
    return false;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* r = static_cast<HttpClient::Request*>(user);
    size_t n = size * count;
    r->headerBytes += n;
    if (r->headerBytes > HttpClient::kMaxHeaderBytes) {
        r->tooLarge = true;
        r->headersTooLarge = true;
        return 0;
    }
    std::string_view line(data, n);
    // Each response of a redirect chain starts with a status line; keep only the last one's.
    if (StartsWithNoCase(line, "HTTP/")) {
        r->response.headers.clear();
        r->location.clear();
        r->headersDone = false;
        const size_t space = line.find(' ');
        r->hopStatus = space == std::string_view::npos ? 0 : std::atoi(std::string(line.substr(space + 1, 3)).c_str());
        return n;
    }
    if (Trim(line).empty()) {
        r->headersDone = true;
        return CheckRedirect(*r) ? n : 0;
    }
    auto colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return n;
    std::string name(Trim(line.substr(0, colon)));
    std::string value(Trim(line.substr(colon + 1)));
    if (strcasecmp(name.c_str(), "Location") == 0) r->location = value;
    r->response.headers.emplace_back(std::move(name), std::move(value));
    return n;
}

HttpError Classify(CURLcode code, const HttpClient::Request& r) {
    if (!r.redirectRefused.empty()) return HttpError::Redirect;
    if (r.tooLarge) return HttpError::TooLarge;
    // curl ends a transfer cut inside the headers as a success, and refuses a header line
    // over its own limit as if memory had run out.
    if (code == CURLE_OK && !r.headersDone) return HttpError::BadAnswer;
    if (code == CURLE_OUT_OF_MEMORY && !r.headersDone) return HttpError::TooLarge;
    switch (code) {
        case CURLE_OK: return HttpError::None;
        case CURLE_URL_MALFORMAT: return HttpError::InvalidRequest;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return HttpError::Resolve;
        case CURLE_COULDNT_CONNECT: return HttpError::Connect;
        case CURLE_OPERATION_TIMEDOUT: return HttpError::Timeout;
        case CURLE_FILESIZE_EXCEEDED: return HttpError::TooLarge;
        case CURLE_TOO_MANY_REDIRECTS: return HttpError::Redirect;
        // What curl says of an answer that is not HTTP/1.x (garbage, or HTTP/0.9).
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_WEIRD_SERVER_REPLY: return HttpError::BadAnswer;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_USE_SSL_FAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CLIENTCERT: return HttpError::Tls;
        default: return HttpError::Transport;
    }
}

// Leaves status, headers and body as they are; Finish clears the body itself.
void Fail(HttpResponse& response, HttpError kind, const std::string& reason) {
    response.ok = false;
    response.errorKind = kind;
    response.error = std::string(HttpErrorName(kind)) + ": " + reason;
}

}  // namespace

bool HttpClient::MayRedirectTo(const std::string& url, std::string* why) {
    auto refuse = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    CURLU* u = curl_url();
    if (!u) return refuse("the address cannot be read");
    char *scheme = nullptr, *host = nullptr, *userPart = nullptr;
    bool ok = curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
              curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
              curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK;
    const bool hasUser = curl_url_get(u, CURLUPART_USER, &userPart, 0) == CURLUE_OK;
    const std::string schemeText = scheme ? scheme : "", hostText = host ? host : "";
    curl_free(scheme);
    curl_free(host);
    curl_free(userPart);
    curl_url_cleanup(u);
    if (!ok) return refuse("the address cannot be read");
    if (strcasecmp(schemeText.c_str(), "https") == 0) return true;
    if (strcasecmp(schemeText.c_str(), "http") != 0) return refuse("only http and https are followed");
    // user@host could dress another host up as a loopback one.
    if (hasUser) return refuse("plain http with a user name");
    if (!IsLoopbackHost(hostText)) return refuse("plain http only to a loopback address");
    return true;
}

bool HttpClient::HasAsyncResolver() {
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    return info && (info->features & CURL_VERSION_ASYNCHDNS);
}

HttpClient::HttpClient() {
    GlobalInit();
    multi_ = curl_multi_init();
    // The object stays usable: each Get then fails in Start and reports that through its
    // completion.
    if (!multi_) Log::Error("HTTP client unavailable: curl_multi_init failed");
}

HttpClient::~HttpClient() {
    // The scene must stop calling OnFrame first. The easy handles then go before the multi handle
    // they belong to.
    Detach();
    for (auto& [id, request] : requests_) Release(*request);
    requests_.clear();
    if (multi_) curl_multi_cleanup(Multi(multi_));
}

void HttpClient::AttachTo(Scene& scene) {
    // Attaching twice to one scene would otherwise register the hook again.
    if (scene_ == &scene) return;
    Detach();
    scene_ = &scene;
    scene.AddFrameHook(this);
}

void HttpClient::Detach() {
    if (scene_) scene_->RemoveFrameHook(this);
    scene_ = nullptr;
}

void HttpClient::OnFrame(Scene&, float, float) { Poll(); }

HttpClient::RequestId HttpClient::Get(const std::string& url, const HttpRequestOptions& options, Completion done) {
    auto request = std::make_unique<Request>();
    request->id = nextId_++;
    request->done = std::move(done);
    request->maxBody = maxBodyBytes_;
    // A failure here only fills in the response. The entry is stored all the same, so the
    // completion runs from a later Poll and never inside Get.
    Start(*request, url, options);
    RequestId id = request->id;
    requests_.emplace(id, std::move(request));
    return id;
}

void HttpClient::Start(Request& r, const std::string& url, const HttpRequestOptions& options) {
    if (!multi_) return Fail(r.response, HttpError::Transport, "the HTTP client could not be initialised");
    if (!IsHttpUrl(url)) return Fail(r.response, HttpError::InvalidRequest, "only http and https addresses are fetched");
    for (const auto& [name, value] : options.headers) {
        if (!IsSafeHeader(name, value)) return Fail(r.response, HttpError::InvalidRequest, "bad request header '" + name + "'");
        // curl_slist_append copies the text. If a later header is refused, Release frees the part
        // of the list built so far.
        r.headerList = curl_slist_append(r.headerList, (name + ": " + value).c_str());
    }

    CURL* easy = curl_easy_init();
    if (!easy) return Fail(r.response, HttpError::Transport, "curl_easy_init failed");

    double seconds = options.timeoutSeconds;
    // Written as a negation so that NaN takes the default too.
    if (!(seconds > 0)) seconds = kDefaultTimeoutSeconds;
    // Rounding up keeps a tiny timeout from becoming 0, which libcurl reads as no limit: 0.0004 s
    // gives 1 ms. The cap of 3600 s gives at most 3600000 ms.
    long timeoutMs = static_cast<long>(std::ceil(std::min(seconds, 3600.0) * 1000));
    // Connecting never gets longer than the whole request: with a timeout of 15 s, a connect value
    // of 5 gives 5 s, while 20 or 0 gives 15 s.
    double connectSeconds = options.connectTimeoutSeconds > 0 ? std::min(options.connectTimeoutSeconds, seconds) : seconds;
    long connectTimeoutMs = static_cast<long>(std::ceil(connectSeconds * 1000));

    bool set = true;
    // After the first refusal `set` stays false and the remaining options are not attempted.
    auto opt = [&](CURLoption option, auto value) { set = set && curl_easy_setopt(easy, option, value) == CURLE_OK; };
    opt(CURLOPT_URL, url.c_str());
    opt(CURLOPT_HTTPGET, 1L);
    opt(CURLOPT_PRIVATE, static_cast<void*>(&r));
    // Curl writes into this buffer during the transfer and does not copy it, unlike the string
    // options.
    opt(CURLOPT_ERRORBUFFER, r.errorBuffer);
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
    opt(CURLOPT_NOSIGNAL, 1L);
    opt(CURLOPT_TIMEOUT_MS, timeoutMs);
    opt(CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs);
    opt(CURLOPT_PROTOCOLS_STR, "http,https");
    opt(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    opt(CURLOPT_FOLLOWLOCATION, 1L);
    opt(CURLOPT_MAXREDIRS, static_cast<long>(kMaxRedirects));
    opt(CURLOPT_SSL_VERIFYPEER, 1L);
    opt(CURLOPT_SSL_VERIFYHOST, 2L);
    // Ends a transfer early when the server declares a length over the cap; OnBody counts the
    // bytes when no length is declared.
    opt(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBody));
    opt(CURLOPT_ACCEPT_ENCODING, "");
    opt(CURLOPT_USERAGENT, userAgent_.c_str());
    opt(CURLOPT_WRITEFUNCTION, &OnBody);
    opt(CURLOPT_WRITEDATA, static_cast<void*>(&r));
    opt(CURLOPT_HEADERFUNCTION, &OnHeader);
    opt(CURLOPT_HEADERDATA, static_cast<void*>(&r));
    if (r.headerList) opt(CURLOPT_HTTPHEADER, r.headerList);
    // A bundle given with the request wins over the client's own.
    const std::string& ca = options.caBundle.empty() ? caBundle_ : options.caBundle;
    if (!ca.empty()) opt(CURLOPT_CAINFO, ca.c_str());
    // Not essential: lets a cancel skip waiting for a name lookup still in flight.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);

    // Any option refused (an old libcurl, say) could leave the transfer less safe than promised.
    if (!set) {
        curl_easy_cleanup(easy);
        return Fail(r.response, HttpError::Transport, "libcurl refused a required option");
    }
    if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        return Fail(r.response, HttpError::Transport, "curl_multi_add_handle failed");
    }
    // Set only after the handle was added, so Release can rely on a non-null handle being part of
    // the multi handle.
    r.easy = easy;
}

bool HttpClient::Cancel(RequestId id) {
    auto it = requests_.find(id);
    if (it == requests_.end()) return false;
    // Also works from within a completion: Finish later finds no entry for this id and skips it.
    Release(*it->second);
    requests_.erase(it);
    return true;
}

void HttpClient::Release(Request& r) {
    if (r.easy) {
        // The handle must leave the multi handle before it is cleaned up, and the header list must
        // outlive the handle that uses it.
        curl_multi_remove_handle(Multi(multi_), r.easy);
        curl_easy_cleanup(r.easy);
        r.easy = nullptr;
    }
    curl_slist_free_all(r.headerList);
    r.headerList = nullptr;
}

void HttpClient::Poll() {
    // A completion that polls again would re-enter curl from inside this loop.
    if (polling_ || requests_.empty()) return;
    polling_ = true;

    constexpr int kFailedBeforeStart = -1;
    // Holds ids rather than pointers, as a completion may cancel another request in the batch.
    // Collecting first also means requests_ can change during the completions and that curl's
    // messages are no longer read once handles are freed.
    std::vector<std::pair<RequestId, int>> finished;
    for (auto& [id, request] : requests_)
        if (!request->easy) finished.emplace_back(id, kFailedBeforeStart);

    int running = 0;
    // Moves data that is ready and returns without waiting; OnHeader and OnBody run inside this
    // call.
    curl_multi_perform(Multi(multi_), &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(Multi(multi_), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        void* owner = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &owner);
        if (owner) finished.emplace_back(static_cast<Request*>(owner)->id, static_cast<int>(msg->data.result));
    }

    for (auto [id, code] : finished) Finish(id, code);
    polling_ = false;
}

void HttpClient::Finish(RequestId id, int curlCode) {
    // An earlier completion of this batch may have cancelled it.
    auto it = requests_.find(id);
    if (it == requests_.end()) return;
    std::unique_ptr<Request> r = std::move(it->second);
    requests_.erase(it);

    if (r->easy) {
        auto code = static_cast<CURLcode>(curlCode);
        long status = 0;
        curl_easy_getinfo(r->easy, CURLINFO_RESPONSE_CODE, &status);
        r->response.status = static_cast<int>(status);
        HttpError kind = Classify(code, *r);
        if (kind == HttpError::None) {
            r->response.ok = true;
        } else {
            const char* said = r->errorBuffer[0] ? r->errorBuffer : curl_easy_strerror(code);
            std::string reason =
                !r->redirectRefused.empty() ? r->redirectRefused
                : r->headersTooLarge        ? "response headers over " + std::to_string(kMaxHeaderBytes) + " bytes"
                : r->tooLarge               ? "response body over " + std::to_string(r->maxBody) + " bytes"
                : code == CURLE_OK          ? std::string("the connection closed in the middle of the response headers")
                : kind == HttpError::TooLarge
                    ? "a response header line longer than " + std::to_string(CURL_MAX_HTTP_HEADER / 1024) + " KB"
                : kind == HttpError::BadAnswer ? "the server's answer is not HTTP/1.x or later (" + TextEscape::Controls(said) + ")"
                                               : TextEscape::Controls(said);
            Fail(r->response, kind, reason);
            r->response.body.clear();
        }
    }
    Release(*r);
    Deliver(*r);
}

void HttpClient::Deliver(Request& r) {
    if (!r.done) return;
    // An exception leaving here would skip the rest of the batch and leave polling_ set, after
    // which Poll would return at once every time.
    try {
        r.done(r.response);
    } catch (...) {
        Log::CurrentException("HTTP completion");
    }
}

}  // namespace engine
