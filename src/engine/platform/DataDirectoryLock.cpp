#include "engine/platform/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/platform/DataFile.h"

namespace engine {
namespace {

std::string PathIn(const std::string& dataDir) { return dataDir + "/" + std::string(DataDirectoryLock::kFileName); }

long ReadPid(int fd) {
    char buf[32] = {};
    ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0) return 0;
    char* end = nullptr;
    long pid = std::strtol(buf, &end, 10);
    return pid > 0 ? pid : 0;
}

}  // namespace

std::unique_ptr<DataDirectoryLock> DataDirectoryLock::Acquire(const std::string& dataDir, std::string* error,
                                                              long* holderPid) {
    if (holderPid) *holderPid = 0;
    std::string path = PathIn(dataDir);
    // A link or FIFO in its place stays where it is: the lock is refused, nothing written through it.
    int fd = DataFile::Open(path, O_RDWR | O_CREAT, DataFile::Refused::Keep, error);
    if (fd < 0) return nullptr;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int why = errno;
        long pid = why == EWOULDBLOCK ? ReadPid(fd) : 0;
        ::close(fd);
        if (holderPid) *holderPid = pid;
        if (error) {
            if (why == EWOULDBLOCK)
                *error = "the game is already running on " + dataDir +
                         (pid > 0 ? " (process " + std::to_string(pid) + ")" : std::string());
            else
                *error = "cannot lock " + path + ": " + std::strerror(why);
        }
        return nullptr;
    }
    // Only the holder writes its id, so a refused copy leaves the file as it found it.
    std::string text = std::to_string(static_cast<long>(::getpid())) + "\n";
    // Should the write fail the lock still holds; a refused copy then names no process.
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, text.data(), text.size(), 0);
    return std::unique_ptr<DataDirectoryLock>(new DataDirectoryLock(fd, std::move(path)));
}

DataDirectoryLock::~DataDirectoryLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
