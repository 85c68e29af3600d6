// The base of the steering behaviours: each sets a direction and a weight once per frame, and the
// brain on the same object adds them up in the order they registered.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class AIObject;

class AIDirection : public engine::Component {
public:
    engine::Vector3 direction;
    float weight = 0.0f;
    engine::Ref<AIObject> myAIObject;

    /// Sets direction and weight; the base wants nothing.
    virtual void DoAIBehaviour() {}

    /// Joins the brain of its object at the first frame.
    void Start() override;
    void OnDestroy() override;

protected:
    /// The brain of this object, taken when missing; null when there is none.
    AIObject* brain();
};
