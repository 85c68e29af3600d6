// A box placed by hand in a modelled building that the room detector's furniture must keep out of.
// Blockers exist only while the building is being furnished: in the game each removes its own
// object as soon as it wakes.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"

class AutoFurnitureBlocker : public engine::Component {
public:
    /// The kept-clear box, world space.
    engine::Bounds bb;

    AutoFurnitureBlocker() = default;
    AutoFurnitureBlocker(const AutoFurnitureBlocker& other) = default;
    ~AutoFurnitureBlocker() override;

    /// Destroys this object (deferred to the end of the frame, so a furnishing run in the same
    /// frame still sees it).
    void Awake() override;
    /// bb = the world bounds of the object's box collider; unchanged without one.
    void detectBounds();
};
