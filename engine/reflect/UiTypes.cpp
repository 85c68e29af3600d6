// The UI components as content files and scripts see them.
#include "engine/reflect/EngineTypes.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

void registerLayout()
{
    reflectComponent<RectTransform>("engine.RectTransform")
        .property("anchorMin", &RectTransform::anchorMin, &RectTransform::setAnchorMin)
        .property("anchorMax", &RectTransform::anchorMax, &RectTransform::setAnchorMax)
        .property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::setAnchoredPosition)
        .property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::setSizeDelta)
        .property("pivot", &RectTransform::pivot, &RectTransform::setPivot);
    reflectComponent<Canvas>("engine.Canvas")
        .field("renderMode", &Canvas::renderMode, {"ScreenSpaceOverlay", "WorldSpace"})
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("overrideSorting", &Canvas::overrideSorting);
    reflectComponent<CanvasGroup>("engine.CanvasGroup")
        .field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

void registerGraphics()
{
    reflectComponent<Graphic>("engine.Graphic")
        .property("enabled", &Component::isEnabled, &Component::setEnabled)
        .field("color", &Graphic::color)
        .field("raycastTarget", &Graphic::raycastTarget);
    reflectComponent<Image>("engine.Image")
        .base<Graphic>()
        .field("spriteName", &Image::spriteName)
        .field("materialName", &Image::materialName)
        .field("type", &Image::type, {"Simple", "Sliced", "Tiled", "Filled"})
        .field("fillMethod", &Image::fillMethod, {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"})
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .field("fillCenter", &Image::fillCenter)
        .field("preserveAspect", &Image::preserveAspect)
        .property("fillAmount", &Image::fillAmount, &Image::setFillAmount);
    reflectComponent<Text>("engine.Text")
        .base<Graphic>()
        .field("text", &Text::text)
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize)
        .field("fontStyle", &Text::fontStyle, {"Normal", "Bold", "Italic", "BoldAndItalic"})
        .field("alignment", &Text::alignment,
               {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
                "LowerCenter", "LowerRight"})
        .field("resizeTextForBestFit", &Text::resizeTextForBestFit)
        .field("resizeTextMinSize", &Text::resizeTextMinSize)
        .field("resizeTextMaxSize", &Text::resizeTextMaxSize)
        .field("lineSpacing", &Text::lineSpacing)
        .field("supportRichText", &Text::supportRichText);
}

void registerSelectables()
{
    reflectComponent<Selectable>("engine.Selectable")
        .property("enabled", &Component::isEnabled, &Component::setEnabled)
        .field("targetGraphic", &Selectable::targetGraphic)
        .property("interactable", &Selectable::interactable, &Selectable::setInteractable);
    reflectComponent<Button>("engine.Button").base<Selectable>();
    reflectComponent<Toggle>("engine.Toggle")
        .base<Selectable>()
        .field("graphic", &Toggle::graphic)
        .property("isOn", &Toggle::isOn, &Toggle::setIsOn);
    reflectComponent<Slider>("engine.Slider")
        .base<Selectable>()
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("direction", &Slider::direction, {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"})
        .property("wholeNumbers", &Slider::wholeNumbers, &Slider::setWholeNumbers)
        .property("value", &Slider::value, &Slider::setValue);
}

} // namespace

void registerUiTypes()
{
    registerLayout();
    registerGraphics();
    registerSelectables();
}

} // namespace engine
