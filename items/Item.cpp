/*
 * Builds and copies item records, spawns their world objects and writes their tooltip text. A
 * spawn loads the model template if needed, instantiates it, finds or adds the pick-up component,
 * sets up physics, activates the object and hands the record over last. The tooltip joins the
 * trimmed description with the effect values that HarvestRatios gives for the item's kind, so
 * items of one kind show the same values.
 */
#include "items/Item.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/physics/RigidBody.h"
#include "items/HarvestRatios.h"

#include <string>

ItemAttribute::ItemAttribute(std::string attributeName, std::int32_t attributeValue)
    : attributeName(std::move(attributeName)), attributeValue(attributeValue)
{}

ItemAndCount::ItemAndCount(ItemType type, std::int32_t count, std::int32_t chance)
    : type(type), count(count), chance(chance)
{}

Item::Item(std::string name, std::int32_t id, std::string desc, std::shared_ptr<engine::Sprite> icon,
           engine::GameObject* model, std::int32_t maxStack, ItemType type, const std::string& sendmessagetext,
           std::shared_ptr<ItemAttributes> attributes)
    : itemName(std::move(name)), itemID(id), itemDesc(std::move(desc)), itemIcon(std::move(icon)), itemModel(model),
      itemType(type), maxStack(maxStack)
{
    (void)sendmessagetext;
    if (attributes != nullptr) {
        itemAttributes = std::move(attributes);
    }
}

std::shared_ptr<Item> Item::getCopy() const
{
    // Copying an enable_shared_from_this object does not copy its owner link, so the new record
    // belongs to its own shared pointer, and weak_from_this on it yields the copy.
    return std::make_shared<Item>(*this);
}

namespace {

void applyRigidBodyState(engine::GameObject& object, RigidBodyState rbs)
{
    auto* body = object.getComponent<engine::RigidBody>();
    if (rbs == RigidBodyState::NoRigidBody) {
        // The body goes at the end of the frame, like any destroy.
        engine::Object::destroy(body);
        return;
    }
    // A body that came with the template is reused with its other settings; only a missing one is
    // added.
    if (body == nullptr) {
        body = object.addComponent<engine::RigidBody>();
    }
    if (body != nullptr) {
        body->setIsKinematic(rbs == RigidBodyState::Kinematic);
    }
}

} // namespace

engine::GameObject* Item::instantiatePickup(std::int32_t val, RigidBodyState rbs)
{
    // The loaded template is stored in this record alone. Copies made earlier still have only the
    // name and look it up at their own first spawn.
    if (itemModel == nullptr && !itemModelName.empty()) {
        // Templates load on first spawn, not with the database.
        itemModel = engine::Resources::loadTemplate(itemModelName);
    }
    if (itemModel == nullptr) {
        engine::Log::warning("Item " + std::to_string(itemID) + " name " + itemName + " has null model");
        return nullptr;
    }
    engine::GameObject* object = engine::Object::instantiate(itemModel.get());
    if (object == nullptr) {
        return nullptr;
    }
    auto* pickup = object->getComponent<ItemPickup>();
    // Without a component on the template and with the hook unfilled, the object is still
    // returned, but it carries no item.
    if (pickup == nullptr && ItemPickup::addTo != nullptr) {
        pickup = ItemPickup::addTo(*object);
    }
    applyRigidBodyState(*object, rbs);
    object->setActive(true);
    if (pickup != nullptr) {
        // The pick-up owns this record; a record not held by a shared pointer is copied instead.
        std::shared_ptr<Item> self = weak_from_this().lock();
        pickup->setPickedItem(self != nullptr ? std::move(self) : getCopy(), val);
    }
    return object;
}

std::string Item::generateFullItemDesc() const
{
    std::string text = itemDesc;
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    // Ends the description with a line break without doubling one that is there: "Axe. " becomes
    // "Axe.\n", and "Axe.\n" stays as it is. An empty description gives a blank first line.
    if (text.empty() || text.back() != '\n') {
        text += '\n';
    }
    text += "<b>";
    const auto line = [&text](bool bShown, const char* label, int value, const char* unit) {
        if (bShown) {
            text += label + std::to_string(value) + unit + "\n";
        }
    };
    const int rock = HarvestRatios::getHarvestRatioForItem_Rock(itemType);
    const int tree = HarvestRatios::getHarvestRatioForItem_Tree(itemType);
    const int damage = HarvestRatios::getDamage(itemType);
    const int food = HarvestRatios::getFood(itemType);
    const int water = HarvestRatios::getWater(itemType);
    const int health = HarvestRatios::getHealth(itemType);
    const int sickness = HarvestRatios::getSickness(itemType);
    const int animal = HarvestRatios::getHarvestRatioForItem_Animal(itemType);
    // Values at or below a threshold count as not worth showing: food of 1 adds no line, food of
    // 20 adds "Food: 20". Damage has a higher bar, so 5 is hidden and 6 is shown.
    line(rock > 1, "Rock harvest: ", rock, "%");
    line(tree > 1, "Tree harvest: ", tree, "%");
    line(damage > 5, "Attack dmg: ", damage, "");
    line(food > 1, "Food: ", food, "");
    line(water > 1, "Water: ", water, "");
    line(health > 1, "Heal: ", health, "");
    line(sickness > 1, "Sickness: ", sickness, "");
    line(animal > HarvestRatios::SMALL_DEFAULT_HARVEST_RATIO_ANIMAL, "Animal harvest: ", animal, "%");
    text += "</b>";
    return text;
}
