/*
 * Delivers reminders as desktop notifications in one of two ways. Public calls update scheduled_
 * under mutex_ and post tasks, which a single worker thread runs in order; that thread does the
 * libnotify and timer work, so shown_ and channel_ need no lock. With a session scheduler the
 * tasks set and stop systemd timers; without one the worker sleeps until the earliest reminder and
 * shows it itself. ShowReminderAndWait stands apart: it uses no object state and blocks its caller
 * in a GLib main loop until the notification is clicked, closed or ended by a signal.
 */
#include "engine/platform/notify/DesktopNotificationService.h"

#include <dlfcn.h>
#include <glib-unix.h>
#include <libnotify/notify.h>
#include <spawn.h>
#include <signal.h>

#include <string>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/platform/notify/SystemdTimer.h"

extern char** environ;

namespace engine {
namespace {

constexpr const char* kAppName = "Catorium";

// libnotify (with the image and I/O libraries it brings) is loaded the first time a reminder
// is shown, so runs that never show one do not map it.
struct Libnotify {
    // decltype takes each pointer's type from the libnotify header, so the signatures match
    // without linking to the library.
    decltype(&notify_init) init = nullptr;
    decltype(&notify_uninit) uninit = nullptr;
    decltype(&notify_get_server_info) get_server_info = nullptr;
    decltype(&notify_get_server_caps) get_server_caps = nullptr;
    decltype(&notify_notification_new) notification_new = nullptr;
    decltype(&notify_notification_show) notification_show = nullptr;
    decltype(&notify_notification_close) notification_close = nullptr;
    decltype(&notify_notification_add_action) notification_add_action = nullptr;
};

// Gives the loaded function table, or null. The static is initialised once, so a failed load is
// remembered too and not tried again.
const Libnotify* Lib() {
    static const Libnotify* lib = []() -> const Libnotify* {
        void* handle = dlopen("libnotify.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            Log::Warning(std::string("notifications: no libnotify (") + (why ? why : "?") + ")");
            return nullptr;
        }
        static Libnotify l;
        bool complete = true;
        // Fills one pointer by symbol name, cast to that pointer's own type. A single missing
        // symbol leaves complete false for good.
        auto get = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(handle, name));
            complete = complete && fn;
        };
        get(l.init, "notify_init");
        get(l.uninit, "notify_uninit");
        get(l.get_server_info, "notify_get_server_info");
        get(l.get_server_caps, "notify_get_server_caps");
        get(l.notification_new, "notify_notification_new");
        get(l.notification_show, "notify_notification_show");
        get(l.notification_close, "notify_notification_close");
        get(l.notification_add_action, "notify_notification_add_action");
        if (!complete) {
            Log::Warning("notifications: libnotify lacks functions the game uses");
            return nullptr;  // kept loaded: other code may hold its objects
        }
        return &l;
    }();
    return lib;
}

// Builds "name version by vendor (cap1,cap2)", or an empty string when no server answers. Call it
// only after libnotify has started, since Lib() is used without a null check.
std::string ServerDescription() {
    char *name = nullptr, *vendor = nullptr, *version = nullptr, *protocol = nullptr;
    if (!Lib()->get_server_info(&name, &vendor, &version, &protocol)) return {};
    std::string out = std::string(name ? name : "?") + " " + (version ? version : "") + " by " + (vendor ? vendor : "?");
    // The caller owns these strings, and the capability list below with its elements; g_free
    // accepts null.
    g_free(name);
    g_free(vendor);
    g_free(version);
    g_free(protocol);
    std::string caps;
    GList* list = Lib()->get_server_caps();
    for (GList* c = list; c; c = c->next) caps += (caps.empty() ? "" : ",") + std::string(static_cast<char*>(c->data));
    g_list_free_full(list, g_free);
    return out + " (" + caps + ")";
}

// args must hold at least the program. It needs a usable path, because posix_spawn, unlike
// posix_spawnp, does not search PATH.
void StartProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Not waited for: the game outlives this short-lived reminder process.
    int err = posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (err != 0) Log::Error("notifications: cannot start " + args[0]);
}

}  // namespace

DesktopNotificationService::DesktopNotificationService(Options options) : options_(std::move(options)) {
    // Set before the worker starts and not changed afterwards, so both sides read it without the
    // lock.
    scheduler_ = options_.sessionScheduler && SystemdTimer::Available();
    worker_ = std::thread([this] { WorkerLoop(); });
}

// The worker finishes the tasks already queued before it stops, so a reminder scheduled just
// before exit still reaches systemd. Without a scheduler, reminders not yet due are lost with the
// process.
DesktopNotificationService::~DesktopNotificationService() {
    {
        std::lock_guard lock(mutex_);
        // Changed under the lock so that the worker cannot miss it between testing its condition
        // and going to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

// Queues work for the worker thread. Tasks run in the order posted, which lets a Cancel follow the
// Schedule it undoes.
void DesktopNotificationService::Post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    wake_.notify_all();
}

// Only the id is used, as the name given to libnotify. It has an effect only if its task runs
// before the first reminder starts the library.
void DesktopNotificationService::RegisterChannel(const std::string& id, const std::string&, const std::string&) {
    Post([this, id] { channel_ = id.empty() ? kAppName : id; });
}

// Runs on the worker. The first result is kept, so after a failure later reminders do not try
// again.
bool DesktopNotificationService::StartLibnotify() {
    if (libnotifyTried_) return libnotify_;
    libnotifyTried_ = true;
    const Libnotify* lib = Lib();
    libnotify_ = lib && lib->init(channel_.empty() ? kAppName : channel_.c_str());
    if (!libnotify_) {
        Log::Warning("notifications: libnotify could not start, reminders are not shown");
        return false;
    }
    std::string server = ServerDescription();
    // No answer here does not count as failure: the library is started, and each reminder still
    // tries to show itself.
    if (server.empty())
        Log::Info("notifications: no notification server answers now");
    else
        Log::Info("notifications: reminders are shown by " + server);
    return true;
}

void DesktopNotificationService::RequestPermission() {
    Post([this] {
        Log::Info(std::string("notifications: no permission to ask for on the desktop") +
                  (scheduler_ ? "" : "; libnotify starts when the first reminder is due"));
        if (scheduler_)
            Log::Info("notifications: reminders are handed to the systemd user session and fire after the game exits");
        else
            Log::Info("notifications: no session scheduler (systemd user manager), reminders fire only while the game runs");
    });
}

// A reminder with the same id replaces the earlier one, in the map and in systemd. Without a
// scheduler the posted task does nothing itself, but posting it wakes the worker, which then takes
// the new time into account.
void DesktopNotificationService::Schedule(const ScheduledNotification& n) {
    {
        std::lock_guard lock(mutex_);
        scheduled_[n.id] = n;
    }
    Post([this, n] {
        if (!scheduler_) return;
        // Stops the timer an earlier call may have set for this id, before the new one is handed
        // over.
        SystemdTimer::Run(SystemdTimer::StopCommand(n.id));
        // Worked out when the task runs, so time spent in the queue is not added. Fractions are
        // cut: 90.7 seconds become 90.
        auto delay = std::chrono::duration_cast<std::chrono::seconds>(n.fireAt - std::chrono::system_clock::now());
        int rc = SystemdTimer::Run(SystemdTimer::ScheduleCommand(n, delay, options_.program, options_.programArgs));
        if (rc == 0)
            Log::Info("notifications: reminder " + std::to_string(n.id) + " handed to systemd as " +
                      SystemdTimer::UnitName(n.id) + ".timer");
        else
            Log::Error("notifications: systemd-run refused reminder " + std::to_string(n.id) + " (status " +
                       std::to_string(rc) + ")");
    });
}

// The entry leaves the map at once, so Scheduled() stops listing it, while the timer and a visible
// notification are dealt with later on the worker.
void DesktopNotificationService::Cancel(int id) {
    {
        std::lock_guard lock(mutex_);
        scheduled_.erase(id);
    }
    Post([this, id] {
        if (scheduler_) SystemdTimer::Run(SystemdTimer::StopCommand(id));
        auto it = shown_.find(id);
        if (it != shown_.end()) {
            auto* n = static_cast<NotifyNotification*>(it->second);
            // Lib() cannot be null here, since shown_ gains entries only after libnotify has
            // started.
            Lib()->notification_close(n, nullptr);
            g_object_unref(n);
            shown_.erase(it);
        }
    });
}

std::vector<ScheduledNotification> DesktopNotificationService::Scheduled() const {
    // The copy lets the caller read the list without holding the lock.
    std::lock_guard lock(mutex_);
    std::vector<ScheduledNotification> out;
    for (const auto& [id, n] : scheduled_) out.push_back(n);
    return out;
}

// Without a session scheduler the reminders this process holds fire here when due.
void DesktopNotificationService::FireDue() {
    // Due reminders are moved out under the lock and shown after it is released, so callers of
    // Schedule or Cancel do not wait for the notification server. Having left the map, one that
    // cannot be shown is not tried again.
    std::vector<ScheduledNotification> due;
    {
        std::lock_guard lock(mutex_);
        auto now = std::chrono::system_clock::now();
        for (auto it = scheduled_.begin(); it != scheduled_.end();) {
            if (it->second.fireAt <= now) {
                due.push_back(it->second);
                it = scheduled_.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const auto& r : due) {
        if (!StartLibnotify()) continue;
        // A notification still held under this id is closed and released first; overwriting the
        // entry would leak its reference.
        if (auto old = shown_.find(r.id); old != shown_.end()) {
            Lib()->notification_close(static_cast<NotifyNotification*>(old->second), nullptr);
            g_object_unref(static_cast<NotifyNotification*>(old->second));
            shown_.erase(old);
        }
        NotifyNotification* n = Lib()->notification_new(r.title.c_str(), r.text.c_str(), nullptr);
        GError* error = nullptr;
        if (!Lib()->notification_show(n, &error)) {
            Log::Warning(std::string("notifications: cannot show reminder: ") + (error ? error->message : "?"));
            if (error) g_error_free(error);
            g_object_unref(n);
            continue;
        }
        // The map keeps the reference so that Cancel or a later reminder with this id can close
        // the notification.
        shown_[r.id] = n;
    }
}

// Each round runs at most one task and then fires what is due. With reminders at 10:00 and 10:05
// and no scheduler, it sleeps until 10:00, shows the first, and sleeps again until 10:05; a post
// in between wakes it to work out the time afresh.
void DesktopNotificationService::WorkerLoop() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex_);
            // The maximum stands for "no deadline", which selects the plain wait below.
            auto next = std::chrono::system_clock::time_point::max();
            if (!scheduler_)
                for (const auto& [id, n] : scheduled_) next = std::min(next, n.fireAt);
            auto ready = [this] { return !tasks_.empty() || stopping_; };
            if (next == std::chrono::system_clock::time_point::max())
                wake_.wait(lock, ready);
            else
                wake_.wait_until(lock, next, ready);
            // Tasks are looked at before stopping_, so the queue is emptied before the loop ends.
            // If neither applies, the wait timed out and task stays empty.
            if (!tasks_.empty()) {
                task = std::move(tasks_.front());
                tasks_.pop_front();
            } else if (stopping_) {
                break;
            }
        }
        // Run without the lock, so a slow systemd command does not hold up callers that post.
        if (task) task();
        if (!scheduler_) FireDue();
    }
    // Releases the references without asking the server to close anything. This has to come before
    // uninit.
    for (auto& [id, n] : shown_) g_object_unref(static_cast<NotifyNotification*>(n));
    shown_.clear();
    if (libnotify_) Lib()->uninit();
}

namespace {

// Shared by the callbacks below. It lives on the stack of ShowReminderAndWait, so it is valid only
// while that call runs.
struct Waiting {
    GMainLoop* loop = nullptr;
    NotifyNotification* notification = nullptr;
    std::vector<std::string> launch;
    bool clicked = false;
};

// Starts the program before ending the loop, since the waiting call returns once the loop quits.
void OnDefaultAction(NotifyNotification*, char*, gpointer data) {
    auto* w = static_cast<Waiting*>(data);
    w->clicked = true;
    StartProgram(w->launch);
    g_main_loop_quit(w->loop);
}

void OnClosed(NotifyNotification*, gpointer data) { g_main_loop_quit(static_cast<Waiting*>(data)->loop); }

// GLib calls this from the main loop rather than inside the signal handler, so it may use
// libnotify and quit the loop.
gboolean OnTerminate(gpointer data) {
    auto* w = static_cast<Waiting*>(data);
    Lib()->notification_close(w->notification, nullptr);
    g_main_loop_quit(w->loop);
    return G_SOURCE_REMOVE;
}

}  // namespace

// Returns 0 once the notification was shown and then clicked, closed or ended by a signal, and 1
// when libnotify could not start or show it.
int DesktopNotificationService::ShowReminderAndWait(const std::string& title, const std::string& text,
                                                    const std::string& parameter, const std::string& program,
                                                    const std::vector<std::string>& programArgs) {
    const Libnotify* lib = Lib();
    if (!lib || !lib->init(kAppName)) {
        Log::Error("notifications: libnotify could not start");
        return 1;
    }
    Waiting w;
    w.loop = g_main_loop_new(nullptr, FALSE);
    // A click runs: program --open-param parameter, followed by programArgs.
    w.launch = {program, "--open-param", parameter};
    w.launch.insert(w.launch.end(), programArgs.begin(), programArgs.end());
    w.notification = lib->notification_new(title.c_str(), text.c_str(), nullptr);
    // "default" is the action key that notification servers invoke when the notification itself is
    // clicked.
    lib->notification_add_action(w.notification, "default", title.c_str(), OnDefaultAction, &w, nullptr);
    g_signal_connect(w.notification, "closed", G_CALLBACK(OnClosed), &w);
    // Handled so that a request to end the process also takes the notification off the screen.
    g_unix_signal_add(SIGTERM, OnTerminate, &w);
    g_unix_signal_add(SIGINT, OnTerminate, &w);
    GError* error = nullptr;
    int rc = 0;
    if (lib->notification_show(w.notification, &error)) {
        // The click and close signals are delivered through this loop, so without it neither would
        // arrive.
        g_main_loop_run(w.loop);
    } else {
        Log::Error(std::string("notifications: cannot show reminder: ") + (error ? error->message : "?"));
        if (error) g_error_free(error);
        rc = 1;
    }
    g_object_unref(w.notification);
    g_main_loop_unref(w.loop);
    lib->uninit();
    return rc;
}

}  // namespace engine
