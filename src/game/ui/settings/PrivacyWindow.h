#pragma once
#include <string>

#include "game/ui/controls/UIObject.h"

namespace game {

class GameManager;
class KButton;

// The privacy notice a new player accepts once. It stays away for good once accepted
// ("accepted" = 1 in the preference store) or once the tutorial is complete. Its node starts
// shown; the scene-start step hides it when it is not needed.
class PrivacyWindow : public UIObject {
public:
    static constexpr const char* ACCEPTED_KEY = "accepted";

    explicit PrivacyWindow(GameManager& gameManager) : _gameManager(gameManager) {}

    KButton* _urlButton = nullptr;
    KButton* _acceptButton = nullptr;
    // The privacy-policy document (a setting).
    std::string PolicyUrl;

    void Start() override;
    void Accept();

    std::string typeName() const override { return "PrivacyWindow"; }

private:
    void OpenPolicy();

    GameManager& _gameManager;
};

}  // namespace game
