// Generates a cave when it starts: a fresh CaveGraph ("CaveGraph" object) grown from the step
// script at the generator's position and facing, meshed and parented under the generator. A
// second generation destroys the first (and anything else below the generator).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "procmesh/CaveDefStep.h"

#include <memory>
#include <vector>

namespace engine {
class Material;
}
class CaveGraph;

class CaveGraphGen : public engine::Component {
public:
    std::vector<CaveDefStep> steps;            ///< the step script
    engine::Ref<CaveGraph> g;                  ///< the graph of the last generation
    bool bAutoUpdate = false;                  ///< read by nothing
    std::shared_ptr<engine::Material> caveMat; ///< tunnel and junction material
    int numVerts = 16;                         ///< ring points, copied into the graph
    int groundVerts = 6;                       ///< floor ring points, copied into the graph

    ~CaveGraphGen() override;

    void Start() override;
    void doGeneration();
    /// Destroys every child object of this object at once, the last child first.
    void clearMesh();
    void clearDef() { steps.clear(); }

    /// A Normal step of ns advances climbing yOfs in all and turning rotY degrees after each.
    static CaveDefStep newCaveDefStep(int ns, float yOfs, float rotY);
    /// A Split step toward Positive running l.
    static CaveDefStep newCaveDefStep(std::vector<CaveDefStep> l);
    /// (5, 0, 0), (5, -1, 0), (5, -2, 0), (5, -3, 0).
    static std::vector<CaveDefStep> genCaveScript1();
    static void genCaveScript1(std::vector<CaveDefStep>& out);
    /// (5, 0, 5), (5, -1, 5), (5, -2, 5), (5, -3, 5).
    static std::vector<CaveDefStep> genCaveScript2();
    static void genCaveScript2(std::vector<CaveDefStep>& out);
    /// Inspector commands: replace `steps` by an example script.
    void setupStepsExample1();
    void setupStepsExample2();
    /// Inspector commands: a fresh LODGenTester1 on (or none off) every object with a mesh
    /// renderer here and below (active objects only).
    void addLODTesters();
    void removeLODTesters();
};
