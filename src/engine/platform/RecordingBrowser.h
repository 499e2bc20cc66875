#pragma once
#include <string>
#include <vector>

#include "engine/platform/Services.h"

namespace engine {

// The browser of headless runs: nothing is opened, every address is kept and logged.
class RecordingBrowser : public Browser {
public:
    void Open(const std::string& url) override;
    const std::vector<std::string>& opened() const { return opened_; }
    void Clear() { opened_.clear(); }

private:
    std::vector<std::string> opened_;
};

}  // namespace engine
