/*
 * Registers the hint components and their fields for reflection during static initialisation, and
 * lets a hint reference follow its target through a clone.
 */
#include "player/CustomHintObject.h"

#include "engine/reflect/Reflect.h"

namespace {

const auto customHintObjectType = engine::reflectComponent<CustomHintObject>("CustomHintObject")
                                      .field("label", &CustomHintObject::label)
                                      .field("desc", &CustomHintObject::desc);
const auto customInteractionableType =
    engine::reflectComponent<CustomInteractionable>("CustomInteractionable").base<CustomHintObject>();
const auto customHintObjectRefType = engine::reflectComponent<CustomHintObjectRef>("CustomHintObjectRef")
                                         .field("customHint", &CustomHintObjectRef::customHint);

} // namespace

void CustomHintObjectRef::remapReferences(const engine::CloneMap& map)
{
    // Swaps in the target's counterpart from the map, so that a cloned leaf doesn't go on using
    // the hint it was copied with.
    customHint = map.map(customHint);
}
