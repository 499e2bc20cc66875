#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/services/TranslateKey.h"

namespace game {

class Translation;

// Shows one key's text on the text label of its node and follows language changes.
class TranslateText : public engine::Component {
public:
    using LabelSetter = std::function<void(const std::string&)>;

    explicit TranslateText(TranslateKey key = TranslateKey::EMPTY, LabelSetter label = {});

    TranslateKey translateKey() const { return translateKey_; }
    // Takes effect at the next Translate().
    void setTranslateKey(TranslateKey key) { translateKey_ = key; }
    // Where the text goes; unset, it is the engine::Text of the same node.
    void setLabel(LabelSetter label) { label_ = std::move(label); }
    // Default: the scene's single Translation.
    void setTranslation(Translation* translation) { translation_ = translation; }
    // Shows only that line of a text of several (from 0, trimmed); -1, the default: all.
    void setLine(int line) { line_ = line; }

    void Translate();
    // What the label shows in that language.
    std::string TextIn(std::string_view lang);

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    Translation* translation();

    TranslateKey translateKey_;
    LabelSetter label_;
    Translation* translation_ = nullptr;
    bool started_ = false;
    int line_ = -1;
};

}  // namespace game
