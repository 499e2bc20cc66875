#pragma once
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/Services.h"
#include "engine/render/Camera.h"
#include "game/GameManager.h"
#include "game/events/FirstRoomIsFull.h"
#include "game/events/RoomIsFull.h"
#include "game/field/AnimalMerger.h"
#include "game/field/AnimalSpawner.h"
#include "game/field/AnimalView.h"
#include "game/field/BoxView.h"
#include "game/field/CameraController.h"
#include "game/field/FieldAutomation.h"
#include "game/field/FieldBuilder.h"
#include "game/field/GameController.h"
#include "game/field/GameView.h"
#include "game/field/RoomView.h"
#include "game/models/AnimalModel.h"
#include "game/models/BoxModel.h"

namespace fieldtest {

// Every call the field makes to the rest of the game, as it made them.
struct Recorder {
    int puffs = 0, boxPuffs = 0, missionBoxPuffs = 0, mergeSounds = 0, boxSounds = 0, mixings = 0, processes = 0;
    std::vector<engine::Vec2> puffAt, boxPuffAt;
    std::vector<int> flyCatKinds;
    std::vector<std::string> popups;
    std::vector<std::pair<game::AchieveType, int>> achievements;
    int roomIsFull = 0;
    std::vector<bool> firstRoomIsFull;

    int Achieved(game::AchieveType type) const {
        int n = 0;
        for (auto& [t, amount] : achievements)
            if (t == type) n += amount;
        return n;
    }
};

// The small field configuration: two planets, rooms of 8 places, the titan room of 1.
inline std::string FieldConfigDir() { return std::string(CATORIUM_SOURCE_DIR) + "/tests/fixtures/config-field"; }

// Cats are 2 x 1.6 units, so two of a kind merge within 1.6 units.
inline engine::PicturePtr CatPicture() {
    static auto picture = engine::Picture::Solid(100, 80, 0xFFFFFFFF, "test_cat");
    return picture;
}

// A headless scene with the game manager over the fixture configuration and the field built
// by FieldBuilder. Set the model up (Kind(k).count and so on) before Start().
class FieldScene {
public:
    explicit FieldScene(int viewportW = 540, int viewportH = 960) {
        std::string pattern = (std::filesystem::temp_directory_path() / "catorium-field-XXXXXX").string();
        if (mkdtemp(pattern.data())) tempDir = pattern;
        services.dataDir = tempDir;
        services.assetsDir = std::string(CATORIUM_SOURCE_DIR) + "/assets";
        services.systemLanguage = "en";
        services.headless = true;
        scene.setServices(&services);
        scene.random().Seed(12345);

        game::GameManager::Options options;
        options.configDir = FieldConfigDir();
        manager = scene.root().AddChild("GameManager")->AddComponent<game::GameManager>(std::move(options));

        camera = scene.root().AddChild("MainCamera")->AddComponent<engine::Camera>();
        camera->setViewport(viewportW, viewportH);
        input = scene.Singleton<engine::PointerInput>();
        input->SetViewport(viewportW, viewportH);

        scene.events().Subscribe<game::RoomIsFull>(this, [this](const game::RoomIsFull&) { ++rec.roomIsFull; });
        scene.events().Subscribe<game::FirstRoomIsFull>(
            this, [this](const game::FirstRoomIsFull& e) { rec.firstRoomIsFull.push_back(e.isFull); });
    }
    ~FieldScene() {
        std::error_code ec;
        if (!tempDir.empty()) std::filesystem::remove_all(tempDir, ec);
    }
    FieldScene(const FieldScene&) = delete;
    FieldScene& operator=(const FieldScene&) = delete;

    // Builds the field and runs the first frame, which builds the rooms from the model.
    void Start() {
        game::FieldOptions options;
        auto& h = options.hooks;
        h.catPicture = [](const game::AnimalData& kind) {
            return kind.isGod ? engine::Picture::Solid(200, 200, 0xFFFFFFFF, "test_titan") : CatPicture();
        };
        h.puff = [this](engine::Vec2 at) { ++rec.puffs; rec.puffAt.push_back(at); };
        h.boxPuff = [this](engine::Vec2 at) { ++rec.boxPuffs; rec.boxPuffAt.push_back(at); };
        h.missionBoxPuff = [this](engine::Vec3 at) { ++rec.missionBoxPuffs; rec.boxPuffAt.push_back(at.xy()); };
        h.flyCat = [this](engine::Vec2, const game::AnimalData& kind) { rec.flyCatKinds.push_back(kind.index); };
        h.popup = [this](engine::Vec3, const std::string& text) { rec.popups.push_back(text); };
        h.mergeSound = [this] { ++rec.mergeSounds; };
        h.openBoxSound = [this] { ++rec.boxSounds; };
        h.mixing = [this] { ++rec.mixings; };
        h.achievement = [this](game::AchieveType type, int amount) { rec.achievements.emplace_back(type, amount); };
        h.progressProcess = [this] { ++rec.processes; };
        h.showNewAnimalWindow = [this](const game::AnimalData& kind) { newAnimalWindows.push_back(&kind); };
        if (configure) configure(options);
        field = game::FieldBuilder::Build(scene, *manager, std::move(options));
        automation = std::make_unique<game::FieldAutomation>(scene, field);
        Frame();
    }

    void Frame(float dt = 1.f / 60) { scene.Frame(dt); }
    void Run(float seconds, float dt = 1.f / 60) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) Frame(dt);
    }

    game::PlanetModel& Planet() { return manager->GetCurrentPlanet(); }
    game::AnimalModel& Kind(int k) {
        return Planet().roomModels[static_cast<size_t>(k / 6)].animalModels[static_cast<size_t>(k % 6)];
    }
    // Opens the kind and counts `count` cats of it.
    void Populate(int k, int count) {
        Kind(k).isOpen = true;
        Kind(k).count = count;
    }
    game::BoxModel& Box(int k) {
        return Planet().roomModels[static_cast<size_t>(k / 6)].boxModels[static_cast<size_t>(k % 6)];
    }
    game::RoomView& Room(int i) { return *field.rooms[static_cast<size_t>(i)]; }
    game::AnimalView& Cat(int room, int i) { return *Room(room).animalViews[static_cast<size_t>(i)]; }
    game::BoxView& BoxAt(int room, int i) { return *Room(room).boxViews[static_cast<size_t>(i)]; }
    // Room-relative placement: (0, 0) is the middle of the room.
    void Place(game::AnimalView& view, float x, float y) {
        const float roomY = view.roomView ? view.roomView->node()->position().y : 0.f;
        view.SetPosition({x, roomY + y});
    }
    double Coins() { return manager->Coins(); }

    std::string tempDir;
    engine::Services services;
    engine::Scene scene;
    game::GameManager* manager = nullptr;
    engine::Camera* camera = nullptr;
    engine::PointerInput* input = nullptr;
    game::Field field;
    std::unique_ptr<game::FieldAutomation> automation;
    Recorder rec;
    // Changes the options before the field is built.
    std::function<void(game::FieldOptions&)> configure;
    std::vector<const game::AnimalData*> newAnimalWindows;
};

}  // namespace fieldtest
