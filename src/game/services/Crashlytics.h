#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

// Starts the crash-reporting and push-messaging platform. At scene start it mentions the
// crash reports a previous run left, then asks the messaging client to check its
// dependencies; only when they are there does it listen for the token and for messages.
// The answers may come on another thread: they only write to the log.
class Crashlytics : public engine::Component {
public:
    // Older reports than this many are deleted at start.
    static constexpr size_t KEPT_REPORTS = 5;

    void Start() override;

    void InitMessaging();
    void OnTokenReceived(const std::string& sender, const std::string& token);
    void OnMessageReceived(const std::string& sender, const std::string& from);

    std::string typeName() const override { return "Crashlytics"; }
};

}  // namespace game
