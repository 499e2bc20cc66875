#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

const char* LogLevelName(LogLevel level);

// The application log. Any thread may write; listeners are called on the writing thread,
// in the order they subscribed.
class Log {
public:
    using Listener = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    static int Subscribe(Listener listener);
    static void Unsubscribe(int id);

    // Echo to stderr (on by default; tests and benchmarks turn it off).
    static void SetEcho(bool echo);
    // Lowest level echoed to stderr.
    static void SetEchoLevel(LogLevel level);
};

}  // namespace engine
