// The component of a slot item object that shows its stack: the icon (first child) and the count
// text (second child), kept current every frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "items/Item.h"

#include <memory>

namespace engine {
class Image;
class Sprite;
class Text;
} // namespace engine

class Inventory;

class ItemOnObject : public engine::Component {
public:
    static constexpr const char* EXTRA_ICON_NAME = "ExtraIconIMG";

    /// The stack shown; its itemValue is the count.
    ItemPtr item;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> image;
    /// [opt] The text shows that panel's count against the stack's count (ingredient lists).
    engine::Ref<Inventory> mimicFrom;
    /// [opt] The text shows that panel's count of the item (recipe lists).
    engine::Ref<Inventory> useCountFrom;
    /// [opt] An icon over the item icon; made on first use.
    engine::Ref<engine::Image> extra_icon_img;

    void Awake() override;
    void Update() override;
    /// A copied slot item points at its own icon, text and extra icon.
    void remapReferences(const engine::CloneMap& map) override;

    /// Disables the count text below a maxStack of 2, else shows the count and enables it.
    void updateStackCountText();
    /// Shows ns over the icon, creating the extra icon once; a null sprite hides it.
    void setExtraIcon(std::shared_ptr<engine::Sprite> ns);
};
