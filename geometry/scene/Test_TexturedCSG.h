// Developer scene for cutting textured brushes with the mouse: a wall or box brush is cut by a
// turned box or sphere; while no BSP is built, the pointer's hit on the shown brushes previews a
// small sphere cutter there and a click cuts it out. Keys turn the first cutter (F/G, E/R, T/Y,
// U at random), switch the cutter and start shapes (I, O), change the sphere sides (H/J) and
// build the BSP (B).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "geometry/kernel/Brush.h"
#include "geometry/kernel/dBSPSimple.h"
#include "geometry/scene/ScreenLabels.h"

#include <array>
#include <memory>
#include <string>

class Test_TexturedCSG : public engine::Component {
public:
    static constexpr float ROTATION_STEP = 15.0f;  ///< [Units: degrees]
    static constexpr int RANDOM_ANGLE_COUNT = 360; ///< U picks whole angles 0..359
    static constexpr float MOUSE_RAY_LENGTH = 100.0f;
    static constexpr int MOUSE_RAY_LAYER_MASK = 1;
    static constexpr float DEBUG_SPHERE_SCALE = 0.1f;
    /// The mouse cutter: a sphere of this radius turned by MOUSE_CUTTER_TURN on each axis.
    static constexpr double MOUSE_CUTTER_RADIUS = 0.5;
    static constexpr double MOUSE_CUTTER_TURN = 45.0;
    static constexpr float PREVIEW_TIME = 0.1f;
    /// The first cutter's sphere: radius and sides.
    static constexpr double SPHERE_CUTTER_RADIUS = 1.0;
    static constexpr int SPHERE_CUTTER_SIDES = 8;
    /// Labels go one under the other this far apart. [Units: pixels]
    static constexpr int LABEL_STEP = 20;

    BrushList brushes;
    BrushPtr cutter;
    float rotX = 45.0f; ///< [Units: degrees]
    float rotY = 45.0f;
    float rotZ = 45.0f;
    engine::Ref<engine::GameObject> dbgSphere;
    int cutterSides = 4;
    std::array<std::string, 2> startBrushType{"wall", "box"};
    std::array<std::string, 2> typeNames{"box", "sphere"};
    int startBrushTypeIndex = 0;
    int typeIndex = 0;
    MaterialRef testMat;
    MaterialRef testMat2;
    int guiH = 0;
    std::shared_ptr<dBSPSimple> bsp;
    ScreenLabels labels;

    Test_TexturedCSG() = default;
    Test_TexturedCSG(const Test_TexturedCSG& other) = default;
    ~Test_TexturedCSG() override;
    /// A copy shows its labels on its own copied label objects.
    void remapReferences(const engine::CloneMap& map) override { labels.remap(map); }

    /// The marker sphere, then resetScene.
    void Start() override;
    /// Keys, the mouse cutter while no BSP is built, then the labels.
    void Update() override;

    /// Clears everything shown; the start brush cut by the first cutter.
    void resetScene();
    /// brushes = brushes minus cutter; every brush shown.
    void doCSG(const BrushPtr& cut);
    /// Compiles the brushes and shows the visible faces.
    void buildBSP();

private:
    bool readKeys();
    void readMouse();
    void drawLabels();
    void doGUILabel(const std::string& text);
    std::size_t labelIndex = 0;
};
