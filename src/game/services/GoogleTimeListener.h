#pragma once
#include <functional>
#include <string>
#include <utility>

namespace game {

// What one trusted-time request reports to its caller. A listener without OnFail hears
// nothing when the request fails, so the action that waited for the time does not happen.
class GoogleTimeListener {
public:
    using SuccessAction = std::function<void(const std::string& date)>;
    using FailAction = std::function<void()>;

    GoogleTimeListener(SuccessAction onSuccess, FailAction onFail)
        : OnSuccess(std::move(onSuccess)), OnFail(std::move(onFail)) {}
    explicit GoogleTimeListener(SuccessAction onSuccess) : OnSuccess(std::move(onSuccess)) {}

    SuccessAction OnSuccess;  // with the Date header's text, exactly as received
    FailAction OnFail;
};

}  // namespace game
