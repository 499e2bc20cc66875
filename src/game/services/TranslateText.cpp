#include "game/services/TranslateText.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/services/SwitchLanguage.h"
#include "game/services/Translation.h"

namespace game {

TranslateText::TranslateText(TranslateKey key, LabelSetter label) : translateKey_(key), label_(std::move(label)) {}

Translation* TranslateText::translation() {
    if (!translation_) {
        if (engine::Scene* s = scene()) translation_ = &s->Singleton<Translation>();
    }
    return translation_;
}

std::string TranslateText::TextIn(std::string_view lang) {
    Translation* t = translation();
    if (!t) return {};
    std::string text = t->Get(translateKey_, lang);
    if (line_ < 0) return text;
    size_t start = 0;
    for (int i = 0; i < line_ && start != std::string::npos; ++i) {
        start = text.find('\n', start);
        if (start != std::string::npos) ++start;
    }
    if (start == std::string::npos) return {};
    const size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const size_t first = line.find_first_not_of(' '), last = line.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
}

void TranslateText::Translate() {
    Translation* t = translation();
    if (!t) return;
    const std::string text = TextIn(t->LANG());
    if (label_) {
        label_(text);
        return;
    }
    // Looked up each time: the label may be added after this component.
    if (auto* label = node() ? node()->GetComponent<engine::Text>() : nullptr) label->text = text;
}

void TranslateText::OnEnable() {
    if (engine::Scene* s = scene())
        s->events().Subscribe<SwitchLanguage>(this, [this](const SwitchLanguage&) { Translate(); });
    // A label hidden while the language changed would otherwise keep the old language.
    if (started_) Translate();
}

void TranslateText::Start() {
    started_ = true;
    Translate();
}

void TranslateText::OnDisable() {
    if (engine::Scene* s = scene()) s->events().Unsubscribe<SwitchLanguage>(this);
}

}  // namespace game
