// "list": prints, one a line, what the other commands take: the scenes of export --scene, the maps
// of play --map, the meshes of lod --mesh and the menu buttons of menu --click; and every component
// type with where the game reaches it.
#pragma once

#include <string>

/// `what` is "scenes", "maps", "meshes", "buttons" or "components". Returns 0, or 1 when the game's scenes (or
/// the maps list) could not be read.
int runListCommand(const std::string& what);
