#pragma once
#include "engine/platform/PushMessaging.h"

namespace engine {

// The desktop has no messaging service: the check answers "not available" at once and no
// token or message ever comes.
class UnavailablePushMessaging : public PushMessaging {
public:
    void CheckAndFixDependencies(std::function<void(const DependencyStatus&)> done) override {
        if (done) done({false, "not available"});
    }
    void SetTokenReceived(TokenHandler) override {}
    void SetMessageReceived(MessageHandler) override {}
};

}  // namespace engine
