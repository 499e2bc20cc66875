/*
 * Checks which addresses SystemBrowser hands to an external opener program and in what form.
 * MakeOpener writes a small script that saves its arguments to a file, and WaitForFile polls for
 * that file because the script runs in a process of its own. RecordingBrowser is tested apart, as
 * it launches nothing.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/platform/RecordingBrowser.h"
#include "engine/platform/SystemBrowser.h"

using engine::SystemBrowser;

namespace {

// A stand-in opener that writes the arguments it received, one per line.
std::string MakeOpener(const TempDir& dir) {
    const std::string script = dir / "opener";
    // The script writes to a temporary name and then renames it, so the polling test can't read a
    // half-written file.
    TempDir::Write(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + dir / "args" +
                               ".tmp\"\nmv \"" + dir / "args.tmp" + "\" \"" + dir / "args" + "\"\n");
    chmod(script.c_str(), 0755);
    return script;
}

std::string WaitForFile(const std::string& path) {
    // The limit keeps a launch that never happens from hanging the test.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!std::filesystem::exists(path) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return TempDir::Read(path);
}

}  // namespace

TEST(BrowserTest, AddressReachesTheOpenerAsOneArgumentWithoutAShell) {
    TempDir dir;
    SystemBrowser browser(MakeOpener(dir));
    // Holds characters a shell would act on; a single output line equal to the address shows they
    // arrived untouched.
    const std::string url = "https://example.com/?q=$(touch%20x)&a=1;b=`id`|c";
    ASSERT_TRUE(browser.Launch(url));
    EXPECT_EQ(WaitForFile(dir / "args"), url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "x"));
}

TEST(BrowserTest, OnlyHttpAndHttpsAreOpened) {
    TempDir dir;
    SystemBrowser browser(MakeOpener(dir));
    engine::Log::SetEcho(false);
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "--help", "ftp://example.com",
                            "https://", "https://exa mple.com", "http://a\nb", ""})
        EXPECT_FALSE(browser.Launch(url)) << url;
    // The scheme is matched without regard to case.
    EXPECT_TRUE(SystemBrowser::IsOpenable("HTTPS://Example.com/Path"));
    EXPECT_FALSE(SystemBrowser("/nonexistent/opener").Launch("https://example.com"));
    engine::Log::SetEcho(true);
    // Gives a wrongly started opener time to leave its file before the check that none exists.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(dir / "args"));
}

TEST(BrowserTest, RecordingBrowserKeepsEveryAddress) {
    engine::RecordingBrowser browser;
    engine::Log::SetEcho(false);
    browser.Open("https://example.com/privacy");
    browser.Open("market://details?id=x");
    engine::Log::SetEcho(true);
    EXPECT_EQ(browser.opened(), (std::vector<std::string>{"https://example.com/privacy", "market://details?id=x"}));
}
