// Placeholder scene for a 2-D BSP: it starts and runs without doing anything yet.
#pragma once

#include "engine/core/Component.h"

class Test_2D_BSP : public engine::Component {
public:
    Test_2D_BSP() = default;
    Test_2D_BSP(const Test_2D_BSP& other) = default;
    ~Test_2D_BSP() override;

    void Start() override;
};
