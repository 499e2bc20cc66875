/*
 * Writes the version label once, on Awake, into the preset Text or else one on its own node, with
 * "?" standing in when no version text is available.
 */
#include "game/ui/settings/GameVersion.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/Services.h"
#include "engine/ui/Text.h"

namespace game {

void GameVersion::Awake() {
    if (!versionLabel) versionLabel = node()->GetComponent<engine::Text>();
    if (!versionLabel) return;
    const engine::Services* services = scene()->services();
    std::string version = services && !services->versionText.empty() ? services->versionText : "?";
    versionLabel->text = "v " + version;
}

}  // namespace game
