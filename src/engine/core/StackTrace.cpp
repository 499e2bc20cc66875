#include "engine/core/StackTrace.h"

#define BACKWARD_HAS_DW 1
#include <backward.hpp>
#include <cxxabi.h>
#include <dlfcn.h>
#include <ucontext.h>

#include <cstdlib>
#include <mutex>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

#if defined(__SANITIZE_ADDRESS__)
#define CATORIUM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CATORIUM_ASAN 1
#endif
#endif
#ifdef CATORIUM_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace engine {
namespace {

// The stack at the latest throw on this thread, kept until the next throw.
struct ThrowSite {
    const std::type_info* type = nullptr;
    std::vector<void*> frames;
};
thread_local ThrowSite tThrowSite;
thread_local bool tInsideCapture = false;

// Resolving loads the binaries' debug information once; one resolver keeps it for the run.
std::mutex& ResolverMutex() {
    static std::mutex mutex;
    return mutex;
}

backward::TraceResolver& Resolver() {
    static backward::TraceResolver resolver;
    return resolver;
}

// The tracing and logging machinery itself is left out of every trace.
bool Hidden(std::string_view function, std::string_view file) {
    static constexpr std::string_view kFunctions[] = {"backward::", "engine::StackTrace::", "engine::Log::", "__cxa_throw",
                                                       "_Unwind_", "engine::(anonymous namespace)::RecordThrow"};
    for (auto prefix : kFunctions)
        if (function.substr(0, prefix.size()) == prefix) return true;
    static constexpr std::string_view kFiles[] = {"engine/core/StackTrace.cpp", "engine/core/Log.cpp", "backward.hpp"};
    for (auto suffix : kFiles)
        if (file.size() >= suffix.size() && file.substr(file.size() - suffix.size()) == suffix) return true;
    return false;
}

// "ns::Class::Method(int, float) const" -> "ns::Class::Method": the types make lines long and
// the file and line already tell the overload.
std::string WithoutParameters(std::string name) {
    if (size_t clone = name.find(" [clone "); clone != std::string::npos) name.resize(clone);
    size_t end = name.size();
    if (name.size() >= 6 && name.compare(name.size() - 6, 6, " const") == 0) end -= 6;
    if (end == 0 || name[end - 1] != ')') return name;
    int depth = 0;
    for (size_t i = end; i-- > 0;) {
        if (name[i] == ')') ++depth;
        if (name[i] == '(' && --depth == 0) {
            if (i > 0) name.resize(i);
            return name;
        }
    }
    return name;
}

// Paths inside the source tree are shown from its src/ or tests/ folder on.
std::string ShortPath(const std::string& path) {
    for (const char* folder : {"/src/", "/tests/"})
        if (size_t at = path.rfind(folder); at != std::string::npos) return path.substr(at + 1);
    return path;
}

std::string Location(const backward::ResolvedTrace::SourceLoc& loc) {
    if (loc.filename.empty()) return {};
    return ShortPath(loc.filename) + ":" + std::to_string(loc.line);
}

void AppendFrame(std::string& out, const std::string& function, const std::string& where) {
    out += "  at ";
    out += function.empty() ? "??" : function;
    if (!where.empty()) out += " (" + where + ")";
    out += '\n';
}

struct CachedFrame {
    std::string text;  // its lines, inlined calls included
    bool reachesMain = false;
};
constexpr size_t kCacheLimit = 4096;

CachedFrame Resolve(backward::TraceResolver& resolver, void* address, size_t index) {
    backward::ResolvedTrace t = resolver.resolve(backward::ResolvedTrace(backward::Trace(address, index)));
    // The innermost inlined call first, then the calls it was inlined into; the outermost is
    // the real function, whose full name the symbol table has.
    std::vector<backward::ResolvedTrace::SourceLoc> chain{t.source};
    chain.insert(chain.end(), t.inliners.begin(), t.inliners.end());
    if (!t.object_function.empty()) chain.back().function = WithoutParameters(t.object_function);
    CachedFrame frame;
    for (const auto& loc : chain) {
        if (Hidden(loc.function, loc.filename)) continue;
        std::string where = Location(loc);
        if (where.empty() && !t.object_filename.empty()) {
            size_t slash = t.object_filename.rfind('/');
            where = slash == std::string::npos ? t.object_filename : t.object_filename.substr(slash + 1);
        }
        AppendFrame(frame.text, loc.function, where);
        frame.reachesMain = frame.reachesMain || loc.function == "main";
    }
    return frame;
}

void RecordThrow(const std::type_info* type) {
    if (tInsideCapture) return;
    tInsideCapture = true;
    try {
        tThrowSite.type = type;
        tThrowSite.frames = StackTrace::Capture();
    } catch (...) {
        tThrowSite.frames.clear();
    }
    tInsideCapture = false;
}

}  // namespace

std::vector<void*> StackTrace::Capture() {
    backward::StackTrace st;
    st.load_here(kMaxFrames);
    std::vector<void*> out;
    out.reserve(st.size());
    for (size_t i = 0; i < st.size(); ++i) out.push_back(st[i].addr);
    return out;
}

std::vector<void*> StackTrace::CaptureFromSignal(void* ucontext) {
    void* pc = nullptr;
#if defined(__x86_64__)
    if (ucontext) pc = reinterpret_cast<void*>(static_cast<ucontext_t*>(ucontext)->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    if (ucontext) pc = reinterpret_cast<void*>(static_cast<ucontext_t*>(ucontext)->uc_mcontext.pc);
#endif
    backward::StackTrace st;
    if (pc)
        st.load_from(pc, kMaxFrames, ucontext);
    else
        st.load_here(kMaxFrames, ucontext);
    std::vector<void*> out;
    out.reserve(st.size());
    for (size_t i = 0; i < st.size(); ++i) out.push_back(st[i].addr);
    return out;
}

std::string StackTrace::Format(const std::vector<void*>& addresses) {
    if (addresses.empty()) return {};
    std::lock_guard lock(ResolverMutex());
    backward::TraceResolver& resolver = Resolver();
    // Reading the debug information costs milliseconds a frame; the same return addresses come
    // back in every trace (the frame loop, main), so each is read once a run.
    static std::unordered_map<void*, CachedFrame> cache;
    std::string out;
    for (size_t i = 0; i < addresses.size(); ++i) {
        auto it = cache.find(addresses[i]);
        if (it == cache.end()) {
            if (cache.size() >= kCacheLimit) cache.clear();
            it = cache.emplace(addresses[i], Resolve(resolver, addresses[i], i)).first;
        }
        out += it->second.text;
        // What runs before main is the C library's business.
        if (it->second.reachesMain) break;
    }
    return out;
}

std::string StackTrace::FormatAfterCrash(const std::vector<void*>& addresses) {
    backward::TraceResolver resolver;
    std::string out;
    for (size_t i = 0; i < addresses.size(); ++i) {
        CachedFrame frame = Resolve(resolver, addresses[i], i);
        out += frame.text;
        if (frame.reachesMain) break;
    }
    return out;
}

std::string StackTrace::Here() { return Format(Capture()); }

std::vector<void*> StackTrace::OfCurrentExceptionFrames() {
    const std::type_info* current = abi::__cxa_current_exception_type();
    if (current && tThrowSite.type && *current == *tThrowSite.type && !tThrowSite.frames.empty()) return tThrowSite.frames;
    return Capture();
}

std::string StackTrace::OfCurrentException() { return Format(OfCurrentExceptionFrames()); }

}  // namespace engine

// Every throw in the process passes through here first, so the stack of the throw is known
// when a handler further up logs the exception. The runtime's own function does the throwing.
extern "C" void __cxa_throw(void* object, std::type_info* type, void (*destructor)(void*)) {
    using Real = void (*)(void*, std::type_info*, void (*)(void*));
    static Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "__cxa_throw"));
    if (!real) std::abort();
    engine::RecordThrow(type);
#ifdef CATORIUM_ASAN
    __asan_handle_no_return();
#endif
    real(object, type, destructor);
    __builtin_unreachable();
}
