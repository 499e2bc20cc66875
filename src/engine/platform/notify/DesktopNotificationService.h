#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/notify/NotificationService.h"

namespace engine {

// The desktop's notifications through libnotify. Reminders go to the session's systemd as
// timers so they still fire after the game has exited; without a user systemd they fire from
// this process while it runs, and the log says so. System calls run on a worker thread in
// the order they were asked for; the destructor lets the queue finish so that a reminder
// scheduled just before exit still reaches systemd. libnotify (and the image and I/O libraries
// it brings, a few megabytes) starts only when this process first shows a reminder itself:
// with systemd timers the game never does.
class DesktopNotificationService : public NotificationService {
public:
    struct Options {
        // The program a timer starts to show the reminder (this executable).
        std::string program;
        // Appended to that program's arguments, e.g. the data directory of this run.
        std::vector<std::string> programArgs;
        // Use systemd timers when available; tests turn it off.
        bool sessionScheduler = true;
    };

    explicit DesktopNotificationService(Options options);
    ~DesktopNotificationService() override;

    void RegisterChannel(const std::string& id, const std::string& name, const std::string& description) override;
    void RequestPermission() override;
    void Schedule(const ScheduledNotification& notification) override;
    void Cancel(int id) override;
    std::vector<ScheduledNotification> Scheduled() const override;

    // Shows one reminder and waits until it is clicked, closed, or the process is told to
    // stop (the timer replaced or cancelled). A click starts `program` with
    // "--open-param parameter" and `programArgs`. Returns the process exit status.
    static int ShowReminderAndWait(const std::string& title, const std::string& text, const std::string& parameter,
                                   const std::string& program, const std::vector<std::string>& programArgs);

private:
    void Post(std::function<void()> task);
    void WorkerLoop();
    void FireDue();
    // On the worker: libnotify started (the first call tries, and logs what it found).
    bool StartLibnotify();

    Options options_;
    bool scheduler_ = false;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    std::map<int, ScheduledNotification> scheduled_;
    // Reminders this process shows itself (no session scheduler): id -> libnotify object.
    std::map<int, void*> shown_;
    bool stopping_ = false;
    // Worker only.
    std::string channel_;
    bool libnotifyTried_ = false;
    bool libnotify_ = false;
    std::thread worker_;
};

}  // namespace engine
