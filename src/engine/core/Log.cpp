#include "engine/core/Log.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <typeinfo>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/StackTrace.h"
#include "engine/core/TextEscape.h"

namespace engine {
namespace {

// Just one of fn and traced is set. Shared pointers keep the list copy made for each message
// cheap, and keep a function alive while it runs even if it is unsubscribed meanwhile.
struct Entry {
    int id;
    std::shared_ptr<Log::Listener> fn;
    std::shared_ptr<Log::TraceListener> traced;
};

struct LogState {
    std::mutex mutex;
    std::vector<Entry> listeners;
    int nextId = 1;
    int tracedCount = 0;
    bool echo = true;
    LogLevel echoLevel = LogLevel::Info;
};

LogState& State() {
    // Built on first use, so a static object in another file can log during start-up.
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "info";
}

void Log::Info(std::string_view m) { Write(LogLevel::Info, m); }
void Log::Warning(std::string_view m) { Write(LogLevel::Warning, m); }
void Log::Error(std::string_view m) { Write(LogLevel::Error, m); }
void Log::Exception(std::string_view m, std::string_view stackTrace) { Write(LogLevel::Exception, m, stackTrace); }

void Log::CurrentException(std::string_view where) {
    std::string text(where);
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (type) {
        int status = 0;
        char* name = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
        text += ": ";
        text += status == 0 && name ? name : type->name();
        std::free(name);
    } else {
        text += ": unknown exception";
    }
    try {
        // Rethrowing is how the exception's text is reached. With no exception being handled this
        // would end the program. One not derived from std::exception adds no text.
        throw;
    } catch (const std::exception& e) {
        text += std::string(": ") + e.what();
    } catch (...) {
    }
    std::vector<void*> frames;
    try {
        frames = StackTrace::OfCurrentExceptionFrames();
    } catch (...) {
    }
    Write(LogLevel::Exception, text, {}, std::move(frames));
}

void Log::Write(LogLevel level, std::string_view message, std::string_view stackTrace) {
    Write(level, message, stackTrace, {});
}

void Log::Write(LogLevel level, std::string_view message, std::string_view stackTrace, std::vector<void*> frames) {
    auto& s = State();
    std::vector<Entry> copy;
    bool echo;
    bool wantsTrace;
    {
        std::lock_guard lock(s.mutex);
        copy = s.listeners;
        echo = s.echo && level >= s.echoLevel;
        wantsTrace = s.tracedCount > 0;
    }
    // A message is one line: text from a save, a configuration or the network must not forge
    // lines of its own in the error log or drive the terminal.
    std::string text = TextEscape::Controls(message);
    std::string trace(stackTrace);
    if (trace.empty() && frames.empty() && wantsTrace && level == LogLevel::Error) {
        try {
            frames = StackTrace::Capture();
        } catch (...) {
            frames.clear();  // a message without its trace beats no message
        }
    }
    if (echo) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), text.c_str());
    for (auto& e : copy) {
        if (e.traced)
            (*e.traced)(level, text, trace, frames);
        else
            (*e.fn)(level, text);
    }
}

int Log::Subscribe(Listener listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.listeners.push_back({id, std::make_shared<Listener>(std::move(listener)), nullptr});
    return id;
}

int Log::SubscribeWithTrace(TraceListener listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.listeners.push_back({id, nullptr, std::make_shared<TraceListener>(std::move(listener))});
    ++s.tracedCount;
    return id;
}

void Log::Unsubscribe(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // The count must drop before the entry is erased, while it can still be seen whether it was
    // traced. An unknown id changes nothing.
    for (auto& e : s.listeners)
        if (e.id == id && e.traced) --s.tracedCount;
    std::erase_if(s.listeners, [id](const Entry& e) { return e.id == id; });
}

void Log::SetEcho(bool echo) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

void Log::SetEchoLevel(LogLevel level) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echoLevel = level;
}

}  // namespace engine
