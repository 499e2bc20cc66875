#pragma once
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/Services.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/GameManager.h"
#include "game/controllers/AchievementController.h"
#include "game/controllers/AudioController.h"
#include "game/controllers/EffectController.h"
#include "game/controllers/MixingScaleController.h"
#include "game/controllers/ProgressManager.h"
#include "game/data/AchieveData.h"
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
#include "game/field/MergeListeners.h"
#include "game/field/RoomView.h"
#include "game/models/AnimalModel.h"
#include "game/models/AchieveModel.h"
#include "game/models/BoxModel.h"
#include "game/pool/Pool.h"
#include "game/services/Translation.h"
#include "game/ui/effects/EffectPrefabs.h"
#include "game/ui/effects/FlyCat.h"

namespace fieldtest {

// What the field did to the scene around it, as the bus delivered it.
struct Recorder {
    int roomIsFull = 0;
    std::vector<bool> firstRoomIsFull;
};

// The small field configuration: two planets, rooms of 8 places, the titan room of 1.
inline std::string FieldConfigDir() { return std::string(CATORIUM_SOURCE_DIR) + "/tests/fixtures/config-field"; }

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
        services.audio = &silent;
        scene.setServices(&services);
        scene.random().Seed(12345);

        game::GameManager::Options options;
        options.configDir = FieldConfigDir();
        manager = scene.root().AddChild("GameManager")->AddComponent<game::GameManager>(std::move(options));

        camera = scene.root().AddChild("MainCamera")->AddComponent<engine::Camera>();
        camera->setViewport(viewportW, viewportH);
        input = &scene.Provide<engine::PointerInput>();
        input->SetViewport(viewportW, viewportH);
        // The single instances the field reaches; templates registered before Build() stay.
        scene.root().AddChild("Translation")->AddComponent<game::Translation>();
        pool = scene.root().AddChild("Pool")->AddComponent<game::Pool>();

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

    // Builds the field with its real collaborators (effects from the pool, sound on a silent
    // device, the mixing scale, achievements and progress as the scene's single instances)
    // and runs the first frame, which builds the rooms from the model. Build() alone leaves
    // the first frame to the test, for references set between the two.
    void Build() {
        // Templates a fixture registered before the build stay; the configuration fills the rest.
        for (const auto& record : manager->gameData().poolDatas) {
            bool registered = false;
            for (const auto& have : pool->objectForPool) registered = registered || have.poolObject == record.poolObject;
            if (!registered) pool->objectForPool.push_back(record);
        }
        game::EffectPrefabs::RegisterAll(*pool, Pictures());
        effects = scene.root().AddChild("EffectController")->AddComponent<game::EffectController>();
        effects->pictures = Pictures();
        effects->switchRoomPanel = [this](int room) { return RoomButton(room); };
        engine::Node* audioNode = scene.root().AddChild("AudioController");
        audio = audioNode->AddComponent<game::AudioController>(*manager);
        audio->_audioSource = audioNode->AddComponent<engine::AudioSource>();
        audio->_audioSource->loop = false;
        for (int i = 0; i < game::kSoundCount; ++i) {
            auto clip = std::make_shared<engine::AudioClip>();
            clip->name = "sound" + std::to_string(i);
            clip->samples.assign(100, 0);
            audio->clips.push_back(clip);
        }
        mixing = scene.root().AddChild("MixingScaleController")->AddComponent<game::MixingScaleController>(*manager);

        game::FieldOptions options;
        options.pictures = Pictures();
        options.effectController = effects;
        options.mixingScaleController = mixing;
        if (configure) configure(options);
        field = game::FieldBuilder::Build(scene, *manager, std::move(options));
        // A test that wires its own keeps it.
        achievements = scene.FindObjectOfType<game::AchievementController>();
        if (!achievements)
            achievements = scene.root().AddChild("AchievementController")->AddComponent<game::AchievementController>(*manager);
        progress = scene.FindObjectOfType<game::ProgressManager>();
        if (!progress) progress = scene.root().AddChild("ProgressManager")->AddComponent<game::ProgressManager>(*manager);
        game::MergeListeners{*achievements, *progress, *audio, *effects, *mixing}.Connect(*field.animalMerger);
        automation = std::make_unique<game::FieldAutomation>(scene, field);
    }
    void Start() {
        Build();
        Frame();
    }

    // Kinds get their own pictures, named after their sprite; cats are 2 x 1.6 units, so two
    // of a kind merge within 1.6 units.
    static game::PictureLookup Pictures() {
        return [](const std::string& name) -> engine::PicturePtr {
            if (name.rfind("cat_", 0) != 0) return nullptr;
            const bool titan = name.size() >= 3 && name.compare(name.size() - 3, 3, "k24") == 0;
            return titan ? engine::Picture::Solid(200, 200, 0xFFFFFFFF, name)
                         : engine::Picture::Solid(100, 80, 0xFFFFFFFF, name);
        };
    }

    // A stand-in room button on the canvas for the flying cat to aim at.
    engine::Node* RoomButton(int room) {
        while (static_cast<int>(roomButtons.size()) <= room)
            roomButtons.push_back(scene.root().AddChild("RoomButton" + std::to_string(roomButtons.size())));
        return roomButtons[static_cast<size_t>(room)];
    }

    // Effects still playing, by type.
    template <class T>
    std::vector<T*> Playing() {
        std::vector<T*> out;
        for (T* fx : scene.FindObjectsOfType<T>())
            if (fx->node()->activeInHierarchy()) out.push_back(fx);
        return out;
    }
    // The kinds (by sprite name) of the cats flying to room buttons.
    std::vector<std::string> FlyingCats() {
        std::vector<std::string> out;
        for (game::FlyCat* fx : Playing<game::FlyCat>())
            out.push_back(fx->image && fx->image->sprite ? fx->image->sprite->name() : "");
        return out;
    }
    int Played(game::Sounds sound) { return silent.effectCount("sound" + std::to_string(static_cast<int>(sound))); }
    // How far the counting of an achievement type has come (its unfinished grades all count).
    int Achieved(game::AchieveType type) {
        int most = 0;
        for (const game::AchieveModel& m : manager->gameModel().achiveModels)
            if (m.achieveData && m.achieveData->achieveType == type) most = std::max(most, m.value);
        return most;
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
    engine::SilentAudioDevice silent;
    game::EffectController* effects = nullptr;
    game::AudioController* audio = nullptr;
    game::MixingScaleController* mixing = nullptr;
    game::Pool* pool = nullptr;
    game::AchievementController* achievements = nullptr;
    game::ProgressManager* progress = nullptr;
    std::vector<engine::Node*> roomButtons;
    Recorder rec;
    // Changes the options before the field is built.
    std::function<void(game::FieldOptions&)> configure;
};

}  // namespace fieldtest
