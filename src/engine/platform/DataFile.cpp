#include "engine/platform/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/TextEscape.h"
#include "engine/platform/FileSystem.h"

namespace engine {
namespace {

constexpr int kSafety = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

// What stands under the name, for the message.
const char* KindOf(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return "not a regular file";
    if (S_ISLNK(st.st_mode)) return "a symbolic link";
    if (S_ISFIFO(st.st_mode)) return "a FIFO";
    if (S_ISDIR(st.st_mode)) return "a directory";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
    return "not a regular file";
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return TextEscape::Quote(slash == std::string::npos ? path : path.substr(slash + 1));
}

// The open itself: the descriptor, -1 with errno, or -2 when something other than a regular
// file is in the way.
int OpenRegular(const std::string& path, int flags, mode_t mode) {
    int fd = ::open(path.c_str(), flags | kSafety, mode);
    if (fd < 0) {
        // ELOOP: a link; ENXIO: a FIFO opened for writing with no reader; EISDIR: a directory.
        return errno == ELOOP || errno == ENXIO || errno == EISDIR ? -2 : -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -2;
    }
    const int status = ::fcntl(fd, F_GETFL);
    if (status >= 0) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    return fd;
}

}  // namespace

int DataFile::Open(const std::string& path, int flags, Refused refused, std::string* error, mode_t mode) {
    int fd = OpenRegular(path, flags, mode);
    if (fd >= 0) return fd;
    if (fd == -1) {
        if (error) *error = "cannot open " + NameOf(path) + ": " + std::generic_category().message(errno);
        return -1;
    }
    const std::string kind = KindOf(path);
    const std::string refusal = NameOf(path) + " in the data directory is " + kind + ", not a regular file";
    if (refused == Refused::Keep) {
        if (error) *error = refusal;
        return -1;
    }
    std::string moveError;
    auto aside = FileSystem::MoveAside(path, "damaged", &moveError);
    if (!aside) {
        if (error) *error = refusal + ", and it cannot be moved aside (" + moveError + "); remove it";
        return -1;
    }
    const size_t slash = aside->rfind('/');
    const std::string movedAs = TextEscape::Quote(aside->substr(slash == std::string::npos ? 0 : slash + 1), 48);
    if (!(flags & O_CREAT)) {
        if (error) *error = refusal + ": moved aside as " + movedAs;
        return -1;
    }
    fd = OpenRegular(path, flags, mode);
    if (fd < 0) {
        if (error) *error = refusal + ": moved aside as " + movedAs + ", but a new file cannot be begun";
        return -1;
    }
    Log::Warning(refusal + ": moved aside as " + movedAs + " and a new one begun; remove the old one once looked at");
    return fd;
}

bool DataFile::WriteAll(int fd, std::string_view bytes, int* err) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (err) *err = n < 0 ? errno : EIO;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace engine
