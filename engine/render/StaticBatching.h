// Static batching: the marked (static) objects of a hierarchy are combined so that they draw
// together. Headless nothing is drawn, so combining keeps every object's own mesh (which stays the
// mesh before combining, for tools that read it) and records the batch on each renderer taken in.
#pragma once

namespace engine {

class GameObject;

class StaticBatching {
public:
    /// Takes in every mesh renderer of `root` and its descendants whose object is static and active
    /// in the hierarchy, is enabled and has a mesh filter with a mesh; renderers already in a batch
    /// are passed over. Returns how many were taken in.
    static int combine(GameObject& root);
};

} // namespace engine
