/*
 * Logs the crash reports found in the data directory, then sets up push messaging in two steps:
 * Start asks for a dependency check, and a good answer leads to InitMessaging, which registers the
 * two handlers. Each callback holds the component's lifetime token and does nothing once that has
 * expired, because an answer can arrive after the component is gone.
 */
#include "game/services/Crashlytics.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/CrashReporter.h"
#include "engine/platform/PushMessaging.h"
#include "engine/platform/Services.h"

namespace game {

void Crashlytics::Start() {
    const engine::Services* services = scene()->services();
    if (services && !services->dataDir.empty()) {
        // Pruning comes before listing, so that reports about to be deleted are not announced.
        engine::CrashReporter::Prune(services->dataDir, KEPT_REPORTS);
        for (const std::string& name : engine::CrashReporter::WaitingReports(services->dataDir))
            engine::Log::Warning("Crashlytics: a crash report is waiting: " + services->dataDir + "/" + name);
    }
    // An empty data directory skips only the reports; messaging is still tried.
    engine::PushMessaging* messaging = services ? services->messaging : nullptr;
    if (!messaging) {
        engine::Log::Warning("Crashlytics: Could not resolve all dependencies: not available");
        return;
    }
    auto alive = lifetime();
    messaging->CheckAndFixDependencies([this, alive](const engine::PushMessaging::DependencyStatus& status) {
        if (alive.expired()) return;
        if (!status.available) {
            engine::Log::Warning("Crashlytics: Could not resolve all dependencies: " + status.text);
            return;
        }
        engine::Log::Info("Crashlytics: All dependencies resolved: " + status.text);
        InitMessaging();
    });
}

void Crashlytics::InitMessaging() {
    // Looked up and tested again because this method is public and can be called without Start
    // having found a client.
    engine::PushMessaging* messaging = scene()->services() ? scene()->services()->messaging : nullptr;
    if (!messaging) return;
    auto alive = lifetime();
    messaging->SetTokenReceived([this, alive](const std::string& sender, const std::string& token) {
        if (!alive.expired()) OnTokenReceived(sender, token);
    });
    messaging->SetMessageReceived([this, alive](const std::string& sender, const std::string& from) {
        if (!alive.expired()) OnMessageReceived(sender, from);
    });
}

// The token is a credential of this device: it stays out of the log.
void Crashlytics::OnTokenReceived(const std::string&, const std::string&) {
    engine::Log::Info("Received Registration Token");
}

void Crashlytics::OnMessageReceived(const std::string&, const std::string& from) {
    engine::Log::Info("Received a new message from: " + from);
}

}  // namespace game
