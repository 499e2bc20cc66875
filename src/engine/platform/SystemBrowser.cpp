/*
 * Checks an address, starts the opener program with it as a separate process, and leaves a
 * detached thread to collect that process. Success means only that the opener started; its exit
 * status is discarded.
 */
#include "engine/platform/SystemBrowser.h"

#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

SystemBrowser::SystemBrowser(std::string program) : program_(std::move(program)) {}

bool SystemBrowser::IsOpenable(const std::string& url) {
    auto starts = [&](const char* prefix) { return strncasecmp(url.c_str(), prefix, std::strlen(prefix)) == 0; };
    bool scheme = (starts("https://") && url.size() > 8) || (starts("http://") && url.size() > 7);
    // Taken as unsigned, bytes of 0x80 and above pass instead of counting as negative and so below
    // the space.
    return scheme && std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

void SystemBrowser::Open(const std::string& url) { Launch(url); }

bool SystemBrowser::Launch(const std::string& url) {
    if (!IsOpenable(url)) {
        Log::Warning("browser: refusing to open '" + url + "': only http and https addresses are opened");
        return false;
    }
    std::vector<char*> argv{const_cast<char*>(program_.c_str()), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // Returns the error number itself rather than setting errno.
    int err = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv.data(), environ);
    if (err != 0) {
        Log::Error("browser: cannot start " + program_ + ": " + std::strerror(err));
        return false;
    }
    Log::Info("browser: opening " + url);
    // Reaped off the main thread so the opener never lingers as a zombie.
    std::thread([pid] {
        int status = 0;
        // A wait interrupted by a signal is repeated; other failures end the loop.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace engine
