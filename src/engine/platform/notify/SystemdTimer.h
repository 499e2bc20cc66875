#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "engine/platform/notify/NotificationService.h"

namespace engine {

// Reminders that must fire after the game has exited go to the user's systemd as a transient
// timer named after the reminder id: scheduling again replaces it, stopping it cancels it.
// The timer runs `program` with the reminder's texts, which shows it on the desktop.
class SystemdTimer {
public:
    static std::string UnitName(int id);
    // True when a systemd user manager runs for this session and systemd-run can be found.
    static bool Available();

    // argv of the command that stops an earlier timer and shown reminder of the same id.
    static std::vector<std::string> StopCommand(int id);
    // argv of `systemd-run --user` that starts the timer; `programArgs` are appended to the
    // reminder program's own arguments (a data directory, say).
    static std::vector<std::string> ScheduleCommand(const ScheduledNotification& n, std::chrono::seconds delay,
                                                    const std::string& program,
                                                    const std::vector<std::string>& programArgs);

    // Runs argv[0] found on PATH with argv, no shell, and waits for it: its exit status, or -1
    // when it could not be started.
    static int Run(const std::vector<std::string>& argv);
};

}  // namespace engine
