/*
 * Collects toast texts in call order instead of drawing them anywhere.
 */
#include "engine/platform/RecordingToaster.h"

#include "engine/core/Log.h"

namespace engine {

void RecordingToaster::Show(const std::string& text) {
    shown_.push_back(text);
    Log::Info("toast: " + text);
}

}  // namespace engine
