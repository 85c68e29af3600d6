// The store of learnt recipes, keyed by result item id, and its save block: uint16 count, then
// per entry an int64 binary date-time and a uint16 item id (ids above 65535 do not survive).
#pragma once

#include "engine/io/DateTime.h"
#include "items/CraftRecipe.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class BinaryReader;
class BinaryWriter;
} // namespace engine

struct LearntRecipe {
    engine::DateTime whenLearnt; ///< local time of learning
    std::int32_t learntItemID = 0;

    void writeTo(engine::BinaryWriter& bw) const;
    void readFrom(engine::BinaryReader& br);
};

class Skills {
public:
    /// The one store; null until first needed.
    static inline std::unique_ptr<Skills> Singleton;

    std::vector<LearntRecipe> learnt; ///< in the order learnt or read

    static void ensureAllocated();
    /// False without a store.
    static bool hasLearntSafe(int itemID);
    bool hasLearnt(int id) const;
    bool hasLearnt(const CraftRecipe& recipe) const { return hasLearnt(recipe.itemID); }
    /// Appends an entry stamped now, unless that id is learnt already.
    void markAsLearnt(int itemID);
    void markAsLearnt(const CraftRecipe& recipe) { markAsLearnt(recipe.itemID); }
    static void forceLearnRecipe(const CraftRecipe& cr);
    /// Marks a random learnable recipe learnt and returns it; null when none is learnable.
    const CraftRecipe* learnRandomRecipe();
    static const CraftRecipe* learnRandomRecipeSafe();
    /// A recipe neither known from start nor learnt whose craftable ingredients are all learnt,
    /// found from a random start in the database's current order; null when there is none.
    const CraftRecipe* findRandomRecipeToLearn() const;
    static int getLearntRecipesCount();
    /// Two green notification lines naming cr's result item: how it was learnt, then (bold) that
    /// it can be crafted now.
    static void printLearnNotificationFor(const CraftRecipe& cr, bool bFromBook);

    /// Both return false: the block reports no error of its own.
    static bool writeSkillsTo(engine::BinaryWriter& bw);
    static bool readSkillsFrom(engine::BinaryReader& br);
    void writeTo(engine::BinaryWriter& bw) const;
    void readFrom(engine::BinaryReader& br);
};
