#include "world/Rope.h"

#include "common/SaveBlocks.h"
#include "common/SaveRecords.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/LineRenderer.h"
#include "world/Peg.h"

#include <algorithm>

namespace {

const auto ropeReflection = engine::reflectComponent<Rope>("Rope");

constexpr int PATH_LAYER_MASK = 1 << 0; // what blocks a rope's path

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
    const std::int32_t count = br.readInt32();
    if (br.failed()) {
        return;
    }
    if (count < 0 || br.remaining() < static_cast<std::int64_t>(count) * RECORD_BYTES) {
        br.fail("Rope::ReadAllRopesFrom: count " + std::to_string(count) + " past the end of the data");
        return;
    }
    loadedRopes.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count && !br.failed(); ++i) {
        Peg* a = loadedPeg(br.readInt32());
        Peg* b = loadedPeg(br.readInt32());
        // A refused pair stays in the list as none, so plank records keep naming the right ropes.
        loadedRopes.emplace_back(a != nullptr && b != nullptr ? connectPegs(*a, *b) : nullptr);
    }
}

Rope* Rope::connectPegs(Peg& a, Peg& b)
{
    if (a.hasRopeTo(b) || &a == &b) {
        return nullptr;
    }
    const engine::Vector3 from = a.getConPos();
    const engine::Vector3 to = b.getConPos();
    engine::Physics::syncTransforms();
    if (engine::Physics::linecast(from, to, PATH_LAYER_MASK)) {
        return nullptr;
    }
    engine::GameObject* object = engine::GameObject::create("Rope");
    object->setLayer(ROPE_LAYER);
    object->transform().setPosition((a.transform().position() + b.transform().position()) * 0.5f);
    auto* rope = object->addComponent<Rope>();
    auto* line = object->addComponent<engine::LineRenderer>();
    line->useWorldSpace = true;
    line->setPositions({from, to});
    line->startWidth = ROPE_WIDTH;
    line->endWidth = ROPE_WIDTH;
    addColliderToLine(*line);
    rope->setupRopeBetween(a, b);
    return rope;
}

void Rope::addColliderToLine(engine::LineRenderer& line)
{
    const engine::Vector3 start = line.getPosition(0);
    const engine::Vector3 end = line.getPosition(1);
    engine::GameObject* holder = engine::GameObject::create("LineCollider", &line.transform());
    auto* box = holder->addComponent<engine::BoxCollider>();
    box->setSize({engine::Vector3::distance(start, end), line.endWidth, line.endWidth});
    holder->transform().setPosition((start + end) * 0.5f);
    holder->transform().setRotation(engine::Quaternion::fromToRotation(engine::Vector3::right(), start - end));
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
