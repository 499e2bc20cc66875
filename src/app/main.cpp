#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/sim/SimulateCommand.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (auto simulate = app::SimulateArguments(args)) return app::SimulateCommand::Run(*simulate);
    auto parsed = app::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "catorium: %s\n%s", parsed.error.c_str(), app::UsageText().c_str());
        return 2;
    }
    app::App application(parsed.options);
    return application.Run();
}
