// Any text as an automation script line: tokenizing and validating must never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/ScriptCommands.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const app::ScriptCommands commands = [] {
        app::ScriptCommands c;
        auto none = [](const app::ScriptLine&) { return app::CommandResult{}; };
        c.Add("tap", "ff", none);
        c.Add("drag", "ffff?f", none);
        c.Add("frames", "i", none);
        c.Add("click", "s", none);
        return c;
    }();
    auto line = app::ScriptCommands::Tokenize(std::string(reinterpret_cast<const char*>(data), size), 1);
    if (line) (void)commands.Validate(*line);
    return 0;
}
