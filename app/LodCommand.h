// "lod": bakes the levels of detail of a content mesh and writes them side by side for a viewer.
#pragma once

/// argv[0] is the command name; options:
///   --mesh NAME   a mesh of content/meshes (letters, digits, '_' and '-') [required]
///   --gltf PATH   glTF output [default "lod.glb"]
///   --levels N    reduced levels after the full one, 1 to 8 [default 3]
/// Prints one line per level (vertices counted as the level's triangles use them; a warning when a
/// level is no smaller than the one before) and one for the file. Returns 0 on success, 1 when the mesh cannot
/// be loaded or the file cannot be written, 2 for a bad option (with a message on stderr).
int runLodCommand(int argc, char** argv);
