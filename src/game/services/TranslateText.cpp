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

void TranslateText::Translate() {
    Translation* t = translation();
    if (!t) return;
    if (label_) {
        label_(t->Get(translateKey_));
        return;
    }
    // Looked up each time: the label may be added after this component.
    if (auto* text = node() ? node()->GetComponent<engine::Text>() : nullptr) text->text = t->Get(translateKey_);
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
