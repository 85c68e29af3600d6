// Commands that show the geometry kernel's results as files a 3D viewer opens.
#pragma once

/// "csg-room": builds the simple room (a 5 x 10 wall box with the room, two passages and four
/// windows subtracted), compiles it with the face BSP and writes the visible faces as OBJ (with MTL)
/// and binary glTF. argv[0] is the command name; options:
///   --obj PATH    OBJ output [default "csg_room.obj"]
///   --gltf PATH   glTF output [default "csg_room.glb"]
///   --size-x X, --size-z Z   room size [Units: world units] [Limit: 1..100; defaults 5 and 10]
///   --no-windows  leave the windows out
/// Prints one line per file written. Returns 0 on success, 1 when a file could not be written,
/// 2 for a bad option (with a message on stderr).
int runCsgRoomCommand(int argc, char** argv);
