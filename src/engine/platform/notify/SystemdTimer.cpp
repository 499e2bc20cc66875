/*
 * Builds argument lists for systemctl and systemd-run and runs them as child processes.
 * StopCommand and ScheduleCommand only return the argv; nothing happens until it is passed to Run.
 * Both take their unit name from UnitName, which is how a later stop finds the earlier timer. Stop
 * has to run before scheduling an id again, because systemd-run refuses a unit name that is still
 * loaded.
 */
#include "engine/platform/notify/SystemdTimer.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace {

// systemd substitutes $VAR in a unit's command line; "$$" is its literal dollar.
std::string Literal(const std::string& s) {
    // "Win $5" becomes "Win $$5", which systemd turns back into "Win $5".
    std::string out;
    for (char c : s) {
        out += c;
        if (c == '$') out += '$';
    }
    return out;
}

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    // The last directory has no colon after it: end becomes dirs.size(), start moves one past
    // that, and the loop ends.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

std::string SystemdTimer::UnitName(int id) { return "catorium-reminder-" + std::to_string(id); }

bool SystemdTimer::Available() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return false;
    // The user manager keeps its private socket here, so its presence shows a running manager
    // without starting a process.
    struct stat st {};
    if (stat((std::string(runtime) + "/systemd/private").c_str(), &st) != 0) return false;
    return OnPath("systemd-run") && OnPath("systemctl");
}

std::vector<std::string> SystemdTimer::StopCommand(int id) {
    const std::string unit = UnitName(id);
    // The timer is the reminder still waiting, the service the one already on screen; both go.
    return {"systemctl", "--user", "--quiet", "stop", unit + ".timer", unit + ".service"};
}

std::vector<std::string> SystemdTimer::ScheduleCommand(const ScheduledNotification& n, std::chrono::seconds delay,
                                                       const std::string& program,
                                                       const std::vector<std::string>& programArgs) {
    // A reminder due now or overdue still fires: a delay of -5 becomes 1 s.
    const long long seconds = std::max<long long>(1, delay.count());
    // --collect unloads the unit even after a failure, which frees its name for the next reminder.
    // After "--" nothing is read as an option of systemd-run itself.
    std::vector<std::string> argv{"systemd-run",
                                  "--user",
                                  "--quiet",
                                  "--collect",
                                  "--unit=" + UnitName(n.id),
                                  "--description=Catorium reminder " + std::to_string(n.id),
                                  "--on-active=" + std::to_string(seconds) + "s",
                                  "--timer-property=AccuracySec=1s",
                                  "--",
                                  Literal(program),
                                  "--show-reminder",
                                  std::to_string(n.id),
                                  "--title",
                                  Literal(n.title),
                                  "--text",
                                  Literal(n.text),
                                  "--open-param",
                                  Literal(n.openParameter)};
    for (const auto& a : programArgs) argv.push_back(Literal(a));
    return argv;
}

int SystemdTimer::Run(const std::vector<std::string>& args) {
    if (args.empty()) return -1;
    std::vector<char*> argv;
    // The pointers borrow from args, which outlives the call; posix_spawnp does not write through
    // them.
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The error comes back as the return value, not in errno.
    int err = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (err != 0) {
        Log::Error("notifications: cannot start " + args[0] + ": " + std::strerror(err));
        return -1;
    }
    int status = 0;
    // A signal can interrupt the wait; trying again keeps the child from being left unreaped.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    // A child killed by a signal also gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace engine
