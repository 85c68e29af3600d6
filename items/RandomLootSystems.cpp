/*
 * Scatters chests and loose items over the active terrain when the two components start. Both
 * loops take a random point from pointOnTerrain and a random row from drawRow, and retry a
 * rejected row up to MAX_PICK_TRIES times. Chests reject rows by rarity and store copies with a
 * rolled count, while loose loot rejects rows that have no model. A missing terrain or too short a
 * database ends the whole run and leaves what was already placed.
 */
#include "items/RandomLootSystems.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "items/ItemsDBAccessor.h"
#include "items/StorageInventory.h"

namespace {

constexpr int PERCENT = 100;

const auto randomChestLootSystemType = engine::reflectComponent<RandomChestLootSystem>("RandomChestLootSystem")
                                           .field("amountOfChest", &RandomChestLootSystem::amountOfChest)
                                           .field("minItemInChest", &RandomChestLootSystem::minItemInChest)
                                           .field("maxItemInChest", &RandomChestLootSystem::maxItemInChest)
                                           .field("storageBox", &RandomChestLootSystem::storageBox);
const auto randomLootSystemType = engine::reflectComponent<RandomLootSystem>("RandomLootSystem")
                                      .field("amountOfLoot", &RandomLootSystem::amountOfLoot);

/// Rows 1 to count - 2 are drawn, never the first or the last; null (warned) with 2 rows or fewer.
const ItemPtr* drawRow(const ItemList& rows, const char* who)
{
    if (rows.size() <= 2) {
        engine::Log::warning(std::string(who) + ": the item database has " + std::to_string(rows.size()) +
                             " rows, none to draw from");
        return nullptr;
    }
    // The upper bound is exclusive: 10 rows give roll(1, 9), so rows 1 to 8 can come out, and 3
    // rows leave only row 1.
    return &rows[static_cast<std::size_t>(StorageInventory::roll(1, static_cast<int>(rows.size()) - 1))];
}

/// A point inside the active terrain, BORDER from its edges; none without a terrain.
std::optional<engine::Vector2> pointOnTerrain(const engine::Terrain*& terrain)
{
    // Also handed back through the parameter, so the caller can sample heights on the same
    // terrain. It may be used only when a point is returned.
    terrain = engine::Terrain::activeTerrain();
    if (terrain == nullptr || terrain->terrainData == nullptr) {
        return std::nullopt;
    }
    const engine::Vector3 size = terrain->terrainData->size();
    // The terrain's z extent goes into the vector's y, so callers must use y as the world z. A 500
    // wide terrain gives x from BORDER to 500 - BORDER.
    return engine::Vector2{
        engine::Random::range(RandomChestLootSystem::BORDER, size.x - RandomChestLootSystem::BORDER),
        engine::Random::range(RandomChestLootSystem::BORDER, size.z - RandomChestLootSystem::BORDER)};
}

} // namespace

void RandomChestLootSystem::Start()
{
    const ItemList& rows = ItemsDBAccessor::getList().itemList;
    if (storageBox == nullptr) {
        engine::Log::warning("RandomChestLootSystem::Start: no chest template");
        return;
    }
    for (counter = 0; counter < amountOfChest; ++counter) {
        const engine::Terrain* terrain = nullptr;
        const std::optional<engine::Vector2> at = pointOnTerrain(terrain);
        if (!at.has_value()) {
            engine::Log::warning("RandomChestLootSystem::Start: no active terrain");
            return;
        }
        randomItemNumber = StorageInventory::roll(minItemInChest, maxItemInChest);
        // The height is read at whole coordinates while the chest keeps the exact point: x 12.7 is
        // sampled at 12. DROP_HEIGHT is then added on top.
        const float height = terrain->sampleHeight(
            {static_cast<float>(static_cast<int>(at->x)), 0.0f, static_cast<float>(static_cast<int>(at->y))});
        engine::GameObject* chest = engine::Object::instantiate(storageBox.get());
        chest->transform().setLocalPosition({at->x, height + DROP_HEIGHT, at->y});
        chest->setActive(true);
        auto* storage = chest->getComponent<StorageInventory>();
        // Counts slots, not stored items. A slot whose tries all fail stays unfilled, so a chest
        // can hold fewer than randomItemNumber. A template without StorageInventory is still
        // placed, but nothing is put in it.
        for (creatingItemsForChest = 0; creatingItemsForChest < randomItemNumber && storage != nullptr;
             ++creatingItemsForChest) {
            for (int attempt = 0; attempt < MAX_PICK_TRIES; ++attempt) {
                const ItemPtr* row = drawRow(rows, "RandomChestLootSystem::Start");
                if (row == nullptr) {
                    // Leaves Start altogether, because the same row list would fail for every
                    // later chest too. The current chest stays in the world.
                    return;
                }
                // Rarity acts as a chance to be accepted: at 30, a roll of 30 passes and 31 draws
                // another row. At 0 no roll passes, since the lowest is 1.
                if (StorageInventory::roll(1, PERCENT) > (*row)->rarity) {
                    continue;
                }
                // Works on a copy so that the rolled count does not change the database row. Items
                // with a maxStack of 1 or less get a count of 1.
                ItemPtr copy = (*row)->getCopy();
                copy->itemValue = copy->maxStack > 1 ? StorageInventory::roll(1, copy->maxStack) : 1;
                // Appended as is: the chest's own start adds its kind's loot on top.
                storage->storageItems.push_back(copy);
                break;
            }
        }
    }
}

void RandomLootSystem::Start()
{
    const ItemList& rows = ItemsDBAccessor::getList().itemList;
    for (counter = 0; counter < amountOfLoot; ++counter) {
        const engine::Terrain* terrain = nullptr;
        const std::optional<engine::Vector2> at = pointOnTerrain(terrain);
        if (!at.has_value()) {
            engine::Log::warning("RandomLootSystem::Start: no active terrain");
            return;
        }
        // No rarity roll here; a try fails only when the row has no model. If all tries fail, this
        // point gets no loot and the outer loop moves on.
        for (int attempt = 0; attempt < RandomChestLootSystem::MAX_PICK_TRIES; ++attempt) {
            const ItemPtr* row = drawRow(rows, "RandomLootSystem::Start");
            if (row == nullptr) {
                return;
            }
            engine::GameObject* model = (*row)->itemModel.get();
            // The model set on the row is preferred, and the named template is loaded only when
            // there is none.
            if (model == nullptr && !(*row)->itemModelName.empty()) {
                model = engine::Resources::loadTemplate((*row)->itemModelName);
            }
            if (model == nullptr) {
                continue;
            }
            engine::GameObject* loot = engine::Object::instantiate(model);
            loot->transform().setLocalPosition({at->x, 0.0f, at->y});
            loot->setActive(true);
            // addTo is a hook that may be unset; the model is then placed without a pickup. The
            // row's own item and count are passed, with no rolled amount as in chests.
            if (ItemPickup::addTo != nullptr) {
                ItemPickup::addTo(*loot)->setPickedItem(*row, (*row)->itemValue);
            }
            break;
        }
    }
}
