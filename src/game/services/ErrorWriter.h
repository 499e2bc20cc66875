#pragma once
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace game {

// Appends every error and exception of the application log to Errors.txt in the data
// directory, three lines a record: the local time written like 2024-03-05T14:07:09Z, the
// message, the stack trace (empty, or several lines). Only messages logged on the main
// thread are written. Writing never fails loudly: a record that cannot be written is lost.
class ErrorWriter : public engine::Component {
public:
    static constexpr std::string_view FILE_NAME = "Errors.txt";

    // The clock of the first line; the system clock unless a test sets it.
    std::function<std::time_t()> now;

    ~ErrorWriter() override;
    void OnEnable() override;
    void OnDisable() override;

    void LogCallback(const std::string& condition, const std::string& stackTrace, engine::LogLevel type);
    void LogError(const std::string& condition, const std::string& stackTrace);

    // The local time of `t` as yyyy-MM-ddTHH:mm:ssZ (the Z is part of the form, not a zone).
    static std::string FormatTime(std::time_t t);
    // Empty when the scene has no data directory.
    std::string FilePath() const;

    std::string typeName() const override { return "ErrorWriter"; }

private:
    int subscription_ = 0;
    std::thread::id mainThread_;
    bool writing_ = false;
};

}  // namespace game
