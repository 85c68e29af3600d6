#include "player/FirstPersonArms.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "items/StorageInventory.h"
#include "player/ArmsWorldHooks.h"
#include "player/Hotbar.h"

void FirstPersonArms::Awake()
{
    singleton = engine::Ref<FirstPersonArms>(this);
}

void FirstPersonArms::OnDestroy()
{
    if (singleton.get() == this) {
        singleton = {};
    }
}

void FirstPersonArms::clearArms()
{
    if (engine::GameObject* shown = visual.get()) {
        engine::Object::destroy(shown);
    }
    visual = {};
}

void FirstPersonArms::attachVistual(AttachHandBone bone, engine::GameObject* o, const engine::Vector3& position,
                                    const engine::Vector3& angles, const engine::Vector3& scale)
{
    clearArms();
    if (o == nullptr) {
        return;
    }
    // The rig has no bones yet: every visual hangs from the arms' own transform.
    engine::Transform& t = o->transform();
    t.setParent(&transform(), false);
    t.setLocalPosition(position);
    t.setLocalEulerAngles(angles);
    t.setLocalScale(scale);
    visual = o;
    visualBone = bone;
}

void FirstPersonArms::startCarrying(StorageInventory* storage)
{
    if (storage == nullptr) {
        return;
    }
    clearArms();
    if (Hotbar* bar = Hotbar::singleton.get()) {
        bar->clearActiveItem();
    }
    carried = storage;
}

bool FirstPersonArms::isAttachedToHands(const engine::GameObject& o) const
{
    const engine::GameObject* shown = visual.get();
    for (const engine::Transform* t = &o.transform(); shown != nullptr && t != nullptr; t = t->parent()) {
        if (t == &shown->transform()) {
            return true;
        }
    }
    return false;
}
