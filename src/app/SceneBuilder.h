#pragma once
#include <memory>
#include <string>

#include "app/AutomationHooks.h"
#include "app/CommandLine.h"

namespace engine {
class Scene;
class Toaster;
}  // namespace engine

namespace app {

struct SceneContext;

// Builds the main scene: which node holds which component and which reference points where.
// It plays the role a scene file plays for an engine and is the only place that knows it:
// game components get what they cannot work without (the game manager, the field's parts) at
// construction, the rest as fields set here, and the eight single instances (pool, translation,
// achievements, sound, mediation, interstitials, trusted time, progress) are added here, so a
// lookup of one that is missing fails loudly instead of making an unwired one. Each feature's
// own part lives in wiring/<Feature>Wiring, called in the order Build shows.
class SceneBuilder {
public:
    explicit SceneBuilder(const Options& options) : options_(options) {}

    std::unique_ptr<engine::Toaster> MakeToaster(engine::Scene& scene);
    // Returns an error text (a broken configuration, say) or empty on success.
    std::string Build(engine::Scene& scene, AutomationHooks& hooks);

private:
    // The engine services, the main screen, the field and the windows every feature needs.
    std::string BuildCore(SceneContext& ctx);
    void BuildAutomation(SceneContext& ctx);

    const Options& options_;
};

}  // namespace app
