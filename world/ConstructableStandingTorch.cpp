/*
 * Hands hits to the shared constructable handler and answers the item type and saved byte from the
 * torch that Awake looked up, with a fallback for an object that has none.
 */
#include "world/ConstructableStandingTorch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/BinaryWriter.h"
#include "engine/reflect/Reflect.h"
#include "world/StandingTorch.h"

namespace {

const auto constructableStandingTorchReflection =
    engine::reflectComponent<ConstructableStandingTorch>("ConstructableStandingTorch");

} // namespace

void ConstructableStandingTorch::Awake()
{
    st = gameObject().getComponent<StandingTorch>();
}

void ConstructableStandingTorch::onAttack(PlayerInventory* pi, const engine::RaycastHit* h, ItemType t)
{
    engine::Log::info("ConstructableStandingTorch::onAttack by " + std::string(ItemTypeNames::nameOf(t)));
    defaultConstructableOnAttackHandler(pi, h, t);
}

ItemType ConstructableStandingTorch::determineItemType()
{
    const StandingTorch* torch = st.get();
    return torch != nullptr ? torch->determineItemType() : ItemType::None;
}

void ConstructableStandingTorch::writeTo(engine::BinaryWriter& bw) const
{
    if (const StandingTorch* torch = st.get()) {
        torch->writeTo(bw);
    } else {
        // Without a torch a zero goes out in place of the burning byte, so the record keeps its
        // length.
        bw.writeByte(0);
    }
}
