#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The controls the simulated player presses, by node name, read from the "controls" object of
// assets/sim/profiles.json: what closes each window, and the clicks that make each purchase or
// take each video offer. Keeping them in data lets the player follow the interface as it grows.
struct SimControls {
    // Window name -> the control that takes what it offers and closes it.
    std::map<std::string, std::string> windows;
    // Windows that come up by themselves (a piggy bank offer, a new kind): answered first even
    // in the middle of a purchase, never taken for the purchase's own window.
    std::vector<std::string> popups;
    // While one of these is on screen the player waits (a video playing).
    std::vector<std::string> waitWhile;
    // Pressed whenever visible (the planet level-up, the piggy bank's collect, ...).
    std::vector<std::string> alwaysPress;
    // Purchase kind (cats, upgrades, boosters, planets) -> clicks in order; a click whose node
    // is not visible ends the routine there.
    std::map<std::string, std::vector<std::string>> purchases;
    // Video offers taken by players who watch videos: clicks in order, like purchases.
    std::vector<std::vector<std::string>> videos;
    // Rewards every player collects when they wait (achievements, missions): clicks in order.
    std::vector<std::vector<std::string>> collect;
    // The window a merge without room for its new kind brings up.
    std::string fullRoomWindow = "FullRoomWindow";
    // What a new player is sent to press last, while the tutorial runs.
    std::string tutorialTarget;
    // The labels of the wallet's coins and of the income a second, the map window and the price labels under the planets
    // not bought yet (followed by the planet's index).
    std::string coinLabel = "CoinLabel";
    std::string incomeLabel = "IncomeLabel";
    std::string mapWindow = "SpaceUi";
    std::string planetPriceLabel = "PlanetPriceLabel";
    // Room button node names by room index; the player presses them to look at another room.
    std::vector<std::string> roomButtons;

    static std::optional<SimControls> Load(const std::string& path, std::string* error);
};

}  // namespace app
