/*
 * Keeps the recipes learnt so far, picks new ones to teach and saves them as one block of the
 * saved game. The static calls that learn or save create the shared store when it is absent, while
 * the plain queries answer false or 0 without creating it. Teaching goes from a random search of
 * the crafting database to markAsLearnt, which refuses an id that is already there. Loading
 * replaces the whole store instead of merging into it.
 */
#include "items/Skills.h"

#include "common/Notifications.h"
#include "common/SaveBlocks.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "items/ItemsDBAccessor.h"
#include "items/NewCraftSystem.h"

#include <algorithm>

void LearntRecipe::writeTo(engine::BinaryWriter& bw) const
{
    bw.writeInt64(whenLearnt.toBinary());
    bw.writeUInt16(static_cast<std::uint16_t>(learntItemID));
}

void LearntRecipe::readFrom(engine::BinaryReader& br)
{
    whenLearnt = engine::DateTime::fromBinary(br.readInt64());
    learntItemID = br.readUInt16();
}

void Skills::ensureAllocated()
{
    if (Singleton == nullptr) {
        Singleton = std::make_unique<Skills>();
    }
}

bool Skills::hasLearntSafe(int itemID)
{
    return Singleton != nullptr && Singleton->hasLearnt(itemID);
}

bool Skills::hasLearnt(int id) const
{
    return std::any_of(learnt.begin(), learnt.end(), [id](const LearntRecipe& r) { return r.learntItemID == id; });
}

void Skills::markAsLearnt(int itemID)
{
    // Keeps the first entry and its time when an id is learnt again.
    if (!hasLearnt(itemID)) {
        learnt.push_back({engine::DateTime::now(), itemID});
    }
}

void Skills::forceLearnRecipe(const CraftRecipe& cr)
{
    ensureAllocated();
    Singleton->markAsLearnt(cr.itemID);
}

const CraftRecipe* Skills::learnRandomRecipe()
{
    const CraftRecipe* recipe = findRandomRecipeToLearn();
    if (recipe != nullptr) {
        markAsLearnt(recipe->itemID);
    }
    return recipe;
}

const CraftRecipe* Skills::learnRandomRecipeSafe()
{
    ensureAllocated();
    return Singleton->learnRandomRecipe();
}

const CraftRecipe* Skills::findRandomRecipeToLearn() const
{
    // Must come before cdb is read, since that pointer can be null until the recipes are loaded.
    NewCraftSystem::loadDBIfNotPResent();
    const CraftDataBaseList* db = NewCraftSystem::cdb;
    if (db == nullptr || db->recipes.empty()) {
        return nullptr;
    }
    const int n = static_cast<int>(db->recipes.size());
    const int start = engine::Random::range(0, n);
    for (int i = 0; i < n; ++i) {
        // The wrap visits each recipe once: with 4 recipes and start 2 the order is 2, 3, 0, 1. A
        // null result therefore means that nothing is learnable, not that the draw was unlucky.
        const CraftRecipe& recipe = db->recipes[static_cast<std::size_t>((start + i) % n)];
        if (recipe.bKnownFromStart || hasLearnt(recipe.itemID)) {
            continue;
        }
        // A recipe without an ingredient list gets an empty one, which all_of accepts, so it is
        // learnable.
        const auto& ingredients = recipe.ingredients ? *recipe.ingredients : std::vector<CraftIngredient>{};
        const bool bLearnable = std::all_of(ingredients.begin(), ingredients.end(), [&](const CraftIngredient& ing) {
            // Raw material passes because it is not craftable. A craftable ingredient must be in
            // the learnt list; being known from start does not count.
            return !db->isCraftable(ing.itemID) || hasLearnt(ing.itemID);
        });
        if (bLearnable) {
            // Points into the database's own vector, so use it before that list is sorted or
            // rebuilt.
            return &recipe;
        }
    }
    return nullptr;
}

int Skills::getLearntRecipesCount()
{
    return Singleton == nullptr ? 0 : static_cast<int>(Singleton->learnt.size());
}

void Skills::printLearnNotificationFor(const CraftRecipe& cr, bool bFromBook)
{
    // Without a database row the name stays empty and both lines are still posted.
    const ItemPtr row = ItemsDBAccessor::getItemByID(cr.itemID);
    const std::string name = row != nullptr ? row->itemName : std::string();
    const std::string how =
        bFromBook ? "You've read a book and learnt new recipe: " : "You've watched video and learnt new recipe: ";
    Notifications::AddNotification(how + name, Notifications::COLOR_GREEN, engine::FontStyle::Normal);
    Notifications::AddNotification("Now you can craft " + name + "!", Notifications::COLOR_GREEN,
                                   engine::FontStyle::Bold);
}

bool Skills::writeSkillsTo(engine::BinaryWriter& bw)
{
    ensureAllocated();
    Singleton->writeTo(bw);
    return false;
}

bool Skills::readSkillsFrom(engine::BinaryReader& br)
{
    // readFrom only appends, so it needs a fresh store to start from.
    Singleton = std::make_unique<Skills>();
    Singleton->readFrom(br);
    return false;
}

void Skills::writeTo(engine::BinaryWriter& bw) const
{
    // The count goes first because readFrom has no other mark for the end of the block.
    bw.writeUInt16(static_cast<std::uint16_t>(learnt.size()));
    for (const LearntRecipe& entry : learnt) {
        entry.writeTo(bw);
    }
}

void Skills::readFrom(engine::BinaryReader& br)
{
    const std::uint16_t count = br.readUInt16();
    for (std::uint16_t i = 0; i < count && !br.failed(); ++i) {
        LearntRecipe entry;
        entry.readFrom(br);
        // A read that fails halfway through an entry must not leave a half-filled recipe in the
        // list.
        if (!br.failed()) {
            learnt.push_back(entry);
        }
    }
}

namespace {

// The learnt-recipes reader reports no failure of its own.
const SaveBlockRegistration learntRecipesBlock{{
    .slot = SaveBlockSlot::LearntRecipes,
    .name = "learnt-recipes",
    .write = [](engine::BinaryWriter& bw) { Skills::writeSkillsTo(bw); },
    .read =
        [](engine::BinaryReader& br) {
            Skills::readSkillsFrom(br);
            return false;
        },
}};

} // namespace

namespace {

// A new game starts with no learnt recipes.
const engine::StaticReset staticReset{[] { Skills::Singleton.reset(); }};

} // namespace
