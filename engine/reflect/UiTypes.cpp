// The UI components as content files and scripts see them.
#include "engine/reflect/EngineTypes.h"

#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine {

namespace {

// A function, not a global: registration may run during another file's static initialisation.
std::vector<std::string> textAnchorNames()
{
    // Position in the list is the number stored for the enum, counted from 0 row by row:
    // MiddleCenter is 4 and LowerRight is 8. The order therefore has to match the enumerators of
    // both users, childAlignment and the text alignment.
    return {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
            "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
}

// Two kinds of binding are used throughout. A field is bound to the data member itself, while a
// property goes through a getter and a setter. Turning a property into a field would bypass the
// code in its setter, so keep the setter form wherever the class reacts to a change.
void registerLayout()
{
    // The whole rectangle is written through setters, so a change made by name takes the same path
    // as one made in C++.
    reflectComponent<RectTransform>("engine.RectTransform")
        .property("anchorMin", &RectTransform::anchorMin, &RectTransform::setAnchorMin)
        .property("anchorMax", &RectTransform::anchorMax, &RectTransform::setAnchorMax)
        .property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::setAnchoredPosition)
        .property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::setSizeDelta)
        .property("pivot", &RectTransform::pivot, &RectTransform::setPivot);
    // The names are matched by position, so ScreenSpaceOverlay is 0 and WorldSpace is 1. A new
    // enumerator needs its name at the same place in the list.
    reflectComponent<Canvas>("engine.Canvas")
        .field("renderMode", &Canvas::renderMode, {"ScreenSpaceOverlay", "WorldSpace"})
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("overrideSorting", &Canvas::overrideSorting);
    // Bound directly to public members, so a write runs no CanvasGroup method.
    reflectComponent<CanvasGroup>("engine.CanvasGroup")
        .field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    // The match mode lives inside the nested settings struct, which a pointer to a CanvasScaler
    // member cannot reach, so two small lambdas read and write it. The other entries use the
    // class's own accessors.
    reflectComponent<CanvasScaler>("engine.CanvasScaler")
        .property("uiScaleMode", &CanvasScaler::uiScaleMode, &CanvasScaler::setUiScaleMode,
                  {"ConstantPixelSize", "ScaleWithScreenSize"})
        .property("scaleFactor", &CanvasScaler::scaleFactor, &CanvasScaler::setScaleFactor)
        .property("referenceResolution", &CanvasScaler::referenceResolution, &CanvasScaler::setReferenceResolution)
        .property(
            "screenMatchMode", [](const CanvasScaler& s) { return s.settings.screenMatchMode; },
            [](CanvasScaler& s, ScreenMatchMode mode) { s.settings.screenMatchMode = mode; },
            {"MatchWidthOrHeight", "Expand", "Shrink"})
        .property("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight, &CanvasScaler::setMatchWidthOrHeight);
    // Only the drag threshold is exposed by name; no method of the event system is registered
    // here.
    reflectComponent<EventSystem>("engine.EventSystem").field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}

// The padding sides and childAlignment are registered once on LayoutGroup, and the concrete groups
// reach them through their base links. Repeating them on a derived type would leave two entries to
// keep in step.
void registerLayoutGroups()
{
    // Padding is a struct; content sets its sides one by one.
    reflectComponent<LayoutGroup>("engine.LayoutGroup")
        .property(
            "paddingLeft", [](const LayoutGroup& g) { return g.padding.left; },
            [](LayoutGroup& g, float v) { g.padding.left = v; })
        .property(
            "paddingRight", [](const LayoutGroup& g) { return g.padding.right; },
            [](LayoutGroup& g, float v) { g.padding.right = v; })
        .property(
            "paddingTop", [](const LayoutGroup& g) { return g.padding.top; },
            [](LayoutGroup& g, float v) { g.padding.top = v; })
        .property(
            "paddingBottom", [](const LayoutGroup& g) { return g.padding.bottom; },
            [](LayoutGroup& g, float v) { g.padding.bottom = v; })
        .field("childAlignment", &LayoutGroup::childAlignment, textAnchorNames());
    // As with the other enums, place in the list gives the value: FixedColumnCount is 1 and
    // FixedRowCount is 2. The number that goes with either of them is the separate constraintCount
    // field, so content has to give both.
    reflectComponent<GridLayoutGroup>("engine.GridLayoutGroup")
        .base<LayoutGroup>()
        .field("cellSize", &GridLayoutGroup::cellSize)
        .field("spacing", &GridLayoutGroup::spacing)
        .field("startCorner", &GridLayoutGroup::startCorner, {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"})
        .field("startAxis", &GridLayoutGroup::startAxis, {"Horizontal", "Vertical"})
        .field("constraint", &GridLayoutGroup::constraint, {"Flexible", "FixedColumnCount", "FixedRowCount"})
        .field("constraintCount", &GridLayoutGroup::constraintCount);
    // Holds the options shared by rows and columns, so the two concrete groups below need none of
    // their own. The spacing entry is registered here and on the grid, not on LayoutGroup, so it
    // belongs to each of those types separately.
    reflectComponent<HorizontalOrVerticalLayoutGroup>("engine.HorizontalOrVerticalLayoutGroup")
        .base<LayoutGroup>()
        .field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
    // Adds no fields, but still needs its own registration to be found under its name. A lookup of
    // paddingLeft passes through two base links, first HorizontalOrVerticalLayoutGroup and then
    // LayoutGroup.
    reflectComponent<HorizontalLayoutGroup>("engine.HorizontalLayoutGroup").base<HorizontalOrVerticalLayoutGroup>();
    reflectComponent<VerticalLayoutGroup>("engine.VerticalLayoutGroup").base<HorizontalOrVerticalLayoutGroup>();
    // Has no LayoutGroup base, so padding and childAlignment are not available on it. The sizes
    // are plain members and are stored as given.
    reflectComponent<LayoutElement>("engine.LayoutElement")
        .field("ignoreLayout", &LayoutElement::ignoreLayout)
        .field("minWidth", &LayoutElement::minWidth)
        .field("minHeight", &LayoutElement::minHeight)
        .field("preferredWidth", &LayoutElement::preferredWidth)
        .field("preferredHeight", &LayoutElement::preferredHeight)
        .field("flexibleWidth", &LayoutElement::flexibleWidth)
        .field("flexibleHeight", &LayoutElement::flexibleHeight);
}

// Graphic carries what images and texts have in common. Adding a shared entry there makes it
// available on both through the base link.
void registerGraphics()
{
    // Uses the accessors of Component rather than a data member, so switching a graphic off by
    // name goes through setEnabled like any other caller.
    reflectComponent<Graphic>("engine.Graphic")
        .property("enabled", &Component::isEnabled, &Component::setEnabled)
        .field("color", &Graphic::color)
        .field("raycastTarget", &Graphic::raycastTarget);
    // Reading the sprite needs a lambda because the member is public data, while writing goes
    // through setSprite. The fill amount also has a setter, whereas the fill method and origin are
    // plain fields; fillMethod 2, for example, means Radial90.
    reflectComponent<Image>("engine.Image")
        .base<Graphic>()
        // Before spriteName: the sprite brings its own name, and a name given as well wins.
        .property(
            "sprite", [](const Image& i) { return i.sprite; }, &Image::setSprite)
        .field("spriteName", &Image::spriteName)
        .field("materialName", &Image::materialName)
        .field("type", &Image::type, {"Simple", "Sliced", "Tiled", "Filled"})
        .field("fillMethod", &Image::fillMethod, {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"})
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .field("fillCenter", &Image::fillCenter)
        .field("preserveAspect", &Image::preserveAspect)
        .property("fillAmount", &Image::fillAmount, &Image::setFillAmount);
    // The alignment reuses the anchor names of the layout groups, so one list serves both. In
    // fontStyle, BoldAndItalic is a value of its own, 3, and sits last.
    reflectComponent<Text>("engine.Text")
        .base<Graphic>()
        .field("text", &Text::text)
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize)
        .field("fontStyle", &Text::fontStyle, {"Normal", "Bold", "Italic", "BoldAndItalic"})
        .field("alignment", &Text::alignment, textAnchorNames())
        .field("resizeTextForBestFit", &Text::resizeTextForBestFit)
        .field("resizeTextMinSize", &Text::resizeTextMinSize)
        .field("resizeTextMaxSize", &Text::resizeTextMaxSize)
        .field("lineSpacing", &Text::lineSpacing)
        .field("supportRichText", &Text::supportRichText);
}

// The order of entries inside a registration matters here, since content is applied in that order
// with references after the other fields. Moving an entry can change the result even though every
// name stays the same.
void registerSelectables()
{
    // The targetGraphic entry is a component reference: assigning an object that lacks a Graphic
    // is refused and leaves the old reference in place.
    reflectComponent<Selectable>("engine.Selectable")
        .property("enabled", &Component::isEnabled, &Component::setEnabled)
        .field("targetGraphic", &Selectable::targetGraphic)
        .property("interactable", &Selectable::interactable, &Selectable::setInteractable);
    // Has nothing to add to Selectable, but without this line the name Button could not be looked
    // up.
    reflectComponent<Button>("engine.Button").base<Selectable>();
    // The group is a reference, so when content gives both, isOn is already set by the time
    // setGroup runs.
    reflectComponent<Toggle>("engine.Toggle")
        .base<Selectable>()
        .field("graphic", &Toggle::graphic)
        .property("isOn", &Toggle::isOn, &Toggle::setIsOn)
        .property("group", &Toggle::group, &Toggle::setGroup);
    reflectComponent<ToggleGroup>("engine.ToggleGroup").field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    // Each end of the range is written alone, so the other end is moved along when the two would
    // cross. From a range of 0 to 1, minValue 5 calls setRange(5, 5), and maxValue 10 then calls
    // setRange(5, 10), after which a value of 7 fits. Lowering maxValue to 3 would next give
    // setRange(3, 3).
    reflectComponent<Slider>("engine.Slider")
        .base<Selectable>()
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("direction", &Slider::direction, {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"})
        .property("wholeNumbers", &Slider::wholeNumbers, &Slider::setWholeNumbers)
        // The range before the value, so the value is clamped into the range given beside it.
        .property("minValue", &Slider::minValue,
                  [](Slider& s, float min) { s.setRange(min, std::max(min, s.maxValue())); })
        .property("maxValue", &Slider::maxValue,
                  [](Slider& s, float max) { s.setRange(std::min(s.minValue(), max), max); })
        .property("value", &Slider::value, &Slider::setValue);
    // Size and step count come before the value, so the value is applied with both already in
    // place.
    reflectComponent<Scrollbar>("engine.Scrollbar")
        .base<Selectable>()
        .field("direction", &Scrollbar::direction, {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"})
        .property("size", &Scrollbar::size, &Scrollbar::setSize)
        .property("numberOfSteps", &Scrollbar::numberOfSteps, &Scrollbar::setNumberOfSteps)
        .property("value", &Scrollbar::value, &Scrollbar::setValue)
        // References are set after the other fields: place the handle once it is known.
        .property(
            "handleRect", [](const Scrollbar& s) { return s.handleRect.get(); },
            [](Scrollbar& s, RectTransform* handle) {
                s.handleRect = handle;
                // Has to follow the assignment, or the previous handle would be the one placed.
                // The value itself does not change, so listeners are not told.
                s.setValueWithoutNotify(s.value());
            });
    // References last: the position is only meaningful once content and bars are known.
    reflectComponent<ScrollRect>("engine.ScrollRect")
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical)
        .field("movementType", &ScrollRect::movementType, {"Unrestricted", "Elastic", "Clamped"})
        .field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .field("content", &ScrollRect::content)
        .field("viewport", &ScrollRect::viewport)
        .property("horizontalScrollbar", &ScrollRect::horizontalScrollbar, &ScrollRect::setHorizontalScrollbar)
        .property("verticalScrollbar", &ScrollRect::verticalScrollbar, &ScrollRect::setVerticalScrollbar);
}

// Covers controls whose parts depend on each other: assigning a caption or text component also
// refreshes what it shows. The registered methods can be called by name. InputField's isFocused
// has a getter only, so focus is changed through its activate and deactivate methods instead.
void registerEntries()
{
    // Options before value, so the value is clamped into the options given beside it.
    reflectComponent<Dropdown>("engine.Dropdown")
        .base<Selectable>()
        .property(
            "options",
            [](const Dropdown& d) {
                // Builds a fresh list holding just the option texts, so editing the result does
                // not alter the dropdown; it has to be written back.
                std::vector<std::string> texts;
                texts.reserve(d.options.size());
                for (const Dropdown::OptionData& option : d.options) {
                    texts.push_back(option.text);
                }
                return texts;
            },
            [](Dropdown& d, const std::vector<std::string>& texts) {
                // The old options go first, so the given list replaces them instead of being added
                // to them.
                d.options.clear();
                d.addOptions(texts);
                // Sets the current index again now that the new options are in. An index of 4 kept
                // from a longer list is thereby held within the new one, where three options end
                // at 2. Doing this before addOptions would measure it against an empty list.
                d.setValue(d.value());
            })
        .property("value", &Dropdown::value, &Dropdown::setValue)
        .field("itemHeight", &Dropdown::itemHeight)
        .property(
            "captionText", [](const Dropdown& d) { return d.captionText.get(); },
            [](Dropdown& d, Text* caption) {
                // Stored before the refresh, so the current choice is written to the new caption
                // and not to the old one.
                d.captionText = caption;
                d.refreshShownValue();
            })
        .property(
            "captionImage", [](const Dropdown& d) { return d.captionImage.get(); },
            [](Dropdown& d, Image* caption) {
                d.captionImage = caption;
                d.refreshShownValue();
            })
        .method("show", &Dropdown::show)
        .method("hide", &Dropdown::hide);
    // The limit before the text, so the text is cut to the limit given beside it.
    reflectComponent<InputField>("engine.InputField")
        .base<Selectable>()
        .property("characterLimit", &InputField::characterLimit, &InputField::setCharacterLimit)
        .property("text", &InputField::text, &InputField::setText)
        .property(
            "textComponent", [](const InputField& f) { return f.textComponent.get(); },
            [](InputField& f, Text* shown) {
                // The new component has not seen the text yet, so the same text is set again once
                // it is attached. Nothing was edited, hence the form that does not notify.
                f.textComponent = shown;
                f.setTextWithoutNotify(f.text());
            })
        .property(
            "placeholder", [](const InputField& f) { return f.placeholder.get(); },
            [](InputField& f, Graphic* hint) {
                // Follows the same pattern as the text component: attach first, then reapply the
                // unchanged text so the field's display takes the new hint into account.
                f.placeholder = hint;
                f.setTextWithoutNotify(f.text());
            })
        .property("isFocused", &InputField::isFocused)
        .method("activateInputField", &InputField::activateInputField)
        .method("deactivateInputField", &InputField::deactivateInputField);
}

} // namespace

// The one function here that other files can call. It may run during static initialisation, so the
// helpers it calls must not read a global that needs a constructor.
void registerUiTypes()
{
    // Bases are registered ahead of the types that name them; Dropdown and InputField, for
    // instance, follow Selectable.
    registerLayout();
    registerLayoutGroups();
    registerGraphics();
    registerSelectables();
    registerEntries();
}

} // namespace engine
