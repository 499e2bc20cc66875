#include "app/ScreenToaster.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

// Hides the toast when its time is up; fades out over the last half second.
class ToastTimer : public engine::Component {
public:
    float left = 0;
    engine::Image* panel = nullptr;
    engine::Text* label = nullptr;
    void Update(float) override {
        left -= scene()->time().unscaledDeltaTime();
        // Alpha stays 1 until half a second is left, then falls evenly: at 0.25 s a is 0.5 and the
        // panel gets 0.425.
        float a = left < 0.5f ? std::max(left, 0.f) / 0.5f : 1.f;
        panel->color.a = 0.85f * a;
        label->color.a = a;
        if (left <= 0) node()->SetActive(false);
    }
};

}  // namespace

ScreenToaster::ScreenToaster(engine::Scene& scene) : scene_(scene) {}

void ScreenToaster::Show(const std::string& text) {
    shown_.push_back(text);
    engine::Log::Info("toast: " + text);
    if (!node_ || node_->isDestroyed()) {
        node_ = scene_.root().AddChild("Toast");
        node_->editRect() = engine::RectTransform::At({0.5f, 0}, {460, 110}, {0, 150});
        auto* panel = node_->AddComponent<engine::Image>();
        panel->color = engine::Color::Rgb(0x1c1c28, 0.85f);
        panel->raycastTarget = false;
        engine::Node* labelNode = node_->AddChild("ToastText");
        labelNode->editRect() = engine::RectTransform::Stretch(16, 8, 16, 8);
        auto* label = labelNode->AddComponent<engine::Text>();
        label->fontSize = 24;
        label->color = engine::Color::White();
        auto* timer = node_->AddComponent<ToastTimer>();
        timer->panel = panel;
        timer->label = label;
    }
    node_->SetActive(true);
    node_->SetAsLastSibling();
    node_->FindPath("ToastText")->GetComponent<engine::Text>()->text = text;
    node_->GetComponent<ToastTimer>()->left = kSeconds;
}

std::string ScreenToaster::current() const {
    // The label keeps its old text after the timer hides the node, so being active decides.
    if (!node_ || !node_->activeInHierarchy()) return {};
    return node_->FindPath("ToastText")->GetComponent<engine::Text>()->text;
}

}  // namespace app
