// The error log's costs beside the same work done by backward-cpp alone: taking a stack,
// turning it into text, and a whole Errors.txt record.
#include <benchmark/benchmark.h>

#define BACKWARD_HAS_DW 1
#include <backward.hpp>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/StackTrace.h"
#include "engine/platform/Services.h"
#include "game/services/ErrorWriter.h"

namespace {

[[gnu::noinline]] std::vector<void*> Deep(int depth) {
    if (depth == 0) return engine::StackTrace::Capture();
    auto out = Deep(depth - 1);
    benchmark::DoNotOptimize(out.data());
    return out;
}

[[gnu::noinline]] size_t DeepBare(int depth) {
    if (depth == 0) {
        backward::StackTrace st;
        st.load_here(engine::StackTrace::kMaxFrames);
        return st.size();
    }
    size_t n = DeepBare(depth - 1);
    benchmark::DoNotOptimize(n);
    return n;
}

void BM_Capture(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Deep(10));
}
BENCHMARK(BM_Capture);

void BM_Capture_BareBackward(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(DeepBare(10));
}
BENCHMARK(BM_Capture_BareBackward);

// Resolving once the debug information is loaded (the first trace of a run pays for loading).
void BM_Format(benchmark::State& state) {
    auto frames = Deep(10);
    benchmark::DoNotOptimize(engine::StackTrace::Format(frames));
    for (auto _ : state) benchmark::DoNotOptimize(engine::StackTrace::Format(frames));
}
BENCHMARK(BM_Format)->Unit(benchmark::kMicrosecond);

void BM_Format_BarePrinter(benchmark::State& state) {
    backward::StackTrace st;
    st.load_here(engine::StackTrace::kMaxFrames);
    backward::TraceResolver resolver;
    resolver.load_stacktrace(st);
    for (size_t i = 0; i < st.size(); ++i) benchmark::DoNotOptimize(resolver.resolve(st[i]));
    for (auto _ : state) {
        std::ostringstream out;
        backward::Printer printer;
        printer.snippet = false;
        printer.color_mode = backward::ColorMode::never;
        printer.print(st, out);
        benchmark::DoNotOptimize(out.str());
    }
}
BENCHMARK(BM_Format_BarePrinter)->Unit(benchmark::kMicrosecond);

// One Log::Error reaching Errors.txt: the caller's stack, its text, the append. range(0) = 1
// waits for the writer's thread each time (the whole record), 0 measures what the calling
// thread pays.
void BM_ErrorRecord(benchmark::State& state) {
    engine::Log::SetEcho(false);
    std::string dir = (std::filesystem::temp_directory_path() / "catorium-bench-errors").string();
    std::filesystem::create_directories(dir);
    engine::Services services;
    services.dataDir = dir;
    engine::Scene scene;
    scene.setServices(&services);
    auto* writer = scene.root().AddChild("ErrorWriter")->AddComponent<game::ErrorWriter>();
    engine::Log::Error("warm-up");
    writer->Flush();
    const bool whole = state.range(0) == 1;
    for (auto _ : state) {
        engine::Log::Error("disk full");
        if (whole) writer->Flush();
    }
    writer->Flush();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ErrorRecord)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ErrorRecord_BareBackward(benchmark::State& state) {
    std::string path = (std::filesystem::temp_directory_path() / "catorium-bench-errors-bare.txt").string();
    backward::TraceResolver resolver;
    for (auto _ : state) {
        backward::StackTrace st;
        st.load_here(engine::StackTrace::kMaxFrames);
        backward::Printer printer;
        printer.snippet = false;
        printer.color_mode = backward::ColorMode::never;
        std::ostringstream out;
        out << "2024-03-05T14:07:09Z\ndisk full\n";
        printer.print(st, out);
        std::string text = out.str();
        if (std::FILE* f = std::fopen(path.c_str(), "a")) {
            std::fwrite(text.data(), 1, text.size(), f);
            std::fclose(f);
        }
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_ErrorRecord_BareBackward)->Unit(benchmark::kMicrosecond);

// A throw and catch: every throw takes its stack on the way.
void BM_ThrowAndCatch(benchmark::State& state) {
    for (auto _ : state) {
        try {
            throw std::runtime_error("x");
        } catch (const std::exception& e) {
            benchmark::DoNotOptimize(e.what());
        }
    }
}
BENCHMARK(BM_ThrowAndCatch);

// The same unwinding without the stack taken: a stored exception rethrown does not pass
// through the throw hook.
void BM_ThrowAndCatch_WithoutHook(benchmark::State& state) {
    std::exception_ptr stored = std::make_exception_ptr(std::runtime_error("x"));
    for (auto _ : state) {
        try {
            std::rethrow_exception(stored);
        } catch (const std::exception& e) {
            benchmark::DoNotOptimize(e.what());
        }
    }
}
BENCHMARK(BM_ThrowAndCatch_WithoutHook);

}  // namespace

BENCHMARK_MAIN();
