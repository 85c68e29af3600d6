#include "creatures/AIObject.h"

#include "engine/reflect/Reflect.h"

namespace {

const auto aiObjectType = engine::reflectComponent<AIObject>("AIObject").field("health", &AIObject::health);

} // namespace

AIObject::~AIObject() = default;
