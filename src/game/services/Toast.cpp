/*
 * Forwards each message to the bound toaster and turns a std::exception it throws into a logged
 * warning, so the caller carries on.
 */
#include "game/services/Toast.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/platform/Services.h"

namespace game {

void Toast::ShowMessage(const std::string& message) {
    if (!toaster_) return;
    try {
        toaster_->Show(message);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("toast: ") + e.what());
    }
}

}  // namespace game
