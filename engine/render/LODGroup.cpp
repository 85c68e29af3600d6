#include "engine/render/LODGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {

constexpr float DEGREES_TO_RADIANS = 3.14159265358979323846f / 180.0f;
// What a zero distance reads as: bigger than any screen, so the finest level is chosen.
constexpr float UNBOUNDED_HEIGHT = 1e30f;

} // namespace

void LODGroup::setLODs(std::vector<LOD> levels) {
    for (std::size_t i = 1; i < levels.size(); ++i) {
        if (levels[i].screenRelativeTransitionHeight >= levels[i - 1].screenRelativeTransitionHeight) {
            Log::warning("LODGroup::setLODs: level " + std::to_string(i) + " threshold does not decrease on '" +
                         gameObject().name() + "'");
        }
    }
    lods = std::move(levels);
}

void LODGroup::recalculateBounds() {
    bool bAny = false;
    Bounds box;
    const Matrix4x4& toLocal = transform().worldToLocalMatrix();
    for (const LOD& level : lods) {
        for (const Ref<Renderer>& ref : level.renderers) {
            const Renderer* renderer = ref.get();
            if (renderer == nullptr) {
                continue;
            }
            const Bounds local = transformBounds(renderer->bounds(), toLocal);
            if (!bAny) {
                box = local;
                bAny = true;
            } else {
                box.encapsulate(local);
            }
        }
    }
    if (!bAny) {
        size = 1.0f;
        localReferencePoint = Vector3::zero();
        return;
    }
    const Vector3 side = box.size();
    size = std::max({side.x, side.y, side.z});
    localReferencePoint = box.center;
}

void LODGroup::forceLOD(int index) {
    if (index < -1) {
        Log::error("LODGroup::forceLOD: bad level " + std::to_string(index));
        return;
    }
    forced = index;
}

float LODGroup::relativeHeight(float worldSize, float distance, float fieldOfView) {
    if (!(distance > 0.0f)) {
        return UNBOUNDED_HEIGHT;
    }
    const float halfAngle = std::tan(fieldOfView * 0.5f * DEGREES_TO_RADIANS);
    return worldSize / (2.0f * distance * halfAngle);
}

int LODGroup::selectLevel(std::span<const LOD> levels, float height, float lodBias, int firstLevel) {
    const float biased = height * lodBias;
    for (int i = std::max(0, firstLevel); i < static_cast<int>(levels.size()); ++i) {
        if (biased >= levels[static_cast<std::size_t>(i)].screenRelativeTransitionHeight) {
            return i;
        }
    }
    return CULLED;
}

int LODGroup::selectLevel(const Camera& camera) const {
    if (forced >= 0) {
        return forced < lodCount() ? forced : CULLED;
    }
    const Vector3 scale = transform().lossyScale();
    const float worldSize = size * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    const Vector3 centre = transform().transformPoint(localReferencePoint);
    const Vector3 eye = camera.transform().position();
    const float height = camera.orthographic
                             ? worldSize / (2.0f * std::max(camera.orthographicSize, 1e-6f))
                             : relativeHeight(worldSize, Vector3::distance(centre, eye), camera.fieldOfView);
    return selectLevel(lods, height, QualitySettings::lodBias, QualitySettings::maximumLODLevel);
}

int LODGroup::apply(const Camera& camera) {
    current = selectLevel(camera);
    for (int i = 0; i < lodCount(); ++i) {
        for (const Ref<Renderer>& ref : lods[static_cast<std::size_t>(i)].renderers) {
            if (Renderer* renderer = ref.get()) {
                renderer->setLodVisible(false);
            }
        }
    }
    if (current != CULLED) {
        for (const Ref<Renderer>& ref : lods[static_cast<std::size_t>(current)].renderers) {
            if (Renderer* renderer = ref.get()) {
                renderer->setLodVisible(true);
            }
        }
    }
    return current;
}

void LODGroup::LateUpdate() {
    if (const Camera* camera = Camera::main()) {
        apply(*camera);
    }
}

void LODGroup::remapReferences(const CloneMap& map) {
    for (LOD& level : lods) {
        for (Ref<Renderer>& ref : level.renderers) {
            ref = map.map(ref);
        }
    }
}

} // namespace engine
