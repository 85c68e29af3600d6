/*
 * Manages a renderer's material slots and computes its world box. Shared and own materials live in
 * the same list, and a flag tells which kind it holds: the shared setters clear it, the own
 * setters set it, and materials() copies the slots only while it is clear.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"

#include <algorithm>
#include <array>

namespace engine {

// The static batch mark and the level-of-detail writer are left out of the list, so a copy starts
// with their defaults. The cleared flag makes the copy's first materials() call duplicate what it
// now shares.
Renderer::Renderer(const Renderer& other)
    : Component(other), shadowCastingMode(other.shadowCastingMode), receiveShadows(other.receiveShadows),
      shared(other.shared), bInstanced(false), bVisible(other.bVisible), fade(other.fade)
{}

void Renderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> values)
{
    shared = std::move(values);
    bInstanced = false;
}

std::shared_ptr<Material> Renderer::sharedMaterial() const
{
    return shared.empty() ? nullptr : shared.front();
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> value)
{
    // Only the first slot is replaced; any further slots keep their materials.
    if (shared.empty()) {
        shared.push_back(std::move(value));
    } else {
        shared.front() = std::move(value);
    }
    bInstanced = false;
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials()
{
    if (!bInstanced) {
        for (auto& slot : shared) {
            if (slot) {
                // The copy takes the slot's place, so sharedMaterials() returns it too from now
                // on. A material used in two slots gets two separate copies.
                auto copy = std::make_shared<Material>(*slot);
                copy->name = slot->name + " (copy)";
                slot = std::move(copy);
            }
        }
        bInstanced = true;
    }
    return shared;
}

std::shared_ptr<Material> Renderer::material()
{
    const auto& own = materials();
    return own.empty() ? nullptr : own.front();
}

void Renderer::setMaterials(std::vector<std::shared_ptr<Material>> values)
{
    shared = std::move(values);
    bInstanced = true;
}

void Renderer::setMaterial(std::shared_ptr<Material> value)
{
    if (shared.empty()) {
        shared.push_back(std::move(value));
    } else {
        shared.front() = std::move(value);
    }
    bInstanced = true;
}

Bounds Renderer::bounds() const
{
    return transformBounds(localBounds(), transform().localToWorldMatrix());
}

Bounds transformBounds(const Bounds& local, const Matrix4x4& localToWorld)
{
    const Vector3 c = local.center;
    const Vector3 e = local.extents;
    Vector3 low = Vector3::positiveInfinity();
    Vector3 high = Vector3::negativeInfinity();
    // Bits 0, 1 and 2 pick the sign along x, y and z: corner 5 is +x, -y, +z. All eight are needed
    // because a rotation can make any of them the outermost.
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 p{c.x + ((corner & 1) ? e.x : -e.x), c.y + ((corner & 2) ? e.y : -e.y),
                        c.z + ((corner & 4) ? e.z : -e.z)};
        const Vector3 world = localToWorld.multiplyPoint3x4(p);
        low = Vector3::min(low, world);
        high = Vector3::max(high, world);
    }
    // Bounds takes a centre and a full size, not extents.
    return Bounds((low + high) * 0.5f, high - low);
}

} // namespace engine
