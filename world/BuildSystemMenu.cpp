// The building controls' side of the building system: stepping the selection, the menu texts,
// the cost line and the ghost tint.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "items/Inventory.h"
#include "items/ItemType.h"
#include "player/PlayerInventory.h"
#include "world/BuildSystem.h"
#include "world/BuildSystemHooks.h"
#include "world/BuildingButtons.h"

namespace {

/// The standard shader's blend mode that draws a material see-through.
constexpr float STANDARD_MODE_TRANSPARENT = 3.0f;
constexpr const char* STANDARD_MODE_PROPERTY = "_Mode";

constexpr engine::Color PLAIN_GREEN{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color PLAIN_RED{1.0f, 0.0f, 0.0f, 1.0f};

} // namespace

// Checks both indices on each call, so a selection that is out of range, or a group without skins,
// gives null instead of a bad access. The callers here treat null as nothing selected.
Buildable* BuildSystem::selectedTemplate() const
{
    if (selectedGroupID < 0 || selectedGroupID >= static_cast<int>(types.size())) {
        return nullptr;
    }
    const BuildTypeGroup& g = types[static_cast<std::size_t>(selectedGroupID)];
    if (selectedSkinID < 0 || selectedSkinID >= static_cast<int>(g.skins.size())) {
        return nullptr;
    }
    return g.skins[static_cast<std::size_t>(selectedSkinID)].get();
}

// Without a hook installed the event is dropped silently.
void BuildSystem::raiseStepEvent(const std::string& name, const std::string& first,
                                 const std::optional<std::string>& second)
{
    if (BuildSystemHooks::raiseGameEventStr != nullptr) {
        BuildSystemHooks::raiseGameEventStr(name, nullptr, first, second);
    }
}

// Wraps from the last group to the first: with three groups, 2 steps to 0. An unset index of -1
// also steps to 0.
void BuildSystem::user_category_next()
{
    // With no groups, the wrap would pass 0 to selectBuildableGroup, which would log a warning for
    // an ordinary key press.
    if (types.empty()) {
        return;
    }
    const int next = selectedGroupID + 1;
    selectBuildableGroup(next >= static_cast<int>(types.size()) ? 0 : next);
}

void BuildSystem::user_category_prev()
{
    if (types.empty()) {
        return;
    }
    // With three groups, index 0 gives -1 and wraps to 2.
    const int prev = selectedGroupID - 1;
    selectBuildableGroup(prev < 0 ? static_cast<int>(types.size()) - 1 : prev);
}

void BuildSystem::selectBuildableGroup(int idx)
{
    // An index out of range leaves the old selection as it was and raises no event.
    if (idx < 0 || idx >= static_cast<int>(types.size())) {
        engine::Log::warning("BuildSystem::selectBuildableGroup: no group " + std::to_string(idx));
        return;
    }
    selectedGroupID = idx;
    // The skin index belongs to the group that was left and could lie past the end of the new
    // group's list, so it starts again at 0.
    selectedSkinID = 0;
    // The group step refreshes first and raises its event afterwards; the two skin steps below do
    // it the other way round. A listener that reads the state of the building system depends on
    // this order.
    onSelectedBuildableChanged();
    raiseStepEvent("PlayerScrollBuildableType",
                   std::string(BuildableNames::nameOf(types[static_cast<std::size_t>(idx)].type)), std::nullopt);
}

void BuildSystem::user_skin_next()
{
    if (selectedGroupID < 0 || selectedGroupID >= static_cast<int>(types.size())) {
        return;
    }
    const int count = static_cast<int>(types[static_cast<std::size_t>(selectedGroupID)].skins.size());
    // With an empty skin list the index becomes 0, selectedTemplate returns null and no event goes
    // out, but the change handler still runs.
    selectedSkinID = selectedSkinID + 1 >= count ? 0 : selectedSkinID + 1;
    if (const Buildable* p = selectedTemplate()) {
        raiseStepEvent("PlayerScrollBuildableVisual", std::string(BuildableNames::nameOf(p->subType)),
                       BuildableNames::getDisplaySub(p->subType));
    }
    onSelectedBuildableChanged();
}

void BuildSystem::user_skin_prev()
{
    if (selectedGroupID < 0 || selectedGroupID >= static_cast<int>(types.size())) {
        return;
    }
    const int count = static_cast<int>(types[static_cast<std::size_t>(selectedGroupID)].skins.size());
    // Wraps backwards: with four skins, index 0 becomes 3.
    selectedSkinID = selectedSkinID - 1 < 0 ? count - 1 : selectedSkinID - 1;
    if (const Buildable* p = selectedTemplate()) {
        raiseStepEvent("PlayerScrollBuildableVisual", std::string(BuildableNames::nameOf(p->subType)),
                       BuildableNames::getDisplaySub(p->subType));
    }
    onSelectedBuildableChanged();
}

// Returns the first group of the type, or -1 if there is none.
int BuildSystem::findBuildableGroupIndexForType(BuildableType t) const
{
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (types[i].type == t) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The first press on a type's button selects its group at skin 0, and further presses step through
// the skins. A type that has no group is ignored.
void BuildSystem::onBuildableGroupButton(BuildableType t)
{
    const int idx = findBuildableGroupIndexForType(t);
    if (idx < 0) {
        return;
    }
    if (idx == selectedGroupID) {
        selectedNextBuildableOfCurrentGroup();
    } else {
        selectBuildableGroup(idx);
    }
}

// Wraps like user_skin_next but raises no step event, so a skin change made through the group
// button is not announced.
void BuildSystem::selectedNextBuildableOfCurrentGroup()
{
    if (selectedGroupID < 0 || selectedGroupID >= static_cast<int>(types.size())) {
        return;
    }
    const int count = static_cast<int>(types[static_cast<std::size_t>(selectedGroupID)].skins.size());
    selectedSkinID = selectedSkinID + 1 >= count ? 0 : selectedSkinID + 1;
    onSelectedBuildableChanged();
}

void BuildSystem::onSelectedBuildableChanged()
{
    Buildable* p = selectedTemplate();
    // Has to come before refreshGUI, which gives up while creating is null and otherwise tints
    // that object. A null template is passed on as null.
    setupCreating(p != nullptr ? &p->gameObject() : nullptr);
    refreshGUI();
}

std::string BuildSystem::getStringForItemType(ItemType it)
{
    // Big logs are shown to the player as wood; other items appear under the name from
    // ItemTypeNames.
    return it == ItemType::BigLog ? std::string("Wood") : std::string(ItemTypeNames::nameOf(it));
}

// Lists each ingredient as needed(held) name, joined by commas without a space. Four big logs
// needed with ten held read "Requires: 4(10) Wood".
std::string BuildSystem::costText(const std::vector<BuildableIngredient>& ingredients)
{
    std::string s = "Requires: ";
    if (ingredients.empty()) {
        return s + "Nothing";
    }
    const Inventory* main = PlayerInventory::mainInventory.get();
    bool bFirst = true;
    for (const BuildableIngredient& i : ingredients) {
        if (!bFirst) {
            s += ",";
        }
        bFirst = false;
        // Without a main inventory each held count reads 0, which agrees with refreshGUI treating
        // that case as not affordable.
        const int held = main != nullptr ? main->getItemCount(i.itemType) : 0;
        s += std::to_string(i.itemCount) + "(" + std::to_string(held) + ") " + getStringForItemType(i.itemType);
    }
    return s;
}

std::string BuildSystem::getCurrentBuildableName() const
{
    const Buildable* p = selectedTemplate();
    return p != nullptr ? std::string(BuildableNames::nameOf(p->subType)) : std::string();
}

void BuildSystem::refreshGUI()
{
    const Buildable* p = selectedTemplate();
    // Returning here leaves the panel texts and bCanAffordCurrent at their last values.
    if (creating.get() == nullptr || p == nullptr) {
        return;
    }
    const BuildTypeGroup& g = types[static_cast<std::size_t>(selectedGroupID)];
    const std::string groupName = BuildableNames::getDisplayGroup(g.type);
    const std::string skinName = BuildableNames::getDisplaySub(p->subType);
    // Indices count from 0 but are shown from 1, so the first of five groups reads "(1/5)".
    const std::string groupText =
        groupName + "(" + std::to_string(selectedGroupID + 1) + "/" + std::to_string(types.size()) + ")";
    const std::string skinText =
        skinName + "(" + std::to_string(selectedSkinID + 1) + "/" + std::to_string(g.skins.size()) + ")";
    const Inventory* main = PlayerInventory::mainInventory.get();
    // The member is renewed at this point only within this function, so a change in the inventory
    // shows up after the next refresh.
    bCanAffordCurrent = main != nullptr && main->canAffordToCraft(&p->ingredients);
    const engine::Color c = bCanAffordCurrent ? PLAIN_GREEN : PLAIN_RED;
    // The panel may be absent; the tint below is applied either way.
    if (BuildingButtons* controls = BuildingButtons::Singleton.get()) {
        controls->setTextGroup(groupText);
        controls->setTextVisual(skinText);
        controls->setTextCost(costText(p->ingredients));
        controls->setColorCost(c);
    }
    // The older title panel removes itself when it wakes, so there is no title to set.
    setMaterialColor(creating.get(), bCanAffordCurrent ? color_canBuild : color_cannotAfford);
}

// Does nothing for a null object or one without a MeshRenderer. Null slots in the material list
// are skipped but stay in the list, so the order of the slots is kept.
void BuildSystem::setMaterialColor(engine::GameObject* o, const engine::Color& c)
{
    auto* r = o != nullptr ? o->getComponent<engine::MeshRenderer>() : nullptr;
    if (r == nullptr) {
        return;
    }
    std::vector<std::shared_ptr<engine::Material>> mats = r->materials();
    for (const std::shared_ptr<engine::Material>& m : mats) {
        if (m) {
            m->setColor(c);
            m->setFloat(STANDARD_MODE_PROPERTY, STANDARD_MODE_TRANSPARENT);
        }
    }
    // The vector is a local one, so it is handed to the renderer explicitly.
    r->setMaterials(std::move(mats));
}
