/*
 * Registers the component with reflection as a kernel test; its start is empty.
 */
#include "geometry/scene/Test_2D_BSP.h"

#include "engine/reflect/Reflect.h"

namespace {

const auto test2DBSPType = engine::reflectComponent<Test_2D_BSP>("Test_2D_BSP").usedBy(engine::TypeUse::KernelTest);

} // namespace

Test_2D_BSP::~Test_2D_BSP() = default;

void Test_2D_BSP::Start() {}
