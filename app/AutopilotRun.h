// The autopilot run of the play command: the autopilot plays the level while the app adds, as
// injected input and not as game rules, what the autopilot does not do itself: eating and drinking
// below half bars, building a campfire and a floor once they are affordable, and closing a
// storage's panel that its Use key opened (the panel would hold the game paused). It reports each
// game minute and compares a save with the game read back from it.
#pragma once

#include "gameflow/SaveLoad.h"

#include "engine/core/Ref.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

class AutopilotRun {
public:
    static constexpr float HUNGRY_BELOW = 50.0f;    // eat when food is below this
    static constexpr float THIRSTY_BELOW = 50.0f;   // drink when water is below this
    static constexpr float USE_TIME = 2.5f;         // eating, drinking or placing takes this [Units: s]
    static constexpr float LOOK_DOWN_PITCH = 50.0f; // looking at the ground in front to place [Units: degrees]
    static constexpr int MAX_BUILD_TRIES = 5;       // placing the campfire or the floor is given up after this

    /// Switches the autopilot on for the whole run.
    static void forceOn();
    /// After each frame: notes the targets the autopilot chose and gives the injected input.
    void tick(float dt);
    /// The report of game minute `minute`: state, place, bars, statistics, inventory.
    void printMinute(int minute) const;
    /// "autopilot: N targets found, ..." at the end of the run.
    void printSummary() const;

    int targetsFound() const { return static_cast<int>(targets.size()); }
    int pickupsTaken() const;

    /// Block by block, a against b byte for byte; logs each difference as an error. [what: for the log]
    static bool compareExactly(const std::vector<SavedBlockBytes>& a, const std::vector<SavedBlockBytes>& b,
                               const std::string& what);
    /// As compareExactly, except that the blocks the level entry's own frames touch (the player's
    /// bars and place, play time, the hour, settling bodies) may differ by what those frames can
    /// change: records may move by their tolerances, and pick-ups, animals and storages that
    /// spawners add during those frames may follow the saved records, as those that a despawner
    /// removes (a far sea-floor item, a culled floating crate, an animal's body) may be missing.
    static bool compareAfterEntry(const std::vector<SavedBlockBytes>& saved,
                                  const std::vector<SavedBlockBytes>& entered);

private:
    enum class Task { None, Eating, Drinking, PlacingCampfire, BuildingFloor };

    void noteTarget();
    void closeStoragePanel(float dt);
    void startTasks();
    bool startEating(bool bDrink);
    bool startCampfire();
    bool startFloor();
    void keepFloorSelected();
    void finishTask();

    Task task = Task::None;
    float taskTime = 0.0f;        // [Units: s]
    float storageOpenTime = 0.0f; // how long a storage's panel has been shown [Units: s]
    int storagesClosed = 0;
    bool bCampfireBuilt = false;
    bool bFloorBuilt = false;
    int campfireTries = 0;
    int floorTries = 0;
    int eaten = 0;
    int drunk = 0;
    const void* lastState = nullptr;
    std::set<int> targets;                                        // instance ids of the chosen targets
    std::map<int, engine::Ref<engine::GameObject>> pickupTargets; // of those, the pick-ups
};
