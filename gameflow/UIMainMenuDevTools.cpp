// The developer page's entries. The page's button is removed when the menu wakes, so these run
// only from code and the menu command; entries whose owners live elsewhere go through MenuHooks.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "gameflow/MenuHooks.h"
#include "gameflow/UIMainMenu.h"
#include "items/Inventory.h"
#include "items/StorageInventory.h"
#include "player/FirstPersonController.h"
#include "player/PlayerInventory.h"
#include "terrain/TerrainHelpers.h"
#include "terrain/TimeOfDayManager.h"
#include "terrain/WaterManager.h"
#include "terrain/WavingAnimationScript.h"
#include "world/PickUpItem.h"
#include "world/Tree.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

/// How far above the random terrain point the teleport puts the player. [Units: m]
constexpr float TELEPORT_HEIGHT = 2.0f;

// A text shorter than the prefix compares unequal rather than failing, because substr shortens the
// count to what is there: "Mob" against "Mobile" gives false. The comparison is case-sensitive.
bool startsWith(std::string_view s, std::string_view prefix)
{
    return s.substr(0, prefix.size()) == prefix;
}

/// A material the shader entries replace: no shader, or a plain mobile or legacy one, not a custom one.
bool isReplaceable(const engine::Material& m)
{
    const engine::Shader* shader = m.shader();
    if (shader == nullptr) {
        return true;
    }
    const std::string& name = shader->name();
    // These are prefix tests, so "Mobile/VertexLit" matches on "Mobile", and a longer name that
    // begins with "Legacy Shaders/Diffuse" matches as well.
    return (startsWith(name, "Mobile") || startsWith(name, "Legacy Shaders/Diffuse")) && !startsWith(name, "Custom");
}

} // namespace

void UIMainMenu::giveItem(std::string_view item, int count)
{
    Inventory* inventory = PlayerInventory::mainInventory.get();
    // Without a main inventory the request is dropped, and the warning names the item that was not
    // given.
    if (inventory == nullptr) {
        engine::Log::warning("UIMainMenu: no main inventory for " + std::string(item));
        return;
    }
    inventory->addItemToInventory(std::string(item), count, false, false, AutoEquipMode::DontEquip, false);
}

void UIMainMenu::onClicked_EnablePlayerAI()
{
    // The mode goes through a static call, so unlike the bar and heal entries this one does not
    // look for a player instance first.
    FirstPersonController::setAIMode(PlayerAIMode::ForcedOn);
}

void UIMainMenu::onClicked_DisablePlayerAI()
{
    FirstPersonController::setAIMode(PlayerAIMode::ForcedOff);
}

void UIMainMenu::onClickedFillBars()
{
    // With no player instance the entry does nothing and logs nothing; onClickedFullHeal behaves
    // the same way.
    if (FirstPersonController* player = FirstPersonController::instance.get()) {
        player->fillBars();
    }
}

void UIMainMenu::onClickedFullHeal()
{
    if (FirstPersonController* player = FirstPersonController::instance.get()) {
        player->fullHeal();
    }
}

// Empties the main inventory with deleteAllItems; nothing is picked up or moved to another
// storage.
void UIMainMenu::onClickedTakeAll()
{
    if (Inventory* inventory = PlayerInventory::mainInventory.get()) {
        inventory->deleteAllItems();
    }
}

void UIMainMenu::onClickedRemoveAllTrees()
{
    Tree::removeAllTrees();
}

void UIMainMenu::onClickedRemoveAllItems()
{
    // A copy: the registry shrinks as the pick-ups go.
    const std::vector<PickUpItem*> items = PickUpItem::items;
    for (PickUpItem* item : items) {
        // The whole game object goes, not just the PickUpItem component on it.
        engine::Object::destroy(&item->gameObject());
    }
}

void UIMainMenu::onClickedRemoveAllBoxes()
{
    // The loop walks a copy, so a change to the registry while the boxes are being destroyed
    // cannot invalidate the iteration.
    const std::vector<StorageInventory*> storages = StorageInventory::storages;
    for (StorageInventory* storage : storages) {
        engine::Object::destroy(&storage->gameObject());
    }
}

void UIMainMenu::onClickedRemoveTerrain()
{
    for (engine::Terrain* terrain : engine::GameObject::findObjectsOfType<engine::Terrain>()) {
        engine::Object::destroy(&terrain->gameObject());
    }
}

// Gives each active terrain that has data an empty layer list. The terrain objects stay, unlike in
// onClickedRemoveTerrain.
void UIMainMenu::onClickedClearTerrainTex()
{
    for (engine::Terrain* terrain : engine::Terrain::activeTerrains()) {
        if (terrain->terrainData != nullptr) {
            terrain->terrainData->setTerrainLayers({});
        }
    }
}

void UIMainMenu::onClickedRemoveWater()
{
    WaterManager::removeWater();
}

void UIMainMenu::onClickedSetHour(float hour)
{
    // The hour is written to the timeline as given, with no clamp or wrap here, so the caller must
    // pass a value the sky can use. Without a sky manager nothing happens.
    if (TimeOfDayManager* sky = TimeOfDayManager::Singleton.get()) {
        sky->timeline = hour;
    }
}

void UIMainMenu::onClickedTeleportToRandomPlace()
{
    FirstPersonController* player = FirstPersonController::instance.get();
    engine::Vector3 p;
    // The player is tested first, so no random point is drawn without one. Past this check p has
    // been accepted by GetRandomPosOnTerrain and can be used.
    if (player == nullptr || !TerrainHelpers::GetRandomPosOnTerrain(p, true)) {
        engine::Log::warning("onClickedTeleportToRandomPlace: no player or no terrain point above water");
        return;
    }
    // The lift is added to the terrain point itself: a point at height 31 puts the player at 33.
    player->teleportTo(p + engine::Vector3::up() * TELEPORT_HEIGHT);
}

// Changes every non-null material below each tree whatever its present shader, with no
// isReplaceable filter as in changeAllShaders.
void UIMainMenu::onClickedChangeTreeMatsToVertexLit()
{
    engine::Shader* vertexLit = engine::Shader::find("Mobile/VertexLit");
    for (const Tree* tree : engine::GameObject::findObjectsOfType<Tree>()) {
        for (engine::GameObject* object : tree->gameObject().hierarchy(true)) {
            // Only the waving script is matched: the other listed name is not a component here.
            for (WavingAnimationScript* script : object->getComponents<WavingAnimationScript>()) {
                script->setEnabled(false);
            }
            for (engine::Renderer* renderer : object->getComponents<engine::Renderer>()) {
                for (const std::shared_ptr<engine::Material>& m : renderer->materials()) {
                    if (m) {
                        // The shader is set on the material object itself, so another renderer
                        // holding the same pointer changes with it.
                        m->setShader(vertexLit);
                    }
                }
            }
        }
    }
}

int UIMainMenu::changeAllShaders(const std::string& shader, const std::string& logName)
{
    engine::Shader* target = engine::Shader::find(shader);
    int count = 0;
    for (engine::MeshRenderer* renderer : engine::GameObject::findObjectsOfType<engine::MeshRenderer>()) {
        // Only the renderer's own object is checked for a WaterManager; a mesh on a child of such
        // an object is not skipped by this test.
        if (renderer->gameObject().getComponent<WaterManager>() != nullptr) {
            continue;
        }
        for (const std::shared_ptr<engine::Material>& m : renderer->materials()) {
            if (m && isReplaceable(*m)) {
                m->setShader(target);
                // Counts visits that set a shader. A material shared by two renderers is met
                // twice: if the target's own name starts with "Mobile" it still matches the second
                // time and adds 2, while a target outside the matched prefixes adds 1.
                ++count;
            }
        }
    }
    engine::Log::info(logName + " - changed " + std::to_string(count) + " mats.");
    return count;
}
