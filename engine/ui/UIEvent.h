// A list of listeners a widget calls when something happens to it (a click, a new value).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// Listeners are called in the order they were added. A listener may add or remove listeners
/// (itself included) while the event runs: the change applies from the next invoke, so one
/// invoke calls exactly the listeners present when it began, minus any removed meanwhile.
template <typename... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint32_t;
    static constexpr ListenerId NO_LISTENER = 0;

    UIEvent() = default;
    /// Listeners are wired at run time to one widget; a copied widget (instantiate) starts with none.
    UIEvent(const UIEvent&) {}
    UIEvent& operator=(const UIEvent& other)
    {
        if (this != &other) {
            removeAllListeners();
        }
        return *this;
    }
    UIEvent(UIEvent&&) noexcept = default;
    UIEvent& operator=(UIEvent&&) noexcept = default;

    /// Returns the id to pass to removeListener; an empty function is refused with NO_LISTENER.
    ListenerId addListener(Listener listener)
    {
        if (!listener) {
            return NO_LISTENER;
        }
        entries.push_back({++lastId, std::make_shared<Slot>(Slot{std::move(listener), false})});
        return lastId;
    }

    /// True when the id was present.
    bool removeListener(ListenerId id)
    {
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (it->id == id) {
                it->slot->bRemoved = true; // a running invoke skips it; its function lives until then
                entries.erase(it);
                return true;
            }
        }
        return false;
    }

    void removeAllListeners()
    {
        for (Entry& entry : entries) {
            entry.slot->bRemoved = true;
        }
        entries.clear();
    }

    int listenerCount() const { return static_cast<int>(entries.size()); }

    void invoke(Args... args) const
    {
        const std::vector<Entry> snapshot = entries;
        for (const Entry& entry : snapshot) {
            if (!entry.slot->bRemoved) {
                entry.slot->listener(args...);
            }
        }
    }

private:
    struct Slot {
        Listener listener;
        bool bRemoved;
    };
    struct Entry {
        ListenerId id;
        std::shared_ptr<Slot> slot;
    };
    std::vector<Entry> entries;
    ListenerId lastId = NO_LISTENER;
};

} // namespace engine
