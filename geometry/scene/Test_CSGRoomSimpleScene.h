// The simple room scene (known to scene files as "Test_CSGRoomSimple"): Q/W and E/R change the
// room's sizes, T switches the windows, each rebuilding the walls; Y compiles them with the face
// BSP into one "SidesObject". The room itself is Test_CSGRoomSimple's.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "geometry/kernel/Test_CSGRoomSimple.h"
#include "geometry/scene/ScreenLabels.h"

class Test_CSGRoomSimpleScene : public engine::Component, public Test_CSGRoomSimple {
public:
    static constexpr const char* TYPE_NAME = "Test_CSGRoomSimple";
    static constexpr float SIZE_STEP = 1.0f; ///< [Units: world units]

    engine::Ref<engine::GameObject> sidesObj;
    ScreenLabels labels;

    Test_CSGRoomSimpleScene() = default;
    Test_CSGRoomSimpleScene(const Test_CSGRoomSimpleScene& other) = default;
    ~Test_CSGRoomSimpleScene() override;
    /// A copy shows its labels on its own copied label objects.
    void remapReferences(const engine::CloneMap& map) override { labels.remap(map); }

    void Start() override;
    /// Keys, then the four labels.
    void Update() override;

    /// Clears the shown brushes, rebuilds the walls and shows every piece.
    void showRoom();
    /// Clears the shown brushes; sidesObj = the "SidesObject" of the walls.
    void buildSidesObject();

private:
    bool readSizeKeys();
    void drawLabels();
};
