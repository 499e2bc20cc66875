#pragma once
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/events/Signal.h"

namespace engine {

// Typed publish/subscribe bus. Raise delivers synchronously, inside the call, to every current
// listener of the event's type in subscription order; (un)subscribing during delivery is safe.
class EventBus {
public:
    template <class E>
    int Subscribe(const void* owner, std::function<void(const E&)> listener) {
        return channel<E>().Connect(std::move(listener), owner);
    }
    template <class E>
    void Unsubscribe(const void* owner) {
        channel<E>().DisconnectOwner(owner);
    }
    template <class E>
    void UnsubscribeId(int id) {
        channel<E>().Disconnect(id);
    }
    // Removes the owner's listeners of every type.
    void UnsubscribeAll(const void* owner) {
        for (auto& [type, ch] : channels_) ch->DisconnectOwner(owner);
    }
    template <class E>
    void Raise(const E& event) {
        auto it = channels_.find(std::type_index(typeid(E)));
        if (it == channels_.end()) return;
        auto keep = it->second;  // a listener may add channels and rehash the map
        static_cast<Channel<E>*>(keep.get())->signal.Emit(event);
    }
    template <class E>
    size_t ListenerCount() const {
        auto it = channels_.find(std::type_index(typeid(E)));
        return it == channels_.end() ? 0 : static_cast<Channel<E>*>(it->second.get())->signal.size();
    }

private:
    struct ChannelBase {
        virtual ~ChannelBase() = default;
        virtual void DisconnectOwner(const void* owner) = 0;
    };
    template <class E>
    struct Channel : ChannelBase {
        Signal<const E&> signal;
        void DisconnectOwner(const void* owner) override { signal.DisconnectOwner(owner); }
    };
    template <class E>
    Signal<const E&>& channel() {
        auto& slot = channels_[std::type_index(typeid(E))];
        if (!slot) slot = std::make_shared<Channel<E>>();
        return static_cast<Channel<E>*>(slot.get())->signal;
    }
    std::unordered_map<std::type_index, std::shared_ptr<ChannelBase>> channels_;
};

}  // namespace engine
