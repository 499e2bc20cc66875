/*
 * Gives the translation tests a scene with one Translation and a recorder for log complaints. The
 * constructor sets up services before adding the component and then binds the stored language to a
 * plain string. It runs no frame, so a test can still change the table path before its first Frame
 * call loads the table.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Services.h"
#include "game/services/Translation.h"

// A headless scene holding one Translation with the shipped texts and a stored language that
// stands in for the player model.
struct TranslationScene {
    engine::Scene scene;
    engine::Services services;
    std::string storedLang;
    // Lets a test see that the same language was stored again, which storedLang alone cannot show.
    int storeCalls = 0;
    game::Translation* translation = nullptr;

    explicit TranslationScene(std::string systemLanguage, std::string stored = "") : storedLang(std::move(stored)) {
        engine::Log::SetEcho(false);
        services.systemLanguage = std::move(systemLanguage);
        services.assetsDir = CATORIUM_SOURCE_DIR "/assets";
        services.headless = true;
        scene.setServices(&services);
        translation = scene.root().AddChild("Translation")->AddComponent<game::Translation>();
        // Both functions capture this, so the struct must not be copied or moved once built.
        translation->BindPlayerLanguage([this] { return storedLang; },
                                        [this](const std::string& lang) {
                                            storedLang = lang;
                                            ++storeCalls;
                                        });
    }
    void Frame() { scene.Frame(1.0f / 60); }
};

// Collects log lines while alive.
struct LogCapture {
    std::vector<std::string> lines;
    int id;
    LogCapture() {
        // Only errors and warnings are kept, so an empty list means no complaint, whatever else
        // was logged.
        id = engine::Log::Subscribe([this](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Error || level == engine::LogLevel::Warning) lines.push_back(line);
        });
    }
    // Without this the log would go on calling a function that points at a destroyed object.
    ~LogCapture() { engine::Log::Unsubscribe(id); }
    bool Contains(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};
