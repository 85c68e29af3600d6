#include "world/Rope.h"

#include "common/SaveBlocks.h"
#include "common/SaveRecords.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Reflect.h"
#include "player/Hotbar.h"
#include "world/Peg.h"

#include <algorithm>

namespace {

const auto ropeReflection = engine::reflectComponent<Rope>("Rope");

/// A rope is saved when both its pegs are.
bool isSaved(const Rope& r)
{
    const Peg* a = r.pegA.get();
    const Peg* b = r.pegB.get();
    return a != nullptr && b != nullptr && a->currentIndexInAllPegsArray != Peg::NOT_SAVED &&
           b->currentIndexInAllPegsArray != Peg::NOT_SAVED;
}

/// The peg record `index` of the last pegs block read made; null when out of range or none.
Peg* loadedPeg(std::int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= Peg::loadedPegs.size()) {
        return nullptr;
    }
    return Peg::loadedPegs[static_cast<std::size_t>(index)].get();
}

/// The rope the placing code's rope maker ties between a and b; null when it refuses.
Rope* tieForLoad(Peg& a, Peg& b)
{
    const std::size_t before = Rope::allRopes.size();
    const bool bRefused = Hotbar::connectPegsInternal(&a.gameObject(), &b.gameObject(), false);
    return !bRefused && Rope::allRopes.size() > before ? Rope::allRopes.back() : nullptr;
}

} // namespace

void Rope::Awake()
{
    allRopes.push_back(this);
}

void Rope::OnDestroy()
{
    std::erase(allRopes, this);
}

void Rope::setupRopeBetween(Peg& a, Peg& b)
{
    pegA = &a;
    pegB = &b;
    a.registerRope(*this);
    b.registerRope(*this);
}

bool Rope::isConnectedTo(const Peg& p) const
{
    return pegA == &p || pegB == &p;
}

void Rope::assignRopeIndexes()
{
    Peg::assignPegIndexes();
    std::int32_t index = 0;
    for (Rope* r : allRopes) {
        r->currentIndexInAllRopesArray = isSaved(*r) ? index++ : NOT_SAVED;
    }
}

void Rope::deleteAllRopes()
{
    for (Rope* r : allRopes) {
        r->setEnabled(false);
        r->gameObject().setActive(false);
        engine::Object::destroy(&r->gameObject());
    }
    allRopes.clear();
}

void Rope::WriteAllRopesTo(engine::BinaryWriter& bw)
{
    assignRopeIndexes();
    const auto saved =
        static_cast<std::int32_t>(std::ranges::count_if(allRopes, [](const Rope* r) { return isSaved(*r); }));
    bw.writeInt32(saved);
    for (const Rope* r : allRopes) {
        if (isSaved(*r)) {
            bw.writeInt32(r->pegA->currentIndexInAllPegsArray);
            bw.writeInt32(r->pegB->currentIndexInAllPegsArray);
        }
    }
}

void Rope::ReadAllRopesFrom(engine::BinaryReader& br)
{
    deleteAllRopes();
    loadedRopes.clear();
    const std::int32_t count = SaveRecords::readRecordCount(br, RECORD_BYTES, "Rope::ReadAllRopesFrom");
    if (count < 0) {
        return;
    }
    loadedRopes.reserve(static_cast<std::size_t>(count));
    // The pegs were placed just now; the rope paths are cast against where they stand.
    engine::Physics::syncTransforms();
    for (std::int32_t i = 0; i < count && !br.failed(); ++i) {
        Peg* a = loadedPeg(br.readInt32());
        Peg* b = loadedPeg(br.readInt32());
        // A refused pair stays in the list as none, so plank records keep naming the right ropes.
        loadedRopes.emplace_back(a != nullptr && b != nullptr ? tieForLoad(*a, *b) : nullptr);
    }
}

namespace {

const SaveBlockRegistration ropesBlock{{
    .slot = SaveBlockSlot::Ropes,
    .name = "ropes",
    .write = &Rope::WriteAllRopesTo,
    .read =
        [](engine::BinaryReader& br) {
            Rope::ReadAllRopesFrom(br);
            return false;
        },
}};

const engine::StaticReset staticReset{[] {
    Rope::allRopes.clear();
    Rope::loadedRopes.clear();
}};

} // namespace
