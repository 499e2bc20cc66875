/*
 * Checks how game reminders are requested, replaced, cancelled and worded, and how they reach the
 * desktop. The controller is used through static calls, so the fixture binds it to a recording
 * service and a translation before each test and unbinds it afterwards. Further tests look at the
 * systemd command lines as plain argument lists, without running them, and at the desktop service
 * holding reminders itself. In both services the id identifies a reminder: scheduling an id again
 * replaces the earlier entry, and cancelling an unknown id changes nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Services.h"
#include "engine/platform/notify/DesktopNotificationService.h"
#include "engine/platform/notify/RecordingNotificationService.h"
#include "engine/platform/notify/SystemdTimer.h"
#include "game/services/NotificationsController.h"
#include "game/services/Translation.h"

using game::NotificationsController;
using Clock = std::chrono::system_clock;

namespace {

// The controller bound to a recording service and the shipped texts in a chosen language.
class Reminders : public ::testing::Test {
protected:
    // The order matters: the services are filled in and given to the scene before the translation
    // component is added, and a frame runs before the controller uses it. Init comes last, once
    // both the service and the translation are in place.
    void SetUp() override {
        engine::Log::SetEcho(false);
        services.assetsDir = CATORIUM_SOURCE_DIR "/assets";
        services.systemLanguage = "en";
        services.headless = true;
        scene.setServices(&services);
        translation = scene.root().AddChild("Translation")->AddComponent<game::Translation>();
        // The language lives in the fixture's lang, which the translation reads and writes through
        // these two callbacks.
        translation->BindPlayerLanguage([this] { return lang; }, [this](const std::string& l) { lang = l; });
        scene.Frame(1.f / 60);
        NotificationsController::Bind(&recorder, "");
        NotificationsController::SetTranslation(translation);
        NotificationsController::Init();
    }
    // The controller's bindings outlast a test, so they are cleared here; otherwise they would
    // point to a destroyed recorder and translation.
    void TearDown() override {
        NotificationsController::Bind(nullptr, "");
        NotificationsController::SetTranslation(nullptr);
    }
    // Measured against the current time, so the result shrinks while the test runs. That is why
    // callers compare with a tolerance of 2 seconds.
    double SecondsUntil(const engine::ScheduledNotification& n) const {
        return std::chrono::duration<double>(n.fireAt - Clock::now()).count();
    }

    std::string lang = "en";
    engine::Scene scene;
    engine::Services services;
    game::Translation* translation = nullptr;
    engine::RecordingNotificationService recorder;
};

TEST_F(Reminders, SchedulingAgainWithTheSameIdKeepsOnlyTheLaterOne) {
    NotificationsController::RequestPiggyBankNotification(60);
    NotificationsController::RequestPiggyBankNotification(10800);
    auto list = recorder.Scheduled();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].id, NotificationsController::PIGGY_BANK_ID);
    // The second request's delay, not the first one's 60 seconds, shows which of the two survived.
    EXPECT_NEAR(SecondsUntil(list[0]), 10800, 2);
    EXPECT_EQ(list[0].openParameter, "empty");
    EXPECT_EQ(recorder.channelId(), "Catorium");
}

TEST_F(Reminders, CancelRemovesOnlyItsOwnId) {
    NotificationsController::RequestPiggyBankNotification(100);
    NotificationsController::RequestMissionNotification(200);
    NotificationsController::CancelNotification(NotificationsController::PIGGY_BANK_ID);
    NotificationsController::CancelNotification(99);  // never scheduled
    auto list = recorder.Scheduled();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].id, NotificationsController::MISSION_ID);
    EXPECT_EQ(list[0].openParameter, "missions");
    EXPECT_NEAR(SecondsUntil(list[0]), 200, 2);
    NotificationsController::CancelNotification(NotificationsController::MISSION_ID);
    EXPECT_TRUE(recorder.Scheduled().empty());
}

TEST_F(Reminders, TextsAreInTheLanguageCurrentWhenScheduled) {
    NotificationsController::RequestMissionNotification(5);
    auto en = recorder.Scheduled().at(0);
    EXPECT_EQ(en.title, translation->Get(game::TranslateKey::Mission_notification, "en"));
    EXPECT_EQ(en.text, "Take the reward!");

    translation->SetRu();
    // Reuses the id of the English mission reminder and so replaces it; the loop below would fail
    // on its title if the old entry were still there.
    NotificationsController::RequestMissionNotification(5);
    NotificationsController::RequestPiggyBankNotification(5);
    for (const auto& n : recorder.Scheduled()) {
        // Chooses the expected texts by id, so the test does not depend on the order of the list.
        if (n.id == NotificationsController::MISSION_ID) {
            EXPECT_EQ(n.title, "Миссия выполнена!");
            EXPECT_EQ(n.text, "Заберите награду!");
        } else {
            EXPECT_EQ(n.title, "Копилка заполнена!");
            EXPECT_EQ(n.text, "Заберите ваши денежки!");
        }
    }
}

TEST_F(Reminders, OpenParameterIsWhatTheLaunchCarried) {
    EXPECT_EQ(NotificationsController::GetOpenParameter(), "");
    // Binding again replaces the empty parameter given in SetUp.
    NotificationsController::Bind(&recorder, "missions");
    EXPECT_EQ(NotificationsController::GetOpenParameter(), "missions");
}

// Without a service there is nothing to inspect, so the test passes if these calls simply return.
TEST(RemindersUnbound, EveryCallIsHarmlessWithoutAService) {
    NotificationsController::Bind(nullptr, "");
    NotificationsController::Init();
    NotificationsController::RequestMissionNotification(10);
    NotificationsController::CancelNotification(11);
    SUCCEED();
}

TEST(SystemdTimerCommand, ScheduleIsOneTransientTimerNamedAfterTheId) {
    // The dollar signs are deliberate: systemd expands variables in command lines, and a doubled
    // dollar stands for a literal one. The expected list therefore has $$HOME in the title and $$x
    // in the extra argument.
    engine::ScheduledNotification n{11, "Mission $HOME done", "Take it", "missions", {}};
    auto argv = engine::SystemdTimer::ScheduleCommand(n, std::chrono::seconds(7200), "/opt/cat orium/catorium",
                                                      {"--data-dir", "/home/p/$x"});
    // Each argument is its own element, so the program path with a space needs no quoting. The
    // delay of 7200 seconds becomes --on-active=7200s, and the id appears in the unit name so that
    // a later stop can find it.
    const std::vector<std::string> expected{
        "systemd-run", "--user", "--quiet", "--collect", "--unit=catorium-reminder-11",
        "--description=Catorium reminder 11", "--on-active=7200s", "--timer-property=AccuracySec=1s", "--",
        "/opt/cat orium/catorium", "--show-reminder", "11", "--title", "Mission $$HOME done", "--text", "Take it",
        "--open-param", "missions", "--data-dir", "/home/p/$$x"};
    EXPECT_EQ(argv, expected);
}

TEST(SystemdTimerCommand, PastOrZeroDelayStillSchedulesASecondAhead) {
    // The due time in the record is left at its default because the delay is passed separately;
    // -30 seconds is raised to 1.
    engine::ScheduledNotification n{10, "t", "x", "empty", {}};
    auto argv = engine::SystemdTimer::ScheduleCommand(n, std::chrono::seconds(-30), "catorium", {});
    EXPECT_NE(std::find(argv.begin(), argv.end(), "--on-active=1s"), argv.end());
}

TEST(SystemdTimerCommand, StopTakesTheTimerAndTheShownReminder) {
    // The timer unit covers a reminder still waiting, the service unit one already launched. Both
    // names must match the unit name used when scheduling.
    const std::vector<std::string> expected{"systemctl", "--user", "--quiet", "stop", "catorium-reminder-10.timer",
                                            "catorium-reminder-10.service"};
    EXPECT_EQ(engine::SystemdTimer::StopCommand(10), expected);
}

}  // namespace

namespace {

// Without a session scheduler the desktop backend keeps reminders itself until they are due.
TEST(DesktopReminders, KeepOneReminderPerIdUntilCancelled) {
    engine::Log::SetEcho(false);
    engine::DesktopNotificationService::Options options;
    // A program that just exits with failure, so nothing would appear even if it were launched.
    options.program = "/bin/false";
    options.sessionScheduler = false;
    engine::DesktopNotificationService desktop(options);
    desktop.RegisterChannel("Catorium", "Catorium Channel", "Catorium Notification Channel");
    // An hour ahead, so that no reminder falls due while the test is running.
    const auto later = Clock::now() + std::chrono::hours(1);
    desktop.Schedule({10, "first", "a", "empty", later});
    // Same id as the line above, so three calls leave two reminders, and the surviving entry
    // carries the later title.
    desktop.Schedule({10, "second", "b", "empty", later + std::chrono::minutes(1)});
    desktop.Schedule({11, "mission", "c", "missions", later});
    auto list = desktop.Scheduled();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].title, "second");
    desktop.Cancel(10);
    // Id 12 was never scheduled; the mission reminder must survive this call.
    desktop.Cancel(12);
    list = desktop.Scheduled();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].id, 11);
}

}  // namespace
