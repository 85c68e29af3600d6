/*
 * Ties one plant to a pot through the growing reference, which attachPlant and readFrom set and
 * the planting checks and writeTo read. A save holds only the index of the plant's tree, so the
 * trees have to be in place before readFrom looks one up.
 */
#include "world/Pot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/reflect/Reflect.h"
#include "world/Tree.h"

namespace {

const auto potReflection = engine::reflectComponent<Pot>("Pot").field("growing", &Pot::growing);

} // namespace

void Pot::onAttack(PlayerInventory* pi, const engine::RaycastHit* h, ItemType t)
{
    engine::Log::info("Pot::onAttack by " + std::string(ItemTypeNames::nameOf(t)));
    defaultConstructableOnAttackHandler(pi, h, t);
}

void Pot::attachPlant(engine::GameObject& go)
{
    // A plant already held is neither detached nor destroyed, only replaced as the pot's plant, so
    // callers should check canPlayerPlantHere first.
    go.transform().setParent(&transform(), true);
    growing = &go;
}

engine::Vector3 Pot::getPlantPos() const
{
    // Follows the pot's tilt: an upright pot at height 2 gives 2.3, while one lying on its side
    // gives a point 0.3 m beside it.
    return transform().position() + transform().up() * PLANT_HEIGHT;
}

bool Pot::canPlayerPlantHere(ItemType ai) const
{
    return isEmpty() && ai != ItemType::TreeSeed;
}

Tree* Pot::getGrowingTree() const
{
    const engine::GameObject* plant = growing.get();
    return plant != nullptr ? plant->getComponent<Tree>() : nullptr;
}

void Pot::writeTo(engine::BinaryWriter& bw) const
{
    const Tree* tree = getGrowingTree();
    // Writes four bytes in either case, which keeps the record at RECORD_BYTES. A plant that is no
    // tree is saved as NO_TREE and so comes back as an empty pot.
    bw.writeInt32(tree != nullptr ? tree->treeIndex : NO_TREE);
}

void Pot::readFrom(engine::BinaryReader& br)
{
    const std::int32_t index = br.readInt32();
    // After a failed read or NO_TREE the pot keeps whatever plant it had; nothing is cleared.
    if (!br.failed() && index != NO_TREE) {
        growing = Tree::getTreeByIndex(index);
    }
}
