/*
 * Turns attack presses and the held item into arm animations, delayed item effects and hand
 * visuals. A press enters through doAttack, which either acts at once (cooking, planting) or sets
 * bAttackFlag and, for casting, throwing, eating and reading, schedules the effect to land
 * part-way through the animation. Each frame, step first retires finished attacks, then derives
 * one HandsState from the hotbar's item, the flag and the movement, and hands it to the animator.
 * The animator answers through the two state behaviours at the end, which move the flag on and
 * clear it. Changing or clearing the visual in the hands also resets the flag, and the delayed
 * throw and cast check it before they act.
 */
#include "player/FirstPersonArms.h"

#include "common/Notifications.h"
#include "common/Stats.h"
#include "common/TransformDeepChildExtension.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/Terrain.h"
#include "items/HarvestRatios.h"
#include "items/Inventory.h"
#include "items/ItemsDBAccessor.h"
#include "items/Skills.h"
#include "items/StorageInventory.h"
#include "player/ArmsWorldHooks.h"
#include "player/Bow.h"
#include "player/FirstPersonController.h"
#include "player/FishingFloat.h"
#include "player/Hotbar.h"
#include "player/LookAtItemHint2D.h"
#include "player/PlayerHooks.h"
#include "player/PlayerInventory.h"
#include "player/Shuriken.h"

#include <algorithm>
#include <string>

namespace {

const auto armsType = engine::reflectComponent<FirstPersonArms>("FirstPersonArms")
                          .field("tag_right", &FirstPersonArms::tag_right)
                          .field("tag_left", &FirstPersonArms::tag_left)
                          .field("fishingRodFloat", &FirstPersonArms::fishingRodFloat);
const auto bowType = engine::reflectComponent<Bow>("Bow").field("moveBackTime", &Bow::moveBackTime);
const auto floatType = engine::reflectComponent<FishingFloat>("FishingFloat");
const auto shurikenType = engine::reflectComponent<Shuriken>("Shuriken")
                              .field("speed", &Shuriken::speed)
                              .field("speedInWater", &Shuriken::speedInWater)
                              .field("rotSpeed", &Shuriken::rotSpeed);
const bool bEnteredRegistered = engine::StateMachineBehaviour::registerType<AttackAnimEntered>("AttackAnimEntered");
const bool bFinishedRegistered =
    engine::StateMachineBehaviour::registerType<HandleAttackAnimFinished>("HandleAttackAnimFinished");

void say(const std::string& text, const engine::Color& c, engine::FontStyle style = engine::FontStyle::Bold)
{
    Notifications::AddNotification(text, c, style);
}

void playRef(std::string_view refName)
{
    FirstPersonController::playSound2DSafe(PlayerHooks::audioRefClipSafe(refName));
}

// Either component is enough: the drawn terrain or its collider.
bool isTerrain(const engine::GameObject& go)
{
    return go.getComponent<engine::Terrain>() != nullptr || go.getComponent<engine::TerrainCollider>() != nullptr;
}

/// The current state of the arms' first layer is `name` and has played to its end.
bool stateEnded(const engine::Animator* an, const char* name)
{
    if (an == nullptr) {
        return false;
    }
    const engine::AnimatorStateInfo info = an->getCurrentAnimatorStateInfo(0);
    return info.isName(name) && info.normalizedTime >= 1.0f;
}

// Prefers the record's own name; without a record the database name of the type stands in.
std::string itemNameOf(ItemType t, const ItemPtr& item)
{
    return item != nullptr ? item->itemName : ItemsDBAccessor::getItemName(t);
}

} // namespace

void FirstPersonArms::Awake()
{
    singleton = engine::Ref<FirstPersonArms>(this);
    an = gameObject().getComponent<engine::Animator>();
    hideFishFloat();
}

void FirstPersonArms::OnDestroy()
{
    // Arms that woke later may have taken the singleton over, and destroying the older ones must
    // not clear it.
    if (singleton.get() == this) {
        singleton = {};
    }
}

void FirstPersonArms::Update()
{
    step(engine::Time::deltaTime());
}

void FirstPersonArms::step(float deltaTime)
{
    if (fps.get() == nullptr) {
        return;
    }
    // Finished attacks are retired before the state is chosen, so the arms leave the attack pose
    // in the same frame instead of one frame late.
    drivePendingAttack(deltaTime);
    state = getState();
    driveAnimator();
}

void FirstPersonArms::drivePendingAttack(float deltaTime)
{
    if (bAttackFlag == AttackState::CustomAttack) {
        // A bow that left the hands cannot report its shot, so the attack ends with it.
        const Bow* bow = getActiveBow();
        // getActiveBow also gives null when the held visual simply is not a bow, so swapping items
        // ends the shot as well.
        if (bow == nullptr || bow->isAttackDone()) {
            bAttackFlag = AttackState::None;
            return;
        }
    }
    if (bAttackFlag == AttackState::FishingRodTakeOut && stateEnded(an.get(), TAKE_OUT_STATE)) {
        bAttackFlag = AttackState::None;
    }
    if (bAttackFlag == AttackState::EatAnim) {
        timeSinceStartEating += deltaTime;
        // With EAT_MIN_TIME at 0.5, an ended state seen 0.1 s after the press is left over and
        // ignored, while one seen at 0.8 s ends the attack. The timer restarts with each eat or
        // read press.
        if (stateEnded(an.get(), EAT_STATE)) {
            // Right after a previous eat the animator may still show that one's finished state.
            if (timeSinceStartEating > EAT_MIN_TIME) {
                timeSinceStartEating = 0.0f;
                engine::Log::info("EAT anim done");
                bAttackFlag = AttackState::None;
            } else {
                engine::Log::info("EAT BUGFIX - ignoring early anim end");
            }
        }
    }
}

void FirstPersonArms::driveAnimator()
{
    engine::Animator* animator = an.get();
    if (animator == nullptr) {
        return;
    }
    // At most one bool is true after this loop. Swing01 has the value 4, so only "bSwing01" is
    // set. WaitingForAttackFinish has no parameter, so in that state all the bools are false and
    // no new animation is asked for.
    for (int i = 0; i < HANDS_STATE_COUNT; ++i) {
        if (const char* name = STATE_PARAMETERS[static_cast<std::size_t>(i)]) {
            animator->setBool(name, static_cast<int>(state) == i);
        }
    }
    animator->setFloat(SPEED_PARAMETER, currentAnimationSpeed);
}

// The order of the checks is the priority: carried objects, bows and the flashlight come first,
// then the attack states, then the idle poses of spear and shovel, and movement near the end.
// Moving a check changes which animation wins when several conditions hold.
HandsState FirstPersonArms::getState()
{
    ai = Hotbar::getActiveItem();
    const AttackState a = bAttackFlag;
    // These types return before bAttackFlag is looked at, so they keep their one pose even while
    // an attack is running.
    switch (ai) {
    case ItemType::CarryingObject:
        return HandsState::CarryIdle;
    case ItemType::Bow:
    case ItemType::VultureBow:
        return HandsState::BowIdle;
    case ItemType::Crossbow:
        return HandsState::CrossbowIdle;
    case ItemType::Flashlight:
        return HandsState::FlashlightIdle;
    default:
        break;
    }
    if (ai == ItemType::FishingRod && a == AttackState::FishingRodSwing) {
        return HandsState::FishingRod_Swing;
    }
    if (ai == ItemType::FishingRod && a == AttackState::FishingRodTakeOut) {
        return HandsState::FishingRod_TakeOut;
    }
    if (a == AttackState::EatAnim) {
        return HandsState::EatRight;
    }
    if (ai == ItemType::Shuriken && a == AttackState::Throw) {
        return HandsState::ThrowRight;
    }
    if (ai == ItemType::Spear && a == AttackState::StartRequested) {
        return HandsState::SpearAttack;
    }
    if (ai == ItemType::Shovel && a == AttackState::StartRequested) {
        // The shovel is swung from the right hand. This runs again in each frame the request is
        // pending, which does no harm because reattachVisualTo leaves a visual that already hangs
        // there in place.
        reattachVisualTo(AttachHandBone::Right);
        return HandsState::ShovelAttack;
    }
    // The animation has begun, so the swing's bool must drop now; if it stayed set, the animator
    // could be asked for the same swing again.
    if (a == AttackState::PlayingAnim) {
        return HandsState::WaitingForAttackFinish;
    }
    // doAttack raises the counter before this is read. The first attack therefore has counter 1,
    // which is odd and gives PunchRight or Swing02; the second has 2 and gives PunchLeft or
    // Swing01.
    const bool bEven = attackCounter % 2 == 0;
    if (a == AttackState::StartRequested) {
        if (bIsInHandsNull) {
            return bEven ? HandsState::PunchLeft : HandsState::PunchRight;
        }
        return bEven ? HandsState::Swing01 : HandsState::Swing02;
    }
    // Spear and shovel are settled before movement is tested, so they hold their idle pose while
    // the player runs.
    if (ai == ItemType::Spear) {
        return HandsState::SpearIdle;
    }
    if (ai == ItemType::Shovel) {
        return HandsState::ShovelIdle;
    }
    const FirstPersonController* player = fps.get();
    if (player != nullptr && player->hadAnyMovement()) {
        return ai == ItemType::FishingRod ? HandsState::Run_RightHand : HandsState::Run;
    }
    if (bIsInHandsNull) {
        return HandsState::Idle;
    }
    return ai == ItemType::FishingRod ? HandsState::IdleArmed_OnlyRightHand : HandsState::IdleArmed;
}

void FirstPersonArms::doAttack(bool bPreferPlant)
{
    // A second press while the float is out reels it in and is not counted as an attack. The float
    // stays visible for FLOAT_HIDE_DELAY while the take-out plays. If the press comes before the
    // delayed cast has fired, throwFishingFloat finds the changed flag and casts nothing.
    if (bAttackFlag == AttackState::FishingRodSwing) {
        bAttackFlag = AttackState::FishingRodTakeOut;
        invoke("hideFishFloat", FLOAT_HIDE_DELAY, [this] { hideFishFloat(); });
        if (FishingFloat* f = fishingRodFloat.get()) {
            f->onTakeOut();
        }
        return;
    }
    // Only one attack runs at a time; presses during it are dropped, not queued.
    if (bAttackFlag != AttackState::None) {
        return;
    }
    // Counted for each accepted press, whatever it leads to, so cooking or eating also shifts
    // which hand or swing comes next.
    ++attackCounter;
    const ItemType t = Hotbar::getActiveItem();
    const ItemPtr item = getActiveItem();
    // The fire has first claim on the press: cookable food aimed at a fire with a free slot is
    // cooked, not eaten. The flag stays None, so the next press is accepted at once.
    if (tryCampFire(t, item)) {
        return;
    }
    switch (t) {
    case ItemType::FishingRod:
        // The flag is set before the call is scheduled, because the delayed cast goes ahead only
        // if it still finds this value.
        bAttackFlag = AttackState::FishingRodSwing;
        invoke("throwFishingFloat", FLOAT_CAST_DELAY, [this] { throwFishingFloat(); });
        return;
    case ItemType::Bow:
    case ItemType::Crossbow:
    case ItemType::VultureBow:
        if (Bow* bow = getActiveBow()) {
            // The same component serves all three bow types, so it is told the type in hand before
            // the shot starts.
            bow->bowType = t;
            bow->startAttack();
            bAttackFlag = AttackState::CustomAttack;
        } else {
            engine::Log::error("doAttack: the held bow has no Bow component");
        }
        return;
    case ItemType::Shuriken:
        bAttackFlag = AttackState::Throw;
        invoke("throwShuriken", SHURIKEN_DELAY, [this] { throwShuriken(); });
        return;
    default:
        break;
    }
    // With bPreferPlant, eating and reading are skipped, so an item that is both edible and
    // plantable gets planted. One that is not plantable then falls through to an ordinary swing.
    if (!bPreferPlant && LookAtItemHint2D::isItemEatableOrDrinkable(t)) {
        bAttackFlag = AttackState::EatAnim;
        timeSinceStartEating = 0.0f;
        invoke("eatCurrentItem", EAT_DELAY, [this] { eatCurrentItem(); });
        return;
    }
    if (!bPreferPlant && Hotbar::isActiveItemReadableRecipe()) {
        bAttackFlag = AttackState::EatAnim;
        timeSinceStartEating = 0.0f;
        invoke("readCurrentItem", EAT_DELAY, [this] { readCurrentItem(); });
        return;
    }
    // Planting takes effect immediately and leaves the flag at None; no arm animation is requested
    // for it.
    if (LookAtItemHint2D::isItemPlantable(t)) {
        handlePlantableAttack(t, item);
        return;
    }
    // For the remaining items the arms only request a swing or punch here. handleAttackAnimStarted
    // and handleAttackAnimFinished carry the flag on to PlayingAnim and back to None.
    bAttackFlag = AttackState::StartRequested;
}

// True means the fire took the item and the press is used up. On false nothing has been changed,
// and doAttack goes on with the item's own use.
bool FirstPersonArms::tryCampFire(ItemType t, const ItemPtr& item)
{
    engine::GameObject* fire = LookAtItemHint2D::getHitCampFire();
    if (fire == nullptr) {
        engine::Log::info("doAttack: no campfire detected...");
        return false;
    }
    if (!ArmsWorldHooks::campFireHasFreeSlotSafe(*fire)) {
        engine::Log::info("doAttack: campfire detected [but no free slots found]!");
        return false;
    }
    engine::Log::info("doAttack: campfire detected [with free slot ]!");
    if (item == nullptr) {
        return false;
    }
    // A distiller accepts nothing but a salt water mug, while an ordinary fire goes by the
    // cookable check.
    if (ArmsWorldHooks::campFireIsDistillerSafe(*fire)) {
        if (t != ItemType::Mug_SaltWater) {
            return false;
        }
        engine::Log::info("doAttack: [campfire distiller] item is salt water mug!");
    } else {
        if (!LookAtItemHint2D::isItemCookable(t)) {
            return false;
        }
        engine::Log::info("doAttack: [campfire simple] item is cookable!");
    }
    // Cooking starts before the unit is used, so the fire is handed the record as it was when the
    // player pressed.
    ArmsWorldHooks::campFireStartCookingSafe(*fire, *item);
    useHandItemCharge();
    return true;
}

// Runs EAT_DELAY after the press, by which time the player may hold something else. The item is
// therefore read from the hotbar again and checked again, and nothing is used up if it no longer
// fits.
void FirstPersonArms::eatCurrentItem()
{
    const ItemPtr item = getActiveItem();
    if (item == nullptr) {
        engine::Log::warning("eatCurrentItem: active item is null... skipping call...");
        return;
    }
    const ItemType type = item->itemType;
    if (!LookAtItemHint2D::isItemEatableOrDrinkable(type)) {
        engine::Log::warning("eatCurrentItem: active item is not eatable... skipping call...");
        return;
    }
    // The unit is used only after both checks have passed, and before the mug is given back below.
    useHandItemCharge();
    if (type == ItemType::MilkCarton) {
        playRef("AudioRef_ConsumeDrink");
        say("You have drank the milk.", Notifications::COLOR_GREEN);
        Stats::onItemDrink();
    } else if (type == ItemType::Mug_DrinkableWater) {
        playRef("AudioRef_ConsumeDrink");
        say("You have drank the drinkable water.", Notifications::COLOR_GREEN);
        if (Inventory* main = PlayerInventory::mainInventory.get()) {
            // The empty mug comes back after the full one was used. If that was the last one and
            // the hands are now empty, EquipIfHandsEmpty can put the mug into them.
            main->addItemToInventory(ItemType::EmptyMug, 1, true, true, AutoEquipMode::EquipIfHandsEmpty, false);
        }
        Stats::onItemDrink();
        // Raised for drinking water only; milk counts in the drink statistics but sends no event.
        raise("OnPlayerDrinkWater", nullptr);
    } else {
        playRef("AudioRef_ConsumeFood");
        say("You have eaten " + item->itemName + ".", Notifications::COLOR_GREEN);
        Stats::onItemEaten();
    }
    onItemConsumed(type);
}

// Messages are shown even when there is no player, but the bars are changed only when there is
// one.
void FirstPersonArms::onItemConsumed(ItemType t)
{
    const int health = HarvestRatios::getHealth(t);
    const int food = HarvestRatios::getFood(t);
    const int water = HarvestRatios::getWater(t);
    const int sickness = HarvestRatios::getSickness(t);
    FirstPersonController* player = FirstPersonController::instance.get();
    // Only the message is special for painkillers. The healing, hunger and thirst it speaks of
    // come from the table values applied at the end, as for other items.
    if (t == ItemType::Painkillers_BerylliumConyxa) {
        say("You have taken painkillers, you are healed, but also hungry and thirsty!", Notifications::COLOR_YELLOW);
    } else if (t == ItemType::Oxygen_Cronyxa) {
        // With a dose of 40 and a cap of 100, air of 30 becomes 70 and air of 80 becomes 100. Air
        // already at 120 stays at 120, because the outer max keeps a dose from lowering it.
        if (player != nullptr) {
            // Above the normal breath, but not without end: a second dose only tops up to the cap.
            player->bar_air = std::max(player->bar_air, std::min(player->bar_air + OXYGEN_AIR, OXYGEN_AIR_CAP));
        }
        say("Now you can stay under water for long time!", Notifications::COLOR_GREEN);
    } else if (t == ItemType::Antidote_Thorium_Cronyxa) {
        if (player != nullptr) {
            // Comes before poisonPlayer below, so any sickness the table gives for the antidote
            // itself is added after the cure and is not wiped by it.
            player->healSickness();
        }
        say("You have healed your sickness!", Notifications::COLOR_GREEN);
    }
    if (player == nullptr) {
        return;
    }
    player->addHealth(health);
    player->addFood(food);
    player->addWater(water);
    player->poisonPlayer(static_cast<float>(sickness));
}

// Like eating, this runs after a delay and reads the held item afresh, so a book put away in the
// meantime is not used up.
void FirstPersonArms::readCurrentItem()
{
    const ItemPtr item = getActiveItem();
    if (item == nullptr) {
        engine::Log::warning("readCurrentItem: active item is null... skipping call...");
        return;
    }
    if (!HarvestRatios::isReadable(item->itemType)) {
        return;
    }
    // The book is spent before a recipe is looked for, so it is gone even when there is nothing
    // new to learn.
    useHandItemCharge();
    playRef("AudioRef_BookRead");
    Stats::onBookRead();
    if (const CraftRecipe* recipe = Skills::learnRandomRecipeSafe()) {
        Skills::printLearnNotificationFor(*recipe, true);
    } else {
        say("You've read a book and learn nothing new.", Notifications::COLOR_GREEN, engine::FontStyle::Normal);
    }
}

void FirstPersonArms::handlePlantableAttack(ItemType seed, const ItemPtr& item)
{
    if (LookAtItemHint2D::hasHitEmptyPot()) {
        if (engine::GameObject* pot = LookAtItemHint2D::getHitPot()) {
            const engine::Vector3 at = ArmsWorldHooks::potPlantPosSafe(*pot, pot->transform().position());
            // The plant is tied to the pot only if one was really made; a failed attempt leaves
            // the pot as it was and the seed unspent.
            if (engine::GameObject* plant = plantCurrentItemHere(seed, item, at)) {
                ArmsWorldHooks::potAttachPlantSafe(*pot, *plant);
            }
        }
    }
    const bool bTerrain = LookAtItemHint2D::hasHitTerrain();
    if (!bTerrain && !LookAtItemHint2D::hasHitPlantableArea()) {
        return;
    }
    PlayerInventory* player = PlayerInventory::singleton.get();
    engine::RaycastHit h;
    // The hint flags only tell what kind of thing is in view. Planting also needs the exact point
    // and surface normal, so a fresh ray is cast with the planting mode.
    if (player == nullptr || !player->DoCenterScreenRay(h, RayMode::LookForHint_Plant)) {
        return;
    }
    const engine::GameObject* ground = h.gameObject();
    if (ground == nullptr) {
        return;
    }
    // The fresh ray may strike something other than what the hint saw, so the object hit must
    // still be of the kind the flags promised.
    if (bTerrain ? !isTerrain(*ground) : !ArmsWorldHooks::isPlantableAreaSafe(*ground)) {
        return;
    }
    if (!ArmsWorldHooks::checkPlantNormalSafe(h.normal)) {
        return;
    }
    // Fertility is asked of terrain only; a plantable area counts as good ground wherever it is
    // hit.
    if (bTerrain && !ArmsWorldHooks::canPlantOnTerrainPointSafe(h.point)) {
        say("You can't plant here, you must find more fertile green ground.", Notifications::COLOR_RED);
        return;
    }
    plantCurrentItemHere(seed, item, h.point);
}

engine::GameObject* FirstPersonArms::plantCurrentItemHere(ItemType seed, const ItemPtr& item,
                                                          const engine::Vector3& pos)
{
    engine::GameObject* plant = ArmsWorldHooks::instantiatePlantableForSeedSafe(seed);
    // Leaving here keeps the seed, as its unit is used further down, once the plant exists.
    if (plant == nullptr) {
        engine::Log::error("plantCurrentItemHere: no plant for seed " + itemNameOf(seed, item));
        return nullptr;
    }
    constexpr int FULL_TURN = 360;
    plant->transform().setPosition(pos);
    // A random turn about the vertical axis keeps plants of one kind from all facing the same way.
    plant->transform().setRotation(
        engine::Quaternion::euler(0.0f, static_cast<float>(engine::Random::range(0, FULL_TURN)), 0.0f));
    // Called before isTreeSafe is asked below, whose answer picks the starting scale: 0.001 for a
    // tree, 0.05 for other plants.
    ArmsWorldHooks::ensureTreeSafe(*plant);
    say("You have planted " + itemNameOf(seed, item) + ". It should start growing soon.", Notifications::COLOR_GREEN);
    ArmsWorldHooks::startGrowingSafe(*plant,
                                     ArmsWorldHooks::isTreeSafe(*plant) ? WOOD_TREE_START_SCALE : PLANT_START_SCALE);
    useHandItemCharge();
    // The hint in view was worked out before the planting, when the spot was still free and the
    // seed still unspent.
    LookAtItemHint2D::forceHintRefresh();
    raise("OnPlayerPlantedSeed", plant);
    return plant;
}

void FirstPersonArms::throwShuriken()
{
    // Clearing or changing the hands during the delay resets the flag, and this check then drops
    // the throw. After a successful throw the flag is left at Throw; handleAttackAnimFinished or
    // the next change of the hands resets it.
    if (bAttackFlag != AttackState::Throw) {
        return;
    }
    const engine::GameObject* held = inHands.get();
    if (held == nullptr) {
        engine::Log::warning("throwShuriken: inHands is null, fixing wrong anim state!");
        bAttackFlag = AttackState::None;
        return;
    }
    // A new object flies off; the visual in the hand only lends its position as the starting
    // point.
    engine::GameObject* thrown =
        ItemsDBAccessor::instantiateForItemType(ItemType::Shuriken, RigidBodyState::Kinematic, 1);
    if (thrown == nullptr) {
        engine::Log::error("throwShuriken: no shuriken object could be made");
        return;
    }
    thrown->transform().setPosition(held->transform().position());
    auto* shuriken = engine::addComponentBy<FirstPersonArms, Shuriken>(*thrown);
    const engine::Camera* camera = engine::Camera::main();
    const engine::Transform& eye = camera != nullptr ? camera->transform() : transform();
    engine::Vector3 direction = eye.forward();
    PlayerInventory* player = PlayerInventory::singleton.get();
    engine::RaycastHit h;
    // The throw aims at whatever lies under the screen centre. When the ray hits nothing, the
    // eye's forward direction chosen above is kept.
    if (player != nullptr && player->DoCenterScreenRay(h, RayMode::Attack)) {
        const engine::Vector3 toHit = h.point - eye.position();
        // A hit exactly at the eye gives a zero vector, which has no direction to normalise.
        if (toHit.magnitude() > 0.0f) {
            direction = toHit.normalized();
        }
    }
    shuriken->direction = direction;
    // Lays the shuriken's own up axis along the viewer's right, so that its flat side faces
    // sideways in flight.
    thrown->transform().setRotation(engine::Quaternion::fromToRotation(engine::Vector3::up(), eye.right()));
    useHandItemCharge();
}

// Runs FLOAT_CAST_DELAY after the press and does nothing if the rod was reeled in or put away
// meanwhile.
void FirstPersonArms::throwFishingFloat()
{
    if (bAttackFlag != AttackState::FishingRodSwing) {
        return;
    }
    engine::GameObject* held = inHands.get();
    if (held == nullptr) {
        engine::Log::warning("throwFishingFloat: inHands is null, fixing wrong anim state!");
        bAttackFlag = AttackState::None;
        return;
    }
    FishingFloat* f = fishingRodFloat.get();
    if (f == nullptr) {
        engine::Log::error("throwFishingFloat: the arms have no fishing float");
        return;
    }
    engine::Transform* eject = TransformDeepChildExtension::FindDeepChild(&held->transform(), "eject");
    if (eject == nullptr) {
        engine::Log::warning("throwFishingFloat: the rod has no 'eject' child; casting from the rod itself");
        eject = &held->transform();
    }
    f->gameObject().setActive(true);
    f->transform().setPosition(eject->position());
    f->refreshRopeMaterial();
    f->state = FishingFloatState::Thrown;
    f->timeLeftUntilFish = engine::Random::range(FLOAT_BITE_MIN, FLOAT_BITE_MAX);
    const float frac = PlayerInventory::lastAttackFrac;
    engine::Log::info("throwFishingFloat: throw frac : " + std::to_string(frac));
    // Forward speed grows with how long the attack was held: a fraction of 0 gives 1, 0.5 gives 4
    // and 1 gives 7. The added 1 makes even a tap carry the float away from the player, and the
    // upward part is the same for all casts.
    f->velocity = transform().up() + transform().forward() * (frac * FLOAT_THROW_RANGE + 1.0f);
    f->ejecter = eject;
}

void FirstPersonArms::hideFishFloat()
{
    if (FishingFloat* f = fishingRodFloat.get()) {
        f->gameObject().setActive(false);
    }
}

// The object passed in must not be the visual already in the hands, because clearArms destroys
// that one before the new one is attached.
void FirstPersonArms::attachVistual(AttachHandBone bone, engine::GameObject* o, const engine::Vector3& ofs,
                                    const engine::Vector3& rot, const engine::Vector3& sc)
{
    if (bAttackFlag != AttackState::None) {
        engine::Log::info("AttachVisual: resetting attack");
        bAttackFlag = AttackState::None;
    }
    if (o != nullptr) {
        // A held visual must not be offered for pick-up or go off as a trap in the player's own
        // hands.
        ArmsWorldHooks::removePickUpItemSafe(*o);
        ArmsWorldHooks::disableTrapSafe(*o);
    }
    hideFishFloat();
    // Done before the null test, so passing null still empties the hands.
    clearArms();
    if (o == nullptr) {
        return;
    }
    // An unset scale of (0, 0, 0) would make the item invisible and is read as (1, 1, 1). A real
    // one such as (0.5, 0.5, 0.5), with length about 0.87, is kept.
    const engine::Vector3 scale = sc.magnitude() < MIN_VISUAL_SCALE ? engine::Vector3::one() : sc;
    if (auto* body = o->getComponent<engine::RigidBody>()) {
        // Made kinematic first, so physics can't move the visual if the body outlives this call.
        body->setIsKinematic(true);
        engine::Object::destroy(body);
    }
    for (engine::Collider* c : o->getComponents<engine::Collider>()) {
        // Otherwise the held item could push against the player or block the rays cast from the
        // screen centre.
        c->setEnabled(false);
    }
    // While placing, the object keeps its own place in the world, and the offset, rotation and
    // scale passed in are ignored.
    if (bone != AttachHandBone::SmartPlacingMode) {
        engine::GameObject* anchor = nullptr;
        if (bone == AttachHandBone::Right) {
            anchor = tag_right.get();
        } else if (bone == AttachHandBone::Left) {
            anchor = tag_left.get();
        } else {
            engine::Log::warning("Unhandled attach bone " + std::to_string(static_cast<int>(bone)));
        }
        engine::Transform& t = o->transform();
        if (anchor != nullptr) {
            // The world pose is not kept, since the local placement is written just below.
            t.setParent(&anchor->transform(), false);
        } else if (bone == AttachHandBone::Right || bone == AttachHandBone::Left) {
            // A rig without its hand anchors still shows the item, on the arms themselves.
            t.setParent(&transform(), false);
        }
        t.setLocalPosition(ofs);
        t.setLocalEulerAngles(rot);
        t.setLocalScale(scale);
    }
    // Set after clearArms, which empties both. inHands and bIsInHandsNull must change together,
    // because the animation choice reads only the flag.
    inHands = o;
    bIsInHandsNull = false;
    visualBone = bone;
}

void FirstPersonArms::reattachVisualTo(AttachHandBone bone)
{
    engine::GameObject* held = inHands.get();
    if (held == nullptr || bone == AttachHandBone::SmartPlacingMode) {
        return;
    }
    engine::GameObject* anchor = bone == AttachHandBone::Right ? tag_right.get() : tag_left.get();
    if (anchor != nullptr && held->transform().parent() != &anchor->transform()) {
        // Keeps the world pose, unlike the first attachment, so the visual does not jump when it
        // changes hands.
        held->transform().setParent(&anchor->transform(), true);
    }
    visualBone = bone;
}

void FirstPersonArms::clearArms()
{
    FirstPersonController::disableZoom();
    if (engine::GameObject* held = inHands.get()) {
        // The float's ejecter points into the held visual, so the float is put away before that
        // visual is destroyed.
        hideFishFloat();
        engine::Object::destroy(held);
    }
    // Emptied at once, so that later calls in the same frame do not find an object that is being
    // destroyed.
    inHands = {};
    bIsInHandsNull = true;
    if (Hotbar* bar = Hotbar::singleton.get()) {
        bar->hidePegConnectingLine();
        bar->forgetMarkedPegs();
    }
    bAttackFlag = AttackState::None;
}

engine::GameObject* FirstPersonArms::placeInHandsObjectOnGround()
{
    engine::GameObject* held = inHands.get();
    if (held != nullptr) {
        ArmsWorldHooks::decolorizeAllMaterialsSafe(*held);
        held->transform().setParent(nullptr, true);
        // Undoes the disabling done in attachVistual and reaches the child objects too, so the
        // placed object is solid again.
        for (engine::Collider* c : held->getComponentsInChildren<engine::Collider>(true)) {
            c->setEnabled(true);
        }
        ArmsWorldHooks::setupTrapSafe(*held);
        ArmsWorldHooks::placePaintingSafe(*held);
        ArmsWorldHooks::placeStandingTorchSafe(*held, *this);
        // The hands must let go before clearArms runs below, or it would destroy the object that
        // has just been placed.
        inHands = {};
        bIsInHandsNull = true;
    } else {
        engine::Log::warning("placeInHandsObjectOnGround: inhands is NULL");
    }
    clearArms();
    return held;
}

// Any earlier carried object should be released with stopCarrying first, because its reference and
// saved layer are overwritten here.
void FirstPersonArms::startCarrying(StorageInventory* storage)
{
    if (storage == nullptr) {
        return;
    }
    clearArms();
    engine::GameObject& carried = storage->gameObject();
    engine::Transform& t = carried.transform();
    t.setParent(&transform(), true);
    t.setLocalRotation(engine::Quaternion::identity());
    // Local to the arms, so the object follows the player at the distance and height its own
    // storage asks for.
    t.setLocalPosition(engine::Vector3::forward() * storage->carryForwardOfs +
                       engine::Vector3::up() * storage->carryUpOfs);
    if (auto* body = carried.getComponent<engine::RigidBody>()) {
        body->setIsKinematic(true);
    }
    carryingObject = &carried;
    ArmsWorldHooks::onStoragePickedUpSafe(*storage);
    // Read before the layer is changed; otherwise stopCarrying would put the object back on the
    // carrying layer.
    savedCarryingObjectLayer = carried.layer();
    carried.setLayer(engine::LayerMask::nameToLayer(CARRY_LAYER));
    if (Hotbar* bar = Hotbar::singleton.get()) {
        bar->clearActiveItem();
    }
    raise("OnPlayerStartedCarrying", &carried);
}

void FirstPersonArms::stopCarrying()
{
    engine::GameObject* carried = carryingObject.get();
    // The object may have been destroyed while it was carried. The reference is then just dropped,
    // with no event.
    if (carried == nullptr) {
        carryingObject = {};
        return;
    }
    carried->transform().setParent(nullptr, true);
    carried->setLayer(savedCarryingObjectLayer);
    if (auto* body = carried->getComponent<engine::RigidBody>()) {
        body->setIsKinematic(false);
    }
    // Raised before the reference is cleared, so listeners still see isCarryingObject as true and
    // can ask for the object.
    raise("OnPlayerStopedCarrying", carried);
    carryingObject = {};
}

void FirstPersonArms::handleAttackAnimStarted()
{
    const bool bSwing = state == HandsState::Swing01 || state == HandsState::Swing02;
    // Only the hammer's swings run at double speed. The value reaches the animator with the next
    // driveAnimator call.
    currentAnimationSpeed = Hotbar::getActiveItem() == ItemType::Hammer && bSwing ? HAMMER_ANIM_SPEED : 1.0f;
    // Throw and EatAnim must keep their own values here, since throwShuriken and
    // drivePendingAttack look for them later.
    if (bAttackFlag == AttackState::StartRequested) {
        bAttackFlag = AttackState::PlayingAnim;
    }
}

// Clears the flag whichever attack was running, which makes the arms ready for the next press.
void FirstPersonArms::handleAttackAnimFinished()
{
    currentAnimationSpeed = 1.0f;
    bAttackFlag = AttackState::None;
}

ItemPtr FirstPersonArms::getActiveItem()
{
    const Hotbar* bar = Hotbar::singleton.get();
    return bar != nullptr ? bar->activeItem : nullptr;
}

bool FirstPersonArms::isActiveItem(ItemType t)
{
    return Hotbar::getActiveItem() == t;
}

Bow* FirstPersonArms::getActiveBow() const
{
    const engine::GameObject* held = inHands.get();
    return held != nullptr ? held->getComponent<Bow>() : nullptr;
}

bool FirstPersonArms::isAttachedToHands(const engine::GameObject& o) const
{
    const engine::GameObject* shown = inHands.get();
    // Climbs from the object towards its root and stops at the held visual, so the visual itself
    // and its descendants at any depth count. With empty hands the loop does not start.
    for (const engine::Transform* t = &o.transform(); shown != nullptr && t != nullptr; t = t->parent()) {
        if (t == &shown->transform()) {
            return true;
        }
    }
    return false;
}

// For callers without an arms instance: false before the arms wake, after they are gone, and for a
// null object.
bool FirstPersonArms::isInHandsSafe(const engine::GameObject* go)
{
    const FirstPersonArms* arms = singleton.get();
    return arms != nullptr && arms->isInHands(go);
}

bool FirstPersonArms::isBowOrCrossbow(ItemType t)
{
    return t == ItemType::Bow || t == ItemType::VultureBow || t == ItemType::Crossbow;
}

void FirstPersonArms::useHandItemCharge()
{
    if (Hotbar* bar = Hotbar::singleton.get()) {
        bar->useHandItemCharge();
    }
}

void FirstPersonArms::passOnInventoryModifiedToHandsItem()
{
    const FirstPersonArms* arms = singleton.get();
    // Missing arms, empty hands and a held item without a bow all end here as null, and nothing is
    // told.
    if (Bow* bow = arms != nullptr ? arms->getActiveBow() : nullptr) {
        bow->onInventoryModifiedToHandsItem();
    }
}

void FirstPersonArms::raise(const char* name, engine::GameObject* other)
{
    ArmsWorldHooks::raiseEventSafe(name, &gameObject(), other);
}

void AttackAnimEntered::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layerIndex)
{
    (void)animator;
    (void)info;
    (void)layerIndex;
    // State behaviours hold no reference to the arms, so they reach them through the singleton and
    // do nothing when it is empty.
    if (FirstPersonArms* arms = FirstPersonArms::singleton.get()) {
        arms->handleAttackAnimStarted();
    }
}

void HandleAttackAnimFinished::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info,
                                            int layerIndex)
{
    (void)animator;
    (void)info;
    (void)layerIndex;
    if (FirstPersonArms* arms = FirstPersonArms::singleton.get()) {
        arms->handleAttackAnimFinished();
    }
}
