/*
 * Registers the two T-junction components with the reflection system, installs a finishing step
 * for brush meshes, and implements the run they share. Start, the three inspector commands and the
 * brush step all end in doTheTJunctionsRemoval and differ just in the limit they pass. The
 * registrations and the hook take effect through the initialisers of namespace-scope constants, so
 * nothing here has to be called to set them up.
 */
#include "meshtools/FixMyTJunctionsOnStart.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "geometry/scene/UBrush.h"
#include "meshtools/MeshTJunctionFixer.h"
#include "meshtools/RemoveUnnecessaryVerticesOnStart.h"

namespace {

/// Splits the inspector commands ask for.
constexpr int SINGLE_SPLIT = 1;
constexpr int FIVE_SPLITS = 5;

// The strings are the names the type registry is searched by, so renaming one breaks lookups by
// name.
const auto fixerType = engine::reflectComponent<FixMyTJunctionsOnStart>("FixMyTJunctionsOnStart")
                           .usedBy(engine::TypeUse::OfflineTool)
                           .field("totalTJunctionsFixed", &FixMyTJunctionsOnStart::totalTJunctionsFixed)
                           .field("bRemoveTJunctionsNow", &FixMyTJunctionsOnStart::bRemoveTJunctionsNow)
                           .field("bRemoveTJunctionsNowSingle", &FixMyTJunctionsOnStart::bRemoveTJunctionsNowSingle)
                           .field("bRemoveTJunctionsNowX5", &FixMyTJunctionsOnStart::bRemoveTJunctionsNowX5)
                           .method("RemoveTJunctionsNow", &FixMyTJunctionsOnStart::RemoveTJunctionsNow)
                           .method("RemoveTJunctionsNowSingle", &FixMyTJunctionsOnStart::RemoveTJunctionsNowSingle)
                           .method("RemoveTJunctionsNowX5", &FixMyTJunctionsOnStart::RemoveTJunctionsNowX5);
// Constants of one source file are initialised from top to bottom, so the base type is registered
// before the type that names it here.
const auto removerType = engine::reflectComponent<RemoveUnnecessaryVerticesOnStart>("RemoveUnnecessaryVerticesOnStart")
                             .usedBy(engine::TypeUse::OfflineTool)
                             .base<FixMyTJunctionsOnStart>();

// Faces cut by different cutters meet in T-junctions; split them so a brush mesh closes without
// cracks. The driver runs once, at once, and goes before it could start on its own.
void removeBrushMeshTJunctions(engine::GameObject& meshObject)
{
    auto* fixer = meshObject.addComponent<FixMyTJunctionsOnStart>();
    fixer->doTheTJunctionsRemoval(MeshTJunctionFixer::UNLIMITED);
    fixer->setEnabled(false);
    engine::Object::destroyImmediate(fixer);
}

// The comma expression assigns the hook and then yields true, which lets a constant's initialiser
// do the work. The assignment replaces whatever the hook held before.
const bool brushMeshFinisher = (UBrush::meshFinisher = &removeBrushMeshTJunctions, true);

} // namespace

FixMyTJunctionsOnStart::~FixMyTJunctionsOnStart() = default;
RemoveUnnecessaryVerticesOnStart::~RemoveUnnecessaryVerticesOnStart() = default;

void FixMyTJunctionsOnStart::Start()
{
    doTheTJunctionsRemoval(MeshTJunctionFixer::UNLIMITED);
}

void FixMyTJunctionsOnStart::RemoveTJunctionsNow()
{
    doTheTJunctionsRemoval(MeshTJunctionFixer::UNLIMITED);
}

void FixMyTJunctionsOnStart::RemoveTJunctionsNowSingle()
{
    doTheTJunctionsRemoval(SINGLE_SPLIT);
}

void FixMyTJunctionsOnStart::RemoveTJunctionsNowX5()
{
    doTheTJunctionsRemoval(FIVE_SPLITS);
}

void FixMyTJunctionsOnStart::doTheTJunctionsRemoval(int maxToRemove)
{
    totalTJunctionsFixed = 0;
    for (engine::MeshFilter* filter : gameObject().getComponentsInChildren<engine::MeshFilter>()) {
        const std::shared_ptr<engine::Mesh>& mesh = filter->sharedMesh();
        if (!mesh) {
            continue;
        }
        // The limit holds for each mesh and not for the whole run: with FIVE_SPLITS and two
        // meshes, up to 10 splits are made. A mesh shared by two filters goes through the fixer
        // once for each.
        int fixed = 0;
        std::shared_ptr<engine::Mesh> result = MeshTJunctionFixer::fixTJunctions(*mesh, maxToRemove, fixed);
        totalTJunctionsFixed += fixed;
        filter->setSharedMesh(std::move(result));
    }
}
