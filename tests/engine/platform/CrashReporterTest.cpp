#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <string>

#include "TempDir.h"
#include "engine/platform/CrashReporter.h"

using engine::CrashReporter;

namespace {

// Kept out of line so that the function has a stack frame of its own for the report to name.
[[gnu::noinline]] void CrashOnPurpose() {
    std::raise(SIGSEGV);
    // Work after the raise keeps it from becoming a tail call, which would drop this frame from
    // the stack.
    asm volatile("");
}

}  // namespace

TEST(CrashReporterTest, ASegmentationFaultLeavesAReportWithTheStackAndEndsTheProcessBySignal) {
    // Forked, not re-run: the child must write into this test's directory.
    GTEST_FLAG_SET(death_test_style, "fast");
    TempDir dir;
    EXPECT_EXIT(
        {
            CrashReporter::Install(dir.path(), "1.2.3");
            CrashOnPurpose();
        },
        testing::KilledBySignal(SIGSEGV), "crash report");
    // The child did the writing; the parent sees the result only through the shared directory.
    auto reports = CrashReporter::WaitingReports(dir.path());
    ASSERT_EQ(reports.size(), 1u);
    std::string report = TempDir::Read(dir / reports[0]);
    EXPECT_NE(report.find("version: 1.2.3"), std::string::npos) << report;
    EXPECT_NE(report.find("signal: 11 SIGSEGV"), std::string::npos) << report;
    EXPECT_NE(report.find("stack trace:\n  at "), std::string::npos) << report;
    EXPECT_NE(report.find("CrashOnPurpose"), std::string::npos) << report;
    EXPECT_NE(report.find("CrashReporterTest.cpp:"), std::string::npos) << report;
}

TEST(CrashReporterTest, WaitingReportsAreTheCrashFilesOldestFirstAndPruneKeepsTheNewest) {
    TempDir dir;
    // Written newest first, so the expected order must come from the dates in the names.
    for (const char* name : {"Crash-20240305-140709-12.txt", "Crash-20231201-000000-5.txt", "Crash-20240101-000000-9.txt",
                             "Errors.txt", "Crash-notes.md"})
        TempDir::Write(dir / name, "x");
    EXPECT_EQ(CrashReporter::WaitingReports(dir.path()),
              (std::vector<std::string>{"Crash-20231201-000000-5.txt", "Crash-20240101-000000-9.txt",
                                        "Crash-20240305-140709-12.txt"}));
    EXPECT_EQ(CrashReporter::Prune(dir.path(), 2), 1);
    EXPECT_EQ(CrashReporter::WaitingReports(dir.path()),
              (std::vector<std::string>{"Crash-20240101-000000-9.txt", "Crash-20240305-140709-12.txt"}));
    EXPECT_TRUE(CrashReporter::WaitingReports(dir / "missing").empty());
}

TEST(CrashReporterTest, AReportNeverGoesThroughALinkPlantedUnderItsName) {
    GTEST_FLAG_SET(death_test_style, "fast");
    TempDir dir, away;
    const std::string outside = away / "written-through-the-link.txt";
    EXPECT_EXIT(
        {
            CrashReporter::Install(dir.path(), "1.2.3");
            // The names the report may take in the next seconds, each a link out of the directory.
            for (std::time_t t = std::time(nullptr), end = t + 3; t <= end; ++t) {
                std::tm utc{};
                gmtime_r(&t, &utc);
                char name[96];
                std::strftime(name, sizeof name, "Crash-%Y%m%d-%H%M%S-", &utc);
                std::filesystem::create_symlink(outside, dir / (name + std::to_string(::getpid()) + ".txt"));
            }
            CrashOnPurpose();
        },
        testing::KilledBySignal(SIGSEGV), "");
    EXPECT_FALSE(std::filesystem::exists(outside));
}
