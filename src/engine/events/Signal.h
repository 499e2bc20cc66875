#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Ordered multicast notification. Handlers run in the order they connected. A handler may
// connect or disconnect handlers while the signal is being emitted: handlers connected during
// an emission are not called by it, handlers disconnected during it are not called again.
template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    int Connect(Handler handler, const void* owner = nullptr) {
        int id = nextId_++;
        slots_.push_back({id, owner, std::make_shared<Handler>(std::move(handler)), true});
        return id;
    }
    void Disconnect(int id) {
        for (auto& s : slots_)
            if (s.id == id) s.alive = false;
        Compact();
    }
    void DisconnectOwner(const void* owner) {
        for (auto& s : slots_)
            if (owner && s.owner == owner) s.alive = false;
        Compact();
    }
    void DisconnectAll() {
        for (auto& s : slots_) s.alive = false;
        Compact();
    }
    void Emit(Args... args) {
        ++depth_;
        size_t n = slots_.size();
        for (size_t i = 0; i < n; ++i) {
            if (!slots_[i].alive) continue;
            auto fn = slots_[i].fn;  // keeps the handler alive while it runs
            (*fn)(args...);
        }
        --depth_;
        Compact();
    }
    void operator()(Args... args) { Emit(args...); }
    size_t size() const {
        return static_cast<size_t>(std::count_if(slots_.begin(), slots_.end(), [](auto& s) { return s.alive; }));
    }
    bool empty() const { return size() == 0; }

private:
    struct Slot {
        int id;
        const void* owner;
        std::shared_ptr<Handler> fn;
        bool alive;
    };
    void Compact() {
        if (depth_ == 0) std::erase_if(slots_, [](const Slot& s) { return !s.alive; });
    }
    std::vector<Slot> slots_;
    int nextId_ = 1;
    int depth_ = 0;
};

// A single-slot callback: assigning replaces the previous handler.
template <class... Args>
class Callback {
public:
    Callback& operator=(std::function<void(Args...)> fn) {
        fn_ = std::move(fn);
        return *this;
    }
    void Set(std::function<void(Args...)> fn) { fn_ = std::move(fn); }
    void Clear() { fn_ = nullptr; }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    // Calls the handler when one is set.
    void Invoke(Args... args) const {
        if (fn_) {
            auto copy = fn_;
            copy(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    std::function<void(Args...)> fn_;
};

}  // namespace engine
