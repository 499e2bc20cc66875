#include "engine/platform/CrashReporter.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/core/StackTrace.h"
#include "engine/platform/DataFile.h"

namespace engine {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// Set before the handlers go in and only read by them.
std::string gDataDir;
std::string gVersion;
bool gInstalled = false;
// A stack of its own, so that a stack overflow can still be reported.
alignas(16) char gAltStack[512 * 1024];

const char* SignalName(int signal) {
    switch (signal) {
        case SIGSEGV: return "SIGSEGV";
        case SIGBUS: return "SIGBUS";
        case SIGILL: return "SIGILL";
        case SIGFPE: return "SIGFPE";
        case SIGABRT: return "SIGABRT";
    }
    return "signal";
}

// UTC calendar fields from seconds since the epoch, without the time-zone machinery (which
// takes a lock the crashed thread may hold).
struct Civil {
    long long year;
    unsigned month, day, hour, minute, second;
};

Civil ToCivil(long long t) {
    long long days = t / 86400, rem = t % 86400;
    // Division truncates toward zero, so times before the epoch are moved to the day below: t = -1
    // becomes day -1, second 86399.
    if (rem < 0) rem += 86400, --days;
    // Howard Hinnant's days-to-civil.
    days += 719468;
    // The shift above makes years start in March, which puts the leap day last. An era is 400 such
    // years, or 146097 days.
    long long era = (days >= 0 ? days : days - 146096) / 146097;
    unsigned doe = static_cast<unsigned>(days - era * 146097);
    unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    unsigned mp = (5 * doy + 2) / 153;
    Civil c;
    c.day = doy - (153 * mp + 2) / 5 + 1;
    c.month = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the March-based year before, hence the extra one: t = 0 gives
    // era 4, yoe 369, so 1969 plus 1.
    c.year = static_cast<long long>(yoe) + era * 400 + (c.month <= 2);
    c.hour = static_cast<unsigned>(rem / 3600);
    c.minute = static_cast<unsigned>(rem % 3600 / 60);
    c.second = static_cast<unsigned>(rem % 60);
    return c;
}

void OnFatalSignal(int signal, siginfo_t*, void* ucontext) {
    Civil c = ToCivil(static_cast<long long>(std::time(nullptr)));
    char stamp[40], name[96];
    std::snprintf(stamp, sizeof stamp, "%04lld-%02u-%02uT%02u:%02u:%02uZ", c.year, c.month, c.day, c.hour, c.minute,
                  c.second);
    std::snprintf(name, sizeof name, "%.*s%04lld%02u%02u-%02u%02u%02u-%d%.*s", static_cast<int>(CrashReporter::kPrefix.size()),
                  CrashReporter::kPrefix.data(), c.year, c.month, c.day, c.hour, c.minute, c.second,
                  static_cast<int>(::getpid()), static_cast<int>(CrashReporter::kSuffix.size()),
                  CrashReporter::kSuffix.data());
    std::string path = gDataDir + "/" + name;
    // A new name each time: whatever already stands under it (a planted link) is left alone.
    int fd = DataFile::Open(path, O_WRONLY | O_CREAT | O_EXCL, DataFile::Refused::Keep);
    if (fd >= 0) {
        // The header first: should resolving the trace fail, the report still says what happened.
        std::string report = CrashReporter::Report(signal, gVersion, stamp, {});
        DataFile::WriteAll(fd, report);
        DataFile::WriteAll(fd, StackTrace::FormatAfterCrash(StackTrace::CaptureFromSignal(ucontext)));
        ::close(fd);
        std::string note = std::string("catorium: ") + SignalName(signal) + "; crash report " + path + "\n";
        DataFile::WriteAll(STDERR_FILENO, note);
    }
    // The handler was reset on entry: the same signal now ends the process.
    ::raise(signal);
    ::_exit(128 + signal);
}

}  // namespace

std::string CrashReporter::Report(int signal, const std::string& versionText, const std::string& time,
                                  const std::string& stackTrace) {
    std::string out = "Catorium crash report\n";
    out += "time: " + time + "\n";
    out += "version: " + (versionText.empty() ? std::string("unknown") : versionText) + "\n";
    // strsignal may return null, which prints as empty parentheses.
    const char* description = ::strsignal(signal);
    out += "signal: " + std::to_string(signal) + " " + SignalName(signal) + " (" + (description ? description : "") + ")\n";
    out += "stack trace:\n";
    out += stackTrace;
    return out;
}

bool CrashReporter::Install(const std::string& dataDir, const std::string& versionText) {
    gDataDir = dataDir;
    gVersion = versionText;
    stack_t ss{};
    ss.ss_sp = gAltStack;
    ss.ss_size = sizeof gAltStack;
    // The alternate stack is set for the calling thread alone, so Install belongs on the thread
    // whose overflow is to be reported.
    if (::sigaltstack(&ss, nullptr) != 0) return false;
    struct sigaction sa {};
    sa.sa_sigaction = OnFatalSignal;
    sigemptyset(&sa.sa_mask);
    // SA_RESETHAND restores the default action on entry and SA_NODEFER leaves the signal
    // unblocked, so the raise in OnFatalSignal ends the process at once.
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER | SA_RESETHAND;
    bool ok = true;
    // sigaction stands before ok so that every signal is tried even after one has failed.
    for (int s : kSignals) ok = ::sigaction(s, &sa, nullptr) == 0 && ok;
    gInstalled = ok;
    return ok;
}

void CrashReporter::Uninstall() {
    if (!gInstalled) return;
    // Restores the default action, not a handler that was set before Install.
    for (int s : kSignals) ::signal(s, SIG_DFL);
    gInstalled = false;
}

std::vector<std::string> CrashReporter::WaitingReports(const std::string& dataDir) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        // The size test demands something between prefix and suffix, and keeps the subtraction
        // below from wrapping. A directory that cannot be read gives an empty list.
        if (name.size() > kPrefix.size() + kSuffix.size() && name.rfind(kPrefix, 0) == 0 &&
            name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0 && it->is_regular_file(ec))
            names.push_back(name);
    }
    // The name begins with the time, so name order is time order.
    std::sort(names.begin(), names.end());
    return names;
}

int CrashReporter::Prune(const std::string& dataDir, size_t keep) {
    auto names = WaitingReports(dataDir);
    int removed = 0;
    // Written as a sum because size minus keep would wrap when there are fewer reports than keep.
    // Five reports with keep 3 lose the two oldest; a failed removal is not counted.
    for (size_t i = 0; i + keep < names.size(); ++i) {
        std::error_code ec;
        if (std::filesystem::remove(std::filesystem::path(dataDir) / names[i], ec)) ++removed;
    }
    return removed;
}

}  // namespace engine
