/*
 * Runs the player's frame step, survival bars, death and revival, save block and one-shot sounds.
 * Update drives mySpecialUpdate, which first decides whether a window blocks input and then either
 * idles the player or steps movement and then hunger and thirst. Bar damage is sent to the
 * player's AIObject, which owns the health and calls back into onDamageTaken and onPlayerDeath.
 * Code without a player reference goes through the static instance, set in Awake and cleared in
 * OnDestroy. Hooks, the save block and the static reset are registered during static
 * initialisation, before any player exists.
 */
#include "player/FirstPersonController.h"

#include "common/GameStarterHooks.h"
#include "common/Notifications.h"
#include "common/PauseState.h"
#include "common/SaveBlocks.h"
#include "common/SaveRecords.h"
#include "common/Stats.h"
#include "common/TransformDeepChildExtension.h"
#include "creatures/AIObject.h"
#include "creatures/AITargetBase.h"
#include "creatures/AnimalBase.h"
#include "creatures/AutoPerchTargetGen.h"
#include "creatures/CreatureHooks.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CharacterController.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "items/Inventory.h"
#include "items/ItemWorldHooks.h"
#include "items/StorageInventory.h"
#include "player/FirstPersonArms.h"
#include "player/FirstPersonController_Pusher.h"
#include "player/PlayerHooks.h"
#include "player/PlayerInventory.h"
#include "player/ViewmodelAnimation.h"
#include "terrain/GrassCell.h"
#include "terrain/UndergroundEntrance.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Each string is the name under which a member is registered, separate from its C++ name. The
// fields are the ones the header marks as authored, so a new authored field needs an entry here
// too.
const auto playerType = engine::reflectComponent<FirstPersonController>("FirstPersonController")
                            .field("runSpeed", &FirstPersonController::runSpeed)
                            .field("swimSpeed", &FirstPersonController::swimSpeed)
                            .field("jumpSpeed", &FirstPersonController::jumpSpeed)
                            .field("verticalAngleLimit", &FirstPersonController::verticalAngleLimit)
                            .field("bCrouched", &FirstPersonController::bCrouched)
                            .field("footsteps_test", &FirstPersonController::footsteps_test)
                            .field("jumpSound", &FirstPersonController::jumpSound)
                            .field("landSound", &FirstPersonController::landSound)
                            .field("vma", &FirstPersonController::vma)
                            .method("fullHeal", &FirstPersonController::fullHeal)
                            .method("fillBars", &FirstPersonController::fillBars)
                            .method("revokeDeath", &FirstPersonController::revokeDeath);

/// The message box kind of the revive offer.
constexpr int MESSAGE_BOX_REVOKE_DEATH = 1;
// Turns a 0..100 bar into the 0..1 share that barFrac gets: 50 becomes 0.5. It matches MAX_BAR
// only while that is 100, so the two must change together.
constexpr float PERCENT = 0.01f;

void warn(const std::string& text)
{
    Notifications::AddNotification(text, Notifications::COLOR_RED, engine::FontStyle::Bold, false);
}

/// Adds v to a 0..100 bar: a positive v fills up to 100 at most, a negative one subtracts in full.
float addCapped(float old, int v)
{
    // With old 95, v 20 adds min(5, 20) = 5 and gives 100, while v -20 adds min(5, -20) = -20 and
    // gives 75. The inner max keeps a bar already above 100 from being pulled down by a positive
    // v: the room counts as 0, not as negative.
    return old + std::min(std::max(0.0f, FirstPersonController::MAX_BAR - old), static_cast<float>(v));
}

/// A warning at most once per interval: true (and the timer restarted) when it is due.
bool warningDue(float& timer)
{
    // Asking has a side effect: a true answer restarts the timer, so ask only when the warning
    // will be shown. The timers start at 999, above the interval of 180, so the first damage of a
    // kind warns at once.
    if (timer > FirstPersonController::WARNING_INTERVAL) {
        timer = 0.0f;
        return true;
    }
    return false;
}

bool isWindowOpen(const engine::Ref<engine::GameObject>& window)
{
    // A missing window counts as closed. Only the window's own active flag is tested, not that of
    // its parents.
    const engine::GameObject* w = window.get();
    return w != nullptr && w->activeSelf();
}

} // namespace

void FirstPersonController::Awake()
{
    // Set first, so that the static functions find the player from here on. A later controller's
    // Awake replaces an earlier one.
    instance = engine::Ref<FirstPersonController>(this);
    engine::GameObject& self = gameObject();
    if (self.getComponent<FirstPersonController_Pusher>() == nullptr) {
        engine::addComponentBy<FirstPersonController, FirstPersonController_Pusher>(self);
    }
    myAIObject = engine::Ref<AIObject>(self.getComponent<AIObject>());
    // The link back to this controller is how the AIObject can report damage and death to the
    // player.
    if (AIObject* target = myAIObject.get()) {
        target->myPlayer = this;
    }
    engine::GameObject* audioObject = engine::GameObject::create("MovementAudioObject");
    audioObject->transform().setParent(&transform(), false);
    audioObject->transform().setLocalPosition(engine::Vector3());
    audioObject->transform().setLocalRotation(engine::Quaternion::identity());
    audioObject->transform().setLocalScale(engine::Vector3::one());
    movementAudioObject = engine::Ref<engine::GameObject>(audioObject);
    // The camera is taken from the first child only, so the order of children under the player
    // object matters. Without a camera there, the arms are not found either.
    if (transform().childCount() > 0) {
        firstPersonCamera =
            engine::Ref<engine::Camera>(transform().getChild(0)->gameObject().getComponent<engine::Camera>());
    }
    characterController = engine::Ref<engine::CharacterController>(self.getComponent<engine::CharacterController>());
    // These four objects are the windows that isAnythingBlockingInput checks. If no tagged object
    // carries a PlayerInventory, the references keep their values, and empty ones count as closed
    // windows.
    if (const engine::GameObject* tagged = engine::GameObject::findWithTag("Player")) {
        if (const PlayerInventory* pi = tagged->getComponent<PlayerInventory>()) {
            inventory = pi->inventory;
            craftSystem = pi->craftSystem;
            newCraftSystem = pi->newCraftSystem;
            characterSystem = pi->characterSystem;
        }
    }
    if (engine::Camera* camera = firstPersonCamera.get()) {
        if (engine::Transform* found = TransformDeepChildExtension::FindDeepChild(&camera->transform(), "Arms")) {
            arms = engine::Ref<FirstPersonArms>(found->gameObject().getComponent<FirstPersonArms>());
            if (FirstPersonArms* a = arms.get()) {
                a->fps = engine::Ref<FirstPersonController>(this);
            }
        }
    }
    addSideRotation(0.0f);
    setPitchRotation(0.0f);
    // Has to come after the search for the arms above: with an empty reference hideArms does
    // nothing and the arms would stay as they were.
    hideArms();
    disablePhysics();
}

void FirstPersonController::OnDestroy()
{
    // Clears the reference only if it still points here, so destroying an old controller does not
    // wipe out a newer one that has taken over.
    if (instance.get() == this) {
        instance = {};
    }
}

void FirstPersonController::Update()
{
    mySpecialUpdate(engine::Time::deltaTime());
}

void FirstPersonController::mySpecialUpdate(float deltaTime)
{
    // Written every frame, so a field of view set directly on the camera lasts until the next
    // step. To change the normal view, set DEFAULT_CAMERA_FOV.
    if (engine::Camera* camera = firstPersonCamera.get()) {
        camera->fieldOfView = zoomMode == PlayerZoomMode::Binoculars ? BINOCULARS_FOV : DEFAULT_CAMERA_FOV;
    }
    PlayerHooks::zoomMode(zoomMode);
    // These timers advance before the check for windows, so the time between warnings also passes
    // while a window is open.
    for (float* timer : {&timeSinceLastMeleeDamage, &timeSinceLastHungerDamage, &timeSinceLastThirstDamage,
                         &timeSinceLastAirDamage, &timeSinceLastPoisonDamage}) {
        *timer += deltaTime;
    }
    const bool blocked = isAnythingBlockingInput();
    PauseState::bAnyWindowsVisible = blocked;
    // With a background scene the game is not flagged as paused even though a window is open. The
    // player is still held, because the branch below tests blocked and not bPaused.
    PauseState::bPaused = GameStarterHooks::hasBackgroundSceneSafe() ? false : blocked;
    GrassCell::bFastLoad = PauseState::bPaused; // behind a window nobody sees the grass fill in
    if (blocked) {
        // A revive offer closed without the video comes again, counted as after a fresh death.
        if (!isAlive() && bShownRevokeDeath) {
            timeSinceDeath = 0.0f;
            bShownRevokeDeath = false;
        }
        // Held at 0 while blocked, so it measures the time since the last window closed, which
        // isAnythingBlockingInputMargin relies on.
        timeSinceInputUnblocked = 0.0f;
        engine::Input::setCursorLockState(engine::CursorLockMode::None);
        // The autopilot goes on behind a window: it crafts in the window it opened, answers dialogs.
        runPlayerAIWrapper();
        // Drops the speeds held when the window opened, so they are not carried over to the first
        // frame after it closes. The return then skips movement, hunger and thirst, and the count
        // towards the revive offer.
        forwardSpeed = 0.0f;
        sideSpeed = 0.0f;
        return;
    }
    timeSinceInputUnblocked += deltaTime;
    engine::Input::setCursorLockState(engine::CursorLockMode::Locked);
    const bool alive = isAlive();
    if (alive) {
        // Kept at 0 during life, so the count below starts at the moment of death.
        timeSinceDeath = 0.0f;
        bShownRevokeDeath = false;
    } else {
        PlayerHooks::bloodOverlay(DEAD_OVERLAY);
        timeSinceDeath += deltaTime;
        // The flag limits this to one box per wait. With the box visible, later frames take the
        // blocked branch, which clears flag and timer, so a player still dead after closing it
        // waits another 2 s.
        if (timeSinceDeath > REVIVE_OFFER_DELAY && !bShownRevokeDeath) {
            ItemWorldHooks::messageBox(MESSAGE_BOX_REVOKE_DEATH, "Continue?",
                                       "Would you like to revoke your death, keep all items and continue the game "
                                       "for watching a short video?");
            bShownRevokeDeath = true;
        }
    }
    // Movement runs for a dead player too, with input disallowed. The alive value is taken before
    // the bars are stepped, so a death by hunger or thirst in this frame shows in the next one.
    updatePlayerMovement(deltaTime, alive);
    updateThirstAndHunger(deltaTime);
}

bool FirstPersonController::isAnythingBlockingInput() const
{
    if (PlayerHooks::ask(PlayerHooks::isMainMenuActive) || PlayerHooks::ask(PlayerHooks::isShowingAd) ||
        PlayerHooks::ask(PlayerHooks::isMessageBoxVisible)) {
        return true;
    }
    // The storage window is reached through the inventory last shown in the storage GUI, as the
    // player holds no reference to it.
    if (const Inventory* storage = StorageInventory::lastGuiStorageInventory.get()) {
        if (storage->gameObject().activeSelf()) {
            return true;
        }
    }
    return isWindowOpen(inventory) || isWindowOpen(characterSystem) || isWindowOpen(craftSystem) ||
           isWindowOpen(newCraftSystem);
}

bool FirstPersonController::isAnythingBlockingInputMargin(float v) const
{
    // With v = 0.2 this stays true for 0.2 s after the last window closes, so a caller can ignore
    // input that belonged to the window. The counter starts at 100, so small margins do not block
    // at the start.
    return isAnythingBlockingInput() || timeSinceInputUnblocked < v;
}

bool FirstPersonController::isPlayerGameObjectActive()
{
    const FirstPersonController* player = instance.get();
    return player != nullptr && player->gameObject().activeInHierarchy();
}

bool FirstPersonController::isAlive() const
{
    // Without an AIObject the player counts as alive with health 100, so the death branch of the
    // frame step is not entered.
    const AIObject* target = myAIObject.get();
    return target == nullptr || target->isAlive();
}

float FirstPersonController::getHealth() const
{
    const AIObject* target = myAIObject.get();
    return target != nullptr ? target->health : MAX_BAR;
}

void FirstPersonController::setHealth(float h)
{
    // Stores h as given, with no clamping. The bar is then refreshed from getHealth, so without an
    // AIObject it shows full whatever h was.
    if (AIObject* target = myAIObject.get()) {
        target->health = h;
    }
    refreshHealthBar();
}

void FirstPersonController::addHealth(int v)
{
    // Writes the health directly instead of using applyDamage, so a negative v takes health
    // without this code raising a warning or the blood overlay.
    setHealth(addCapped(getHealth(), v));
}

void FirstPersonController::addFood(int v)
{
    bar_food = addCapped(bar_food, v);
    refreshHungerBar();
}

void FirstPersonController::addWater(int v)
{
    bar_water = addCapped(bar_water, v);
    refreshThirstBar();
}

void FirstPersonController::refreshHealthBar()
{
    PlayerHooks::barFrac(PlayerBar::Health, getHealth() / MAX_BAR);
}

void FirstPersonController::refreshHungerBar()
{
    PlayerHooks::barFrac(PlayerBar::Hunger, bar_food * PERCENT);
}

void FirstPersonController::refreshThirstBar()
{
    PlayerHooks::barFrac(PlayerBar::Thirst, bar_water * PERCENT);
}

void FirstPersonController::refreshAllBars()
{
    refreshHealthBar();
    refreshHungerBar();
    refreshThirstBar();
}

void FirstPersonController::fillBars()
{
    // Full health goes in first because the step at the end can already take some away again if
    // air is empty or sickness remains. That step also sends food and water to the display, minus
    // one frame's loss.
    setHealth(MAX_BAR);
    bar_water = MAX_BAR;
    bar_food = MAX_BAR;
    updateThirstAndHunger(engine::Time::deltaTime());
}

void FirstPersonController::fullHeal()
{
    // Must be asked before setHealth, which makes the player alive again and would hide that the
    // arms, water and food need restoring.
    if (!isAlive()) {
        showArms();
        bar_water = MAX_BAR;
        bar_food = MAX_BAR;
        bar_sickness = 0.0f;
    }
    setHealth(MAX_BAR);
}

void FirstPersonController::revokeDeath()
{
    showArms();
    bar_sickness = 0.0f;
    bar_water = MAX_BAR;
    bar_food = MAX_BAR;
    setHealth(MAX_BAR);
    // Food and water are sent to the display here because the regular refresh in
    // updateThirstAndHunger does not run while a window is open.
    refreshAllBars();
}

void FirstPersonController::updateThirstAndHunger(float dt)
{
    // A cool-down stops falling once it is below 0. Each kind of damage has its own, so thirst and
    // hunger together strike independently.
    for (float* coolDown : {&timeUntilCanDoAgainWaterBarDamage, &timeUntilCanDoAgainFoodBarDamage,
                            &timeUntilCanDoAgainAirBarDamage, &timeUntilCanDoAgainPoisonBarDamage}) {
        if (*coolDown >= 0.0f) {
            *coolDown -= dt;
        }
    }
    // The factor is chosen from the level before this step's loss. With the default rates water
    // falls 0.1 per second, from 100 to 10 in 900 s, then at a tenth of that, from 10 to 5 in
    // another 500 s. Only below 5 does it hurt.
    float waterFactor = 1.0f;
    if (bar_water < DANGER_LEVEL) {
        waterFactor = below10PercentMult;
        PlayerHooks::barBelowDanger(PlayerBar::Thirst);
    }
    // Bars stop at 0: nothing below it changes the damage, and a negative bar would only grow.
    bar_water = std::max(0.0f, bar_water - dt * waterFactor * waterDepletSpeed);
    // Same scheme at a quarter of the water rate: 3600 s from 100 to 10, then 2000 s from 10 to 5.
    float foodFactor = 1.0f;
    if (bar_food < DANGER_LEVEL) {
        foodFactor = below10PercentMult;
        PlayerHooks::barBelowDanger(PlayerBar::Hunger);
    }
    if (getHealth() < DANGER_LEVEL) {
        PlayerHooks::barBelowDanger(PlayerBar::Health);
    }
    bar_food = std::max(0.0f, bar_food - dt * foodFactor * foodDepletSpeed);
    refreshHungerBar();
    refreshThirstBar();
    if (bar_water < DAMAGE_LEVEL) {
        barDamageTick(timeUntilCanDoAgainWaterBarDamage, DamageType::Thirst, DAMAGE_THIRST);
    }
    if (bar_food < DAMAGE_LEVEL) {
        barDamageTick(timeUntilCanDoAgainFoodBarDamage, DamageType::Hunger, DAMAGE_HUNGER);
    }
    // Air and sickness are only read here; updateAir and updatePoison change them. Both deal their
    // damage through the same tick as hunger and thirst.
    if (bar_air < AIR_EMPTY) {
        barDamageTick(timeUntilCanDoAgainAirBarDamage, DamageType::Air, DAMAGE_AIR);
    }
    if (bar_sickness > 0.0f) {
        barDamageTick(timeUntilCanDoAgainPoisonBarDamage, DamageType::Poison, DAMAGE_POISON);
    }
}

void FirstPersonController::barDamageTick(float& coolDown, DamageType kind, float damage)
{
    // The cool-down is set afresh, not added to, so overshoot is lost and the real interval is
    // rounded up to whole frames. With a delay of 1 s and frames of 0.3 s it runs 1.0, 0.7, 0.4,
    // 0.1, -0.2 and strikes after 1.2 s.
    if (coolDown > 0.0f) {
        return;
    }
    coolDown = delayBetweenBarDamages;
    // The target calls back onDamageTaken and, at death, onPlayerDeath.
    if (AIObject* target = myAIObject.get()) {
        // The player's own AIObject is passed as the inflictor, since no creature caused this
        // damage.
        target->applyDamage(kind, damage, target);
    }
}

void FirstPersonController::updateAir(bool bDiving, float dt)
{
    // Air is counted in seconds: a full 60 lasts 60 s under water and an empty bar refills in 1 s.
    // Air above the maximum, such as 90, sinks back at 0.15 per second and takes 200 s to reach
    // 60.
    if (bDiving) {
        setAirBarVisible(true);
        bar_air = std::max(0.0f, bar_air - dt);
    } else {
        const float rate = bar_air <= maxAir ? AIR_REFILL_RATE : AIR_OVERFULL_RATE;
        bar_air = engine::Mathf::moveTowards(bar_air, maxAir, dt * rate);
        setAirBarVisible(std::abs(bar_air - maxAir) >= AIR_BAR_HIDE_MARGIN);
    }
    // Can exceed 1 while air is above the maximum: 90 of 60 gives 1.5.
    PlayerHooks::barFrac(PlayerBar::Air, bar_air / maxAir);
}

void FirstPersonController::updatePoison(float dt)
{
    // Sickness is the remaining time in seconds and heals by itself. maxSickness only scales the
    // display and does not cap it, so 90 s is shown as 1.5. Stopping at exactly 0 ends the poison
    // damage, which needs a value above 0.
    bar_sickness -= dt;
    if (bar_sickness <= 0.0f) {
        bar_sickness = 0.0f;
        setSicknessBarVisible(false);
        return;
    }
    setSicknessBarVisible(true);
    PlayerHooks::barFrac(PlayerBar::Poison, bar_sickness / maxSickness);
}

void FirstPersonController::setAirBarVisible(bool b)
{
    // The hook is called only on a change, though this is asked on every air step. The flag starts
    // true, so the first request to hide gets through.
    if (bAirBarVisible != b) {
        bAirBarVisible = b;
        PlayerHooks::barVisible(PlayerBar::Air, b);
    }
}

void FirstPersonController::setSicknessBarVisible(bool b)
{
    if (bSicknessBarVisible != b) {
        bSicknessBarVisible = b;
        PlayerHooks::barVisible(PlayerBar::Poison, b);
    }
}

void FirstPersonController::onDamageTaken(DamageType dmgType, float healthNow, float damageTaken,
                                          AITargetBase* inflictor)
{
    // The inflictor may be null; the name is then empty and the melee warning leaves it out.
    const std::string inflictorName = inflictor != nullptr ? inflictor->getUIName() : std::string();
    // The kind is tested first on purpose: warningDue restarts its timer, and other damage would
    // otherwise use up the poison warning. Poison then falls to the default case of the switch.
    if (dmgType == DamageType::Poison && warningDue(timeSinceLastPoisonDamage)) {
        warn("You are poisoned! Find antidote!");
    }
    notifyPlayerAIAboutDamageTaken(dmgType, healthNow, damageTaken, inflictor);
    switch (dmgType) {
    case DamageType::Melee:
        if (warningDue(timeSinceLastMeleeDamage)) {
            warn(inflictorName.empty() ? "You are being attacked! Do something!"
                                       : "You are being attacked by " + inflictorName + "! Do something!");
        }
        break;
    case DamageType::Hunger:
        if (warningDue(timeSinceLastHungerDamage)) {
            warn("You are very hungry! Eat something!");
        }
        break;
    case DamageType::Thirst:
        if (warningDue(timeSinceLastThirstDamage)) {
            warn("You are very thirsty! Drink something!");
        }
        break;
    case DamageType::Air:
        if (warningDue(timeSinceLastAirDamage)) {
            warn("You are drowning! Get out of the water, now!");
        }
        break;
    case DamageType::Trap:
        // Traps have no timer, so each hit warns.
        warn("You've stepped into trap!");
        break;
    default:
        break;
    }
    // Reached by every kind of damage, including those whose warning was not due.
    PlayerHooks::bloodOverlay(DAMAGE_OVERLAY);
    refreshHealthBar();
}

void FirstPersonController::onPlayerDeath(DamageType dmgType, AITargetBase* inflictor)
{
    (void)dmgType;
    (void)inflictor;
    clearArms();
    hideArms();
}

void FirstPersonController::hideArmsIfDead()
{
    if (!isAlive()) {
        clearArms();
        hideArms();
    }
}

void FirstPersonController::clearArms()
{
    if (FirstPersonArms* a = arms.get()) {
        a->clearArms();
    }
}

void FirstPersonController::showArms()
{
    if (FirstPersonArms* a = arms.get()) {
        a->gameObject().setActive(true);
    }
}

void FirstPersonController::hideArms()
{
    if (FirstPersonArms* a = arms.get()) {
        a->gameObject().setActive(false);
    }
}

void FirstPersonController::WriteTo(engine::BinaryWriter& bw) const
{
    SaveRecords::WriteTransform(bw, transform());
    bw.writeFloat(bar_food);
    bw.writeFloat(bar_water);
    bw.writeFloat(getHealth());
}

namespace {

/// Bytes of the player block: the transform record and three bars.
constexpr std::int64_t PLAYER_BLOCK_SIZE = 40;

} // namespace

void FirstPersonController::ReadFrom(engine::BinaryReader& br)
{
    // Checked before the first read, so a short block consumes nothing. Marking the reader as
    // failed tells the caller that loading went wrong.
    if (br.remaining() < PLAYER_BLOCK_SIZE) {
        engine::Log::error("FirstPersonController::ReadFrom: the player block is cut short (" +
                           std::to_string(br.remaining()) + " of " + std::to_string(PLAYER_BLOCK_SIZE) + " bytes)");
        br.fail("player block cut short");
        return;
    }
    // Everything is read into locals and applied only after the check for failure, so a bad value
    // late in the block cannot leave the player moved but with old bars.
    const engine::Vector3 position = SaveRecords::ReadVec3(br, "player block: position");
    const engine::Quaternion rotation = SaveRecords::ReadQuat(br, "player block: rotation");
    const float food = SaveRecords::readFiniteIn(br, 0.0f, MAX_BAR, "player block: food");
    const float water = SaveRecords::readFiniteIn(br, 0.0f, MAX_BAR, "player block: water");
    // A dead player's health may have gone below 0; 0 is as dead.
    const float health = SaveRecords::readFiniteIn(br, 0.0f, MAX_BAR, "player block: health");
    if (br.failed()) {
        return;
    }
    transform().setPosition(position);
    transform().setRotation(rotation);
    bar_food = food;
    bar_water = water;
    // Goes through setHealth so that the health bar follows at once; food and water appear with
    // the next hunger step.
    setHealth(health);
}

void FirstPersonController::playSound2DSafe(const std::string& clip)
{
    // Stays silent without a player or with an empty clip name, so the sound functions built on it
    // need no checks of their own.
    if (instance.get() != nullptr && !clip.empty()) {
        engine::Audio::playOneShot2D(clip);
    }
}

void FirstPersonController::playPickupSoundSafe(int itemID)
{
    (void)itemID; // every item sounds the same
    playSound2DSafe(PlayerHooks::audioRefClipSafe("AudioRef_PickupSound"));
}

void FirstPersonController::playSound2DItemDropped()
{
    playSound2DSafe(PlayerHooks::audioRefClipSafe("AudioRef_ItemDrop"));
}

void FirstPersonController::onPlayerKilledBird(FlockBird* bird)
{
    (void)bird; // every kill counts the same
    // Only the flight of the other birds depends on the roll. The kill below is counted either
    // way.
    if (engine::Random::range(0, 100) < BIRDS_FLEE_CHANCE) {
        if (AutoPerchTargetGen* perches = AutoPerchTargetGen::Singleton.get()) {
            perches->pauseAllBirdsFor(BIRDS_AWAY_TIME);
        }
    }
    Stats::onBirdKilled();
}

void FirstPersonController::spawnMonsterInFrontOfPlayer(CachedPrefabCode c)
{
    // The camera is checked before the animal is made, so no creature is left behind without a
    // place to put it.
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        engine::Log::warning("spawnMonsterInFrontOfPlayer: no main camera for " + CachedPrefabCodeNames::toString(c));
        return;
    }
    AnimalBase* animal = CreatureHooks::instantiatePrefabForAnimalSafe(c);
    if (animal == nullptr) {
        engine::Log::warning("spawnMonsterInFrontOfPlayer: no animal template for " +
                             CachedPrefabCodeNames::toString(c));
        return;
    }
    const engine::Transform& eye = camera->transform();
    // Forward includes the pitch, while the lift is straight up. Looking level, the animal appears
    // 1.5 m ahead and 1 m above the eye; looking down 70 degrees, the forward part drops about
    // 1.41 m and it ends about 0.41 m below the eye.
    animal->transform().setPosition(eye.position() + eye.forward() * SPAWN_AHEAD + engine::Vector3::up() * SPAWN_LIFT);
}

void FirstPersonController::playMeleeMissSafe(ItemType activeItemType)
{
    (void)activeItemType;
    playSound2DSafe(PlayerHooks::audioRefClipSafe("AudioRef_SwingMiss"));
}

void FirstPersonController::playSound2DHitGroundSafe()
{
    playSound2DSafe(PlayerHooks::audioRefClipSafe("AudioRef_GroundHit"));
}

void FirstPersonController::playSound2DHitFleshSafe()
{
    playSound2DSafe(PlayerHooks::audioRefClipSafe("AudioRef_MeleeHitFlesh"));
}

void FirstPersonController::playSound2DKillFleshSafe()
{
    playSound2DSafe(PlayerHooks::audioRefClipSafe("AudioRef_MeleeKillFlesh"));
}

void FirstPersonController::playSound2DHitWoodSafe()
{
    playSound2DSafe(PlayerHooks::audioRefClipSafe("AudioRef_WoodHit"));
}

void FirstPersonController::playSound2DHitRockSafe()
{
    playSound2DSafe(PlayerHooks::audioRefClipSafe("AudioRef_RockHit"));
}

namespace {

/// Without a player the block still stands: at the origin, unturned, with full bars.
void writePlayerBlock(engine::BinaryWriter& bw)
{
    if (const FirstPersonController* player = FirstPersonController::instance.get()) {
        player->WriteTo(bw);
        return;
    }
    // Same order and size as WriteTo, so reading does not depend on whether a player existed when
    // saving. The three floats are food, water and health.
    SaveRecords::WriteVec3(bw, engine::Vector3());
    SaveRecords::WriteQuat(bw, engine::Quaternion::identity());
    for (int i = 0; i < 3; ++i) {
        bw.writeFloat(FirstPersonController::MAX_BAR);
    }
}

bool readPlayerBlock(engine::BinaryReader& br)
{
    if (FirstPersonController* player = FirstPersonController::instance.get()) {
        player->ReadFrom(br);
    } else {
        // The 40 bytes are consumed even without a player, so the reader stands at the end of the
        // block as it does after ReadFrom. The return value is the same in either case; a bad
        // block shows only in the reader's failed state.
        br.readBytes(PLAYER_BLOCK_SIZE);
    }
    return false;
}

// Underground entrances react to the player alone.
const bool bPlayerHooked = [] {
    // Recognises the player by its component and not by tag or name, so the trigger code needs no
    // knowledge of this class. The enclosing constant exists to run these assignments during
    // static initialisation.
    UndergroundTrigger::isPlayer = [](const engine::GameObject& object) {
        return object.getComponent<FirstPersonController>() != nullptr;
    };
    ItemWorldHooks::playItemDroppedSound = &FirstPersonController::playSound2DItemDropped;
    return true;
}();

const SaveBlockRegistration playerBlock{{
    .slot = SaveBlockSlot::Player,
    .name = "player",
    .write = &writePlayerBlock,
    .read = &readPlayerBlock,
}};

// The player's statics as at start.
const engine::StaticReset staticReset{[] {
    // These values repeat the initialisers in the header and must be changed along with them. The
    // instance reference is not listed, as OnDestroy clears it.
    FirstPersonController::timeSinceInputUnblocked = 100.0f;
    FirstPersonController::zoomMode = PlayerZoomMode::None;
    FirstPersonController::DEFAULT_CAMERA_FOV = 60.0f;
    FirstPersonController::zoomRotSensScale = 1.0f;
    FirstPersonController::aiMode = PlayerAIMode::Default;
}};

} // namespace
