// "lod": bakes the levels of detail of a content mesh and writes them side by side for a viewer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct LodOptions {
    static constexpr int MAX_LEVELS = 8;
    std::string mesh;                 ///< --mesh NAME: a mesh of content/meshes [required]
    std::string gltfPath = "lod.glb"; ///< --gltf PATH
    int levels = 3;                   ///< --levels N: reduced levels after the full one [Limit: 1..MAX_LEVELS]
};

/// A mesh name part: letters, digits, '_' and '-', nothing that could climb out of the meshes folder.
bool isPlainMeshName(std::string_view name);
/// The meshes --mesh takes: the stems of content/meshes/*.json, sorted.
std::vector<std::string> contentMeshNames();

/// Prints one line per level (vertices counted as the level's triangles use them; a warning when a
/// level is no smaller than the one before) and one for the file. Returns 0 on success, 1 when the
/// mesh cannot be loaded or the file cannot be written.
int runLodCommand(const LodOptions& options);
