// A static event of the inventory: handlers are called in subscription order on each raise.
#pragma once

#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class InventoryEvent {
public:
    using Handler = std::function<void(Args...)>;

    /// Adds a handler; the id unsubscribes it.
    int subscribe(Handler handler)
    {
        handlers.emplace_back(++lastId, std::move(handler));
        return lastId;
    }
    /// Removes that handler; an unknown id is ignored.
    void unsubscribe(int id)
    {
        std::erase_if(handlers, [id](const auto& entry) { return entry.first == id; });
    }
    /// Calls every handler; nothing when there are none. A handler may unsubscribe itself.
    void raise(Args... args) const
    {
        const auto snapshot = handlers;
        for (const auto& entry : snapshot) {
            entry.second(args...);
        }
    }
    bool empty() const { return handlers.empty(); }

private:
    std::vector<std::pair<int, Handler>> handlers;
    int lastId = 0;
};
