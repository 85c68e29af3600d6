/*
 * Hands out copies of template objects and takes them back, with two maps in one static system as
 * the shared state. One map records which template a copy came from and whether it is free; the
 * other lists the free copies of each template. spawn pops from the list or instantiates, despawn
 * pushes back, and both keep the flag in step. The lists hold Refs, so a copy destroyed while
 * waiting reads as null and is skipped later.
 */
#include "engine/services/ObjectPool.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

#include <unordered_map>
#include <vector>

namespace engine {

namespace {

struct Entry {
    int templateId = 0;
    bool bFree = false;
};

class PoolSystem final : public EngineSystem {
public:
    void onObjectDestroyed(GameObject& object) override { entries.erase(object.getInstanceID()); }
    void onReset() override
    {
        entries.clear();
        freeLists.clear();
    }

    std::unordered_map<int, Entry> entries;                          // by copy's instance id
    std::unordered_map<int, std::vector<Ref<GameObject>>> freeLists; // by template's instance id
};

PoolSystem& pool()
{
    static PoolSystem instance;
    return instance;
}

/// The next free live copy of the template, or null; dead entries are dropped on the way.
GameObject* takeFree(int templateId)
{
    auto it = pool().freeLists.find(templateId);
    if (it == pool().freeLists.end()) {
        return nullptr;
    }
    std::vector<Ref<GameObject>>& list = it->second;
    // Takes from the back, so the copy despawned last is reused first, and a removal shifts no
    // other entries.
    while (!list.empty()) {
        GameObject* candidate = list.back().get();
        list.pop_back();
        if (candidate != nullptr) {
            return candidate;
        }
    }
    return nullptr;
}

void place(GameObject& copy, const Vector3& position, const Quaternion& rotation, Transform* parent)
{
    Transform& t = copy.transform();
    // The parent comes first because position and rotation are world values; set earlier, they
    // could be altered by the change of parent.
    t.setParent(parent);
    t.setPosition(position);
    t.setRotation(rotation);
}

} // namespace

GameObject* ObjectPool::spawn(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                              Transform* parent)
{
    if (!isAlive(original)) {
        Log::error("ObjectPool::spawn: no template given (null or destroyed)");
        return nullptr;
    }
    PoolSystem& p = pool();
    // Done before an entry is recorded, because entries are removed through this system's destroy
    // and reset callbacks.
    Engine::addSystem(&p);
    const int templateId = original->getInstanceID();
    GameObject* copy = takeFree(templateId);
    if (copy != nullptr) {
        // Placed while still inactive, so OnEnable code already sees the new pose and parent.
        place(*copy, position, rotation, parent);
        copy->setActive(true);
    } else {
        copy = Object::instantiate(original, position, rotation, parent);
        if (copy == nullptr) {
            return nullptr;
        }
        copy->setActive(true); // a template kept inactive still gives active copies
    }
    // Adds a new copy or clears the free flag of a reused one. With template 7 and copy 12,
    // entries[12] is {7, false}; despawn makes it {7, true} and puts 12 in freeLists[7].
    p.entries[copy->getInstanceID()] = Entry{templateId, false};
    return copy;
}

void ObjectPool::despawn(GameObject* instance)
{
    if (!isAlive(instance) || instance->isDestroyPending()) {
        return;
    }
    PoolSystem& p = pool();
    const auto it = p.entries.find(instance->getInstanceID());
    if (it == p.entries.end()) {
        Log::warning("ObjectPool::despawn: " + instance->name() + " was not spawned by the pool; destroying it");
        Object::destroy(instance);
        return;
    }
    // Without this check a second despawn would list the copy twice, and two spawns could return
    // the same object.
    if (it->second.bFree) {
        Log::warning("ObjectPool::despawn: " + instance->name() + " is already despawned");
        return;
    }
    it->second.bFree = true;
    instance->setActive(false);
    p.freeLists[it->second.templateId].push_back(Ref<GameObject>(instance));
}

std::size_t ObjectPool::freeCount(const GameObject* original)
{
    if (original == nullptr) {
        return 0;
    }
    const auto it = pool().freeLists.find(original->getInstanceID());
    if (it == pool().freeLists.end()) {
        return 0;
    }
    // Dead Refs stay listed until takeFree pops them, so the list's size may be too high: three
    // entries with one destroyed give 2.
    std::size_t live = 0;
    for (const Ref<GameObject>& ref : it->second) {
        live += ref.get() != nullptr ? 1 : 0;
    }
    return live;
}

bool ObjectPool::isSpawned(const GameObject* instance)
{
    if (!isAlive(instance)) {
        return false;
    }
    const auto it = pool().entries.find(instance->getInstanceID());
    return it != pool().entries.end() && !it->second.bFree;
}

// Spawned copies stay alive but lose their entries, so despawning one afterwards takes the warning
// branch and destroys it.
void ObjectPool::clear()
{
    PoolSystem& p = pool();
    for (auto& [id, list] : p.freeLists) {
        for (const Ref<GameObject>& ref : list) {
            Object::destroy(ref.get());
        }
    }
    p.freeLists.clear();
    p.entries.clear();
}

} // namespace engine
