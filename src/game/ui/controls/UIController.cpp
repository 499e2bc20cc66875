#include "game/ui/controls/UIController.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/services/TranslateText.h"
#include "game/ui/controls/UIObject.h"

namespace game {

engine::Node* UIController::AddGroupLabel(TranslateKey key, engine::Node& content) {
    engine::Node* row = nullptr;
    if (groupLabelTemplate) {
        row = content.Instantiate(groupLabelTemplate, "GroupLabel");
    } else {
        engine::Log::Warning("UIController: no group title template; a plain label is used");
        row = content.AddChild("GroupLabel");
        row->editRect().sizeDelta = {480, 56};
        row->AddComponent<engine::Text>()->fontSize = 30;
    }
    auto* translate = row->GetComponentInChildren<TranslateText>(true);
    if (!translate) {
        engine::Node* labelNode = row->GetComponentInChildren<engine::Text>(true)
                                      ? row->GetComponentInChildren<engine::Text>(true)->node()
                                      : row;
        translate = labelNode->AddComponent<TranslateText>();
    }
    translate->setTranslateKey(key);
    translate->Translate();
    row->editRect();
    return row;
}

std::vector<UIObject*> UIController::OpenWindows(engine::Scene& scene) {
    std::vector<UIObject*> open;
    // A window that is active inside a hidden parent is left out. The list is a snapshot of
    // pointers to components of the scene, so it should not be kept across frames.
    for (UIObject* window : scene.FindObjectsOfType<UIObject>())
        if (window->IsShown()) open.push_back(window);
    return open;
}

std::vector<std::string> UIController::OpenWindowNames(engine::Scene& scene) {
    std::vector<std::string> names;
    for (UIObject* window : OpenWindows(scene)) names.push_back(window->node()->name());
    return names;
}

}  // namespace game
