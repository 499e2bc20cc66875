#pragma once
// Programs run as separate processes, with their wall time, CPU time and peak memory.
//
// Runs are started by a small helper process forked when the benchmark program starts: Linux
// charges a program the peak resident memory of the address space it was started from (exec
// folds it in), so a run started straight from a benchmark that holds a game in memory would
// report that game's memory as its own.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "BenchFrame.h"

namespace bench {

struct ChildUsage {
    double wallMs = 0;
    double cpuMs = 0;
    double peakMb = 0;
    int status = -1;
    bool ok() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
};

class ChildRuns {
public:
    // First thing in main: forks the helper while this process is still small.
    static void StartEarly() {
        int toHelper[2], fromHelper[2];
        if (pipe(toHelper) != 0 || pipe(fromHelper) != 0) return;
        const pid_t pid = fork();
        if (pid == 0) {
            close(toHelper[1]);
            close(fromHelper[0]);
            Serve(toHelper[0], fromHelper[1]);
            _exit(0);
        }
        close(toHelper[0]);
        close(fromHelper[1]);
        if (pid > 0) {
            Instance().to_ = toHelper[1];
            Instance().from_ = fromHelper[0];
        }
    }

    // Standard output and error go to /dev/null.
    static ChildUsage Run(const std::vector<std::string>& args) {
        ChildRuns& self = Instance();
        if (self.to_ < 0) return Spawn(args);  // no helper: measured from here
        std::string message;
        for (const std::string& a : args) message += a + '\0';
        const uint64_t size = message.size();
        ChildUsage usage;
        if (!WriteAll(self.to_, &size, sizeof size) || !WriteAll(self.to_, message.data(), message.size()) ||
            !ReadAll(self.from_, &usage, sizeof usage))
            return {};
        return usage;
    }

private:
    static ChildRuns& Instance() {
        static ChildRuns runs;
        return runs;
    }

    static ChildUsage Spawn(const std::vector<std::string>& args) {
        ChildUsage u;
        const auto t0 = std::chrono::steady_clock::now();
        if (const pid_t pid = args.empty() ? 0 : SpawnQuiet(args)) {
            struct rusage r {};
            wait4(pid, &u.status, 0, &r);
            u.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            auto ms = [](timeval t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
            u.cpuMs = ms(r.ru_utime) + ms(r.ru_stime);
            u.peakMb = static_cast<double>(r.ru_maxrss) / 1024.0;
        }
        return u;
    }

    static void Serve(int in, int out) {
        for (;;) {
            uint64_t size = 0;
            if (!ReadAll(in, &size, sizeof size) || size > (1u << 20)) return;
            std::string message(size, '\0');
            if (!ReadAll(in, message.data(), size)) return;
            std::vector<std::string> args;
            for (size_t start = 0; start < message.size();) {
                const size_t end = message.find('\0', start);
                args.push_back(message.substr(start, end - start));
                start = end + 1;
            }
            const ChildUsage u = Spawn(args);
            if (!WriteAll(out, &u, sizeof u)) return;
        }
    }

    static bool WriteAll(int fd, const void* data, size_t n) {
        const char* p = static_cast<const char*>(data);
        while (n > 0) {
            const ssize_t w = write(fd, p, n);
            if (w <= 0) return false;
            p += w;
            n -= static_cast<size_t>(w);
        }
        return true;
    }
    static bool ReadAll(int fd, void* data, size_t n) {
        char* p = static_cast<char*>(data);
        while (n > 0) {
            const ssize_t r = read(fd, p, n);
            if (r <= 0) return false;
            p += r;
            n -= static_cast<size_t>(r);
        }
        return true;
    }

    int to_ = -1, from_ = -1;
};

}  // namespace bench
