// The engine's default text form of numbers and vectors, as log lines and tools print them:
// a float in its shortest form that reads back to the same value ("0.5", "1", "-2.25"), a vector
// as "(x, y, z)" with one decimal each ("(0.0, 1.0, 0.0)").
#pragma once

#include "engine/math/Vector3.h"

#include <string>

namespace engine {

std::string toText(float value);
std::string toText(const Vector3& v);

} // namespace engine
