#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The desktop's crash reporter: a handler of the fatal signals (SIGSEGV, SIGBUS, SIGILL,
// SIGFPE, SIGABRT) that writes a report (time, version, signal, stack trace) into the data
// directory, then lets the process end by the same signal. Reports stay there until someone
// collects them; the next start finds them with WaitingReports.
class CrashReporter {
public:
    static constexpr std::string_view kPrefix = "Crash-";
    static constexpr std::string_view kSuffix = ".txt";

    // Replaces any earlier installation. False when the handlers cannot be set.
    static bool Install(const std::string& dataDir, const std::string& versionText);
    // Gives the signals their default handling back.
    static void Uninstall();

    // File names of the reports in the directory, oldest first.
    static std::vector<std::string> WaitingReports(const std::string& dataDir);
    // Deletes all but the newest `keep` reports; returns how many were deleted.
    static int Prune(const std::string& dataDir, size_t keep);

    // The report text for a signal (what the handler writes, for the given trace).
    static std::string Report(int signal, const std::string& versionText, const std::string& time,
                              const std::string& stackTrace);
};

}  // namespace engine
