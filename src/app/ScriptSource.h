#pragma once
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

// Lines of a script: a whole file read at once, or standard input read as it arrives (on a
// reader thread, so a window keeps drawing while it waits).
class ScriptSource {
public:
    // A file longer than this, or a line longer than kMaxLineBytes, is a script error.
    // Standard input has the line limit; it is read only as far as kMaxBytes ahead of the run.
    static constexpr size_t kMaxBytes = 16u << 20;
    static constexpr size_t kMaxLineBytes = 4096;

    static std::unique_ptr<ScriptSource> FromFile(const std::string& path, std::string& error);
    static std::unique_ptr<ScriptSource> FromText(const std::string& text);
    static std::unique_ptr<ScriptSource> FromStdin();

    // The next raw line and its number. With block, waits for one; nullopt at the end (or,
    // without block, when nothing has arrived yet: then ended() is false).
    std::optional<std::pair<int, std::string>> Next(bool block);
    bool ended();
    // The lines that have arrived and not been taken yet (all of a file's lines before it runs).
    std::vector<std::string> Buffered();
    bool interactive() const { return interactive_; }
    // Why standard input stopped early (a line over the limit); empty otherwise. Set once
    // ended() is true.
    std::string error();

private:
    // Shared with the reader thread, which may outlive the source while blocked on input.
    struct Queue {
        std::mutex mutex;
        std::condition_variable ready, taken;
        std::deque<std::string> lines;
        size_t bytes = 0;  // of the lines not taken yet
        bool eof = false;
        std::string error;
    };
    ScriptSource() : queue_(std::make_shared<Queue>()) {}
    std::shared_ptr<Queue> queue_;
    bool interactive_ = false;
    int number_ = 0;
};

}  // namespace app
