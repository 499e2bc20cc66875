#pragma once
#include <string>
#include <vector>

#include "engine/platform/Services.h"

namespace engine {
class Scene;
class Node;
class Text;
class Image;
}  // namespace engine

namespace app {

// Short on-screen messages, as a phone shows them: a dark rounded label near the bottom for a
// couple of seconds. Every message is also logged and kept for automation.
class ScreenToaster : public engine::Toaster {
public:
    static constexpr float kSeconds = 2.5f;

    explicit ScreenToaster(engine::Scene& scene);
    void Show(const std::string& text) override;
    const std::vector<std::string>& shown() const { return shown_; }
    // The message on screen now, or empty.
    std::string current() const;

private:
    engine::Scene& scene_;
    std::vector<std::string> shown_;
    engine::Node* node_ = nullptr;
};

}  // namespace app
