#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

class GameManager;
class InternetTimeManager;
class UIObject;

// Asks for a rating after 30 merges in a run, at most once every 24 hours by trusted time,
// and never again once the player said yes. Without trusted time in a run it never asks.
class RateUsController : public engine::Component {
public:
    explicit RateUsController(GameManager& gameManager) : _gameManager(gameManager) {}
    static constexpr const char* LAST_SHOW_DATE_KEY = "LAST_SHOW_DATE_KEY";

    GameManager& _gameManager;
    UIObject* _rateUsWindow = nullptr;
    // Found in the scene when left unset; without one there is no trusted time.
    InternetTimeManager* timeManager = nullptr;
    // The game's store page (a setting).
    std::string AppUrl;

    std::string lastShowDate;
    std::string currentShowDate;
    bool _goodDay = false;
    int mergeCount = 0;
    int mergeForShow = 30;

    // Asks for today's trusted time; only a success is heard.
    void Start() override;
    // The trusted date text of today has arrived.
    void OnTimeReceived(const std::string& date);

    // After every merge.
    void Process();
    void OkListener();
    void NoListener();

    std::string typeName() const override { return "RateUsController"; }
};

}  // namespace game
