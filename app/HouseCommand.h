// The "house" command: builds a generated house from a preset grid, writes every generated object
// as files a 3-D viewer opens, and prints its rooms, holes and portals, then the rooms the portal
// pass sees from a fixed camera path through it.
#pragma once

/// argv[0] is the command name; options:
///   --preset default|two-storey   the default walled 10 x 10 grid, or a two-storey house with a
///                 door, glass windows, stairs and a roof [default "default"]
///   --seed N      seed of the furnishing draws [default 1]
///   --obj PATH    OBJ output (with MTL) [default "house.obj"]
///   --gltf PATH   binary glTF output [default "house.glb"]
///   --png PATH    a plan of every storey from above: rooms, holes, portals, camera path [default none]
/// Returns 0 on success, 1 when a file could not be written, 2 for a bad option (message on stderr).
int runHouseCommand(int argc, char** argv);
