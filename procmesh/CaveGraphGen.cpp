/*
 * Turns a step script, a list of CaveDefStep values that may nest through Split steps, into a
 * meshed cave. Generation clears the old result, lets a new CaveGraph grow tunnels from the
 * script, has it build the meshes and then takes it as a child. The example commands only rewrite
 * the script, so a generation must follow before the cave changes. The reflection tables expose
 * the script as lists of shared pointers, and two helpers convert between that form and the values
 * kept here.
 */
#include "procmesh/CaveGraphGen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "meshtools/LODGenTester1.h"
#include "procmesh/CaveGraph.h"

#include <cstdio>

namespace {

// Content writes a script as a list of inline steps; the generator keeps them by value.
std::vector<std::shared_ptr<CaveDefStep>> sharedSteps(const std::vector<CaveDefStep>& steps)
{
    std::vector<std::shared_ptr<CaveDefStep>> out;
    out.reserve(steps.size());
    for (const CaveDefStep& s : steps) {
        // Copies the step with its whole subtree, so editing a returned step changes nothing until
        // the list is handed back through the setter.
        out.push_back(std::make_shared<CaveDefStep>(s));
    }
    return out;
}

// Null entries are dropped, so the result can be shorter than the input: {a, null, b} gives {a,
// b}.
std::vector<CaveDefStep> plainSteps(const std::vector<std::shared_ptr<CaveDefStep>>& steps)
{
    std::vector<CaveDefStep> out;
    out.reserve(steps.size());
    for (const std::shared_ptr<CaveDefStep>& s : steps) {
        if (s != nullptr) {
            out.push_back(*s);
        }
    }
    return out;
}

// Registered while the program's statics are initialised. The children go through a property
// because they are held by value; its setter replaces the whole list.
const auto stepType =
    engine::reflectAsset<CaveDefStep>("CaveDefStep")
        .field("type", &CaveDefStep::type, {"Normal", "Split", "Cap"})
        .field("numSteps", &CaveDefStep::numSteps)
        .field("yOfs", &CaveDefStep::yOfs)
        .field("stepRotYaw", &CaveDefStep::stepRotYaw)
        .field("noiseScale", &CaveDefStep::noiseScale)
        .field("radius", &CaveDefStep::radius)
        .field("sideScale", &CaveDefStep::sideScale)
        .property(
            "children", [](const CaveDefStep& s) { return sharedSteps(s.children); },
            [](CaveDefStep& s, const std::vector<std::shared_ptr<CaveDefStep>>& l) { s.children = plainSteps(l); })
        .field("splitDir", &CaveDefStep::splitDir, {"Positive", "Negative"})
        .field("bShown", &CaveDefStep::bShown)
        .field("capTexTileSize", &CaveDefStep::capTexTileSize)
        .field("capSteepness", &CaveDefStep::capSteepness)
        .field("capNoiseFrequency", &CaveDefStep::capNoiseFrequency)
        .field("capNoiseAmplitude", &CaveDefStep::capNoiseAmplitude)
        .field("capUpOfs", &CaveDefStep::capUpOfs)
        .field("capEdgeLen", &CaveDefStep::capEdgeLen)
        .field("capMaterial", &CaveDefStep::capMaterial);

const auto genType =
    engine::reflectComponent<CaveGraphGen>("CaveGraphGen")
        .property(
            "steps", [](const CaveGraphGen& g) { return sharedSteps(g.steps); },
            [](CaveGraphGen& g, const std::vector<std::shared_ptr<CaveDefStep>>& l) { g.steps = plainSteps(l); })
        .field("caveMat", &CaveGraphGen::caveMat)
        .field("bAutoUpdate", &CaveGraphGen::bAutoUpdate)
        .field("numVerts", &CaveGraphGen::numVerts)
        .field("groundVerts", &CaveGraphGen::groundVerts)
        .method("doGeneration", &CaveGraphGen::doGeneration)
        .method("clearMesh", &CaveGraphGen::clearMesh)
        .method("clearDef", &CaveGraphGen::clearDef)
        .method("setupStepsExample1", &CaveGraphGen::setupStepsExample1)
        .method("setupStepsExample2", &CaveGraphGen::setupStepsExample2)
        .method("addLODTesters", &CaveGraphGen::addLODTesters)
        .method("removeLODTesters", &CaveGraphGen::removeLODTesters);

/// The steps of the sub-scripts: five advances each, climbing these heights.
constexpr int SCRIPT_STEPS = 5;

} // namespace

// Defined here, where CaveGraph and Material are complete types; the header only forward-declares
// them.
CaveGraphGen::~CaveGraphGen() = default;

void CaveGraphGen::Start()
{
    doGeneration();
}

void CaveGraphGen::doGeneration()
{
    clearMesh();
    engine::GameObject* go = engine::GameObject::create("CaveGraph");
    auto* graph = engine::addComponentBy<CaveGraphGen, CaveGraph>(*go);
    g = engine::Ref<CaveGraph>(graph);
    // The ring sizes must be set before meshing, which derives ceilingVerts from them and decides
    // whether junction holes are cut: 16 and 6 give 10 ceiling points and holes.
    graph->verts = numVerts;
    graph->groundVerts = groundVerts;
    graph->doStepTunnels_r(steps, transform().position(), transform().forward());
    // Needs the finished graph, since frames and junctions are read from its nodes and edges. When
    // the ring is rejected it logs an error and returns, and the unmeshed graph is still parented
    // and reported below.
    graph->createTestTunnels(caveMat);
    // Being a child is what lets the next clearMesh find and destroy this graph.
    go->transform().setParent(&transform(), true);
    const engine::Vector3 at = transform().position();
    // A long object name cuts the message short, as snprintf stops at the buffer's size. The
    // junction count is only known after meshing, which records the connections.
    char line[200];
    std::snprintf(line, sizeof line,
                  "CaveGraphGen: %s grew a cave of %zu nodes, %zu tunnels and %zu junctions at (%.1f, %.1f, %.1f)",
                  gameObject().name().c_str(), graph->nodes.size(), graph->tunnels.size(), graph->connections.size(),
                  static_cast<double>(at.x), static_cast<double>(at.y), static_cast<double>(at.z));
    engine::Log::info(line);
}

void CaveGraphGen::clearMesh()
{
    // Counts down because each destruction shortens the child list; counting up would skip
    // children.
    for (int i = transform().childCount() - 1; i >= 0; --i) {
        engine::Object::destroyImmediate(&transform().getChild(i)->gameObject());
    }
}

CaveDefStep CaveGraphGen::newCaveDefStep(int ns, float yOfs, float rotY)
{
    CaveDefStep s;
    s.numSteps = ns;
    s.yOfs = yOfs;
    s.stepRotYaw = rotY;
    return s;
}

// Only the type and children are set; the other fields keep their CaveDefStep defaults.
CaveDefStep CaveGraphGen::newCaveDefStep(std::vector<CaveDefStep> l)
{
    CaveDefStep s;
    s.type = CaveStepType::Split;
    s.children = std::move(l);
    return s;
}

// Appends without clearing out. The four steps make 20 advances and descend 0 + 1 + 2 + 3 = 6
// units in all.
void CaveGraphGen::genCaveScript1(std::vector<CaveDefStep>& out)
{
    for (const float y : {0.0f, -1.0f, -2.0f, -3.0f}) {
        out.push_back(newCaveDefStep(SCRIPT_STEPS, y, 0.0f));
    }
}

// The same descent as script 1, but turning 5 degrees after each of the 20 advances, 100 degrees
// in all.
void CaveGraphGen::genCaveScript2(std::vector<CaveDefStep>& out)
{
    for (const float y : {0.0f, -1.0f, -2.0f, -3.0f}) {
        out.push_back(newCaveDefStep(SCRIPT_STEPS, y, 5.0f));
    }
}

std::vector<CaveDefStep> CaveGraphGen::genCaveScript1()
{
    std::vector<CaveDefStep> out;
    genCaveScript1(out);
    return out;
}

std::vector<CaveDefStep> CaveGraphGen::genCaveScript2()
{
    std::vector<CaveDefStep> out;
    genCaveScript2(out);
    return out;
}

void CaveGraphGen::setupStepsExample1()
{
    clearDef();
    // The first element names the pair type for the list, so the rest can be bare braces. These 25
    // advances run straight and descend 4 units in all.
    for (const auto& [y, yaw] : {std::pair{0.0f, 0.0f}, {-1.0f, 0.0f}, {-2.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 0.0f}}) {
        steps.push_back(newCaveDefStep(SCRIPT_STEPS, y, yaw));
    }
    // Its place in the list decides where the side tunnel leaves: after the 25 advances above and
    // before the curve below, which turns 15 × 5 = 75 degrees.
    steps.push_back(newCaveDefStep(genCaveScript1()));
    for (const auto& [y, yaw] : {std::pair{0.0f, 0.0f}, {0.0f, 5.0f}, {0.0f, 5.0f}, {0.0f, 5.0f}}) {
        steps.push_back(newCaveDefStep(SCRIPT_STEPS, y, yaw));
    }
}

void CaveGraphGen::setupStepsExample2()
{
    clearDef();
    // Climbs 4 units in all while turning 4 × 5 × -5 = -100 degrees, then runs straight for five
    // advances.
    for (const auto& [y, yaw] : {std::pair{0.0f, -5.0f}, {1.0f, -5.0f}, {2.0f, -5.0f}, {1.0f, -5.0f}, {0.0f, 0.0f}}) {
        steps.push_back(newCaveDefStep(SCRIPT_STEPS, y, yaw));
    }
    steps.push_back(newCaveDefStep(genCaveScript1()));
    // Puts five advances between the two splits, so they branch from different nodes.
    steps.push_back(newCaveDefStep(SCRIPT_STEPS, 0.0f, 0.0f));
    steps.push_back(newCaveDefStep(genCaveScript2()));
    for (const auto& [y, yaw] : {std::pair{0.0f, 0.0f}, {0.0f, 5.0f}, {0.0f, 5.0f}, {0.0f, 5.0f}}) {
        steps.push_back(newCaveDefStep(SCRIPT_STEPS, y, yaw));
    }
}

void CaveGraphGen::addLODTesters()
{
    for (engine::MeshRenderer* r : gameObject().getComponentsInChildren<engine::MeshRenderer>()) {
        engine::GameObject& go = r->gameObject();
        // Removing the old tester first keeps repeated calls from stacking them, and the new one
        // starts with default settings.
        if (LODGenTester1* old = go.getComponent<LODGenTester1>()) {
            engine::Object::destroyImmediate(old);
        }
        engine::addComponentBy<CaveGraphGen, LODGenTester1>(go);
    }
}

void CaveGraphGen::removeLODTesters()
{
    for (engine::MeshRenderer* r : gameObject().getComponentsInChildren<engine::MeshRenderer>()) {
        if (LODGenTester1* old = r->gameObject().getComponent<LODGenTester1>()) {
            engine::Object::destroyImmediate(old);
        }
    }
}
