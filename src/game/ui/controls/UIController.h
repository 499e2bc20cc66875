#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "game/services/TranslateKey.h"

namespace engine {
class Scene;
}

namespace game {

class UIObject;

// Base of the window controllers that fill lists under translated group titles.
class UIController : public engine::Component {
public:
    // A title row: a node with a TranslateText somewhere in it.
    engine::Prefab groupLabelTemplate;

    // A copy of the title row under `content`, showing the text of `key` at once. Without a
    // template the row is a plain label, so a list never loses its titles.
    engine::Node* AddGroupLabel(TranslateKey key, engine::Node& content);

    // The windows on screen, in scene order (automation and dumps read this).
    static std::vector<UIObject*> OpenWindows(engine::Scene& scene);
    static std::vector<std::string> OpenWindowNames(engine::Scene& scene);

    std::string typeName() const override { return "UIController"; }
};

}  // namespace game
