#pragma once
#include <string>

namespace engine {
class Toaster;
}

namespace game {

// A short message over the game. Never fails towards its caller; without a toaster it does
// nothing.
class Toast {
public:
    static void Bind(engine::Toaster* toaster) { toaster_ = toaster; }
    static void ShowMessage(const std::string& message);

private:
    static inline engine::Toaster* toaster_ = nullptr;
};

}  // namespace game
