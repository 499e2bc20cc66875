#pragma once
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/RecordingBrowser.h"
#include "game/manager/GameFixture.h"

namespace fixture {

// The small game with a preference store and a browser that only records, over a data
// directory that outlives the scene when given, so a "next start" can reopen it.
class SettingsGame : public Game {
public:
    explicit SettingsGame(std::string dataDir = {}) : Game(SmallGame(), std::move(dataDir)) {
        engine::Log::SetEcho(false);
        preferences = std::make_unique<engine::PreferenceStore>(engine::PreferenceStore::PathIn(services.dataDir));
        services.preferences = preferences.get();
        services.browser = &browser;
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) scene.Frame(1.f / 60);
    }

    engine::RecordingBrowser browser;
    std::unique_ptr<engine::PreferenceStore> preferences;
};

}  // namespace fixture
