#include "engine/core/Object.h"

#include <vector>

namespace engine {

namespace {

// One slot per live object; a slot's generation moves on when its object dies, so stale
// handles fail the comparison. Freed slots are reused, generations never go back.
struct HandleSlot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct HandleTable {
    std::vector<HandleSlot> slots;
    std::vector<std::uint32_t> freeSlots;
    int nextInstanceId = 1;
};

HandleTable& table()
{
    // Never destroyed: objects that live in other statics (the world) die at exit after it would.
    static HandleTable& t = *new HandleTable;
    return t;
}

} // namespace

Object::Object(std::string name) : objectName(std::move(name))
{
    HandleTable& t = table();
    instanceId = t.nextInstanceId++;
    if (t.freeSlots.empty()) {
        slot = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
    } else {
        slot = t.freeSlots.back();
        t.freeSlots.pop_back();
    }
    t.slots[slot].object = this;
    generation = t.slots[slot].generation;
}

Object::Object(const Object& other) : Object(other.objectName) {}

Object::~Object()
{
    markDestroyed();
}

void Object::markDestroyed()
{
    if (bDestroyed) {
        return;
    }
    bDestroyed = true;
    HandleTable& t = table();
    HandleSlot& s = t.slots[slot];
    s.object = nullptr;
    ++s.generation;
    t.freeSlots.push_back(slot);
}

Object* Object::resolveHandle(std::uint32_t slot, std::uint32_t generation)
{
    const HandleTable& t = table();
    if (slot >= t.slots.size()) {
        return nullptr;
    }
    const HandleSlot& s = t.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

} // namespace engine
