// The player's running statistics: fifteen counts and three times. Raised by game code through
// one-line static operations, kept in the save file as the 72-byte statistics block, shown by the
// statistics page. One record for the whole run: a new game keeps counting, a loaded game replaces it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class BinaryReader;
class BinaryWriter;
} // namespace engine

class Stats {
public:
    /// Bytes of the statistics block: eighteen 4-byte fields.
    static constexpr int BLOCK_SIZE = 72;
    /// Above this many total hours the days are shown too.
    static constexpr double DAYS_SHOWN_AFTER_HOURS = 23.0;
    /// Longer times are shown as this many seconds, so the millisecond count stays in range. [Units: s]
    static constexpr double MAX_FORMATTED_SECONDS = 1.0e12;

    std::int32_t craftedItems = 0;
    std::int32_t cutDownTrees = 0;
    float swimmingTime = 0.0f; // [Units: s]
    float divingTime = 0.0f;   // [Units: s]
    std::int32_t buildWalls = 0;
    std::int32_t fishedFishes = 0;
    std::int32_t caughtByHandFishes = 0;
    std::int32_t killedAnimals = 0;
    std::int32_t killedBirds = 0;
    float activeGameTime = 0.0f; // [Units: s]
    std::int32_t builds = 0;
    std::int32_t pegsPlaced = 0;
    std::int32_t pegsConnectedByRope = 0;
    std::int32_t booksRead = 0;
    std::int32_t itemsDrink = 0;
    std::int32_t itemsEaten = 0;
    std::int32_t grassCuts = 0;
    std::int32_t minedStones = 0;

    /// The one record, made all zero by ensureAllocated; null before the first use of the run.
    static inline std::unique_ptr<Stats> Singleton;
    static void ensureAllocated();

    static void onItemCrafted();
    static void onTreeCutDown();
    static void onStoneMined();
    static void onThingBuild();
    static void onPegPlaced();
    static void onPegsConnectedByRope();
    static void onFishCaughtByHand();
    static void onFishCaughtByFishingRod();
    static void onBookRead();
    static void onItemEaten();
    static void onItemDrink();
    static void onGrassCut();
    static void onAnimalKilled();
    static void onBirdKilled();
    static void onWallBuild();
    /// Adds deltaTime [Units: s] to the time of that name.
    static void onGameNonPaused(float deltaTime);
    static void onSwimming(float deltaTime);
    static void onDiving(float deltaTime);

    // Readers: 0 (the times: the empty text) before the record exists; they never create it.
    static int getCraftedObjectsSafe();
    static int getFishesCaught_ByFishingRod();
    static int getFishesCaught_ByHand();
    static int getPegsPlaced();
    static int getMinedStones();
    static int getBooksRead();
    static int getPegsConnectedByRope();
    static int getBuilds();
    static int getCutDownTrees();
    static int getKilledAnimals();
    static int getGrassCuts();
    static int getKilledBirds();
    static std::string getTotalSwimmingTime_formated();
    static std::string getTotalDivingTime_formated();
    static std::string getTotalGameTime_formated();

    /// Writes the block. Returns false (no failure).
    static bool writeStatsTo(engine::BinaryWriter& bw);
    /// Reads the block into the record. Returns false; a short block shows in br.failed().
    static bool readStatsFrom(engine::BinaryReader& br);
    void writeTo(engine::BinaryWriter& bw) const;
    void readFrom(engine::BinaryReader& br);

    /// "HH h, MM m, SS s", or "DD d, HH h, MM m, SS s" past 23 hours; the span is rounded to the
    /// millisecond and the fraction of a second dropped. Negative or non-finite seconds count as 0,
    /// more than MAX_FORMATTED_SECONDS as that.
    static std::string formatTime(float seconds);
};
