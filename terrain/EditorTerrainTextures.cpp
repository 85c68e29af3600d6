/*
 * Registers the holder of four terrain textures with the reflection system under the names of its
 * fields; the class has no behaviour of its own.
 */
#include "terrain/EditorTerrainTextures.h"

#include "engine/reflect/Reflect.h"
#include "engine/render/Texture2D.h"

namespace {

// The registration is marked for editor use, which those of the cloud and fog components are not.
const auto editorTerrainTexturesType = engine::reflectComponent<EditorTerrainTextures>("EditorTerrainTextures")
                                           .usedBy(engine::TypeUse::Editor)
                                           .field("detail_defaultGrass", &EditorTerrainTextures::detail_defaultGrass)
                                           .field("splat_grass", &EditorTerrainTextures::splat_grass)
                                           .field("splat_sand", &EditorTerrainTextures::splat_sand)
                                           .field("splat_rock", &EditorTerrainTextures::splat_rock);

} // namespace
