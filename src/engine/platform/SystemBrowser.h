#pragma once
#include <string>

#include "engine/platform/Services.h"

namespace engine {

// Opens http and https addresses with the desktop's opener (xdg-open). The address is passed
// as a single argument, never through a shell; other schemes are refused and logged.
class SystemBrowser : public Browser {
public:
    explicit SystemBrowser(std::string program = "xdg-open");

    void Open(const std::string& url) override;
    // As Open; false when the address was refused or the opener could not be started.
    bool Launch(const std::string& url);

    // http or https, with no whitespace or control characters.
    static bool IsOpenable(const std::string& url);

private:
    std::string program_;
};

}  // namespace engine
