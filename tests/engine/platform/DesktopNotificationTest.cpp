#include <gtest/gtest.h>

#include <dlfcn.h>

#include <chrono>

#include "engine/core/Log.h"
#include "engine/platform/notify/DesktopNotificationService.h"

namespace {

bool LibnotifyMapped() {
    void* handle = dlopen("libnotify.so.4", RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

// libnotify and what it brings cost a few megabytes: a game that only schedules reminders, as
// every game does at start, must not map it.
TEST(DesktopNotifications, LibnotifyWaitsForTheFirstReminderShown) {
    if (LibnotifyMapped()) GTEST_SKIP() << "libnotify is already loaded in this process";
    engine::Log::SetEcho(false);
    {
        engine::DesktopNotificationService::Options options;
        options.program = "/bin/false";
        options.sessionScheduler = false;
        engine::DesktopNotificationService desktop(options);
        desktop.RegisterChannel("Catorium", "Catorium Channel", "Catorium Notification Channel");
        desktop.RequestPermission();
        desktop.Schedule({10, "piggy", "full", "empty", std::chrono::system_clock::now() + std::chrono::hours(1)});
        desktop.Cancel(11);
        EXPECT_EQ(desktop.Scheduled().size(), 1u);
    }  // the worker has run every task once this returns
    EXPECT_FALSE(LibnotifyMapped());
}

}  // namespace
