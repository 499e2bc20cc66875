#pragma once
#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

// The version label: "v " and the application's version text.
class GameVersion : public engine::Component {
public:
    engine::Text* versionLabel = nullptr;

    void Awake() override;

    std::string typeName() const override { return "GameVersion"; }
};

}  // namespace game
