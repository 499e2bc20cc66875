#pragma once
#include <string>
#include <vector>

namespace engine {

// Readable stack traces: one frame a line, innermost first, "  at function (file:line)".
// Addresses are taken cheaply; turning them into names (through the debug information of
// the binary) happens only when a trace is formatted.
class StackTrace {
public:
    static constexpr int kMaxFrames = 48;

    // The calling thread's stack, without the frames of the logging and tracing machinery.
    static std::string Here();
    // Where the exception now being handled on this thread was thrown; the handler's own stack
    // when that is not known (an exception rethrown from a stored pointer, say). Call it only
    // inside a catch block.
    static std::string OfCurrentException();
    static std::vector<void*> OfCurrentExceptionFrames();

    // Addresses of the calling thread's stack, innermost first.
    static std::vector<void*> Capture();
    // Inside a signal handler: the interrupted thread's stack, from the instruction that
    // faulted (`ucontext` is the handler's third argument).
    static std::vector<void*> CaptureFromSignal(void* ucontext);
    static std::string Format(const std::vector<void*>& addresses);
    // As Format, sharing nothing with other threads: the crashed thread may have held the
    // shared resolver when it stopped.
    static std::string FormatAfterCrash(const std::vector<void*>& addresses);
};

}  // namespace engine
