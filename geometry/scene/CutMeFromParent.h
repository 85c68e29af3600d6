// Marks a child object whose brush or polyline volume is cut out of its parent's brushes: a scene
// brush takes every marked object below it as a cutter, and keeps it when it clears its meshes.
#pragma once

#include "engine/core/Component.h"

class CutMeFromParent : public engine::Component {
public:
    CutMeFromParent() = default;
    CutMeFromParent(const CutMeFromParent& other) = default;
    ~CutMeFromParent() override;
};
