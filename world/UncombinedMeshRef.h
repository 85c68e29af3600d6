// Keeps a renderer's own mesh from before static combining, so surface lookups and crack overlays
// can still use the single object's mesh after the engine replaced the filter's mesh by a combined one.
#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace engine {
class Mesh;
class MeshFilter;
class MeshRenderer;
} // namespace engine

class UncombinedMeshRef : public engine::Component {
public:
    /// The filter's shared mesh before combining. [opt]
    std::shared_ptr<engine::Mesh> originalMesh;
    /// Inspector toggles of the two commands; nothing reads them.
    bool PrintOriginalMeshTrisVertsCount = false;
    bool bSaveOriginalMeshRef = false;

    /// The filter's object gets (or keeps) its UncombinedMeshRef, remembering the filter's shared
    /// mesh. [mf: null does nothing]
    static void automaticallyAddFor(engine::MeshFilter* mf);
    /// As above, with the mesh filter on the renderer's object. [mr: null, or no filter, does nothing]
    static void automaticallyAddFor(engine::MeshRenderer* mr);
    /// Inspector command: remembers the filter's shared mesh now (logged).
    void SaveOriginalMeshRef();
    /// Inspector command: logs the remembered mesh's triangle and vertex counts.
    void fPrintOriginalMeshTrisVertsCount() const;
};

/// Inspector tool: gives every static mesh below it a reference to its own mesh before combining.
class UncombinedMeshRefAdder : public engine::Component {
public:
    /// Inspector toggle of the command; nothing reads it.
    bool addUncombinedMeshRefsToChilrenMeshRenderers = false;

    /// Every mesh filter among the active descendants (itself included) whose object is static
    /// gets its UncombinedMeshRef; logs how many.
    void faddUncombinedMeshRefsToChilrenMeshRenderers();
};
