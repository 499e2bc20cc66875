#pragma once
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/controllers/ProgressManager.h"
#include "game/controllers/SwitchRoomController.h"
#include "game/field/FieldFixture.h"
#include "game/ui/controls/AlarmUI.h"
#include "game/ui/switchroom/SwitchRoomButton.h"
#include "game/ui/switchroom/SwitchRoomIndicator.h"
#include "game/ui/switchroom/SwitchRoomPanel.h"

namespace fieldtest {

// The room buttons, their marker and the room switcher over a FieldScene, made before
// Start() as the scene builder makes them.
struct RoomColumn {
    explicit RoomColumn(FieldScene& f, int rooms = 5) {
        engine::Node* column = f.scene.root().AddChild("SwitchRoomPanel");
        // At the right edge, clear of the cats in the middle of the room.
        column->editRect() = engine::RectTransform::At({1, 0.5f}, {100, 500}, {-50, 0});
        panel = column->AddComponent<game::SwitchRoomPanel>();
        engine::Node* marker = column->AddChild("SwitchRoomIndicator");
        marker->editRect() = engine::RectTransform::At({0.5f, 0}, {40, 40});
        panel->switchRoomIndicator = marker->AddComponent<game::SwitchRoomIndicator>();
        normal = engine::Picture::Solid(8, 8, 0xFF808080, "room_button");
        selected = engine::Picture::Solid(8, 8, 0xFFFFD000, "room_button_selected");
        for (int i = 0; i < rooms; ++i) {
            engine::Node* node = column->AddChild("RoomButton" + std::to_string(i));
            node->editRect() = engine::RectTransform::At({0.5f, 0}, {80, 80}, {0, 100.f * static_cast<float>(i) + 50});
            node->AddComponent<engine::Image>();
            node->AddComponent<engine::Button>();
            auto* button = node->AddComponent<game::SwitchRoomButton>();
            button->normalSprite = normal;
            button->selectedSprite = selected;
            engine::Node* alarm = node->AddChild("Alarm");
            alarm->editRect() = engine::RectTransform::At({1, 1}, {20, 20});
            button->alarmUi = alarm->AddComponent<game::AlarmUI>();
            panel->switchRoomButtons.push_back(button);
        }
        controller = f.scene.root().AddChild("SwitchRoomController")->AddComponent<game::SwitchRoomController>(*f.manager);
        controller->switchRoomPanel = panel;
        controller->indicatorSpeed = 0.2f;
        progress = f.scene.root().AddChild("ProgressManager")->AddComponent<game::ProgressManager>(*f.manager);
        progress->switchRoomController = controller;
    }

    // Builds the field, points the game controller and the switcher at each other, and runs
    // the first frame: tests call this in place of f.Start().
    void StartWith(FieldScene& f) {
        f.Build();
        controller->cameraController = f.field.cameraController;
        f.field.gameController->switchRoomController = controller;
        f.Frame();
    }

    game::SwitchRoomButton& Button(int i) { return *panel->switchRoomButtons[static_cast<size_t>(i)]; }
    bool Pulsing(int i) { return Button(i).alarmUi->node()->activeSelf(); }
    bool Selected(int i) { return Button(i).image && Button(i).image->sprite == selected; }
    float MarkerY() { return panel->switchRoomIndicator->node()->rect().anchoredPosition.y; }

    game::SwitchRoomPanel* panel = nullptr;
    game::SwitchRoomController* controller = nullptr;
    game::ProgressManager* progress = nullptr;
    engine::PicturePtr normal, selected;
};

}  // namespace fieldtest
