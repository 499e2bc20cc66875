#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Why a request produced no usable answer.
enum class HttpError {
    None,
    InvalidRequest,  // bad address, scheme other than http/https, bad header
    Resolve,         // host name not found
    Connect,         // refused or unreachable
    Timeout,
    Tls,             // handshake failed or the certificate was not trusted
    TooLarge,        // the body or the headers passed the client's cap
    Redirect,        // too many redirects, or one that breaks the address rule (see HttpClient)
    BadAnswer,       // not an HTTP answer (garbage, HTTP/0.9), or cut off inside its headers
    Transport,       // anything else on the way
};

const char* HttpErrorName(HttpError error);

// The outcome of one request. `ok` means the transport worked and `status` holds the server's
// answer, which may itself be an error status; Succeeded() checks both.
struct HttpResponse {
    bool ok = false;
    int status = 0;
    HttpError errorKind = HttpError::None;
    std::string error;  // readable reason when !ok
    std::vector<std::pair<std::string, std::string>> headers;  // of the final response, in order
    std::string body;

    bool Succeeded() const { return ok && status >= 200 && status < 300; }
    // The first header of that name, compared without regard to case.
    std::optional<std::string> Header(std::string_view name) const;
};

}  // namespace engine
