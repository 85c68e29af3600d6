// The "arena" command: builds one of the developers' test grounds (a preset round arena, the
// four-lane track, a tile board, or a random board with holes or with holes and jumps) and writes
// it as files a 3-D viewer opens.
#pragma once

/// argv[0] is the command name; options:
///   --preset N|track|board|holes|jumps   what to build: preset arena 0 .. 6, the four-lane test
///                 track, an 8 x 8 tile board, a board arena with holes, or with holes and jumps
///                 [default 0]
///   --seed S      seed of the random draws [default 1]
///   --obj PATH    OBJ output (with MTL) [default "arena.obj"]
///   --gltf PATH   binary glTF output [default "arena.glb"]
///   --png PATH    a picture of the ground from above [default none]
/// Prints one line per file written. Returns 0 on success, 1 when a file could not be written,
/// 2 for a bad option (with a message on stderr).
int runArenaCommand(int argc, char** argv);
