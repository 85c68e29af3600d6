// An off-mesh link joins two points of the navigation mesh that the walkable surface does not
// (a jump down, a ladder, a gap): paths may use it and agents cross it in a straight line.
// Links are built into the tile holding their start; adding, moving or removing one queues the
// tiles of both ends.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {

class Transform;

class OffMeshLink : public Component {
public:
    /// The ends; either null: the link is left out.
    Ref<Transform> startTransform;
    Ref<Transform> endTransform;
    bool biDirectional = true;
    bool activated = true;
    /// The area of the link: its bit selects it in area masks.
    int area = 2;

    /// The ends' positions as last built (zero when not built).
    Vector3 builtStart() const { return lastStart; }
    Vector3 builtEnd() const { return lastEnd; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavSystem;
    Vector3 lastStart;
    Vector3 lastEnd;
    bool bBuilt = false;
};

} // namespace engine
