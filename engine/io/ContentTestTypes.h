// A component with a field of every kind, for the content loader's tests.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"

#include <memory>
#include <string>
#include <vector>

namespace content_test {

enum class LatchMode { Idle, Open, Stuck };

// Awake leaves a record of what it found, so a test can check both how often it ran and whether
// references were already set.
class Latch : public engine::Component {
public:
    float speed = 0.0f;
    int count = 0;
    bool bLocked = false;
    std::string label;
    LatchMode mode = LatchMode::Idle;
    engine::Vector3 offset;
    engine::Quaternion turn = engine::Quaternion::identity();
    engine::Color tint;
    engine::Ref<engine::GameObject> target;
    engine::Transform* lid = nullptr;
    engine::GameObject* prefab = nullptr;
    std::shared_ptr<engine::Material> material;
    std::vector<engine::Ref<engine::GameObject>> links;

    // This and bAwakeSawReferences have no entry in latchReflection, so they are results of a run
    // rather than described fields. A counter shows a repeated call as 2, which a flag would hide.
    int awakeCount = 0;
    bool bAwakeSawReferences = false;
    void Awake() override
    {
        ++awakeCount;
        // Taken afresh at each call, and one of the two is enough. A reference set after Awake
        // leaves it false; prefab, material and links are not looked at.
        bAwakeSawReferences = target != nullptr || lid != nullptr;
    }
};

// A field is described only by its entry here. The names for mode follow the order of LatchMode's
// enumerators, so both lists must change together.
inline const auto latchReflection = engine::reflectComponent<Latch>("Latch")
                                        .field("speed", &Latch::speed)
                                        .field("count", &Latch::count)
                                        .field("bLocked", &Latch::bLocked)
                                        .field("label", &Latch::label)
                                        .field("mode", &Latch::mode, {"Idle", "Open", "Stuck"})
                                        .field("offset", &Latch::offset)
                                        .field("turn", &Latch::turn)
                                        .field("tint", &Latch::tint)
                                        .field("target", &Latch::target)
                                        .field("lid", &Latch::lid)
                                        .field("prefab", &Latch::prefab)
                                        .field("material", &Latch::material)
                                        .field("links", &Latch::links);

} // namespace content_test
