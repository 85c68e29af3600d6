/*
 * Registers the component with its two heights as editable fields and, on start, passes each brush
 * made from the neighbouring Polyline to BrushObjects.
 */
#include "geometry/scene/ConvertPolyLineToBrushOnStart.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "geometry/scene/BrushObjects.h"
#include "geometry/scene/Polyline.h"

namespace {

const auto convertPolyLineType =
    engine::reflectComponent<ConvertPolyLineToBrushOnStart>("ConvertPolyLineToBrushOnStart")
        .usedBy(engine::TypeUse::Editor)
        .field("posHeight", &ConvertPolyLineToBrushOnStart::posHeight)
        .field("negHeight", &ConvertPolyLineToBrushOnStart::negHeight);

} // namespace

ConvertPolyLineToBrushOnStart::~ConvertPolyLineToBrushOnStart() = default;

void ConvertPolyLineToBrushOnStart::Start()
{
    const Polyline* polyline = gameObject().getComponent<Polyline>();
    if (polyline == nullptr) {
        return;
    }
    for (const BrushPtr& b : polyline->convertToBrushes(posHeight, negHeight)) {
        // The null material keeps the materials of the brush's own sides. Without centring, the
        // vertices stay where the conversion put them and the object is not moved.
        BrushObjects::getGameObject(b, nullptr, BRUSH_OBJECT_NAME, true, false);
    }
}
