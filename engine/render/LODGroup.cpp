/*
 * Chooses which level of detail a group shows for a camera and writes that choice to the
 * renderers. The group's world size, the distance and the field of view give a screen-relative
 * height, which is multiplied by the quality bias and compared with the level thresholds.
 * LateUpdate does this for the main camera, but skips the writes when a snapshot of the inputs
 * shows that the result would be the same. Groups that share renderers overwrite one another, so a
 * static counter tells the others when to write again.
 */
#include "engine/render/LODGroup.h"

#include "engine/core/Engine.h"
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
// Orthographic half-heights below this read as this, so a zero size cannot divide by zero. [Units: m]
constexpr float MIN_ORTHOGRAPHIC_SIZE = 1e-6f;

} // namespace

struct LODGroupStatics {
    static void reset() { LODGroup::sharedWrites = 0; }
};
namespace {
const StaticReset resetSharedWrites{&LODGroupStatics::reset};
} // namespace

// Thresholds that do not decrease are reported but stored all the same. The version bump is what
// makes LateUpdate notice the new levels.
void LODGroup::setLODs(std::vector<LOD> levels)
{
    for (std::size_t i = 1; i < levels.size(); ++i) {
        if (levels[i].screenRelativeTransitionHeight >= levels[i - 1].screenRelativeTransitionHeight) {
            Log::warning("LODGroup::setLODs: level " + std::to_string(i) + " threshold does not decrease on '" +
                         gameObject().name() + "'");
        }
    }
    lods = std::move(levels);
    ++levelsVersion;
}

// Merges the renderers' bounds in the group's local space and takes the longest side as the size.
// With no live renderer it falls back to size 1 around the local origin.
void LODGroup::recalculateBounds()
{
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
            // The first box is copied rather than merged, so the default-constructed one does not
            // affect the result.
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

// -1 returns to automatic choice. An index past the last level is accepted and culls the group,
// because the count is checked only when the level is used.
void LODGroup::forceLOD(int index)
{
    if (index < -1) {
        Log::error("LODGroup::forceLOD: bad level " + std::to_string(index));
        return;
    }
    forced = index;
}

// Share of the view height that worldSize fills: size 1 at distance 1 with a 90 degree field of
// view gives 1 / (2 * 1 * 1) = 0.5.
float LODGroup::relativeHeight(float worldSize, float distance, float fieldOfView)
{
    if (!(distance > 0.0f)) {
        return UNBOUNDED_HEIGHT;
    }
    const float halfAngle = std::tan(fieldOfView * 0.5f * DEGREES_TO_RADIANS);
    return worldSize / (2.0f * distance * halfAngle);
}

// Takes the first level whose threshold the height reaches, so levels must run from high to low.
// With thresholds 0.6, 0.3 and 0.1, a height of 0.4 gives level 1 and 0.05 gives CULLED; with
// firstLevel 2, 0.4 gives level 2.
int LODGroup::selectLevel(std::span<const LOD> levels, float height, float lodBias, int firstLevel)
{
    const float biased = height * lodBias;
    for (int i = std::max(0, firstLevel); i < static_cast<int>(levels.size()); ++i) {
        if (biased >= levels[static_cast<std::size_t>(i)].screenRelativeTransitionHeight) {
            return i;
        }
    }
    return CULLED;
}

// Weight of one level during a fade; height must already include the bias. The chosen level and
// the next share a total of 1, and other levels get 0. With thresholds 0.6 and 0.3 and a fade
// width of 0.5, level 1 fades over 0.5 * 0.3 = 0.15 above 0.3, so at height 0.36 it weighs 0.06 /
// 0.15 = 0.4 and level 2 weighs 0.6.
float LODGroup::crossFade(std::span<const LOD> levels, int level, float height, int firstLevel)
{
    const int chosen = selectLevel(levels, height, 1.0f, firstLevel);
    const bool bNoSuchLevel = level < 0 || level >= static_cast<int>(levels.size());
    if (bNoSuchLevel || chosen == CULLED || (level != chosen && level != chosen + 1)) {
        return 0.0f;
    }
    const LOD& own = levels[static_cast<std::size_t>(chosen)];
    const float upper =
        chosen == 0 ? 1.0f : levels[static_cast<std::size_t>(chosen) - 1].screenRelativeTransitionHeight;
    const float band = std::clamp(own.fadeTransitionWidth, 0.0f, 1.0f) * (upper - own.screenRelativeTransitionHeight);
    const float outgoing =
        band > 0.0f ? std::clamp((height - own.screenRelativeTransitionHeight) / band, 0.0f, 1.0f) : 1.0f;
    return level == chosen ? outgoing : 1.0f - outgoing;
}

// Recomputes the world size and centre only when the transform, its version, the size or the
// reference point differs from the cached set. Under uneven scale the largest absolute axis
// counts, so a mirrored object keeps a positive size.
const LODGroup::Measure& LODGroup::measure() const
{
    const Transform& pose = transform();
    const bool bSame = measured.bValid && measured.pose == &pose && measured.poseVersion == pose.changeVersion() &&
                       measured.size == size && measured.reference == localReferencePoint;
    if (!bSame) {
        const Vector3 scale = pose.lossyScale();
        measured.worldSize = size * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
        measured.centre = pose.transformPoint(localReferencePoint);
        measured.pose = &pose;
        measured.poseVersion = pose.changeVersion();
        measured.size = size;
        measured.reference = localReferencePoint;
        measured.bValid = true;
    }
    return measured;
}

float LODGroup::halfAngleTangent(float fieldOfView) const
{
    // Compared bit for bit, so a field of view that is not a number is recomputed, never reused.
    if (!bTangentValid || !(tangentFov == fieldOfView)) {
        tangent = std::tan(fieldOfView * 0.5f * DEGREES_TO_RADIANS);
        tangentFov = fieldOfView;
        bTangentValid = true;
    }
    return tangent;
}

float LODGroup::screenRelativeHeight(const Camera& camera) const
{
    const Measure& m = measure();
    const Vector3 eye = camera.transform().position();
    float height = 0.0f;
    if (camera.orthographic) {
        height = m.worldSize / (2.0f * std::max(camera.orthographicSize, MIN_ORTHOGRAPHIC_SIZE));
    } else {
        const float distance = Vector3::distance(m.centre, eye);
        height =
            distance > 0.0f ? m.worldSize / (2.0f * distance * halfAngleTangent(camera.fieldOfView)) : UNBOUNDED_HEIGHT;
    }
    // The bias enters here, which is why callers pass 1.0 to selectLevel; passing it there too
    // would apply it twice.
    return height * QualitySettings::lodBias;
}

int LODGroup::selectLevel(const Camera& camera) const
{
    if (forced >= 0) {
        return forced < lodCount() ? forced : CULLED;
    }
    return selectLevel(lods, screenRelativeHeight(camera), 1.0f, QualitySettings::maximumLODLevel);
}

// Snapshot of what the choice depends on. A new setting that affects the level or the fade must be
// added here, or LateUpdate will keep a stale result.
LODGroup::Inputs LODGroup::inputsFor(const Camera& camera) const
{
    Inputs in;
    in.group = this;
    in.camera = &camera;
    in.cameraPose = &camera.transform();
    in.cameraVersion = camera.transform().changeVersion();
    in.fieldOfView = camera.fieldOfView;
    in.orthographicSize = camera.orthographicSize;
    in.bOrthographic = camera.orthographic;
    in.pose = &transform();
    in.poseVersion = transform().changeVersion();
    in.size = size;
    in.reference = localReferencePoint;
    in.lodBias = QualitySettings::lodBias;
    in.maximumLODLevel = QualitySettings::maximumLODLevel;
    in.forced = forced;
    in.fadeMode = fadeMode;
    in.levelsVersion = levelsVersion;
    return in;
}

// Writes in two passes: first every listed renderer is hidden, then those of levels with a
// positive fade are shown. Showing must come second, because a renderer may belong to several
// levels and a later hidden one would switch it off.
int LODGroup::apply(const Camera& camera)
{
    // The height is measured once: the choice and the fades read the same one.
    const bool bFading = fadeMode != LODFadeMode::None && forced < 0;
    float height = 0.0f;
    if (forced >= 0) {
        current = forced < lodCount() ? forced : CULLED;
    } else {
        height = screenRelativeHeight(camera);
        current = selectLevel(lods, height, 1.0f, QualitySettings::maximumLODLevel);
    }
    bool bShared = false;
    for (const LOD& level : lods) {
        for (const Ref<Renderer>& ref : level.renderers) {
            if (Renderer* renderer = ref.get()) {
                // The previous writer has to be read before it is replaced, as it reveals that
                // another group also controls this renderer.
                bShared = bShared || (renderer->lodWriter() != nullptr && renderer->lodWriter() != this);
                renderer->setLodWriter(this);
                renderer->setLodVisible(false);
                renderer->setLodFade(0.0f);
            }
        }
    }
    for (int i = 0; i < lodCount(); ++i) {
        const float fade =
            bFading ? crossFade(lods, i, height, QualitySettings::maximumLODLevel) : (i == current ? 1.0f : 0.0f);
        if (fade <= 0.0f) {
            continue;
        }
        for (const Ref<Renderer>& ref : lods[static_cast<std::size_t>(i)].renderers) {
            if (Renderer* renderer = ref.get()) {
                renderer->setLodVisible(true);
                // A renderer in both fading levels keeps the stronger of the two weights.
                renderer->setLodFade(std::max(fade, renderer->lodFade()));
            }
        }
    }
    if (bShared) {
        // Raising the counter outdates the value other groups stored, so their next LateUpdate
        // applies again.
        ++sharedWrites;
    }
    applied = inputsFor(camera);
    appliedSharedWrites = sharedWrites;
    bAppliedValid = true;
    bSharesRenderers = bShared;
    return current;
}

void LODGroup::LateUpdate()
{
    const Camera* camera = Camera::main();
    if (camera == nullptr) {
        return;
    }
    // A group that shares renderers never takes the shortcuts below, since another group may have
    // overwritten its state since the last frame.
    if (bAppliedValid && !bSharesRenderers && appliedSharedWrites == sharedWrites) {
        // A camera and a group that both stand still choose what they chose last frame.
        const Inputs now = inputsFor(*camera);
        if (applied == now) {
            return;
        }
        // When only a pose moved, a choice without fades writes what it wrote last while the level
        // stays the same.
        Inputs moved = now;
        // Copying the old pose versions into the new snapshot leaves the remaining inputs to
        // compare, so equality means that nothing but movement changed.
        moved.cameraVersion = applied.cameraVersion;
        moved.poseVersion = applied.poseVersion;
        if (moved == applied && fadeMode == LODFadeMode::None && forced < 0 &&
            selectLevel(lods, screenRelativeHeight(*camera), 1.0f, QualitySettings::maximumLODLevel) == current) {
            // The new versions are stored even though nothing was written, so a group that then
            // stands still passes the cheaper test above.
            applied = now;
            return;
        }
    }
    apply(*camera);
}

// Points each level at the mapped renderers. The version bump makes an earlier snapshot differ, so
// the choice is written to the new ones.
void LODGroup::remapReferences(const CloneMap& map)
{
    ++levelsVersion;
    for (LOD& level : lods) {
        for (Ref<Renderer>& ref : level.renderers) {
            ref = map.map(ref);
        }
    }
}

} // namespace engine
