/*
 * Checks the component that puts a translated text on a label, either through a setter function or
 * through the Text component of its node. A label gets its first text in the scene's first frame
 * and later ones during a language switch, by way of the SwitchLanguage event, which a disabled
 * component does not hear.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/services/SwitchLanguage.h"
#include "game/services/TranslateText.h"
#include "game/translation/TranslationScene.h"

using game::TranslateKey;
using game::TranslateText;

namespace {

struct Label {
    std::string text;
    // Counting the calls tells a label left alone from one rewritten with the same text.
    int writes = 0;
    // The returned function points at this Label, so the Label must stay where it is while a
    // component writes through it.
    TranslateText::LabelSetter setter() {
        return [this](const std::string& t) {
            text = t;
            ++writes;
        };
    }
};

TEST(TranslateText, ShowsTextAtStartAndFollowsLanguageWhileEnabled) {
    // A device set to "uk" gets Russian, hence the first texts below.
    TranslationScene s("uk");
    Label shown, hidden;
    s.scene.root().AddChild("on")->AddComponent<TranslateText>(TranslateKey::Music, shown.setter());
    auto* off = s.scene.root().AddChild("off")->AddComponent<TranslateText>(TranslateKey::Options, hidden.setter());
    s.Frame();
    EXPECT_EQ(shown.text, "Музыка");
    EXPECT_EQ(hidden.text, "Настройки");

    off->setEnabled(false);
    const int hiddenWrites = hidden.writes;
    s.translation->SetEng();
    EXPECT_EQ(shown.text, "Music") << "refreshed inside the switch, not a frame later";
    EXPECT_EQ(hidden.writes, hiddenWrites) << "a disabled label does not listen";

    off->setEnabled(true);
    EXPECT_EQ(hidden.text, "Options") << "a label shown again catches up with the language";

    off->node()->Destroy();
    s.Frame();
    s.translation->SetRu();  // must not reach the destroyed label
    EXPECT_EQ(shown.text, "Музыка");
    // The label still enabled is the one listener left, so destroying the other removed its
    // subscription.
    EXPECT_EQ(s.scene.events().ListenerCount<game::SwitchLanguage>(), 1u);
}

TEST(TranslateText, KeyChangedInCodeShowsAtNextTranslate) {
    TranslationScene s("en");
    Label label;
    auto* t = s.scene.root().AddChild("title")->AddComponent<TranslateText>(TranslateKey::EMPTY, label.setter());
    s.Frame();
    EXPECT_EQ(label.text, "");
    t->setTranslateKey(TranslateKey::BUYING_GOLD);
    // No language switch happens here, so the new key's text is written by an explicit call.
    t->Translate();
    EXPECT_EQ(label.text, "Buy gold");
}

TEST(TranslateText, WritesTheTextLabelOfItsNode) {
    TranslationScene s("en");
    engine::Node* button = s.scene.root().AddChild("accept");
    button->AddComponent<TranslateText>(TranslateKey::Accept);
    auto* label = button->AddComponent<engine::Text>();  // added after: still found
    // This node has no Text, so the first frame and the switch must both cope with having nothing
    // to write to.
    engine::Node* bare = s.scene.root().AddChild("bare");
    bare->AddComponent<TranslateText>(TranslateKey::Yes);
    s.Frame();
    EXPECT_EQ(label->text, "Accept");
    s.translation->SetRu();
    EXPECT_EQ(label->text, "Принять");
}

}  // namespace
