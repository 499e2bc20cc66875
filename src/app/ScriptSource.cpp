/*
 * Hands out script lines through one locked queue, whether they come from a file, a string or
 * standard input. File and text sources fill the queue and mark its end before they are returned,
 * so Next does not wait on them. The standard input source is filled by a thread while Next takes
 * lines off the front.
 */
#include "app/ScriptSource.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

namespace app {

std::unique_ptr<ScriptSource> ScriptSource::FromFile(const std::string& path, std::string& error) {
    // A directory opens as a stream that reads nothing: the run would pass with no commands.
    std::error_code ec;
    // With ec the test does not throw; a path that does not exist goes on to the open below and
    // fails there.
    if (std::filesystem::is_directory(path, ec)) {
        error = "script '" + path + "' is a directory";
        return nullptr;
    }
    std::ifstream in(path);
    if (!in) {
        error = "cannot read script '" + path + "'";
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return FromText(ss.str());
}

std::unique_ptr<ScriptSource> ScriptSource::FromText(const std::string& text) {
    std::unique_ptr<ScriptSource> s(new ScriptSource());
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) s->queue_->lines.push_back(line);
    s->queue_->eof = true;
    return s;
}

std::unique_ptr<ScriptSource> ScriptSource::FromStdin() {
    std::unique_ptr<ScriptSource> s(new ScriptSource());
    s->interactive_ = true;
    std::thread([q = s->queue_] {
        std::string line;
        while (std::getline(std::cin, line)) {
            std::lock_guard lock(q->mutex);
            q->lines.push_back(std::move(line));
            q->ready.notify_all();
        }
        std::lock_guard lock(q->mutex);
        // Next also waits for eof; without this a blocked caller would hang when the input ends.
        q->eof = true;
        q->ready.notify_all();
    }).detach();
    return s;
}

std::optional<std::pair<int, std::string>> ScriptSource::Next(bool block) {
    auto& q = *queue_;
    std::unique_lock lock(q.mutex);
    if (block) q.ready.wait(lock, [&q] { return !q.lines.empty() || q.eof; });
    if (q.lines.empty()) return std::nullopt;
    std::string line = std::move(q.lines.front());
    q.lines.pop_front();
    // Numbers start at 1 and count blank lines too, so they match the lines of the file.
    return std::make_pair(++number_, std::move(line));
}

std::vector<std::string> ScriptSource::Buffered() {
    std::lock_guard lock(queue_->mutex);
    return {queue_->lines.begin(), queue_->lines.end()};
}

bool ScriptSource::ended() {
    std::lock_guard lock(queue_->mutex);
    return queue_->eof && queue_->lines.empty();
}

}  // namespace app
