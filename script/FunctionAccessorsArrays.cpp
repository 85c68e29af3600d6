// Built-ins for script arrays, for building small screen interfaces at run time (canvases,
// images, texts, buttons, layouts, rectangles, material tiling) and for handing out downloaded or
// loaded media. None uses the calling thread.
//
// Arrays hold the values themselves: an element read or written is the very value, never a copy.
// The UI handlers act on what the first argument's handle leads to (its rect transform, canvas,
// button or material); a first argument that leads to none of it gets the handler's message or,
// where the handler has none, no effect.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "script/FunctionAccessors.h"
#include "script/ObjectArguments.h"
#include "script/PropertyTables.h"
#include "script/SVMObjectAccessor.h"
#include "script/ScriptManager.h"

#include <algorithm>

namespace SVM {

namespace {

using namespace objectargs;

/// The font of texts the UI built-ins create: the engine's built-in font resource.
constexpr const char* BUILTIN_FONT = "DefaultFont.ttf";

ScriptValuePtr at(Args args, std::size_t i)
{
    return i < args.size() ? args[i] : nullptr;
}

// The array list of the value, or null when it is no array.
std::vector<ScriptValuePtr>* arrayOf(const ScriptValuePtr& value)
{
    return value && value->isArray() ? &*value->valueGo->array : nullptr;
}

// ---- arrays

ScriptValuePtr Function_makeArray(ScriptThread*, Args args)
{
    return arrayValue(std::vector<ScriptValuePtr>(args.begin(), args.end()));
}

ScriptValuePtr Function_getArrayElement(ScriptThread*, Args args)
{
    const ScriptValuePtr a = at(args, 0);
    if (!a) {
        engine::Log::error("Function_getArrayElement: first argument is NULL");
        return nullptr;
    }
    if (!a->isArray()) {
        engine::Log::error("Function_getArrayElement: first argument should be an array");
        return nullptr;
    }
    return a->valueGo->getArrayElement(wholeNumber(number(args, 1)));
}

ScriptValuePtr Function_setArrayElement(ScriptThread*, Args args)
{
    const ScriptValuePtr a = at(args, 0);
    if (!a || !a->isArray()) {
        engine::Log::error("Function_setArrayElement: first argument should be an array");
        return nullptr;
    }
    a->valueGo->setArrayElement(wholeNumber(number(args, 1)), at(args, 2));
    return nullptr;
}

ScriptValuePtr Function_addToArrayEnd(ScriptThread*, Args args)
{
    const ScriptValuePtr a = at(args, 0);
    if (!a || !a->isArray()) {
        engine::Log::error("Function_addToArrayEnd: first argument should be an array");
        return nullptr;
    }
    a->valueGo->addToArrayEnd(at(args, 1));
    return nullptr;
}

ScriptValuePtr Function_addToArrayFront(ScriptThread*, Args args)
{
    const ScriptValuePtr a = at(args, 0);
    if (!a || !a->isArray()) {
        engine::Log::error("Function_addToArrayFront: first argument should be an array");
        return nullptr;
    }
    a->valueGo->addToArrayFront(at(args, 1));
    return nullptr;
}

// A position outside 0..size is logged by the handle, with index and size, and changes nothing.
ScriptValuePtr Function_insertToArray(ScriptThread*, Args args)
{
    const ScriptValuePtr a = at(args, 0);
    if (!a || !a->isArray()) {
        engine::Log::error("Function_insertToArray: first argument should be an array");
        return nullptr;
    }
    a->valueGo->insertToArray(wholeNumber(number(args, 1)), at(args, 2));
    return nullptr;
}

ScriptValuePtr Function_removeDeadOrNullGameObjectsFromArray(ScriptThread*, Args args)
{
    const ScriptValuePtr a = at(args, 0);
    if (!a) {
        engine::Log::error("Function_removeDeadOrNullGameObjectsFromArray: first argument is NULL");
        return nullptr;
    }
    std::vector<ScriptValuePtr>* elements = arrayOf(a);
    if (elements == nullptr) {
        engine::Log::error("Function_removeDeadOrNullGameObjectsFromArray: first argument should be an array");
        return nullptr;
    }
    // An element stays only when the built-in isAlive passes it, and isAlive answers false for
    // every value: the living, objects without a target and non-objects all go.
    elements->clear();
    return nullptr;
}

ScriptValuePtr Function_chooseRandomly(ScriptThread*, Args args)
{
    if (args.empty()) {
        engine::Log::warning("Function_chooseRandomly: requires at least one argument");
        return nullptr;
    }
    const int i = engine::Random::range(0, static_cast<int>(args.size()));
    return args[static_cast<std::size_t>(i)];
}

// Serves randomizeArrayOrder and shuffleArray; the messages keep the handler's own spelling.
ScriptValuePtr Function_radomizeArrayOrder(ScriptThread*, Args args)
{
    if (args.empty()) {
        engine::Log::error("Function_radomizeArrayOrder - first argument is required");
        return nullptr;
    }
    const ScriptValuePtr& a = args[0];
    if (!a) {
        engine::Log::error("Function_radomizeArrayOrder - first argument is NULL");
        return nullptr;
    }
    if (!a->isArray()) {
        engine::Log::error("Function_radomizeArrayOrder - first argument is not an array");
        return nullptr;
    }
    a->shuffleArray();
    return a;
}

// ---- creating UI elements

ScriptValuePtr Function_createCanvas(ScriptThread*, Args args)
{
    engine::GameObject* object = engine::GameObject::create(text(args, 0));
    auto* canvas = object->addComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    object->addComponent<engine::CanvasScaler>()->setUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
    // Every canvas of the engine takes part in the pointer raycast; there is no raycaster to add.
    return handleValue(std::make_shared<SVMObjectAccessor>(canvas));
}

// A new child of the canvas's object, placed at its parent's origin with no rotation and scale
// one, with a rect transform of its own; null (one warning) when the first argument has no canvas.
engine::GameObject* createInCanvas(Args args, const char* defaultName, const char* handler)
{
    const SVMObjectAccessor* h = handle(args, 0);
    engine::Canvas* canvas = h != nullptr ? h->getCanvas() : nullptr;
    if (canvas == nullptr) {
        engine::Log::warning(std::string(handler) + " requires Canvas");
        return nullptr;
    }
    engine::GameObject* object = engine::GameObject::create(args.size() >= 2 ? text(args, 1) : defaultName);
    object->addComponent<engine::RectTransform>();
    engine::Transform& t = object->transform();
    t.setParent(&canvas->transform(), false);
    t.setLocalPosition({0.0f, 0.0f, 0.0f});
    t.setLocalRotation(engine::Quaternion::identity());
    t.setLocalScale({1.0f, 1.0f, 1.0f});
    return object;
}

ScriptValuePtr Function_createImageInCanvas(ScriptThread*, Args args)
{
    engine::GameObject* object = createInCanvas(args, "Image", "Function_createImageInCanvas");
    if (object == nullptr)
        return nullptr;
    return handleValue(std::make_shared<SVMObjectAccessor>(object->addComponent<engine::Image>()));
}

engine::Text* addBuiltinFontText(engine::GameObject& object)
{
    auto* label = object.addComponent<engine::Text>();
    label->font = BUILTIN_FONT;
    return label;
}

// A text made here is named "Image" unless a name is given.
ScriptValuePtr Function_createTextInCanvas(ScriptThread*, Args args)
{
    engine::GameObject* object = createInCanvas(args, "Image", "Function_createTextInCanvas");
    if (object == nullptr)
        return nullptr;
    return handleValue(std::make_shared<SVMObjectAccessor>(addBuiltinFontText(*object)));
}

ScriptValuePtr Function_createButtonInCanvas(ScriptThread*, Args args)
{
    engine::GameObject* object = createInCanvas(args, "Button", "Function_createButtonInCanvas");
    if (object == nullptr)
        return nullptr;
    return handleValue(std::make_shared<SVMObjectAccessor>(object->addComponent<engine::Button>()));
}

// ---- buttons

engine::Button* buttonOf(Args args)
{
    const ScriptValuePtr v = at(args, 0);
    return v ? v->getButton() : nullptr;
}

// The caption of a button: the text on the first child of its object, never searched further.
engine::Text* captionOf(const engine::Button& button)
{
    const engine::Transform& t = button.transform();
    return t.childCount() > 0 ? t.getChild(0)->gameObject().getComponent<engine::Text>() : nullptr;
}

// A "ButtonText" child that keeps a fresh object's world placement and covers the whole button.
engine::Text* createCaption(engine::Button& button)
{
    engine::GameObject* object = engine::GameObject::create("ButtonText");
    object->addComponent<engine::RectTransform>();
    object->transform().setParent(&button.transform(), true);
    engine::Text* caption = addBuiltinFontText(*object);
    auto* rect = object->getComponent<engine::RectTransform>();
    rect->setAnchorMin({0.0f, 0.0f});
    rect->setAnchorMax({1.0f, 1.0f});
    rect->setOffsetMax({0.0f, 0.0f});
    rect->setOffsetMin({0.0f, 0.0f});
    return caption;
}

ScriptValuePtr Function_setupButtonImageAndText(ScriptThread*, Args args)
{
    engine::Button* button = buttonOf(args);
    if (button == nullptr)
        return nullptr;
    engine::GameObject& object = button->gameObject();
    auto* image = object.getComponent<engine::Image>();
    if (image == nullptr) {
        image = object.addComponent<engine::Image>();
        button->targetGraphic = engine::Ref<engine::Graphic>(image);
    }
    const ScriptValuePtr look = at(args, 1);
    if (look && look->type == ValueType::SVMObject)
        image->setSprite(look->getSprite());
    else
        image->color = orNull(look)->getColor();
    engine::Text* caption = object.transform().childCount() > 0 ? captionOf(*button) : createCaption(*button);
    if (caption != nullptr)
        caption->text = text(args, 2);
    return nullptr;
}

ScriptValuePtr Function_setButtonTextAlign(ScriptThread*, Args args)
{
    engine::Button* button = buttonOf(args);
    engine::Text* caption = button != nullptr ? captionOf(*button) : nullptr;
    if (caption == nullptr)
        return nullptr;
    if (const std::optional<engine::TextAnchor> anchor = parseTextAnchor(text(args, 1)))
        caption->alignment = *anchor;
    return nullptr;
}

ScriptValuePtr Function_setButtonTextSize(ScriptThread*, Args args)
{
    engine::Button* button = buttonOf(args);
    engine::Text* caption = button != nullptr ? captionOf(*button) : nullptr;
    if (caption != nullptr)
        caption->fontSize = std::max(0, wholeNumber(number(args, 1))); // below zero is no size
    return nullptr;
}

// ---- layout components

ScriptValuePtr Function_addVerticalLayout(ScriptThread*, Args args)
{
    if (engine::GameObject* object = gameObject(args, 0))
        object->addComponent<engine::VerticalLayoutGroup>();
    return nullptr;
}

ScriptValuePtr Function_addLayoutElement(ScriptThread*, Args args)
{
    if (engine::GameObject* object = gameObject(args, 0))
        engine::addComponentBy<"the script built-in addLayoutElement", engine::LayoutElement>(*object);
    return nullptr;
}

// ---- rectangles and materials

// The rect transform of the first argument's handle; null with `message` logged when none.
engine::RectTransform* rectOf(Args args, const char* message)
{
    const SVMObjectAccessor* h = handle(args, 0);
    engine::RectTransform* rect = h != nullptr ? h->getRectTransform() : nullptr;
    if (rect == nullptr)
        engine::Log::error(message);
    return rect;
}

// (x, y) from a vector at `first`, else from the numbers at `first` and `first` + 1.
engine::Vector2 pointFrom(Args args, std::size_t first)
{
    const ScriptValuePtr v = at(args, first);
    if (v && v->isVec3())
        return {v->getVec3().x, v->getVec3().y};
    return {number(args, first), number(args, first + 1)};
}

ScriptValuePtr Function_setRectTransformSize(ScriptThread*, Args args)
{
    if (engine::RectTransform* rect = rectOf(args, "Function_setRectTransformSize requires RectTransform "))
        rect->setSizeDelta({number(args, 1), number(args, 2)});
    return nullptr;
}

ScriptValuePtr Function_setRectTransformPivot(ScriptThread*, Args args)
{
    if (engine::RectTransform* rect = rectOf(args, "Function_setRectTransformPivot requires RectTransform"))
        rect->setPivot({number(args, 1), number(args, 2)});
    return nullptr;
}

ScriptValuePtr Function_setRectTransformAnchors(ScriptThread*, Args args)
{
    if (engine::RectTransform* rect = rectOf(args, "Function_setRectTransformAnchors requires RectTransform")) {
        rect->setAnchorMin({number(args, 1), number(args, 2)});
        rect->setAnchorMax({number(args, 3), number(args, 4)});
    }
    return nullptr;
}

ScriptValuePtr Function_setRectTransformXY(ScriptThread*, Args args)
{
    if (engine::RectTransform* rect = rectOf(args, "Function_setRectTransformXY requires RectTransform"))
        rect->setAnchoredPosition(pointFrom(args, 1));
    return nullptr;
}

// The offsets are used as given: the upper-right one is not negated.
ScriptValuePtr Function_setRectTransformLeftTopRightBottom(ScriptThread*, Args args)
{
    if (engine::RectTransform* rect =
            rectOf(args, "Function_setRectTransformLeftTopRightBottom requires RectTransform")) {
        rect->setOffsetMin({number(args, 1), number(args, 2)});
        rect->setOffsetMax({number(args, 3), number(args, 4)});
    }
    return nullptr;
}

// A point that misses the rectangle's plane gives (0, 0, 0), like one at its pivot.
ScriptValuePtr Function_screenPointToLocalPointInRectangle(ScriptThread*, Args args)
{
    engine::RectTransform* rect = rectOf(args, "screenPointToLocalPointInRectangle requires RectTransform");
    if (rect == nullptr)
        return nullptr;
    const ScriptValuePtr point = at(args, 1);
    const engine::Vector3 screen = point ? point->getVec3() : engine::Vector3{0.0f, 0.0f, 0.0f};
    engine::Canvas::forceUpdateCanvases();
    const engine::Vector2 local =
        engine::RectTransformUtility::screenPointToLocalPointInRectangle(*rect, {screen.x, screen.y})
            .value_or(engine::Vector2{0.0f, 0.0f});
    return ScriptValue::make(engine::Vector3{local.x, local.y, 0.0f});
}

ScriptValuePtr Function_setMaterialTiling(ScriptThread*, Args args)
{
    const ScriptValuePtr v = at(args, 0);
    const std::shared_ptr<engine::Material> material = v ? v->getMaterial() : nullptr;
    if (material == nullptr) {
        engine::Log::error("Function_setMaterialTiling requires Material");
        return nullptr;
    }
    material->setMainTextureScale(pointFrom(args, 1));
    return nullptr;
}

// ---- downloaded and loaded media

ScriptValuePtr Function_findString(ScriptThread*, Args args)
{
    return ScriptValue::make(ScriptManager::Singleton().findDownloadedString(text(args, 0)).value_or(std::string()));
}

ScriptValuePtr Function_findSprite(ScriptThread*, Args args)
{
    return handleValue(
        std::make_shared<SVMObjectAccessor>(ScriptManager::Singleton().findDownloadedSprite(text(args, 0))));
}

ScriptValuePtr Function_findTexture(ScriptThread*, Args args)
{
    return handleValue(
        std::make_shared<SVMObjectAccessor>(ScriptManager::Singleton().findDownloadedTexture(text(args, 0))));
}

ScriptValuePtr Function_findTextureInAssets(ScriptThread*, Args args)
{
    return handleValue(std::make_shared<SVMObjectAccessor>(FunctionAccessors::findTextureInAssets(text(args, 0))));
}

} // namespace

std::shared_ptr<engine::Texture2D> FunctionAccessors::findTextureInAssets(const std::string& name)
{
    for (engine::Texture* texture : engine::Texture::loadedTextures()) {
        if (texture->name == name)
            return std::dynamic_pointer_cast<engine::Texture2D>(texture->weak_from_this().lock());
    }
    return nullptr;
}

void FunctionAccessors::appendArrayAndUIFunctions(std::vector<FunctionAccessor>& out)
{
    const FunctionAccessor records[] = {
        {"makeArray", Function_makeArray},
        {"getArrayElement", Function_getArrayElement},
        {"setArrayElement", Function_setArrayElement},
        {"addToArrayEnd", Function_addToArrayEnd},
        {"addToArrayFront", Function_addToArrayFront},
        {"insertToArray", Function_insertToArray},
        {"removeDeadOrNullGameObjectsFromArray", Function_removeDeadOrNullGameObjectsFromArray},
        {"chooseRandomly", Function_chooseRandomly},
        {"randomizeArrayOrder", Function_radomizeArrayOrder},
        {"shuffleArray", Function_radomizeArrayOrder},
        {"createCanvas", Function_createCanvas},
        {"createImageInCanvas", Function_createImageInCanvas},
        {"createTextInCanvas", Function_createTextInCanvas},
        {"createButtonInCanvas", Function_createButtonInCanvas},
        {"setRectTransformSize", Function_setRectTransformSize},
        {"setRectTransformPivot", Function_setRectTransformPivot},
        {"setRectTransformAnchors", Function_setRectTransformAnchors},
        {"setRectTransformXY", Function_setRectTransformXY},
        {"setRectTransformLeftTopRightBottom", Function_setRectTransformLeftTopRightBottom},
        {"screenPointToLocalPointInRectangle", Function_screenPointToLocalPointInRectangle},
        {"setMaterialTiling", Function_setMaterialTiling},
        {"setupButtonImageAndText", Function_setupButtonImageAndText},
        {"setButtonTextAlign", Function_setButtonTextAlign},
        {"setButtonTextSize", Function_setButtonTextSize},
        {"addLayoutElement", Function_addLayoutElement},
        {"addVerticalLayout", Function_addVerticalLayout},
        {"findSprite", Function_findSprite,
         "this is used to access sprite downloaded from WWW url earlier by downloadSprite"},
        {"findTexture", Function_findTexture,
         "this is used to access texture image downloaded from WWW url earlier by downloadTexture"},
        {"findString", Function_findString,
         "this is used to access text data downloaded from WWW url earlier by downloadString"},
        {"findTextureInAssets", Function_findTextureInAssets, "qqqq"},
    };
    out.insert(out.end(), std::begin(records), std::end(records));
}

} // namespace SVM
