/*
 * Runs a shot from the first press to the loose arrow as a state machine on stage. startAttack
 * fills an empty bow through loadProjectile and otherwise calls release; Update then counts
 * timeUntilNextStage down and moves the stage on, up to finishRelease, which empties the bow
 * again. The string is laid after the stage step, so it follows the arrow's place in that same
 * frame. The player's ammo kind is chosen at loading but used up only in finishRelease, while an
 * archer's kind must be set before each load.
 */
#include "player/Bow.h"

#include "common/Notifications.h"
#include "common/TransformDeepChildExtension.h"
#include "creatures/AITargetBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "items/Item.h"
#include "items/ItemsDBAccessor.h"
#include "player/ArmsWorldHooks.h"
#include "player/Arrow.h"
#include "player/FirstPersonController.h"
#include "player/PlayerHooks.h"
#include "player/PlayerInventory.h"
#include "player/RangedHooks.h"

namespace {

// Viewport coordinates run from 0 to 1 across the view, so this is the middle at any resolution.
constexpr float SCREEN_CENTRE = 0.5f;

/// The ray through the middle of the main camera's view; none without a camera.
bool centreRay(engine::Ray& out)
{
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return false;
    }
    out = camera->viewportPointToRay({SCREEN_CENTRE, SCREEN_CENTRE, 0.0f});
    return true;
}

void playRef(std::string_view ref)
{
    FirstPersonController::playSound2DSafe(PlayerHooks::audioRefClipSafe(ref));
}

} // namespace

void Bow::Awake()
{
    findTags();
}

void Bow::findTags()
{
    engine::Transform* self = &gameObject().transform();
    tag_eject = TransformDeepChildExtension::FindDeepChild(self, "eject");
    tag_string_end_1 = TransformDeepChildExtension::FindDeepChild(self, "string_end_1");
    tag_string_end_2 = TransformDeepChildExtension::FindDeepChild(self, "string_end_2");
}

void Bow::Start()
{
    auto* line = gameObject().getComponent<engine::LineRenderer>();
    if (line == nullptr) {
        line = engine::addComponentBy<Bow, engine::LineRenderer>(gameObject());
    }
    std::shared_ptr<engine::Material> rope;
    if (RangedHooks::ropeMaterialSafe(rope)) {
        line->setSharedMaterial(rope);
    }
    // updateLineRenderer passes world positions; in local space the bow's own transform would be
    // applied on top of them.
    line->useWorldSpace = true;
    line->startWidth = STRING_WIDTH;
    line->endWidth = STRING_WIDTH;
    lr = line;
}

void Bow::Update()
{
    updateBowAnim(engine::Time::deltaTime());
    updateLineRenderer();
}

void Bow::startAttack()
{
    if (stage != 0) {
        release();
        return;
    }
    if (bOwnedByAI) {
        timeUntilNextStage = AI_LOAD_TIME;
    } else {
        timeUntilNextStage = PLAYER_LOAD_TIME;
        const PlayerInventory* player = PlayerInventory::singleton.get();
        currentProjectileType = player != nullptr ? player->selectBowAmmoType() : ItemType::None;
        // The stage stays 0 here, so the next press looks for ammo again. A missing player
        // inventory ends here too.
        if (currentProjectileType == ItemType::None) {
            Notifications::AddNotification("You're out of ammo. You should craft some arrows.",
                                           Notifications::COLOR_RED, engine::FontStyle::Bold);
            RangedHooks::onArrowsCountChangedTo0Safe();
            return;
        }
    }
    loadProjectile();
    stage = 2;
}

void Bow::loadProjectile()
{
    const engine::GameObject* pfb = RangedHooks::arrowTemplateSafe(currentProjectileType);
    engine::GameObject* copy = pfb != nullptr ? engine::Object::instantiate(pfb) : nullptr;
    if (copy == nullptr) {
        return;
    }
    copy->setActive(true);
    engine::Transform& t = copy->transform();
    if (currentProjectileType == ItemType::FlamingArrow && t.childCount() > 0) {
        if (const engine::GameObject* flamePfb = RangedHooks::arrowFlameTemplateSafe()) {
            if (engine::GameObject* flame = engine::Object::instantiate(flamePfb)) {
                flame->setActive(true);
                flame->transform().setParent(t.getChild(0), false);
                // Position and scale are reset so that the flame sits right on the arrow's first
                // child, whatever the template had.
                flame->transform().setLocalPosition(engine::Vector3::zero());
                flame->transform().setLocalScale(engine::Vector3::one());
            }
        }
    }
    Arrow::setPickUpEnabled(*copy, false);
    // A stuck arrow gives its own kind back when collected.
    if (ItemPickup* picked = copy->getComponent<ItemPickup>(); picked != nullptr && picked->pickedItem() == nullptr) {
        if (const ItemPtr row = ItemsDBAccessor::getFirstItemOfType(currentProjectileType)) {
            picked->setPickedItem(row->getCopy(), 1);
        }
    }
    engine::Transform* seat = tag_eject.get() != nullptr ? tag_eject.get() : &transform();
    t.setLocalScale(arrowScale);
    // Passing false keeps the local scale just set. The directions chosen below are world
    // directions, so they must come after the parent and the identity rotation, either of which
    // would turn the arrow away again.
    t.setParent(seat, false);
    t.setLocalPosition(engine::Vector3::zero());
    t.setLocalRotation(engine::Quaternion::identity());
    engine::Ray aim;
    if (bowType == ItemType::Crossbow) {
        // A crossbow shoots along its negative right axis; updateLineRenderer therefore tests x
        // for it and z for the other bows.
        t.setForward(-transform().right());
    } else if (bOwnedByAI) {
        t.setForward(transform().forward());
        t.setLocalScale(t.localScale() * 2.0f);
    } else if (centreRay(aim)) {
        t.setForward(aim.direction);
    } else {
        t.setForward(transform().forward());
    }
    projectileMinZ = 0.0f;
    if (const auto* filter = copy->getComponent<engine::MeshFilter>();
        filter != nullptr && filter->sharedMesh() != nullptr) {
        // The lowest z of the mesh is its tail, normally negative. It must be read after the
        // archer's doubling of the scale: a mesh minimum of -0.4 on an unscaled bow gives -0.4 for
        // the player and -0.8 for an archer.
        projectileMinZ = filter->sharedMesh()->bounds().min().z * t.localScale().z * transform().lossyScale().z;
    }
    Arrow* arrow = copy->getComponent<Arrow>();
    if (arrow == nullptr) {
        arrow = copy->addComponent<Arrow>();
    }
    arrow->owner = bowOwner;
    projectile = copy;
    if (!bOwnedByAI) {
        playRef("AudioRef_BowReload");
    }
}

void Bow::release()
{
    if (!bOwnedByAI) {
        ArmsWorldHooks::raiseEventSafe("OnPlayerFiredBow", getOwnerObject(), &gameObject());
    }
    playRef("AudioRef_BowShoot");
    if (Arrow* arrow = getProjectileArrow()) {
        arrow->state = ArrowState::Flying;
        // Free in the world from the release on, aimed where it points now: a shot arrow must not
        // keep swinging with the bow.
        engine::Ray aim;
        if (!bOwnedByAI && centreRay(aim)) {
            // The arrow starts beside the view ray but aims at a point far along it, so it flies
            // almost parallel to the view: 0.3 m off at the start is still about 0.29 m off after
            // 30 m.
            arrow->destination = aim.origin + aim.direction * AIM_DISTANCE;
        } else {
            // An archer's arrow, or any arrow without a camera, keeps the direction it has on the
            // string.
            arrow->destination = arrow->transform().position() + arrow->transform().forward() * AIM_DISTANCE;
        }
        arrow->detachFromBow(*this);
    }
    stage = 4;
    timeUntilNextStage = RELEASE_TIME;
}

void Bow::finishRelease()
{
    if (Arrow* arrow = getProjectileArrow()) {
        // The arrow has been flying for RELEASE_TIME by now, so this lies ahead of the bow: 24 m/s
        // for 0.25 s is about 6 m.
        arrow->spawnPos = arrow->transform().position();
        arrow->detachFromBow(*this);
    }
    if (!bOwnedByAI) {
        if (PlayerInventory* player = PlayerInventory::singleton.get()) {
            // Must run before the kind is reset below, or there would be nothing left to tell
            // which ammo to take.
            player->consumeAmmo(currentProjectileType);
        }
    }
    // The arrow lives on by itself; letting go of it here keeps the bow from moving or destroying
    // it later.
    projectile = {};
    // This clears an archer's kind as well, and startAttack does not choose one for it, so
    // setProjectileType is needed before its next load.
    currentProjectileType = ItemType::None;
    stage = 0;
    timeUntilNextStage = AFTER_SHOT_TIME;
}

void Bow::updateBowAnim(float deltaTime)
{
    switch (stage) {
    case 1:
        timeUntilNextStage -= deltaTime;
        if (timeUntilNextStage < 0.0f) {
            stage = 2;
            timeUntilNextStage = moveBackTime;
        }
        return;
    case 2: {
        if (engine::GameObject* arrow = projectile.get(); arrow != nullptr && arrow->transform().parent() != nullptr) {
            // Stays 0 while more than moveBackTime is left, then rises to 1. An archer starts at
            // 1.5 s: 1 - 1.5 / 0.5 is -2, clamped to 0, so the arrow rests for 1 s and is drawn in
            // the last 0.5 s. The player starts at 0.5 s and draws at once; with 0.25 s left, f is
            // 0.5 and the arrow is 0.05 m back. Epsilon prevents a division by zero when
            // moveBackTime is 0.
            const float f =
                engine::Mathf::clamp01(1.0f - timeUntilNextStage / std::max(moveBackTime, engine::Mathf::Epsilon));
            engine::Transform& t = arrow->transform();
            // Worked out from the seat each frame rather than added to the last position, so the
            // pull cannot build up and the arrow follows a moving bow.
            t.setPosition(t.parent()->position() - t.forward() * (f * moveBackDist()));
        }
        timeUntilNextStage -= deltaTime;
        if (timeUntilNextStage < 0.0f) {
            stage = 3;
            timeUntilNextStage = RELEASE_TIME;
        }
        return;
    }
    case 4:
        timeUntilNextStage -= deltaTime;
        if (timeUntilNextStage < 0.0f) {
            finishRelease();
        }
        return;
    default:
        return;
    }
}

void Bow::updateLineRenderer()
{
    const engine::Transform* end1 = tag_string_end_1.get();
    const engine::Transform* end2 = tag_string_end_2.get();
    if (end1 == nullptr || end2 == nullptr) {
        // Without both string ends there is no line to lay, but getCenterPos still returns a point
        // on the bow.
        centerPos = transform().position();
        return;
    }
    const engine::Vector3 m = (end1->position() + end2->position()) * 0.5f;
    centerPos = m;
    const engine::GameObject* arrow = projectile.get();
    const engine::Transform* seat = tag_eject.get();
    // The parent tells whether the arrow is still on the bow. After release the projectile stays
    // set until finishRelease, and without this test the string would stretch after the flying
    // arrow.
    if (arrow != nullptr && seat != nullptr && arrow->transform().parent() != nullptr) {
        const engine::Vector3 tail = arrow->transform().position() + arrow->transform().forward() * projectileMinZ;
        // Measured in the seat's axes, so the test holds however the bow is turned. A tail in
        // front of the midpoint leaves the string straight, since a string can be pulled back but
        // not pushed forward.
        const engine::Vector3 d = seat->inverseTransformDirection(tail - m);
        const bool bAhead = bowType == ItemType::Crossbow ? d.x < 0.0f : d.z > 0.0f;
        if (!bAhead) {
            centerPos = tail;
        }
    }
    if (engine::LineRenderer* line = lr.get()) {
        line->setPositions({end1->position(), centerPos, end2->position()});
    }
}

void Bow::onInventoryModifiedToHandsItem()
{
    const PlayerInventory* player = PlayerInventory::singleton.get();
    // Only a drawn arrow is taken back. In stage 4 it has already left the bow, and its ammo is
    // settled in finishRelease.
    if (stage != 3 || player == nullptr || player->hasItem(currentProjectileType)) {
        return;
    }
    engine::Log::info("Player has dropped the projectile which is in bow - so removing it from viewmodel");
    if (engine::GameObject* arrow = projectile.get()) {
        engine::Object::destroy(arrow);
    }
    projectile = {};
    // Going straight to empty skips finishRelease, so no ammo is consumed for an arrow that was
    // never shot.
    stage = 0;
    currentProjectileType = ItemType::None;
}

engine::GameObject* Bow::getOwnerObject() const
{
    AITargetBase* owner = bowOwner.get();
    return owner != nullptr ? &owner->gameObject() : nullptr;
}

Arrow* Bow::getProjectileArrow() const
{
    engine::GameObject* arrow = projectile.get();
    return arrow != nullptr ? arrow->getComponent<Arrow>() : nullptr;
}

void Bow::setOwnedByAI(AITargetBase* owner)
{
    bOwnedByAI = true;
    bowOwner = owner;
}

engine::Transform* Bow::getTagEject() const
{
    // Covers calls made before Awake has found the seat. The result is not stored, so each such
    // call searches the children again.
    if (tag_eject.get() == nullptr) {
        return TransformDeepChildExtension::FindDeepChild(&gameObject().transform(), "eject");
    }
    return tag_eject.get();
}
