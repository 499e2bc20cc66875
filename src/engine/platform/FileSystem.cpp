#include "engine/platform/FileSystem.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/DataFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

std::string SystemReason(int err) { return std::generic_category().message(err); }

std::string Describe(std::string_view what, const std::string& path, int err) {
    return std::string(what) + " " + path + ": " + SystemReason(err);
}

// A bare name such as "save" has an empty parent; without the "." the temporary's path would start
// with "/" and land in the root directory.
std::string ParentOf(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// Keeps the descriptor closed on every path out of a function.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        // A failed open leaves -1 here, and so does Close(), so neither is closed again.
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor twice.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Closes now and reports the result: on some file systems close is where a write fails.
    int Close() {
        int result = ::close(fd_);
        // Cleared whatever close returned: the number may soon belong to another file, which the
        // destructor would then close.
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// Renames without ever replacing the destination: renameat2 where the file system has it,
// else a hard link (which fails on an existing name) followed by removing the old name.
int RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    int err = errno;
    // These three mean the call or its flag is not supported here; any other error, EEXIST among
    // them, is the real answer and goes to the caller.
    if (err != EINVAL && err != ENOSYS && err != ENOTSUP) return err;
    // link reports a taken name as EEXIST, just as renameat2 does, so MoveAside handles both
    // routes alike.
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    ::unlink(from.c_str());
    return 0;
}

// "bad save" becomes "bad_save". A '/' is replaced too, so the reason cannot move the file to
// another directory; each byte of a multi-byte character gives its own '_'.
std::string SanitizeReason(std::string_view reason) {
    std::string out;
    for (char c : reason) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        out.push_back(ok ? c : '_');
    }
    return out.empty() ? std::string("old") : out;
}

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

std::optional<std::string> FileSystem::ReadFile(const std::string& path, std::string* error) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) {
        SetError(error, Describe("cannot open", path, errno));
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        SetError(error, Describe("cannot read", path, errno));
        return std::nullopt;
    }
    // Checked on the open descriptor rather than on the path, so the file tested is the one read.
    // A directory opens for reading without error and is turned away here.
    if (!S_ISREG(st.st_mode)) {
        SetError(error, "cannot read " + path + ": not a regular file");
        return std::nullopt;
    }
    // O_NONBLOCK was only needed for the open; the reads below expect ordinary blocking behaviour.
    if (int flags = ::fcntl(fd.get(), F_GETFL); flags >= 0) ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
    std::string bytes;
    // The size is only a hint for the allocation. The loop reads until end of file, so a file that
    // grows or reports size 0 is still read whole.
    if (st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            SetError(error, Describe("cannot read", path, errno));
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    return bytes;
}

bool FileSystem::WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error) {
    static std::atomic<unsigned> counter{0};
    if (path.empty() || path.back() == '/') {
        SetError(error, "cannot write '" + path + "': not a file name");
        return false;
    }
    struct stat target {};
    mode_t mode = 0644;
    // lstat: the rename replaces a link itself, and a link's own mode (0777) must not pass on.
    const bool replacing = ::lstat(path.c_str(), &target) == 0 && S_ISREG(target.st_mode);
    if (!replacing && ::stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode)) {
        SetError(error, "cannot write " + path + ": it is a directory");
        return false;
    }
    if (replacing) mode = target.st_mode & 07777;

    const std::string dir = ParentOf(path);
    const std::string name = fs::path(path).filename().string();
    const std::string temp = dir + "/." + name + ".tmp-" + std::to_string(::getpid()) + "-" +
                             std::to_string(counter.fetch_add(1));

    FileDescriptor fd(DataFile::Open(temp, O_WRONLY | O_CREAT | O_EXCL, DataFile::Refused::Keep, nullptr, mode));
    if (fd.get() < 0) {
        SetError(error, Describe("cannot create a temporary file for", path, errno));
        return false;
    }
    // open() applies the umask; a replaced file keeps exactly the mode it had.
    if (replacing) ::fchmod(fd.get(), mode);

    int err = 0;
    const char* step = nullptr;
    if (!DataFile::WriteAll(fd.get(), bytes, &err)) {
        step = "cannot write";
    } else if (::fsync(fd.get()) != 0) {
        err = errno;
        step = "cannot sync";
    } else if (fd.Close() != 0) {
        err = errno;
        step = "cannot close";
    } else if (::rename(temp.c_str(), path.c_str()) != 0) {
        err = errno;
        step = "cannot replace";
    }
    if (step) {
        ::unlink(temp.c_str());
        SetError(error, Describe(step, path, err));
        return false;
    }

    // The rename is only durable once the directory entry is on disk too.
    FileDescriptor dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dirFd.get() < 0 || ::fsync(dirFd.get()) != 0)
        Log::Warning(Describe("cannot sync directory", dir, errno));
    return true;
}

std::optional<std::string> FileSystem::MoveAside(const std::string& path, std::string_view reason,
                                                 std::string* error) {
    const std::string base = path + "." + SanitizeReason(reason) + "-" + TimeStamp();
    // Tries base, then base-1 up to base-999. The name is claimed by the rename itself, so no
    // other process can take it between a check and the move.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        std::string candidate = attempt == 0 ? base : base + "-" + std::to_string(attempt);
        int err = RenameNoReplace(path, candidate);
        if (err == 0) return candidate;
        // Only a taken name is worth another try; a missing source, for instance, would fail the
        // same way each time.
        if (err != EEXIST) {
            SetError(error, Describe("cannot move aside", path, err));
            return std::nullopt;
        }
    }
    SetError(error, "cannot move aside " + path + ": every free name is taken");
    return std::nullopt;
}

bool FileSystem::EnsureDirectory(const std::string& path, std::string* error) {
    std::error_code ec;
    fs::create_directories(path, ec);
    std::error_code statError;
    if (fs::is_directory(path, statError)) return true;
    if (!ec) ec = statError;
    SetError(error, "cannot create directory " + path + ": " +
                        (ec ? ec.message() : std::string("a file of that name is in the way")));
    return false;
}

bool FileSystem::Exists(const std::string& path) {
    struct stat st {};
    // lstat does not follow links, so a dangling symbolic link exists here, whereas IsDirectory
    // looks at what a link points to.
    return ::lstat(path.c_str(), &st) == 0;
}

bool FileSystem::IsDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileSystem::Remove(const std::string& path, std::string* error) {
    std::error_code ec;
    fs::remove(path, ec);
    if (!ec) return true;
    SetError(error, "cannot remove " + path + ": " + ec.message());
    return false;
}

int FileSystem::RemoveStaleTemporaries(const std::string& dir) {
    std::error_code ec;
    fs::directory_iterator it(dir, ec), end;
    int removed = 0;
    // A directory that cannot be opened sets `ec`, so the loop is skipped and the result is 0.
    for (; !ec && it != end; it.increment(ec)) {
        // ".<name>.tmp-<pid>-<n>", as WriteFileAtomic names them.
        const std::string name = it->path().filename().string();
        // The last mark counts, because the stored file's own name may contain ".tmp-" as well.
        const size_t mark = name.rfind(".tmp-");
        if (name.size() < 2 || name[0] != '.' || mark == std::string::npos || mark == 0) continue;
        const std::string rest = name.substr(mark + 5);
        // For ".save.tmp-812-0" the rest is "812-0" and the dash is at 3; both numbers must be
        // present.
        const size_t dash = rest.find('-');
        if (dash == std::string::npos || dash == 0 || dash + 1 == rest.size()) continue;
        if (rest.find_first_not_of("0123456789-") != std::string::npos) continue;
        // The digits must parse completely and fit pid_t. Zero and negative values have to be
        // dropped before kill, which takes them as process groups. Signal 0 delivers nothing and
        // only probes; any error but ESRCH, such as EPERM, means the process may exist, so its
        // file stays.
        long long pid = 0;
        auto [p, perr] = std::from_chars(rest.data(), rest.data() + dash, pid);
        if (perr != std::errc() || p != rest.data() + dash || pid <= 0 || pid > std::numeric_limits<pid_t>::max()) continue;
        // A live writer may be another copy of the game saving right now.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code typeError;
        if (!it->is_regular_file(typeError) || typeError) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    if (removed > 0) Log::Info("Removed " + std::to_string(removed) + " unfinished temporary file(s) from " + dir);
    return removed;
}

// Holds the whole file in memory. The source's mode is not carried over: WriteFileAtomic uses the
// destination's old mode or its default.
bool FileSystem::Copy(const std::string& from, const std::string& to, std::string* error) {
    auto bytes = ReadFile(from, error);
    if (!bytes) return false;
    return WriteFileAtomic(to, *bytes, error);
}

}  // namespace engine
