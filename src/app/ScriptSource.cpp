#include "app/ScriptSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <iostream>
#include <sstream>
#include <thread>

#include "app/ScriptCommands.h"

namespace app {

namespace {

std::string TooLong(int number) {
    return "line " + std::to_string(number) + " is longer than " + std::to_string(ScriptSource::kMaxLineBytes) +
           " bytes";
}

}  // namespace

std::unique_ptr<ScriptSource> ScriptSource::FromFile(const std::string& path, std::string& error) {
    const std::string name = ScriptCommands::Quote(path);
    // Without O_NONBLOCK a FIFO that nobody writes to would hold the game (and its signals)
    // in open(); once open, reads wait as usual for a writer that is there.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = "cannot read script " + name + ": " + std::strerror(errno);
        return nullptr;
    }
    struct stat st {};
    // A directory opens as a stream that reads nothing: the run would pass with no commands.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        error = "script " + name + " is a directory";
        return nullptr;
    }
    if (const int flags = ::fcntl(fd, F_GETFL); flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // Read in pieces up to the limit: a device such as /dev/zero never ends.
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot read script " + name + ": " + std::strerror(errno);
            ::close(fd);
            return nullptr;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
        if (text.size() > kMaxBytes) {
            ::close(fd);
            error = "script " + name + " is longer than " + std::to_string(kMaxBytes >> 20) + " MiB";
            return nullptr;
        }
    }
    ::close(fd);
    auto source = FromText(text);
    int number = 0;
    for (const auto& line : source->queue_->lines) {
        ++number;
        if (line.size() > kMaxLineBytes) {
            error = "script " + name + ": " + TooLong(number);
            return nullptr;
        }
    }
    return source;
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
        int number = 0;
        std::string error;
        for (;;) {
            line.clear();
            bool any = false, newline = false;
            // A line is read a character at a time up to the limit, so a stream without line
            // ends (/dev/zero) stops at the limit instead of filling the memory.
            for (int c; (c = std::cin.get()) != EOF;) {
                any = true;
                if (c == '\n') {
                    newline = true;
                    break;
                }
                if (line.size() == kMaxLineBytes) {
                    error = TooLong(number + 1);
                    break;
                }
                line.push_back(static_cast<char>(c));
            }
            if (!error.empty() || (!any && !newline)) break;
            ++number;
            std::unique_lock lock(q->mutex);
            // The run takes lines at its own pace; reading ahead stops at the size limit.
            q->taken.wait(lock, [&] { return q->bytes + line.size() <= kMaxBytes || q->lines.empty(); });
            q->bytes += line.size();
            q->lines.push_back(std::move(line));
            q->ready.notify_all();
        }
        std::lock_guard lock(q->mutex);
        q->error = std::move(error);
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
    q.bytes -= std::min(q.bytes, line.size());
    q.taken.notify_all();
    return std::make_pair(++number_, std::move(line));
}

std::vector<std::string> ScriptSource::Buffered() {
    std::lock_guard lock(queue_->mutex);
    return {queue_->lines.begin(), queue_->lines.end()};
}

std::string ScriptSource::error() {
    std::lock_guard lock(queue_->mutex);
    return queue_->error;
}

bool ScriptSource::ended() {
    std::lock_guard lock(queue_->mutex);
    return queue_->eof && queue_->lines.empty();
}

}  // namespace app
