/*
 * Fills the shared definition table, one row per achievement type. Rows stand in the order written
 * here, which is not the numeric order of the types, so a row has to be found by its type and not
 * by using the type as an index.
 */
#include "gameflow/Achievements.h"

void Achievements::initAchievements()
{
    using T = AchievementType;
    // With the second threshold the text reads "Cut 10 trees.". A row needs all five thresholds: a
    // shorter list still compiles, but leaves zeros at the end and so breaks the ascending order.
    addAchievementDef({T::CutDownTrees, "The Woodcutter", "Cut $COUNT$ trees.", {1, 10, 50, 100, 500}});
    addAchievementDef({T::SwimmingTime, "The Swimmer", "Spend $COUNT$ minutes swimming.", {1, 5, 30, 60, 120}});
    addAchievementDef({T::Revival, "The Revival", "Revive yourself $COUNT$ times.", {1, 5, 30, 60, 120}});
    addAchievementDef({T::BirdHunter, "The Bird Hunter", "Kill $COUNT$ birds.", {1, 5, 30, 60, 120}});
    addAchievementDef({T::DivingTime, "The Diver", "Spend $COUNT$ minutes underwater.", {1, 5, 30, 60, 120}});
    addAchievementDef({T::KeepGameOpen, "Long Player", "Keep game open for $COUNT$ minutes.", {15, 30, 60, 120, 240}});
    addAchievementDef({T::CraftSomething, "The Crafter", "Craft $COUNT$ items.", {1, 5, 25, 50, 100}});
    addAchievementDef({T::BuildSomething, "The Builder", "Build $COUNT$ objects.", {1, 5, 25, 50, 100}});
    addAchievementDef({T::BuildWalls, "Build a Wall!", "Build $COUNT$ wall objects.", {1, 5, 25, 50, 100}});
    addAchievementDef({T::FishFishes, "The Fisherman", "Catch $COUNT$ fishes with fishing rod.", {1, 5, 25, 50, 100}});
    addAchievementDef({T::Skyscraper, "The Skyscraper", "Build building $COUNT$ floors high.", {1, 5, 10, 25, 50}});
    addAchievementDef(
        {T::MushroomPicker, "Mushroom Picker", "Build building $COUNT$ floors high.", {1, 5, 10, 25, 50}});
}
