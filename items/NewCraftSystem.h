// The crafting window: a page of recipe entries (`select`), the ingredients of the selected
// recipe (`required`) and the tools it needs (`requiredTools`), and a craft button that crafts
// into the player's main inventory. A locked or unaffordable recipe is offered for a video ad.
// Also the recipe services every crafting query goes through: the recipe database, loaded once
// by name on first need, and lookups over it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "items/CraftDataBaseList.h"
#include "items/CraftRecipe.h"
#include "items/Item.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Sprite;
} // namespace engine

class DragItem;
class Inventory;
class SelectWhatToCraft;
struct TextStyle;

/// The message-box kinds the window offers (their MessageBoxType values).
enum class CraftOffer : int { LearnRecipeForAd = 10, GetItemFromRecipeForAd = 12, GetBonusBuildingItems = 13 };

class NewCraftSystem : public engine::Component {
public:
    static constexpr int ITEMS_PER_PAGE = 20;

    /// The window; set when it wakes.
    static inline engine::Ref<NewCraftSystem> Singleton;
    /// The loaded recipes, kept for the rest of the run.
    static inline CraftDataBaseList database;
    /// The recipe database (&database once loaded); null before the first load or while
    /// "CraftDataBase" is missing.
    static inline CraftDataBaseList* cdb = nullptr;
    /// The loaded list. Filling it before the first lookup stands in for the resource (tests).
    static inline std::vector<CraftRecipe>& recipes = database.recipes;
    /// The recipes last offered for a video (copies: listing re-sorts the database).
    static inline std::optional<CraftRecipe> lastRecipeWillingToGetForFreeForAd;
    static inline std::optional<CraftRecipe> lastRecipeWillingToLearnForAd;

    engine::Ref<Inventory> select;
    engine::Ref<Inventory> required;
    engine::Ref<Inventory> requiredTools;
    std::shared_ptr<engine::Sprite> sprite_lock;
    engine::Ref<SelectWhatToCraft> selectScript;
    engine::Ref<DragItem> selected;
    /// Index in the recipes of the first listed one.
    int scrollOffset = 0;

    void Awake() override;
    void Start() override;

    void openCS();
    void closeCS();
    void refreshAll();
    /// Selects that entry's recipe when it lies in `select`; other panels' entries do nothing.
    void onIconClicked(DragItem* entry);
    /// The craft button.
    void clickedCraft();
    void clickedPrev();
    void clickedNext();
    void clearSelection();
    bool canAffordSelectedItem() const;
    void updateRequiredColours();
    void updateItemToCraftSelectColors();
    /// The first `select` entry whose item name contains txt (with case); null.
    engine::GameObject* findCraftMenuEntry(std::string_view txt) const;
    void setBackgroundColor(const engine::Color& c);
    void setCloseCrossColor(const engine::Color& c);
    void setLabelStyle(const TextStyle& ts);
    void onBonusClicked();

    /// The item of the selected entry; null without one.
    ItemPtr selectedItem() const;

    /// Loads "CraftDataBase" into cdb and fixes its counts when cdb is null; later calls do nothing.
    /// Recipes already put into `recipes` count as loaded. A missing resource leaves cdb null (one
    /// error per call); every lookup then finds nothing.
    static void loadDBIfNotPResent();
    /// The first recipe whose result is itemID, or null.
    static const CraftRecipe* findRecipeForItem(int itemID);
    /// The recipe of the first item-database record of that type, or null.
    static const CraftRecipe* findRecipeForItem(ItemType type);
    /// A recipe for the item exists and the player's main inventory can afford it.
    static bool canAffordItem(const Item& item);
    /// A known recipe's key: known recipes list before locked ones, each group by result id.
    static bool isKnown(const CraftRecipe& recipe);

    // The two recipe rewards of a finished video.
    /// Learns the noted recipe, posts the learn lines, refreshes the window; false without one.
    static bool grantLearnRecipeReward();
    /// One item of the noted recipe's result into the player's inventory; false without one.
    static bool grantItemFromRecipeReward();
};

/// Lists the recipes into its panel, one entry per recipe, known ones first.
class SelectWhatToCraft : public engine::Component {
public:
    engine::Ref<Inventory> inv;

    void Start() override;
    /// Empties the panel, re-sorts db and lists its recipes from startOffset on.
    void showAll(CraftDataBaseList* db, int startOffset);
};
