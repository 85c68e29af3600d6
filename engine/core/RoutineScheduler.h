// Runs the routines that components started: resumes each once per frame when its wait is over.
// [internal to engine/core: components start and stop routines through Component]
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

class RoutineScheduler {
public:
    /// Runs `routine` up to its first wait and keeps it when it has not ended.
    RoutineHandle start(Component& owner, std::string name, Routine routine);
    bool isRunning(std::uint64_t id) const;
    void stop(std::uint64_t id);
    /// Stops every routine of `owner` started under `name`.
    void stopNamed(const Component& owner, std::string_view name);
    void stopAll(const Component& owner);
    /// The routines phase of a frame.
    void runFramePass();
    /// Resumes the routines waiting for the fixed step that has just run.
    void runFixedStepPass();
    /// Destroys every routine frame without resuming it.
    void clear();
    std::size_t count() const { return entries.size(); }

private:
    struct Entry {
        std::uint64_t id = 0;
        Ref<Component> owner;
        int ownerId = 0;
        std::string name;
        Routine routine;
        bool bRunning = false;
        bool bStopped = false;
    };

    /// Resumes the entry's innermost routine once; false when it has ended.
    void resume(Entry& entry);
    bool waitIsOver(const RoutineWait& wait, bool bFixedPass) const;
    void finish(Entry& entry);
    void compact();

    std::vector<std::unique_ptr<Entry>> entries;
    std::uint64_t nextId = 1;
    int passDepth = 0;
};

} // namespace engine
