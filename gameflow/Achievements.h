// The fixed table of achievement definitions, five thresholds each. Data only: nothing compares the
// statistics with it; the achievements page lists it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

enum class AchievementType : std::int32_t {
    None = 0,
    CraftSomething = 1,
    BuildSomething = 2,
    CutDownTrees = 3,
    SwimmingTime = 4,
    KeepGameOpen = 5,
    BuildWalls = 6,
    FishFishes = 7,
    Skyscraper = 8,
    MushroomPicker = 9,
    DivingTime = 10,
    Revival = 11,
    BirdHunter = 12,
    MaxAchievementTypes = 13,
};

struct Achievement {
    AchievementType type = AchievementType::None;
    std::string name;
    std::string desc;                     // "$COUNT$" stands for a threshold
    std::array<std::int32_t, 5> levels{}; // ascending
};

class Achievements {
public:
    static inline std::vector<Achievement> defs;

    static bool isInited() { return !defs.empty(); }
    static void addAchievementDef(Achievement a) { defs.push_back(std::move(a)); }
    /// Appends the twelve definitions, without checking whether they are there; callers test isInited.
    static void initAchievements();
};
