// The weapon side of the humanoid body: held items, the bow, shield, helmet and the attachment
// points on the skeleton.
#include "common/TransformDeepChildExtension.h"
#include "creatures/AnimOffsetsData.h"
#include "creatures/SurBodyParts.h"
#include "creatures/SurThirdPersonAI_Base.h"
#include "creatures/SurThirdPersonControl.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "items/Item.h"
#include "items/ItemsDBAccessor.h"

#include <array>

namespace {

using engine::Vector3;

// The bow's pose in the left hand.
const Vector3 BOW_LOCAL_POSITION(-0.077f, -0.0826f, 0.0255f);
constexpr float BOW_LOCAL_SCALE = 0.6749f;
const Vector3 BOW_LOCAL_EULER(-163.142f, 112.98f, -43.39f);

// The second weapon container's pose under the first.
const Vector3 NEW_CONTAINER_POSITION(14.3f, -3.4f, -7.9f);
const Vector3 NEW_CONTAINER_SCALE(1.2f, 1.2f, 1.2f);
const Vector3 NEW_CONTAINER_EULER(-38.252f, -34.095f, 174.019f);

/// Points set up without offsets look at a point this far along the character's axes.
constexpr float POINT_LOOK_REACH = 100.0f;

struct WeaponRow {
    std::array<ItemType, 4> types;
    SurThirdPersonControl::WeaponPose pose;
};

Vector3 uniform(float v)
{
    return {v, v, v};
}

constexpr ItemType N = ItemType::None;

const std::array<WeaponRow, 17> WEAPON_ROWS = {{
    {{ItemType::Axe, ItemType::Axe_Improved, N, N}, {{9.7f, -12.9f, 17.9f}, {22.952f, 272.22f, 61.425f}, uniform(100)}},
    {{ItemType::Hammer, N, N, N}, {{11.628f, -11.366f, 11.85f}, {-18.591f, -152.717f, 245.79f}, uniform(130)}},
    {{ItemType::Pick, N, N, N}, {{13.6f, -18.2f, 15.5f}, {47.369f, -113.166f, 28.181f}, uniform(0.55f)}},
    {{ItemType::EmptyBottle, N, N, N}, {{1.1f, -0.1f, -3.2f}, {-56.68f, 77.634f, 136.5f}, {110, 150, 110}}},
    {{ItemType::Club, N, N, N}, {{5.8f, -7, 1.6f}, {-118.48f, -100.46f, 147.3f}, uniform(50)}},
    {{ItemType::BottleBeer, N, N, N}, {{-8, -2, -14.2f}, {65.86f, 275.24f, -124.9f}, {80, 100, 80}}},
    {{ItemType::Bow, N, N, N}, {{9.38f, -8.02f, 7.47f}, {-56.083f, -1.881f, 53.155f}, uniform(75)}},
    {{ItemType::Torch, N, N, N}, {{-2.52f, 8.13f, -20.42f}, {-44.789f, 69.622f, -39.515f}, uniform(100)}},
    {{ItemType::Axe_Primitive, N, N, N}, {{5.1f, -6, -2.4f}, {-281.8f, 232.1f, 19.458f}, uniform(40)}},
    {{ItemType::Pick_Primitive, N, N, N}, {{1, -4.73f, 0.45f}, {78.2f, -127.9f, 19.458f}, uniform(40)}},
    {{ItemType::Bone, N, N, N}, {{0.3f, -6.1f, -10.5f}, {0, -66.157f, -9.21f}, {95, 75, 75}}},
    {{ItemType::Crossbow, N, N, N}, {{11.23f, 5.03f, 12.78f}, {26.54f, 56.271f, -53.4f}, uniform(75)}},
    {{ItemType::IceAxe, N, N, N}, {{-1.9f, -3.7f, -14.6f}, {50.05f, 115.76f, 5.045f}, uniform(100)}},
    {{ItemType::Plank, N, N, N}, {{-3.5f, -1.7f, -10.2f}, {15.696f, 21.557f, -26.664f}, uniform(50)}},
    {{ItemType::Shovel, N, N, N}, {{-6.33f, 7.99f, -28.87f}, {-20.44f, -147.766f, 241.299f}, uniform(70)}},
    {{ItemType::Saw, N, N, N}, {{9.6f, -8.82f, 4.49f}, {-45.57f, 96.925f, -55.747f}, uniform(35)}},
    {{ItemType::Saber, ItemType::DoubleAxe, ItemType::AncientSickle, ItemType::LongSword},
     {{10.41f, -11.94f, 9.32f}, {22.275f, 271.551f, -92.819f}, uniform(125)}},
}};

const SurThirdPersonControl::WeaponPose LAST_ROW = {{-2.5f, 7.2f, 6.5f}, {-116.97f, 147.3f, -60.44f}, uniform(75)};

void setLocalPose(engine::Transform& t, const Vector3& position, const Vector3& euler, const Vector3& scale)
{
    t.setLocalPosition(position);
    t.setLocalEulerAngles(euler);
    t.setLocalScale(scale);
}

} // namespace

SurThirdPersonControl::WeaponPose SurThirdPersonControl::weaponPoseFor(ItemType wt, bool bNew)
{
    if (bNew || wt == ItemType::None) {
        return LAST_ROW;
    }
    for (const WeaponRow& row : WEAPON_ROWS) {
        for (ItemType t : row.types) {
            if (t == wt) {
                return row.pose;
            }
        }
    }
    return LAST_ROW;
}

SurBodyBow* SurThirdPersonControl::heldBow() const
{
    return dynamic_cast<SurBodyBow*>(currentBow.get());
}

void SurThirdPersonControl::setWeapon(ItemType t)
{
    engine::GameObject* item = ItemsDBAccessor::instantiateForItemType(t, RigidBodyState::NoRigidBody, 1);
    if (item == nullptr) {
        engine::Log::warning("SurThirdPersonControl::setWeapon: no item object for type " +
                             std::to_string(static_cast<int>(t)));
        return;
    }
    if (ItemPickup* pui = item->getComponent<ItemPickup>()) {
        setWeapon(*pui);
    }
}

void SurThirdPersonControl::setWeapon(ItemPickup& pui)
{
    auto* pickup = dynamic_cast<engine::Component*>(&pui);
    if (pickup == nullptr) {
        return;
    }
    pickup->setEnabled(false);
    engine::GameObject& item = pickup->gameObject();
    SurBodyBow* bow = item.getComponent<SurBodyBow>();
    currentBow = dynamic_cast<engine::Component*>(bow);
    for (engine::Collider* c : item.getComponents<engine::Collider>()) {
        c->setEnabled(false);
    }
    const ItemType type = pui.pickedItem() ? pui.pickedItem()->itemType : ItemType::None;
    if (type != ItemType::Bow) {
        attachWeapon(item, false, type);
        return;
    }
    if (bow != nullptr) {
        bow->setOwnedByAI(ai.get());
    }
    engine::Transform* hand = an ? an->getBoneTransform(engine::HumanBodyBones::LeftHand) : nullptr;
    item.transform().setParent(hand, false);
    item.transform().setLocalPosition(BOW_LOCAL_POSITION);
    item.transform().setLocalScale(uniform(BOW_LOCAL_SCALE));
    item.transform().setLocalEulerAngles(BOW_LOCAL_EULER);
    curWeaponBarrel = bow != nullptr ? bow->getTagEject() : nullptr;
}

void SurThirdPersonControl::attachWeapon(engine::GameObject& tw, bool bNew, ItemType wt)
{
    if (!tagWeapon) {
        engine::Log::info("No tag weapon!");
    }
    if (!tagWeaponNew) {
        engine::GameObject* c = engine::GameObject::create("TagWeaponNew", tagWeapon.get());
        setLocalPose(c->transform(), NEW_CONTAINER_POSITION, NEW_CONTAINER_EULER, NEW_CONTAINER_SCALE);
        tagWeaponNew = &c->transform();
    }
    tw.transform().setParent(bNew ? tagWeaponNew.get() : tagWeapon.get(), false);
    const WeaponPose p = weaponPoseFor(wt, bNew);
    setLocalPose(tw.transform(), p.position, p.euler, p.scale);
}

void SurThirdPersonControl::attachShield(engine::GameObject& tw, ItemType wt)
{
    (void)wt; // every shield sits at the container's origin
    if (!tagShield) {
        engine::Log::info("No tag tagShield!");
    }
    tw.transform().setParent(tagShield.get(), false);
    setLocalPose(tw.transform(), Vector3::zero(), Vector3::zero(), uniform(1.0f));
}

bool SurThirdPersonControl::popHelmet()
{
    engine::Log::info("PopHelmet called!");
    if (!tagHelmet || tagHelmet->childCount() == 0) {
        return false;
    }
    engine::Transform* helmet = tagHelmet->getChild(0);
    engine::RigidBody* rb = helmet->gameObject().getComponent<engine::RigidBody>();
    if (rb != nullptr) {
        rb->setIsKinematic(false);
    }
    helmet->setParent(nullptr, true);
    if (rb != nullptr) {
        if (engine::Collider* c = rb->gameObject().getComponent<engine::Collider>()) {
            c->setIsTrigger(false);
        }
    }
    return true;
}

bool SurThirdPersonControl::isBowReadyToFire() const
{
    const SurBodyBow* bow = heldBow();
    return bow != nullptr && bow->isReadyToFire();
}

bool SurThirdPersonControl::isBowWithoutProjectile() const
{
    const SurBodyBow* bow = heldBow();
    return bow != nullptr && bow->isWithoutProjectile();
}

void SurThirdPersonControl::bowShoot()
{
    if (SurBodyBow* bow = heldBow()) {
        bow->startAttack();
    }
}

void SurThirdPersonControl::bowReload()
{
    if (SurBodyBow* bow = heldBow()) {
        bow->setProjectileType(ItemType::Arrow);
        bow->startAttack();
    }
}

namespace {

/// The point in slot, made under the bone when there is none yet; null when the skeleton lacks the bone.
engine::Transform* attachmentPoint(engine::Animator* an, engine::Ref<engine::Transform>& slot, const char* name,
                                   engine::HumanBodyBones bone)
{
    if (slot) {
        return slot.get();
    }
    engine::Transform* b = an != nullptr ? an->getBoneTransform(bone) : nullptr;
    if (b == nullptr) {
        return nullptr;
    }
    slot = &engine::GameObject::create(name, b)->transform();
    return slot.get();
}

void lookAlong(engine::Transform* point, const Vector3& direction)
{
    if (point == nullptr) {
        return;
    }
    point->setLocalPosition(Vector3::zero());
    const Vector3 target = point->position() + direction * POINT_LOOK_REACH;
    point->setRotation(engine::Quaternion::lookRotation(target - point->position(), Vector3::up()));
}

} // namespace

void SurThirdPersonControl::correctAttachmets(bool readExisting)
{
    ++offsetCorrectionAttempts;
    // A retry reuses the points made by the first attempt instead of stacking new sets.
    engine::Animator* animator = an.get();
    engine::Transform* handR =
        attachmentPoint(animator, correctedHandR, "RightHandAttachment", engine::HumanBodyBones::RightHand);
    engine::Transform* handL =
        attachmentPoint(animator, correctedHandL, "LeftHandAttachment", engine::HumanBodyBones::LeftHand);
    engine::Transform* headPoint =
        attachmentPoint(animator, correctedHead, "HeadAttachment", engine::HumanBodyBones::Head);
    engine::Transform* chest =
        attachmentPoint(animator, correctedChest, "ChestAttachment", engine::HumanBodyBones::Chest);
    engine::Transform* spline =
        attachmentPoint(animator, correctedSpline, "SplineAttachment", engine::HumanBodyBones::Spine);
    if (!readExisting) {
        const Vector3 right = transform().right();
        const Vector3 forward = transform().forward();
        lookAlong(handR, right);
        lookAlong(handL, -right);
        lookAlong(spline, forward);
        lookAlong(chest, forward);
        lookAlong(headPoint, forward);
        return;
    }
    if (const AnimOffsetsData* d = gameObject().getComponent<AnimOffsetsData>()) {
        d->correctedHandR.setTo(handR);
        d->correctedHandL.setTo(handL);
        d->correctedSpline.setTo(spline);
        d->correctedChest.setTo(chest);
        d->correctedHead.setTo(headPoint);
        return;
    }
    if (offsetCorrectionAttempts < MAX_OFFSET_CORRECTION_ATTEMPTS) {
        invoke("correctOffsetsExisting", OFFSET_CORRECTION_RETRY_DELAY, [this] { correctOffsetsExisting(); });
    }
}
