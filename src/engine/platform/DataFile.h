#pragma once
#include <sys/types.h>

#include <string>
#include <string_view>

namespace engine {

// Opens the files of the data directory. Whatever is found under a file's name, the game
// neither waits on it (a FIFO), nor writes into anything but a regular file, nor follows a
// symbolic link out of the directory (a planted or dangling link).
class DataFile {
public:
    enum class Refused {
        Keep,       // readers: the caller decides what becomes of the file
        MoveAside,  // writers: moved aside as "<name>.damaged-<time>", as a damaged save is,
                    // and, with O_CREAT, a fresh file begun under the name
    };

    // open(2) with the access and creation `flags` given (O_RDONLY, O_WRONLY | O_APPEND |
    // O_CREAT, ...) and the safety flags added; the descriptor returned blocks as usual and is
    // closed on exec. -1 with `error` set (when not null) on failure. Without an error to fill
    // and with nothing in the way, it allocates nothing, so a signal handler may use it.
    static int Open(const std::string& path, int flags, Refused refused, std::string* error = nullptr,
                    mode_t mode = 0644);

    // Writes every byte, going on after interruptions; false with `err` (when not null) set to
    // the errno of the failure. Safe in a signal handler.
    static bool WriteAll(int fd, std::string_view bytes, int* err = nullptr);
};

}  // namespace engine
