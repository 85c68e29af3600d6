// Calls scheduled by name on a component, run in the frame's delayed-calls phase on scaled time.
// [internal to engine/core: components schedule through Component::invoke]
#pragma once

#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

class DelayedCalls {
public:
    /// `rate` < 0 for a single call. [Units: s]
    void schedule(Component& owner, std::string name, double delay, double rate, std::function<void()> fn);
    /// Cancels the owner's calls under `name`, or all of them when `name` is null.
    void cancel(const Component& owner, const std::string* name);
    bool isScheduled(const Component& owner, const std::string* name) const;
    /// Runs every call that is due at scaled time `now`; each at most once per pass.
    void runPass(double now);
    void clear();
    std::size_t count() const { return calls.size(); }

private:
    struct Call {
        Ref<Component> owner;
        int ownerId = 0;
        std::string name;
        double due = 0.0;
        double rate = -1.0;
        std::function<void()> fn;
        bool bCancelled = false;
    };
    std::vector<std::unique_ptr<Call>> calls;
    int passDepth = 0;
};

} // namespace engine
