#pragma once
#include <condition_variable>
#include <ctime>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace game {

// Appends every error and exception of the application log to Errors.txt in the data
// directory, three lines a record: the local time written like 2024-03-05T14:07:09Z, the
// message, the stack trace (empty, or several lines). Only messages logged on the main
// thread are written. Writing never fails loudly: a record that cannot be written is lost.
//
// Records from the log stream are written in order by a thread of the writer's own, because
// turning a stack into names and lines reads debug information (milliseconds the first time
// a frame is seen) and the frame loop must not wait for it. Flush() waits for them.
class ErrorWriter : public engine::Component {
public:
    static constexpr std::string_view FILE_NAME = "Errors.txt";

    // The clock of the first line; the system clock unless a test sets it.
    std::function<std::time_t()> now;

    ~ErrorWriter() override;
    void OnEnable() override;
    void OnDisable() override;

    void LogCallback(const std::string& condition, const std::string& stackTrace, engine::LogLevel type);
    // Writes one record at once.
    void LogError(const std::string& condition, const std::string& stackTrace);
    // Returns once every record taken from the log so far is in the file.
    void Flush();

    // The local time of `t` as yyyy-MM-ddTHH:mm:ssZ (the Z is part of the form, not a zone).
    static std::string FormatTime(std::time_t t);
    // Empty when the scene has no data directory.
    std::string FilePath() const;

    std::string typeName() const override { return "ErrorWriter"; }

private:
    struct Pending {
        std::string time, condition, stackTrace;
        std::vector<void*> frames;
    };
    void Enqueue(engine::LogLevel level, const std::string& message, const std::string& trace,
                 const std::vector<void*>& frames);
    void Run();
    void Stop();
    static void Append(const std::string& path, const std::string& time, const std::string& condition,
                       const std::string& stackTrace);

    int subscription_ = 0;
    std::thread::id mainThread_;
    std::string path_;

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Pending> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace game
