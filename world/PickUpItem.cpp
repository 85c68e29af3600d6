/*
 * Lets the player take items lying in the world, and saves and restores those items. Pick-ups
 * enter a static registry in Awake and leave it in OnDestroy; searching, clearing and saving walk
 * that registry. A use of an object arrives through the hook set at the end, runs checkForPickup
 * and ends in destroyIt once the inventory has the item. Loading clears the registry, spawns each
 * record's item, hands it to the distributor it came from, and leaves tree ownership as a bare
 * index for attachPickupsToTrees to resolve later.
 */
#include "world/PickUpItem.h"

#include "common/SaveBlocks.h"
#include "common/SaveRecords.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Renderer.h"
#include "items/Inventory.h"
#include "items/ItemsDBAccessor.h"
#include "player/FirstPersonController.h"
#include "player/PlayerHooks.h"
#include "player/PlayerInventory.h"
#include "world/BuildSystem.h"
#include "world/CampFire.h"
#include "world/MushroomsZone.h"
#include "world/StoneDistributor.h"
#include "world/Trap.h"
#include "world/Tree.h"
#include "world/WaterItemsSpawner.h"

#include <algorithm>
#include <limits>

namespace {

constexpr const char* PLAYER_TAG = "Player";

// Removes repeated suffixes too: "Stone(Clone)(Clone)" becomes "Stone". A name with the suffix
// elsewhere than at its end is left as it is.
std::string stripClone(std::string name)
{
    constexpr std::string_view CLONE = "(Clone)";
    while (name.ends_with(CLONE)) {
        name.erase(name.size() - CLONE.size());
    }
    return name;
}

} // namespace

void PickUpItem::Awake()
{
    joinRegistry();
}

// Calling it again is harmless: a second entry would save the item twice.
void PickUpItem::joinRegistry()
{
    if (std::find(items.begin(), items.end(), this) == items.end()) {
        items.push_back(this);
    }
}

void PickUpItem::Start()
{
    pickupItemStart();
}

void PickUpItem::OnDestroy()
{
    std::erase(items, this);
}

// Gives the object a one-level LOD group, so its renderers are dropped once it is smaller on
// screen than LOD_CULL_HEIGHT. An object that brings its own group keeps it.
void PickUpItem::pickupItemStart()
{
    refreshInventoryRef();
    // An object destroyed before its first frame gets no LOD group.
    if (gameObject().getComponent<engine::LODGroup>() != nullptr || gameObject().isDestroyPending()) {
        return;
    }
    engine::LOD level;
    level.screenRelativeTransitionHeight = LOD_CULL_HEIGHT;
    for (engine::Renderer* r : gameObject().getComponentsInChildren<engine::Renderer>(true)) {
        level.renderers.emplace_back(r);
    }
    auto* group = engine::addComponentBy<PickUpItem, engine::LODGroup>(gameObject());
    if (group == nullptr) {
        return;
    }
    group->setLODs({level});
    group->recalculateBounds();
}

// The cached references are shared by all pick-ups. _player is overwritten even when no player is
// found, while _inventory keeps its former value unless a new inventory object turns up.
void PickUpItem::refreshInventoryRef()
{
    _player = engine::GameObject::findWithTag(PLAYER_TAG);
    engine::GameObject* player = _player.get();
    const PlayerInventory* pi = player != nullptr ? player->getComponent<PlayerInventory>() : nullptr;
    if (pi != nullptr && pi->inventory != nullptr) {
        _inventory = pi->inventory->getComponent<Inventory>();
    }
}

// The item is destroyed only after the inventory has taken it; each early return leaves it in the
// world untouched. Range is measured between the two transforms' origins, and a distance of
// exactly PICKUP_RANGE still counts.
void PickUpItem::checkForPickup()
{
    // The player may appear after this pick-up started, so a missing reference is looked up again
    // at the time of use.
    if (_inventory == nullptr || _player == nullptr) {
        refreshInventoryRef();
    }
    Inventory* inv = _inventory.get();
    engine::GameObject* player = _player.get();
    if (inv == nullptr || player == nullptr || itemState != ItemState::Default) {
        return;
    }
    if (engine::Vector3::distance(transform().position(), player->transform().position()) > PICKUP_RANGE) {
        return;
    }
    // Only the main panel is asked: a full panel refuses even while a hotbar slot is free.
    if (!inv->tryToAddItemToExistingStack(getItemID(), itemValue)) {
        if (static_cast<int>(inv->ItemsInInventory.size()) >= inv->width * inv->height) {
            if (onPickupFailedNotice != nullptr) {
                onPickupFailedNotice(*this, inv);
            }
            return;
        }
        inv->addItemToInventory(getItemID(), itemValue, false, true, AutoEquipMode::DontEquip, true);
        inv->updateItemList();
        inv->stackableSettings();
    }
    // From here to destroyIt the listeners run while the object is still whole, so they can read
    // its components and owner.
    CampFire::onItemPickedUpByPlayer(*this);
    if (BuildSystem* bs = BuildSystem::instance.get()) {
        bs->refreshGUI();
    }
    if (onPickupSuccessNotice != nullptr) {
        onPickupSuccessNotice(*this, inv);
    }
    const FirstPersonController* fpc = FirstPersonController::instance.get();
    // Callbacks get the controller's object when there is one, otherwise the object found by the
    // player tag.
    callOnPickupCallbacks(fpc != nullptr ? fpc->gameObject() : *player);
    destroyIt();
}

void PickUpItem::setItemID(int nid, std::shared_ptr<Item> it)
{
    (void)nid;
    item = std::move(it);
}

void PickUpItem::setItemByType(ItemType t)
{
    item = ItemsDBAccessor::getFirstItemOfType(t);
}

// The answer is stored in the save record and handed to instantiatePickup on load, so a body that
// was kinematic comes back that way.
RigidBodyState PickUpItem::getRigidBodyState() const
{
    const auto* rb = gameObject().getComponent<engine::RigidBody>();
    if (rb == nullptr) {
        return RigidBodyState::NoRigidBody;
    }
    return rb->isKinematic() ? RigidBodyState::Kinematic : RigidBodyState::Active;
}

// The live Trap component decides before the item type does. A trap caught while closing is saved
// as closed, as no hint stands for the movement itself. An object of trap type without the
// component counts as deactivated.
SaveObjectTypeHint PickUpItem::getSaveObjectTypeHint() const
{
    if (const Trap* trap = gameObject().getComponent<Trap>()) {
        if (trap->isTrapOpen()) {
            return SaveObjectTypeHint::Trap_Open;
        }
        if (trap->isTrapClosed() || trap->isTrapClosing()) {
            return SaveObjectTypeHint::Trap_Closed;
        }
        return SaveObjectTypeHint::Trap_Deactivated_Pickupable;
    }
    return getItemType() == ItemType::Trap ? SaveObjectTypeHint::Trap_Deactivated_Pickupable
                                           : SaveObjectTypeHint::NoHint;
}

// Needs both a script set on this pick-up and an installed runner; without either the pick-up goes
// through silently.
void PickUpItem::callOnPickupCallbacks(engine::GameObject& go)
{
    if (onPlayerPickup.has_value() && runScriptCallback != nullptr) {
        runScriptCallback(*onPlayerPickup, gameObject(), go);
    }
}

void PickUpItem::destroyIt()
{
    // Destruction can stay pending for a while, so the object is switched off and its colliders
    // disabled at once. Otherwise it could still be hit or used again after it was taken.
    gameObject().setActive(false);
    for (engine::Collider* c : gameObject().getComponents<engine::Collider>()) {
        c->setEnabled(false);
        engine::Object::destroy(c);
    }
    engine::Object::destroy(&gameObject());
}

// Linear scan of the registry. Returns null when the registry is empty or all its entries are
// ignored; of two equally near pick-ups the one registered first wins, because the comparison is
// strict.
PickUpItem* PickUpItem::findNearestPickup(const engine::Vector3& position,
                                          const std::vector<engine::GameObject*>* ignore)
{
    PickUpItem* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (PickUpItem* p : items) {
        if (ignore != nullptr && std::find(ignore->begin(), ignore->end(), &p->gameObject()) != ignore->end()) {
            continue;
        }
        const float d = engine::Vector3::distance(position, p->transform().position());
        if (d < bestDistance) {
            bestDistance = d;
            best = p;
        }
    }
    return best;
}

void PickUpItem::deleteAllPickups()
{
    // Works on a copy because each immediate destruction runs OnDestroy, which erases from items.
    // The alive check covers entries that went down with an earlier object, such as a child or a
    // second pick-up on it.
    const std::vector<PickUpItem*> all = items;
    for (PickUpItem* p : all) {
        if (engine::isAlive(p)) {
            engine::Object::destroyImmediate(&p->gameObject());
        }
    }
    items.clear();
}

void PickUpItem::debugPrintAllPickups()
{
    const std::string count = std::to_string(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        engine::Log::info("Pickup " + std::to_string(i) + " of " + count + " is " + items[i]->getName());
    }
}

// Chooses what goes into the pickups block; the overload writes whatever list it is given.
// Pick-ups owned by a campfire are left out here.
void PickUpItem::WriteAllItemsTo(engine::BinaryWriter& bw)
{
    std::vector<PickUpItem*> toWrite;
    for (PickUpItem* p : items) {
        // A disabled pick-up cannot be taken (an arrow on a bow's string or in flight): saved, it
        // would come back as a loose copy of an item still in the inventory.
        if (p->ownerCampfire == nullptr && p->isEnabled()) {
            toWrite.push_back(p);
        }
    }
    WriteAllItemsTo(toWrite, bw);
}

// One record is 28 bytes of transform, two int32, three single bytes and a last int32: 28 + 8 + 3
// + 4 = 43. ReadAllItemsFrom takes the fields in the same order, so a change here needs the same
// change there.
void PickUpItem::WriteAllItemsTo(const std::vector<PickUpItem*>& toWrite, engine::BinaryWriter& bw)
{
    bw.writeInt32(static_cast<std::int32_t>(toWrite.size()));
    for (PickUpItem* p : toWrite) {
        // The index is refreshed from the live tree just before writing, so a value left from an
        // earlier load cannot get into the save. -1 stands for no tree.
        const Tree* tree = p->ownerTree.get();
        p->ownerTreeIndex = tree != nullptr ? tree->treeIndex : -1;
        SaveRecords::WriteTransform(bw, p->transform());
        bw.writeInt32(p->getItemID());
        bw.writeInt32(p->itemValue);
        bw.writeByte(static_cast<std::uint8_t>(p->getRigidBodyState()));
        bw.writeByte(static_cast<std::uint8_t>(p->getSaveObjectTypeHint()));
        bw.writeByte(static_cast<std::uint8_t>(p->sourceDistributor));
        bw.writeInt32(p->ownerTreeIndex);
    }
}

// Returns true only for an item id the database does not know; a bad count or an undefined field
// returns false. Objects made before such a stop stay in the world, and the old pick-ups are gone
// in any case.
bool PickUpItem::ReadAllItemsFrom(engine::BinaryReader& br)
{
    deleteAllPickups();
    const std::int32_t count = SaveRecords::readRecordCount(br, RECORD_BYTES, "PickUpItem::ReadAllItemsFrom");
    if (count < 0) {
        return false;
    }
    int waterItems = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        // The whole record is read before anything is judged, so a later continue leaves the
        // reader at the start of the next one.
        const engine::Vector3 position = SaveRecords::ReadVec3(br, "pickups block: position");
        const engine::Quaternion rotation = SaveRecords::ReadQuat(br, "pickups block: rotation");
        const std::int32_t id = br.readInt32();
        const std::int32_t value = SaveRecords::readCount(br, "pickups block: stack value");
        const std::int32_t savedRbs = br.readByte();
        const std::int32_t savedHint = br.readByte();
        const std::int32_t savedDistributor = br.readByte();
        const std::int32_t treeIndex = br.readInt32();
        // Checked before the casts below, since a byte outside the enums would otherwise travel on
        // as a state that no switch handles.
        if (!SaveRecords::checkDefinedRange(br, savedRbs, 0, static_cast<std::int32_t>(RigidBodyState::Active),
                                            "pickups block: rigid-body state") ||
            !SaveRecords::checkDefinedRange(br, savedHint, 0,
                                            static_cast<std::int32_t>(SaveObjectTypeHint::Trap_Deactivated_Pickupable),
                                            "pickups block: type hint") ||
            !SaveRecords::checkDefined(br, savedDistributor, {0, 1, 2, 3, 4, 5, 100, 101, 102, 103},
                                       "pickups block: distributor")) {
            return false;
        }
        const auto rbs = static_cast<RigidBodyState>(savedRbs);
        const auto hint = static_cast<SaveObjectTypeHint>(savedHint);
        const auto distributor = static_cast<DistributorType>(savedDistributor);
        // An unknown id ends the load at this record, whereas a known item that fails to spawn
        // costs only itself.
        ItemPtr row = ItemsDBAccessor::getItemByID(id);
        if (row == nullptr) {
            engine::Log::error("ReadAllItemsFrom: item with ID " + std::to_string(id) +
                               " not found in ItemsDBAccessor!");
            return true;
        }
        engine::GameObject* object = row->instantiatePickup(value, rbs);
        if (object == nullptr) {
            engine::Log::warning("ReadAllItemsFrom: failed to instantiate item " + std::to_string(id) + " value " +
                                 std::to_string(value));
            continue;
        }
        // The number is the record's place in the block: "Stone(Clone)" from record 3 is named
        // "Stone_pickup3".
        object->setName(stripClone(object->name()) + "_pickup" + std::to_string(i));
        // Placed before the distributor takes it over, because MushroomsZone picks the zone by
        // where the mushroom lies.
        object->transform().setPosition(position);
        object->transform().setRotation(rotation);
        if (auto* pickup = object->getComponent<PickUpItem>()) {
            pickup->sourceDistributor = distributor;
            // Rejoining its distributor lets the item belong to that distributor's stock again.
            // Values without a case here need no handing over and only keep sourceDistributor for
            // the next save.
            switch (distributor) {
            case DistributorType::WaterItemsSpawner:
                WaterItemsSpawner::addLoadedWaterItem(*pickup);
                ++waterItems;
                break;
            case DistributorType::MushroomsZone:
                MushroomsZone::addLoadedMushroomItem(*pickup);
                break;
            case DistributorType::StonesDistributor:
            case DistributorType::ShellsDistributor:
                StoneDistributor::addLoadedItem(*pickup, distributor);
                break;
            default:
                break;
            }
            // Only the index is kept here; no tree is touched until attachPickupsToTrees runs.
            pickup->ownerTreeIndex = treeIndex;
        }
        // Runs for objects without a PickUpItem too, since the hint concerns the Trap component.
        applySaveHint(*object, hint);
    }
    engine::Log::info("ReadAllItemsFrom: total items " + std::to_string(count) + ", water items " +
                      std::to_string(waterItems));
    return false;
}

// Turns the indexes left by a load into real owners, so it has to run once both the pick-ups and
// the trees exist. The copy keeps the loop valid should attaching change the registry.
void PickUpItem::attachPickupsToTrees()
{
    const std::vector<PickUpItem*> all = items;
    for (PickUpItem* p : all) {
        if (p->ownerTreeIndex != -1) {
            Tree::attackPickupToTree(p, p->ownerTreeIndex);
        }
    }
}

// Counterpart of getSaveObjectTypeHint: each trap hint puts the respawned trap into the matching
// state. NoHint leaves the object as its template made it.
void PickUpItem::applySaveHint(engine::GameObject& inst, SaveObjectTypeHint hint)
{
    switch (hint) {
    case SaveObjectTypeHint::Trap_Open:
        makeTrapOpen(inst);
        break;
    case SaveObjectTypeHint::Trap_Closed:
        makeTrapClosed(inst);
        break;
    case SaveObjectTypeHint::Trap_Deactivated_Pickupable:
        makeTrapDeactivatedPickupable(inst);
        break;
    case SaveObjectTypeHint::NoHint:
        break;
    }
}

void PickUpItem::makeTrapOpen(engine::GameObject& go)
{
    makeTrapOpen(go.getComponent<Trap>());
}

void PickUpItem::makeTrapClosed(engine::GameObject& go)
{
    makeTrapClosed(go.getComponent<Trap>());
}

void PickUpItem::makeTrapDeactivatedPickupable(engine::GameObject& go)
{
    makeTrapDeactivatedPickupable(go.getComponent<Trap>());
}

// A null trap is expected: an item of trap type may have no Trap component and yet carry a trap
// hint. The two functions below follow the same rule.
void PickUpItem::makeTrapOpen(Trap* t)
{
    if (t != nullptr) {
        t->setupTrap();
    }
}

void PickUpItem::makeTrapClosed(Trap* t)
{
    if (t != nullptr) {
        t->setupTrapClosed();
    }
}

void PickUpItem::makeTrapDeactivatedPickupable(Trap* t)
{
    if (t != nullptr) {
        t->setupTrapDeactivatedPickupable();
    }
}

// Only names the item and does not call joinRegistry, unlike PickUpItem::Awake. Searching,
// clearing and saving walk the registry, so they see a lightbulb only if something else registers
// it.
void PickupableLightbulb::Awake()
{
    setItemByType(ItemType::Lightbulb);
}

// Fetches the references but skips the LOD group that pickupItemStart would add.
void PickupableLightbulb::Start()
{
    refreshInventoryRef();
}

// Can be called repeatedly: an existing pick-up is reused and only its item is set anew from
// itemType.
void Painting::makeSureItHasPickupItemButNoPhysics()
{
    auto* pickup = gameObject().getComponent<PickUpItem>();
    if (pickup == nullptr) {
        pickup = gameObject().addComponent<PickUpItem>();
    }
    pickup->setItemByType(itemType);
    if (auto* rb = gameObject().getComponent<engine::RigidBody>()) {
        // Made kinematic first, so the painting does not fall while the body waits for its
        // destruction.
        rb->setIsKinematic(true);
        engine::Object::destroy(rb);
    }
}

// Works the other way round from the method above: the kind is taken from the pick-up, and None
// replaces it when there is no pick-up.
void Painting::fAutoSetType()
{
    const auto* pickup = gameObject().getComponent<PickUpItem>();
    itemType = pickup != nullptr ? pickup->getItemType() : ItemType::None;
}

namespace {

/// The kinds' names by value, for authored item kinds.
std::vector<std::string> itemTypeNames()
{
    std::vector<std::string> names;
    // The position in the list must equal the enum value, so the loop runs without gaps up to and
    // including LAST_CONTIGUOUS; later values get no name here.
    for (int v = 0; v <= ItemTypeNames::LAST_CONTIGUOUS; ++v) {
        names.emplace_back(ItemTypeNames::nameOf(static_cast<ItemType>(v)));
    }
    return names;
}

const auto pickUpItemType =
    engine::reflectComponent<PickUpItem>("PickUpItem")
        .field("sourceDistributor", &PickUpItem::sourceDistributor)
        .field("itemValue", &PickUpItem::itemValue)
        .field("itemState", &PickUpItem::itemState)
        // Authored pick-ups (scattered stones, mushrooms) name their item by kind.
        .property("itemType", &PickUpItem::getItemType, &PickUpItem::setItemByType, itemTypeNames())
        // ... or by the database id of the record it is a copy of.
        .property(
            "item", [](const PickUpItem& p) { return p.getItemID(); },
            [](PickUpItem& p, int id) {
                // The result tells whether the id was found; an unknown id also clears the item
                // held before.
                p.item = ItemsDBAccessor::getItemByID(id);
                return p.item != nullptr;
            });
const auto pickupableLightbulbType = engine::reflectComponent<PickupableLightbulb>("PickupableLightbulb");
const auto paintingType = engine::reflectComponent<Painting>("Painting")
                              .field("itemType", &Painting::itemType)
                              .field("AutoSetType", &Painting::AutoSetType);

// Items spawned as pick-ups get this component.
const bool bPickupHooked = [] {
    // Set during static initialization, so code that spawns or uses items reaches PickUpItem
    // through these pointers without including it.
    ItemPickup::addTo = [](engine::GameObject& object) -> ItemPickup* { return object.addComponent<PickUpItem>(); };
    PlayerHooks::onUsePickup = [](engine::GameObject& go) {
        auto* pickup = go.getComponent<PickUpItem>();
        if (pickup == nullptr) {
            // False means the object is no pick-up. The true below says only that it was one, even
            // if range or a full panel kept the item in the world.
            return false;
        }
        pickup->checkForPickup();
        return true;
    };
    return true;
}();

const SaveBlockRegistration pickupsBlock{{
    .slot = SaveBlockSlot::Pickups,
    .name = "pickups",
    .write = [](engine::BinaryWriter& bw) { PickUpItem::WriteAllItemsTo(bw); },
    .read = &PickUpItem::ReadAllItemsFrom,
    .error = LoadingGameError::PickupsLoadError,
}};

// The cached player and inventory belong to the world being torn down; cleared, they are looked up
// afresh by the next pick-up that starts.
const engine::StaticReset staticReset{[] {
    PickUpItem::items.clear();
    PickUpItem::_inventory = {};
    PickUpItem::_player = {};
}};

} // namespace
