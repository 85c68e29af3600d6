// "cave": grows one of the cave generator's example scripts and writes the cave for a viewer.
#pragma once

/// argv[0] is the command name; options:
///   --example N   1 or 2, the example script [default 1]
///   --obj PATH    OBJ output [default "cave.obj"]
///   --gltf PATH   glTF output [default "cave.glb"]
///   --png PATH    a picture from above of the tunnels and the graph [default none]
/// Prints one line per file written. Returns 0 on success, 1 when a file could not be written or
/// the cave came out empty, 2 for a bad option (with a message on stderr).
int runCaveCommand(int argc, char** argv);
