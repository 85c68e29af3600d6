/*
 * Ties a graphic to its rectangle and canvas and answers whether a screen point hits it. Awake
 * makes sure the object has a RectTransform, and raycast looks it up on each call, turning the
 * screen point into a ray and the ray into a point in the rectangle's own space.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Graphic::Awake()
{
    if (!gameObject().getComponent<RectTransform>()) {
        gameObject().addComponent<RectTransform>();
    }
}

Canvas* Graphic::canvas() const
{
    // Starts at the graphic's own object, so a canvas beside it wins over one further up.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (Canvas* found = t->gameObject().getComponent<Canvas>()) {
            return found;
        }
    }
    return nullptr;
}

RectTransform* Graphic::rectTransform() const
{
    return gameObject().getComponent<RectTransform>();
}

bool Graphic::raycast(const Vector2& screenPoint, float* distance) const
{
    if (!raycastTarget || !isEnabled() || !gameObject().activeInHierarchy()) {
        return false;
    }
    const RectTransform* rect = rectTransform();
    if (!rect || !CanvasGroup::allowsRaycasts(&gameObject())) {
        return false;
    }
    const std::optional<Ray> ray = RectTransformUtility::screenPointToRay(*rect, screenPoint);
    if (!ray) {
        return false;
    }
    const auto hit = RectTransformUtility::rayToLocalPointInRectangle(*rect, *ray);
    if (!hit || !rect->rect().contains(hit->localPoint)) {
        return false;
    }
    // `distance` is written only on a hit; after a false return the caller's value is unchanged.
    if (distance) {
        *distance = hit->distance;
    }
    return true;
}

} // namespace engine
