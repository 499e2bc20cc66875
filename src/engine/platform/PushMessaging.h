#pragma once
#include <functional>
#include <string>

namespace engine {

// A push-messaging client: first a check of the platform pieces it needs, then, when they are
// there, a registration token and the messages that arrive. The answers may come on any
// thread.
class PushMessaging {
public:
    struct DependencyStatus {
        bool available = false;
        std::string text;  // the platform's word for the state, for the log
    };
    using TokenHandler = std::function<void(const std::string& sender, const std::string& token)>;
    using MessageHandler = std::function<void(const std::string& sender, const std::string& from)>;

    virtual ~PushMessaging() = default;

    // Asks the platform to check, and where it can fix, what messaging needs.
    virtual void CheckAndFixDependencies(std::function<void(const DependencyStatus&)> done) = 0;
    // One handler each; a new one replaces the old, an empty one removes it.
    virtual void SetTokenReceived(TokenHandler handler) = 0;
    virtual void SetMessageReceived(MessageHandler handler) = 0;
};

}  // namespace engine
