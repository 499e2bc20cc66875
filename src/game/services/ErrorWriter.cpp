#include "game/services/ErrorWriter.h"

#include <fcntl.h>
#include <unistd.h>


#include "engine/core/Scene.h"
#include "engine/core/StackTrace.h"
#include "engine/platform/DataFile.h"
#include "engine/platform/Services.h"

namespace game {

// Destroying a std::thread that is still joinable terminates the program, so the worker is joined
// here if the component was never disabled.
ErrorWriter::~ErrorWriter() { OnDisable(); }

void ErrorWriter::OnEnable() {
    mainThread_ = std::this_thread::get_id();
    path_ = FilePath();
    // A second enable must not start another worker: assigning to a joinable std::thread also
    // terminates the program.
    if (subscription_) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = false;
    }
    worker_ = std::thread([this] { Run(); });
    subscription_ = engine::Log::SubscribeWithTrace(
        [this](engine::LogLevel level, const std::string& message, const std::string& trace, const std::vector<void*>& frames) {
            if (std::this_thread::get_id() == mainThread_) Enqueue(level, message, trace, frames);
        });
}

void ErrorWriter::OnDisable() {
    if (!subscription_) return;
    // Unsubscribing comes before Stop, so the log stops feeding the queue before the worker drains
    // it and ends.
    engine::Log::Unsubscribe(subscription_);
    subscription_ = 0;
    Stop();
}

void ErrorWriter::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void ErrorWriter::LogCallback(const std::string& condition, const std::string& stackTrace, engine::LogLevel type) {
    if (type == engine::LogLevel::Error || type == engine::LogLevel::Exception) LogError(condition, stackTrace);
}

void ErrorWriter::Enqueue(engine::LogLevel level, const std::string& message, const std::string& trace,
                          const std::vector<void*>& frames) {
    if (level != engine::LogLevel::Error && level != engine::LogLevel::Exception) return;
    // The time is taken here, not in the worker, so a record shows when it was logged even if the
    // worker is behind.
    Pending p{FormatTime(now ? now() : std::time(nullptr)), message, trace, frames};
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(p));
    }
    wake_.notify_one();
}

void ErrorWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) break;  // stopping, and everything is written
        Pending p = std::move(queue_.front());
        queue_.pop_front();
        // Marks a record that has left the queue but is not yet in the file; without it Flush
        // could return too early.
        busy_ = true;
        // Unlocked during the slow part, so Enqueue never waits for symbol lookup or disk.
        lock.unlock();
        // An exception leaving the thread function would terminate the program; here it costs one
        // record and the loop goes on.
        try {
            std::string trace = p.stackTrace.empty() ? engine::StackTrace::Format(p.frames) : p.stackTrace;
            Append(path_, p.time, p.condition, trace);
        } catch (...) {
        }
        lock.lock();
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
    idle_.notify_all();
}

void ErrorWriter::Flush() {
    std::unique_lock lock(mutex_);
    // With no worker nobody would signal idle_, so the wait ends at once.
    idle_.wait(lock, [this] { return (queue_.empty() && !busy_) || !worker_.joinable(); });
}

std::string ErrorWriter::FilePath() const {
    const engine::Services* services = scene() ? scene()->services() : nullptr;
    if (!services || services->dataDir.empty()) return {};
    return services->dataDir + "/" + std::string(FILE_NAME);
}

std::string ErrorWriter::FormatTime(std::time_t t) {
    std::tm local{};
    if (!localtime_r(&t, &local)) return {};
    char text[32];
    size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &local);
    return std::string(text, n);
}

void ErrorWriter::LogError(const std::string& condition, const std::string& stackTrace) {
    try {
        Append(FilePath(), FormatTime(now ? now() : std::time(nullptr)), condition, stackTrace);
    } catch (...) {
    }
}

// Nothing here logs an error: it would come straight back to the error log. (A file moved
// aside is a warning.)
void ErrorWriter::Append(const std::string& path, const std::string& time, const std::string& condition,
                         const std::string& stackTrace) {
    if (path.empty()) return;
    std::string record = time + "\n" + condition + "\n" + stackTrace;
    if (stackTrace.empty() || stackTrace.back() != '\n') record += '\n';
    const int fd = engine::DataFile::Open(path, O_WRONLY | O_APPEND | O_CREAT, engine::DataFile::Refused::MoveAside);
    if (fd < 0) return;
    engine::DataFile::WriteAll(fd, record);
    ::close(fd);
}

}  // namespace game
