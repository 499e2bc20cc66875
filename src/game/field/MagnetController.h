#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "game/utils/Timer.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace game {

class AnimalMerger;
class AnimalView;
class GameManager;
class KButton;
class RoomView;
class UpgradeModel;

// Merges pairs in the first room by itself once the planet's MagnetTime upgrade is owned:
// each time it has recharged it pulls two cats of a kind together and merges them.
class MagnetController : public engine::Component {
public:
    // World units a pulled cat covers per second.
    static constexpr float PULL_SPEED = 5;

    UpgradeModel* magnetUpgradeModel = nullptr;
    KButton* magnetButton = nullptr;
    engine::Image* magnetButtonFillImage = nullptr;
    engine::Text* magnetButtonLabel = nullptr;
    std::unique_ptr<Timer> magnetTimer;
    RoomView* room = nullptr;
    // Kind 5 merges into this room, so its space is tested first.
    RoomView* room2 = nullptr;
    // The magnet picture, shown between the pulled pair.
    engine::Node* magnet = nullptr;
    AnimalMerger* animalMerger = nullptr;

    explicit MagnetController(GameManager& gameManager);
    ~MagnetController() override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;
    void OnDestroy() override;

    // Binds to the current planet; at scene start and at every field build.
    void BindPlanet();
    void OnUpgrade();
    // One run; does nothing while the last pair is still on its way.
    void StartMagnet();
    // The player's on/off toggle.
    void SwitchMagnetActive();
    // The button's label: on until the player switches the magnet off, in the player's
    // language.
    void ShowState();

    bool IsPulling() const { return first_ != nullptr; }
    AnimalView* first() const { return first_; }
    AnimalView* second() const { return second_; }

    // The pair a run would pull from these views: for the last view (in list order) that has a
    // free partner of its kind, that view and its first such partner.
    static std::pair<AnimalView*, AnimalView*> FindPair(const std::vector<AnimalView*>& views);

    std::string typeName() const override { return "MagnetController"; }

private:
    void SetButtonShown(bool shown);
    void RunTimerWhileOn();
    void EndPull();
    bool PairStillHeld() const;

    GameManager& gameManager_;
    AnimalView* first_ = nullptr;
    AnimalView* second_ = nullptr;
    std::weak_ptr<const void> managerLife_;
    bool bound_ = false;
    bool switchedOn_ = false;  // the player's switch; the timer also stands still without a recharge
    bool labelOn_ = true;
};

}  // namespace game
