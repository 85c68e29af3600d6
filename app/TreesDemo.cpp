/*
 * Fells the tree nearest the player with repeated axe hits and reports what it dropped, and
 * separately lists the registered trees. The run advances the game itself through the caller's
 * step function, so a swing, its effects and the next swing follow one another in game time. It
 * counts loose logs and leaves before and after and logs the difference. It needs an entered
 * level, with the player and inventory singletons set and at least one tree registered.
 */
#include "app/TreesDemo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/RaycastHit.h"
#include "player/FirstPersonController.h"
#include "player/PlayerInventory.h"
#include "world/PickUpItem.h"
#include "world/Tree.h"
#include "world/TreeBillboard.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr int MAX_SWINGS = 500;      // an axe fells any authored tree long before
constexpr float SWING_GAP = 0.5f;    // [Units: s of game time]
constexpr float TRUNK_HEIGHT = 1.0f; // the hit lands this far up the trunk [Units: m]

void say(const std::string& line)
{
    engine::Log::info("demo: " + line);
}

// Adds up itemValue, so one pickup worth 3 and one worth 1 count as 4; a pickup already marked for
// destruction is passed over.
int countLoose(ItemType type)
{
    int n = 0;
    for (const PickUpItem* pickup : engine::GameObject::findObjectsOfType<PickUpItem>()) {
        if (pickup->getItemType() == type && !pickup->gameObject().isDestroyPending()) {
            n += pickup->itemValue;
        }
    }
    return n;
}

} // namespace

void TreesDemo::printTrees(const std::string& when)
{
    say("trees " + when + ": " + std::to_string(Tree::trees.size()) + " tree(s)");
    const auto billboards = std::count_if(Tree::trees.begin(), Tree::trees.end(), [](const Tree* tree) {
        // A tree with no billboard plugin counts as not shown as a billboard.
        const TreeBillboard* plugin = tree->billboardPlugin.get();
        return plugin != nullptr && plugin->bBillboardMode;
    });
    say("trees " + when + ": " + std::to_string(billboards) + " of them shown as billboards");
    for (const Tree* tree : Tree::trees) {
        const engine::Vector3 p = tree->transform().position();
        char text[160];
        std::snprintf(text, sizeof text, "  %s stage %d at (%.2f, %.2f, %.2f)",
                      TreeTypeNames::nameOf(tree->treeType).c_str(), tree->stage, p.x, p.y, p.z);
        say(text);
    }
}

bool TreesDemo::run(const StepSeconds& step)
{
    PlayerInventory* pi = PlayerInventory::singleton.get();
    const FirstPersonController* player = FirstPersonController::instance.get();
    if (pi == nullptr || player == nullptr) {
        engine::Log::error("demo: no player in the level");
        return false;
    }
    Tree* tree = Tree::findNearestTree(player->transform().position());
    if (tree == nullptr) {
        engine::Log::error("demo: the level has no tree");
        return false;
    }
    // The felled tree can be destroyed while the loop runs, so the loop asks this reference before
    // it touches the tree; the plain reference go is used there only while it still answers.
    const engine::Ref<Tree> target(tree);
    engine::GameObject& go = tree->gameObject();
    say("felling " + go.name() + " (" + TreeTypeNames::nameOf(tree->treeType) + ") with an axe");
    const int logsBefore = countLoose(ItemType::BigLog);
    const int leavesBefore = countLoose(ItemType::Leaves);
    engine::RaycastHit hit;
    hit.point = tree->transform().position() + engine::Vector3{0.0f, TRUNK_HEIGHT, 0.0f};
    int swings = 0;
    int lastStage = tree->stage;
    while (target.get() != nullptr && !target->isDestroyPending() && swings < MAX_SWINGS) {
        pi->doAttack(hit, &go, ItemType::Axe);
        ++swings;
        if (target.get() != nullptr && !target->isDestroyPending() && target->stage != lastStage) {
            lastStage = target->stage;
            say("after " + std::to_string(swings) + " swings the tree is at stage " + std::to_string(lastStage));
        }
        // Also runs after the felling blow, so game time passes before the tree is checked and the
        // drops are counted.
        step(SWING_GAP);
    }
    if (target.get() != nullptr) {
        engine::Log::error("demo: the tree still stands after " + std::to_string(swings) + " swings");
        return false;
    }
    say("cut down after " + std::to_string(swings) +
        " swings: " + std::to_string(countLoose(ItemType::BigLog) - logsBefore) + " big log(s) and " +
        std::to_string(countLoose(ItemType::Leaves) - leavesBefore) + " leaves on the ground");
    return true;
}
