// Alpha, interactivity and raycast blocking for a whole subtree of the UI.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;              ///< multiplies the alpha of every graphic below. [Limit: 0..1]
    bool interactable = true;        ///< false: selectables below ignore input
    bool blocksRaycasts = true;      ///< false: graphics below are not raycast targets at all
    bool ignoreParentGroups = false; ///< groups above this one do not apply below it

    /// Whether graphics on `object` can be hit: no enabled group from it upwards turns blocking off.
    static bool allowsRaycasts(const GameObject* object);
    /// Whether selectables on `object` take input, by the same walk.
    static bool allowsInteraction(const GameObject* object);
    /// The product of the enabled groups' alphas from `object` upwards.
    static float effectiveAlpha(const GameObject* object);
};

} // namespace engine
