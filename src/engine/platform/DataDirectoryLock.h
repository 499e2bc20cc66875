#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// One copy of the game per data directory: an exclusive flock on a lock file inside it,
// held for the life of the object (the kernel drops it when the process ends, however it
// ends). The file holds the holder's process id, so a refused copy can name it.
class DataDirectoryLock {
public:
    static constexpr std::string_view kFileName = "catorium.lock";

    // The lock, or null with a message in `error`. `holderPid` gets the running copy's process
    // id when another copy holds the lock (0 when it cannot be read or for other failures).
    // The lock file is opened without blocking, never through a symbolic link, and only as a
    // regular file; a refused attempt changes no file.
    static std::unique_ptr<DataDirectoryLock> Acquire(const std::string& dataDir, std::string* error = nullptr,
                                                      long* holderPid = nullptr);

    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

    const std::string& path() const { return path_; }

private:
    DataDirectoryLock(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    int fd_ = -1;
    std::string path_;
};

}  // namespace engine
