#pragma once
#include <string>
#include <vector>

#include "engine/platform/Services.h"

namespace engine {

// The toaster of headless runs: every message is kept and logged.
class RecordingToaster : public Toaster {
public:
    void Show(const std::string& text) override;
    const std::vector<std::string>& shown() const { return shown_; }
    void Clear() { shown_.clear(); }

private:
    std::vector<std::string> shown_;
};

}  // namespace engine
