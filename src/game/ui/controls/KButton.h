#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Text;
}

namespace game {

// A button and its label, with the listener operations windows use to rebind it.
class KButton : public engine::Component {
public:
    void Awake() override;

    engine::Button* button();
    engine::Text* buttonText();

    const std::string& Text();
    void SetText(const std::string& text);
    bool Enable();
    void SetEnable(bool value);

    void AddListener(std::function<void()> listener);
    // Only the listeners added in code; the scene's own wiring stays.
    void RemoveAllListeners();
    void AddSingleListener(std::function<void()> listener);

    std::string typeName() const override { return "KButton"; }

private:
    void Lookup();

    engine::Button* button_ = nullptr;
    engine::Text* buttonText_ = nullptr;
    bool looked_ = false;
};

}  // namespace game
