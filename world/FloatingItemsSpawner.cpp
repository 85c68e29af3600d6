#include "world/FloatingItemsSpawner.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "items/StorageInventory.h"
#include "world/SmartFloatingItem.h"

namespace {
constexpr const char* FLOATING_PARENT = "floatingItemsParent";
} // namespace

void FloatingItemsSpawner::onNewGameStarted(const engine::Vector3& p)
{
    (void)p;
    engine::Log::info("FloatingItemsSpawner::onNewGameStarted: spawned 0 items");
}

void FloatingItemsSpawner::registerLoadedFloatingStorage(StorageInventory& si)
{
    engine::GameObject* parent = engine::GameObject::find(FLOATING_PARENT);
    if (parent == nullptr) {
        parent = engine::GameObject::create(FLOATING_PARENT);
    }
    auto* drift = si.gameObject().getComponent<SmartFloatingItem>();
    if (drift == nullptr) {
        drift = si.gameObject().addComponent<SmartFloatingItem>();
    }
    si.transform().setParent(&parent->transform(), true);
    floatingItems.emplace_back(drift);
}

void SmartFloatingItem::onStoragePickedUp(StorageInventory& si)
{
    auto* drift = si.gameObject().getComponent<SmartFloatingItem>();
    if (drift == nullptr) {
        return;
    }
    std::erase_if(FloatingItemsSpawner::floatingItems,
                  [drift](const engine::Ref<SmartFloatingItem>& item) { return item.get() == drift; });
    drift->setEnabled(false);
    engine::Object::destroy(drift);
}

namespace {

const engine::StaticReset staticReset{[] { FloatingItemsSpawner::floatingItems.clear(); }};

} // namespace
