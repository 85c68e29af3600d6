/*
 * Ties a steering behaviour to the AIObject on the same object: Start adds a raw pointer to the
 * brain's list, and OnDestroy removes it so that the list never keeps a dead behaviour.
 */
#include "creatures/AIDirection.h"

#include "creatures/AIObject.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"

#include <algorithm>

namespace {

const auto aiDirectionType = engine::reflectComponent<AIDirection>("AIDirection")
                                 .field("direction", &AIDirection::direction)
                                 .field("weight", &AIDirection::weight);

} // namespace

AIObject* AIDirection::brain()
{
    // Looked up once and kept; while no brain is found, each call tries again.
    if (myAIObject == nullptr) {
        myAIObject = engine::Ref<AIObject>(gameObject().getComponent<AIObject>());
    }
    return myAIObject.get();
}

void AIDirection::Start()
{
    if (AIObject* ai = brain()) {
        ai->desiredDirections.push_back(this);
    }
}

void AIDirection::OnDestroy()
{
    // Uses the kept reference, so destruction starts no new component lookup.
    if (AIObject* ai = myAIObject.get()) {
        std::erase(ai->desiredDirections, this);
    }
}
