/*
 * Stands in for a real browser by appending each address to a list.
 */
#include "engine/platform/RecordingBrowser.h"

#include "engine/core/Log.h"

namespace engine {

void RecordingBrowser::Open(const std::string& url) {
    opened_.push_back(url);
    Log::Info("browser (headless): " + url);
}

}  // namespace engine
