#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

const char* LogLevelName(LogLevel level);

// The application log. Any thread may write; listeners are called on the writing thread,
// in the order they subscribed.
//
// Messages may carry a stack trace, as text or as the stack's return addresses (which
// StackTrace::Format turns into text; that reads debug information, so a listener that wants
// the text can do it off the main thread). An exception's stack is the one of its throw; an
// error's is the caller's, taken only while some listener asked for traces.
class Log {
public:
    using Listener = std::function<void(LogLevel, const std::string&)>;
    using TraceListener = std::function<void(LogLevel, const std::string& message, const std::string& stackTrace,
                                             const std::vector<void*>& frames)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(std::string_view message, std::string_view stackTrace = {});
    static void Write(LogLevel level, std::string_view message, std::string_view stackTrace = {});
    static void Write(LogLevel level, std::string_view message, std::string_view stackTrace, std::vector<void*> frames);
    // Inside a catch block: logs the exception being handled as "<where>: <type>: <what>",
    // with the stack of its throw.
    static void CurrentException(std::string_view where);

    static int Subscribe(Listener listener);
    // As Subscribe, with the message's stack trace: its text, or its frames (both empty when it
    // has none).
    static int SubscribeWithTrace(TraceListener listener);
    static void Unsubscribe(int id);

    // Echo to stderr (on by default; tests and benchmarks turn it off).
    static void SetEcho(bool echo);
    // Lowest level echoed to stderr.
    static void SetEchoLevel(LogLevel level);
};

}  // namespace engine
