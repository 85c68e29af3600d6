#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Calls visit(group) for each enabled group from `object` up, until one ignores its parents or
// visit returns false. Returns false when visit did.
template <typename Visit>
bool walkGroups(const GameObject* object, Visit visit)
{
    for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
        for (CanvasGroup* group : t->gameObject().getComponents<CanvasGroup>()) {
            if (!group->isEnabled()) {
                continue;
            }
            if (!visit(*group)) {
                return false;
            }
            if (group->ignoreParentGroups) {
                return true;
            }
        }
    }
    return true;
}

} // namespace

bool CanvasGroup::allowsRaycasts(const GameObject* object)
{
    return walkGroups(object, [](const CanvasGroup& group) { return group.blocksRaycasts; });
}

bool CanvasGroup::allowsInteraction(const GameObject* object)
{
    return walkGroups(object, [](const CanvasGroup& group) { return group.interactable; });
}

float CanvasGroup::effectiveAlpha(const GameObject* object)
{
    float alpha = 1.0f;
    walkGroups(object, [&alpha](const CanvasGroup& group) {
        alpha *= group.alpha;
        return true;
    });
    return alpha;
}

} // namespace engine
