#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace game {

// An ordered multicast callback that ad network threads may raise while the main thread adds
// or removes handlers. Handlers run outside the lock, in the order they were added.
template <class... Args>
class AdCallback {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler handler) {
        std::lock_guard lock(mutex_);
        int id = nextId_++;
        handlers_.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }
    void Remove(int id) {
        std::lock_guard lock(mutex_);
        std::erase_if(handlers_, [id](const Slot& s) { return s.id == id; });
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        handlers_.clear();
    }
    void Invoke(Args... args) const {
        std::vector<std::shared_ptr<Handler>> copy;
        {
            std::lock_guard lock(mutex_);
            for (auto& s : handlers_) copy.push_back(s.fn);
        }
        for (auto& fn : copy) (*fn)(args...);
    }
    size_t size() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }

private:
    struct Slot {
        int id;
        std::shared_ptr<Handler> fn;
    };
    mutable std::mutex mutex_;
    std::vector<Slot> handlers_;
    int nextId_ = 1;
};

}  // namespace game
