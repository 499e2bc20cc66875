#include "engine/platform/HttpResponse.h"

#include <strings.h>

namespace engine {

const char* HttpErrorName(HttpError error) {
    switch (error) {
        case HttpError::None: return "none";
        case HttpError::InvalidRequest: return "invalid request";
        case HttpError::Resolve: return "host not found";
        case HttpError::Connect: return "connection failed";
        case HttpError::Timeout: return "timed out";
        case HttpError::Tls: return "TLS error";
        case HttpError::TooLarge: return "response too large";
        case HttpError::Redirect: return "redirect refused";
        case HttpError::BadAnswer: return "bad answer";
        case HttpError::Transport: return "transport error";
    }
    return "transport error";
}

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0) return value;
    return std::nullopt;
}

}  // namespace engine
