// The autopilot: the wrapper the movement step runs each frame, the approach and turning shared by
// the states, the transitions, and the states themselves (finding, picking up, chopping, attacking
// and crafting an axe).
#include "player/FirstPersonControllerAI.h"

#include "creatures/AIObject.h"
#include "creatures/AITargetBase.h"
#include "creatures/BirdFlock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "items/Inventory.h"
#include "items/NewCraftSystem.h"
#include "player/Hotbar.h"
#include "player/PlayerHooks.h"
#include "player/PlayerInventory.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr float ATTACK_HOLD_TIME = 0.1f; // the attack key's press [Units: s]
constexpr int USE_CHANCE_IN = 10;        // while hitting, Use is pressed once in this many presses
constexpr float RAD_TO_DEG = 57.29578f;

/// Turn limit by horizontal distance: fast near the target, slow far away.
struct TurnRate {
    float belowDistance; // [Units: m]
    float degreesPerSecond;
};
constexpr TurnRate TURN_RATES[] = {{2.0f, 360.0f}, {4.0f, 200.0f}, {6.0f, 150.0f}};
constexpr float FAR_TURN_RATE = 120.0f; // [Units: degrees/s]

// The first row that matches wins, so the table must stay sorted by rising distance. The
// comparison is strict: 1.9 m turns at 360 degrees/s, exactly 2 m at 200, and 6 m or more falls
// through to FAR_TURN_RATE.
float turnRateFor(float h)
{
    for (const TurnRate& r : TURN_RATES) {
        if (h < r.belowDistance) {
            return r.degreesPerSecond;
        }
    }
    return FAR_TURN_RATE;
}

engine::Vector3 playerPosition(const FirstPersonController& fps)
{
    return fps.transform().position();
}

std::string engineTimeText()
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(engine::Time::time()));
    return text;
}

/// Puts the best axe in the hands, stopping at the first kind the hotbar holds.
void equipBestAxe()
{
    Hotbar* bar = Hotbar::singleton.get();
    if (bar == nullptr) {
        return;
    }
    // The list order is the preference order. activateHotbarSlot answers true when it found the
    // kind, which ends the search; with no axe in the hotbar, the hands stay as they are.
    for (const ItemType t : {ItemType::Axe_Improved, ItemType::Axe, ItemType::Axe_Primitive}) {
        if (bar->activateHotbarSlot(t)) {
            return;
        }
    }
}

/// One candidate of the search: its kind, its object and its distance.
struct Candidate {
    enum class Kind { Pickup, Tree, Target, Bird } kind;
    engine::GameObject* go;
    float distance;
};

} // namespace

// Wrapper, state running, transitions.

void FirstPersonController::runPlayerAIWrapper()
{
    // Any real input resets timeSinceLastPlayerInput in the movement step, which sends control to
    // the else branch and arms bLastTimeRunAI again. The next idle spell therefore starts with a
    // new search instead of resuming a state whose target may be long out of date.
    if (timeSinceLastPlayerInput > AI_IDLE_TIME) {
        if (!bLastTimeRunAI) {
            bLastTimeRunAI = true;
            onPlayerAIRestared();
        }
        playerAITime += engine::Time::unscaledDeltaTime();
        runPlayerAI();
    } else {
        playerAITime = 0.0f;
        bLastTimeRunAI = false;
    }
}

void FirstPersonController::runPlayerAI()
{
    // The wrapper still counts playerAITime in the other modes; only the states are held back
    // here.
    if (aiMode != PlayerAIMode::ForcedOn) {
        return;
    }
    if (aiState == nullptr) {
        setupAIState_lookForTarget();
    }
    // Held here: a transition drops the state while its own step still runs.
    const std::shared_ptr<PlayerAIState_Base> state = aiState;
    // The counter is raised further down, so onFirstRun runs once per state object, just before
    // its first step. A state installed by a transition during this step gets its own first run on
    // the next frame.
    if (state->cnt_runCalls == 0) {
        state->onFirstRun(*this);
    }
    if (PlayerHooks::ask(PlayerHooks::isMessageBoxVisible)) {
        // Unscaled time lets the wait run on even if the game's time scale is zero while the box
        // is shown. The timer is not cleared by confirming, so once past AI_DIALOG_TIME the
        // confirmation is repeated each frame until the box is gone.
        timeWithMessageBox += engine::Time::unscaledDeltaTime();
        if (timeWithMessageBox > AI_DIALOG_TIME && PlayerHooks::confirmMessageBoxFromAI != nullptr) {
            PlayerHooks::confirmMessageBoxFromAI();
        }
    } else {
        timeWithMessageBox = 0.0f;
    }
    ++state->cnt_runCalls;
    // The state runs even while a message box is visible; the box only adds the timed confirmation
    // above.
    state->runPlayerAI(*this);
}

void FirstPersonController::setupAIState_lookForTarget()
{
    aiState = std::make_shared<PlayerAIState_FindTarget>();
}

void FirstPersonController::onPlayerAIRestared()
{
    setupAIState_lookForTarget();
}

void FirstPersonController::transitionToFindTarget()
{
    setupAIState_lookForTarget();
}

// A new object is built even when the current state is already a pick-up, so the stuck timer and
// useTryingTime start again from zero for the new item. The target is set before the state is
// installed, because its first step reads it.
void FirstPersonController::transitionToPickupItem(engine::GameObject* pui)
{
    auto state = std::make_shared<PlayerAIState_PickupItem>();
    state->tg = pui;
    aiState = std::move(state);
}

void FirstPersonController::transitionToCutTree(engine::GameObject* pui)
{
    auto state = std::make_shared<PlayerAIState_CutTree>();
    state->tg = pui;
    aiState = std::move(state);
}

void FirstPersonController::transitionToAttack(AITargetBase* pui)
{
    auto state = std::make_shared<PlayerAIState_Attack>();
    state->tg = pui;
    aiState = std::move(state);
}

void FirstPersonController::transitionToAttackBird(FlockBird* pui)
{
    // Birds share the attack state with creatures. Here tg stays empty, and that is how the state
    // knows it is hunting a bird.
    auto state = std::make_shared<PlayerAIState_Attack>();
    state->tgBird = pui;
    aiState = std::move(state);
}

void FirstPersonController::transitionToCraftSomething()
{
    aiState = std::make_shared<PlayerAIState_CraftSomething>();
}

void FirstPersonController::addIgnoreAIObject(engine::GameObject* go)
{
    // References to destroyed objects are dropped before each addition, so the list does not fill
    // up with dead entries. A null go is accepted too: aiIgnoreList skips it and the next addition
    // removes it.
    std::erase_if(aiIgnore, [](const engine::Ref<engine::GameObject>& r) { return r.get() == nullptr; });
    aiIgnore.emplace_back(go);
}

std::vector<engine::GameObject*> FirstPersonController::aiIgnoreList() const
{
    // The result holds raw pointers, valid only while the objects live, so the states ask for a
    // new list in each step instead of keeping one.
    std::vector<engine::GameObject*> live;
    live.reserve(aiIgnore.size());
    for (const engine::Ref<engine::GameObject>& r : aiIgnore) {
        if (engine::GameObject* go = r.get()) {
            live.push_back(go);
        }
    }
    return live;
}

void FirstPersonController::sendAttackSignal()
{
    if (PlayerInventory* hub = PlayerInventory::singleton.get()) {
        hub->onAttackKey(ATTACK_HOLD_TIME, false);
    }
}

void FirstPersonController::sendUseSignal()
{
    if (PlayerInventory* hub = PlayerInventory::singleton.get()) {
        hub->onUseKey(0.0f);
    }
}

float FirstPersonController::lookTowards(const engine::Vector3& targetPos)
{
    const float d = engine::Vector3::distance(playerPosition(*this), targetPos);
    // In the body's own frame x is to the right and z is ahead, so both angles come out relative
    // to where the body faces now. The body only yaws; pitch belongs to the camera, which is why
    // the two are applied by different calls below.
    const engine::Vector3 local = transform().inverseTransformPoint(targetPos);
    const float h = std::sqrt(local.x * local.x + local.z * local.z);
    const float yaw = std::atan2(local.x, local.z) * RAD_TO_DEG;
    const float pitch = std::atan2(local.y, h) * RAD_TO_DEG;
    // The limit is degrees for this frame. A target at local (1, 0, 1) has a yaw of 45 degrees and
    // h of 1.41 m, so the rate is 360 degrees/s; with a frame of 0.02 s the body turns 7.2 degrees
    // now and the rest over later frames.
    const float limit = turnRateFor(h) * engine::Time::deltaTime();
    addSideRotation(std::clamp(yaw, -limit, limit));
    // The sign flips because verticalRotation gets smaller as the view rises, while pitch is
    // positive for a target above. The value passed is an absolute angle to move toward, unlike
    // the yaw, which is an offset.
    moveToPitchRotation(-pitch, limit);
    return d;
}

void FirstPersonController::onPlayerHitTree(engine::GameObject* tree)
{
    if (aiState != nullptr) {
        aiState->onPlayerHitTree(tree);
    }
}

AITargetBase* FirstPersonController::getPlayerAITargetBaseSafe()
{
    const FirstPersonController* fps = instance.get();
    return fps != nullptr ? fps->myAIObject.get() : nullptr;
}

void FirstPersonController::notifyPlayerAIAboutDamageTaken(DamageType dmgType, float healthNow, float damageTaken,
                                                           AITargetBase* inflictor)
{
    // Damage without an inflictor, or from the player's own team, does not change the state.
    // aiState outlives the autopilot being switched off by input, so a hit can replace it then
    // too; the replacement is discarded when the wrapper restarts with a new search.
    if (inflictor != nullptr && inflictor->team != AIObjectType::TeamPlayer && aiState != nullptr) {
        aiState->onPlayerTakenDamage(*this, dmgType, healthNow, damageTaken, inflictor);
    }
}

// The base state.

bool FirstPersonController::PlayerAIState_Base::runApproachTarget(const engine::Transform& my_tg,
                                                                  FirstPersonController& fps, float reqDistMult)
{
    const engine::Vector3 me = playerPosition(fps);
    const engine::Vector3 target = my_tg.position();
    distanceXZ = engine::Vector3::distance({me.x, 0.0f, me.z}, {target.x, 0.0f, target.z});
    // The sine minus one runs from -2 to 0, so the aim point moves between 0.3 m below the
    // target's position and the position itself.
    const float bob = AIM_BOB * (std::sin(engine::Time::time()) - 1.0f);
    distanceWorld = fps.lookTowards(target + engine::Vector3::up() * bob);
    // lastPlayerPos moves only after the player has left its 0.5 m circle, so pacing back and
    // forth inside the circle still counts as stuck. This comes before the arrival test, so the
    // timer also runs while the player stands at the target.
    if (engine::Vector3::distance(me, lastPlayerPos) < SAME_PLACE_RADIUS) {
        timeWithSameDist += engine::Time::deltaTime();
        if (timeWithSameDist > STUCK_REPORT_AFTER) {
            // The handler may install another state while this call is still on the stack. Callers
            // that go on acting afterwards compare fps.aiState with this first.
            onStuckForLongTime(timeWithSameDist, fps);
        }
    } else {
        timeWithSameDist = 0.0f;
        lastPlayerPos = me;
    }
    // With a reach of 1 m, arrival means under 1 m to the aim point or under 0.7 m horizontally.
    // The second test covers targets whose origin lies well above or below the player, where the
    // full distance might never get short enough.
    if (distanceWorld < reqDistMult || distanceXZ < reqDistMult * XZ_REACH_FACTOR) {
        return true;
    }
    // This stands in for the forward key. The wrapper runs after the movement step has read the
    // input and before it computes the motion, so the value takes effect in the same frame.
    fps.forwardSpeed = 1.0f;
    return false;
}

void FirstPersonController::PlayerAIState_Base::onPlayerTakenDamage(FirstPersonController& fps, DamageType dmgType,
                                                                    float healthNow, float damageTaken,
                                                                    AITargetBase* inflictor)
{
    (void)dmgType;
    (void)healthNow;
    (void)damageTaken;
    // Each hit installs a new attack state, even during an attack, so the latest inflictor becomes
    // the target.
    fps.transitionToAttack(inflictor);
}

// Finding a target.

void FirstPersonController::PlayerAIState_FindTarget::runPlayerAI(FirstPersonController& fps)
{
    const engine::Vector3 me = playerPosition(fps);
    const std::vector<engine::GameObject*> ignore = fps.aiIgnoreList();
    engine::GameObject* pickup = PlayerHooks::nearest(PlayerHooks::findNearestPickup, me, ignore);
    engine::GameObject* tree = PlayerHooks::nearest(PlayerHooks::findNearestTree, me, ignore);
    AITargetBase* target = AITargetBase::findNearestNonPlayerAndAlive(me, &ignore);
    engine::GameObject* bird = BirdFlockController::findNearestAliveSafe(me, &ignore);

    PlayerInventory* hub = PlayerInventory::singleton.get();
    // This comes before the crafting check, so crafting is chosen only if the inventory still
    // reports no axe after the gift. Without an inventory both checks are skipped and the search
    // goes on.
    if (hub != nullptr && !hub->hasItem(ItemType::Axe_Improved)) {
        PlayerInventory::giveItemToPlayerSafe(ItemType::Axe_Improved, 1);
    }
    if (hub != nullptr && !hub->hasAnyAxe() && hub->canCraftAnyAxe()) {
        fps.transitionToCraftSomething();
        return;
    }

    // Missing candidates are left out, and the order of the add calls decides ties. With a pick-up
    // at 5 m, a tree at 3 m, a creature at 3 m and a bird at 8 m, the sort ends as tree, creature,
    // pick-up, bird, and the tree is chosen.
    std::vector<Candidate> list;
    const auto add = [&list, &me](Candidate::Kind kind, engine::GameObject* go) {
        if (go != nullptr) {
            list.push_back({kind, go, engine::Vector3::distance(me, go->transform().position())});
        }
    };
    add(Candidate::Kind::Pickup, pickup);
    add(Candidate::Kind::Tree, tree);
    add(Candidate::Kind::Target, target != nullptr ? &target->gameObject() : nullptr);
    add(Candidate::Kind::Bird, bird);
    // Nothing was found, so this state stays current and searches again next frame.
    if (list.empty()) {
        return;
    }
    // Neighbour swaps only on a strictly nearer later entry: equal distances keep the kind order.
    for (bool bSwapped = true; bSwapped;) {
        bSwapped = false;
        for (std::size_t i = 1; i < list.size(); ++i) {
            if (list[i].distance < list[i - 1].distance) {
                std::swap(list[i], list[i - 1]);
                bSwapped = true;
            }
        }
    }
    switch (list.front().kind) {
    case Candidate::Kind::Pickup:
        fps.transitionToPickupItem(pickup);
        break;
    case Candidate::Kind::Tree:
        fps.transitionToCutTree(tree);
        break;
    case Candidate::Kind::Target:
        fps.transitionToAttack(target);
        break;
    case Candidate::Kind::Bird:
        fps.transitionToAttackBird(bird->getComponent<FlockBird>());
        break;
    }
}

// Picking up.

void FirstPersonController::PlayerAIState_PickupItem::runPlayerAI(FirstPersonController& fps)
{
    engine::GameObject* item = tg.get();
    if (item == nullptr) {
        fps.transitionToFindTarget();
        return;
    }
    const std::vector<engine::GameObject*> ignore = fps.aiIgnoreList();
    engine::GameObject* nearest = PlayerHooks::nearest(PlayerHooks::findNearestPickup, playerPosition(fps), ignore);
    // The search is repeated in each step, so the player turns to a closer item that appears on
    // the way. An ignored item is absent from the search, and a null result keeps the current one.
    if (nearest != nullptr && nearest != item) {
        fps.transitionToPickupItem(nearest);
        return;
    }
    // On arrival Use is sent without counting useTryingTime. An item that cannot be taken from
    // here is given up by the stuck rule instead, as the player is standing still.
    if (runApproachTarget(item->transform(), fps, REACH)) {
        fps.sendUseSignal();
        return;
    }
    if (fps.aiState.get() != this) {
        return; // the stuck rule gave up on it during the approach
    }
    // Both distances were refreshed by the approach just above. Between 1 m and 2 m Use is pressed
    // while still walking, and the time adds up over the whole life of the state; past 2 s the
    // item is ignored so that the next search does not return to it.
    if (distanceWorld < USE_NEAR || distanceXZ < USE_NEAR) {
        fps.sendUseSignal();
        useTryingTime += engine::Time::deltaTime();
        if (useTryingTime > USE_GIVE_UP) {
            fps.addIgnoreAIObject(item);
            fps.transitionToFindTarget();
        }
    }
}

void FirstPersonController::PlayerAIState_PickupItem::onStuckForLongTime(float time, FirstPersonController& fps)
{
    // Reports start after 1 s and repeat each frame, so this waits until 2 s have passed. The
    // second test keeps a state that has already been replaced from overwriting its successor.
    if (time <= STUCK_GIVE_UP || fps.aiState.get() != this) {
        return;
    }
    engine::GameObject* item = tg.get();
    const std::string name =
        item != nullptr && PlayerHooks::pickupItemName != nullptr ? PlayerHooks::pickupItemName(*item) : std::string();
    const std::string inst = item != nullptr ? std::to_string(item->getInstanceID()) : std::string("none");
    engine::Log::info("[" + engineTimeText() + "][PickingItem] STUCK DETECTED at item " + name + " (inst " + inst +
                      ")!!! ");
    fps.addIgnoreAIObject(item);
    fps.transitionToFindTarget();
}

// Chopping.

void FirstPersonController::PlayerAIState_CutTree::onFirstRun(FirstPersonController& /*fps*/)
{
    equipBestAxe();
}

void FirstPersonController::PlayerAIState_CutTree::runPlayerAI(FirstPersonController& fps)
{
    const engine::GameObject* tree = tg.get();
    if (tree == nullptr) {
        fps.transitionToFindTarget();
        return;
    }
    // The approach must be called first, since it may run the stuck rule and replace this state;
    // the second test then stops a last swing at a tree just given up.
    if (runApproachTarget(tree->transform(), fps, REACH) && fps.aiState.get() == this) {
        fps.sendAttackSignal();
        ++timesSentAttack;
        if (engine::Random::range(0, USE_CHANCE_IN) == 1) {
            fps.sendUseSignal();
        }
    }
}

void FirstPersonController::PlayerAIState_CutTree::onPlayerHitTree(engine::GameObject* /*tr*/)
{
    // Chopping means standing still, so the stuck timer runs all the time. Each hit that lands
    // restarts it, and only a spell without hits reaches the limit. The tree that was hit is not
    // compared with tg.
    resetStuckTimer();
}

void FirstPersonController::PlayerAIState_CutTree::onStuckForLongTime(float time, FirstPersonController& fps)
{
    // Before the first swing, 2 s without progress means the tree cannot be reached. After it the
    // limit is 6 s, which leaves time for swings to land.
    const float limit = timesSentAttack > 0 ? STUCK_WHILE_CHOPPING : STUCK_BEFORE_ATTACK;
    if (time <= limit || fps.aiState.get() != this) {
        return;
    }
    engine::Log::info("[" + engineTimeText() + "][CuttingTree] STUCK DETECTED!!! ");
    fps.addIgnoreAIObject(tg.get());
    fps.transitionToFindTarget();
}

// Attacking.

engine::GameObject* FirstPersonController::PlayerAIState_Attack::targetObject() const
{
    if (AITargetBase* target = tg.get()) {
        return &target->gameObject();
    }
    if (FlockBird* bird = tgBird.get()) {
        return &bird->gameObject();
    }
    return nullptr;
}

void FirstPersonController::PlayerAIState_Attack::onFirstRun(FirstPersonController& /*fps*/)
{
    equipBestAxe();
}

void FirstPersonController::PlayerAIState_Attack::runPlayerAI(FirstPersonController& fps)
{
    engine::GameObject* go = targetObject();
    // The bird counts only when there is no creature, the same precedence as in targetObject.
    const FlockBird* bird = tg.get() == nullptr ? tgBird.get() : nullptr;
    // A bird is dropped when its object is inactive or when it is alive and off the ground. A live
    // bird on the ground is still attacked, and a dead one is still approached while its object is
    // active.
    if (go == nullptr || (bird != nullptr && (!go->activeInHierarchy() || (bird->isAlive() && !bird->isOnGround())))) {
        fps.transitionToFindTarget();
        return;
    }
    // A creature that died stays the target while its body exists: hitting it harvests it.
    if (runApproachTarget(go->transform(), fps, REACH)) {
        fps.sendAttackSignal();
        if (engine::Random::range(0, USE_CHANCE_IN) == 1) {
            fps.sendUseSignal();
        }
    }
}

// Crafting.

void FirstPersonController::PlayerAIState_CraftSomething::runPlayerAI(FirstPersonController& fps)
{
    const float dt = engine::Time::deltaTime();
    // delayToQuit doubles as a flag: -1 means nothing has been crafted yet. After a craft it
    // starts at 0.5 and, with frames of 0.2 s, goes to 0.3, 0.1 and -0.1, where the search takes
    // over.
    if (delayToQuit >= 0.0f) {
        delayToQuit -= dt;
        if (delayToQuit <= 0.0f) {
            fps.transitionToFindTarget();
        }
        return;
    }
    PlayerInventory* hub = PlayerInventory::singleton.get();
    if (hub == nullptr) {
        return;
    }
    if (!hub->isCraftSystemOpen()) {
        hub->openCraftSystem();
    }
    delay += dt;
    Inventory* main = PlayerInventory::mainInventory.get();
    if (delay <= CRAFT_DELAY || main == nullptr || main->hasAnyItemOfType(ItemType::Axe_Primitive)) {
        return;
    }
    const CraftRecipe* recipe = NewCraftSystem::findRecipeForItem(ItemType::Axe_Primitive);
    // craftItem answers false when it crafted.
    if (recipe != nullptr && !main->craftItem(recipe)) {
        hub->onCraftKey();
        delayToQuit = QUIT_DELAY;
    }
}
