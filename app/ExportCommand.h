// The export command: load a registered scene headless and write its meshes for a 3-D viewer.
#pragma once

#include <string>

/// Loads `sceneName`, runs one frame so its objects exist, and writes every root's meshes to
/// `outPath`: ".obj" (with a ".mtl" beside it) or ".glb"; the coarser levels of detail only with
/// `bLods`, beside the first. Returns the process exit code (0 written, 1 failed); each failure is
/// logged.
int runExportCommand(const std::string& sceneName, const std::string& outPath, float dt, bool bLods = false);
