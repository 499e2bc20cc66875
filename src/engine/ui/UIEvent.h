#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// The event of a control (a button's click, a toggle's change). Two kinds of listener: the
// persistent ones the scene builder wires, and the ones code adds at run time.
// RemoveAllListeners drops only the run-time ones, as scene wiring must survive a window
// that rebinds its buttons. Persistent listeners run first, each kind in the order added;
// a listener may add or remove listeners while the event runs.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    int AddPersistentListener(Listener fn) { return Add(std::move(fn), true); }
    int AddListener(Listener fn) { return Add(std::move(fn), false); }
    void RemoveListener(int id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id && !e.persistent; });
    }
    void RemoveAllListeners() {
        std::erase_if(entries_, [](const Entry& e) { return !e.persistent; });
    }
    void RemoveAllPersistentListeners() {
        std::erase_if(entries_, [](const Entry& e) { return e.persistent; });
    }
    int listenerCount() const { return count(false); }
    int persistentListenerCount() const { return count(true); }

    void Invoke(Args... args) {
        // A copy: listeners removed during the call still finish this round safely.
        auto snapshot = entries_;
        for (int pass = 0; pass < 2; ++pass)
            for (auto& e : snapshot)
                if (e.persistent == (pass == 0) && e.fn && *e.fn) (*e.fn)(args...);
    }

private:
    struct Entry {
        int id;
        bool persistent;
        std::shared_ptr<Listener> fn;
    };
    int Add(Listener fn, bool persistent) {
        int id = nextId_++;
        entries_.push_back({id, persistent, std::make_shared<Listener>(std::move(fn))});
        return id;
    }
    int count(bool persistent) const {
        int n = 0;
        for (auto& e : entries_) n += e.persistent == persistent ? 1 : 0;
        return n;
    }
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace engine
