# The islands of the level list, each entered from the main menu as a player starts it and played
# on headless: the noise terrain of its size streamed around the player, the sea floor in reach of
# the scatter, and the animals its zones keep.
# A content file's mistakes (unknown fields, missing templates) are warnings that name the file.
set(CONTENT_MISTAKE "\\[warning\\] [^\n]*\\.json: ")
function(vm_island_test name title scene seconds preset)
  vm_level_test(${name}
    ARGS menu --click StartGame --click "${title}" --click Play --click Create --seconds ${seconds} --dump-ui
    EXPECT "CREATED game ${scene} in"
            "TerrainManager: preset ${preset}, "
            "Adding new cell at 2 1"
            "WaterItemsSpawner::onNewGameStarted: spawned [1-9][0-9]* items!"
            "Spawned animal (Wolf|Deer)\\(Clone\\)"
            "menu: after ${seconds} s the level ${scene} is loaded"
            "InventoryCanvas/HUD/LifeBars/Bar/Text .* \"Health: [0-9]+%\""
            ${ARGN}
    REJECT "WaterItemsSpawner::onNewGameStarted: spawned 0 items!" "MainTerrain not found" "${CONTENT_MISTAKE}")
endfunction()

vm_island_test(level.tiny_snow_island "Tiny Snow Island" Map_TinySnowIsland 20 1
  "island size 0.100, hills 5.000, heights 25 m" "loadModuleScene: Module_Weather_Snowy")
vm_island_test(level.medium_snow_island "Medium Snow Island" SmallSnowIsland 20 6
  "island size 0.250, hills 15.000, heights 32 m" "loadModuleScene: Module_Weather_Snowy")
vm_island_test(level.very_big_snow_island "Very Big Snow Island" FirstSnowIslandScene 20 7
  "island size 0.570, hills 4.000, heights 200 m" "loadModuleScene: Module_Weather_Snowy")
vm_island_test(level.harrowmere_island "Harrowmere Island" IslandWithSmallLakeAndSmallHillScene 20 10
  "BIG COAST ISLAND" "island size 0.500, hills 5.000, heights 64 m")
vm_island_test(level.my_terrain "my terrain" MediumFlatIsland 20 11 "island size 0.500, hills 5.000, heights 16 m")
vm_island_test(level.island_with_river "Island with river" IslandWithRiverScene 20 10 "TerrainManager: 1 river\\(s\\) carved")

# Archipelago Land: wooded and rocky islands of the multi-island preset, and a rocky islet whose
# underground entrance leads into a cave grown by the cave generator when the level starts.
vm_level_test(level.archipelago_land
  ARGS menu --click StartGame --click "Archipelago Land" --click Play --click Create --seconds 20 --dump-ui
  EXPECT "CREATED game FlatIslandWeirdShapeScene in"
          "LEVEL 7"
          "TerrainManager: preset 8, seed 543564 \\+ 1, island size 0.200"
          "CaveGraphGen: Cave grew a cave of [0-9]+ nodes, 2 tunnels and 1 junctions at \\(88.0, 3.2, 325.0\\)"
          "WaterItemsSpawner::onNewGameStarted: spawned [1-9][0-9]* items!"
          "Spawned animal (Rabbit|Chicken)\\(Clone\\)"
          "InventoryCanvas/HUD/LifeBars/Bar/Text .* \"Health: [0-9]+%\""
  REJECT "WaterItemsSpawner::onNewGameStarted: spawned 0 items!" "MainTerrain not found" "${CONTENT_MISTAKE}")
# A visitor walks from the islet through the entrance into the tunnel and back out: the outdoor
# world and the water go off on the way in from outside and on again on the way out.
vm_level_test(level.archipelago_cave_visit
  ARGS script CaveVisit.svm --map FlatIslandWeirdShapeScene --seconds 8
  EXPECT "Enter dir: -1.0+\n.*setTerrainState: underground, the outdoor world and the water off"
          "cave visit: in the tunnel"
          "Exit dir: -1.0+\n.*setTerrainState: on the terrain, the outdoor world and the water on"
          "cave visit: back on the islet"
  REJECT "setTerrainState: on the terrain.*\n(.*\n)*.*cave visit: in the tunnel")

# First Island: a small island with every item kind of the database lying on a stone terrace.
vm_level_test(level.first_island
  ARGS menu --click StartGame --click "First Island (first test level)" --click Play --click Create --seconds 10 --dump-ui
  EXPECT "CREATED game TestLevel1 in"
          "TerrainManager: preset 2, "
          "WaterItemsSpawner::onNewGameStarted: spawned [1-9][0-9]* items!"
          "InventoryCanvas/HUD/LifeBars/Bar/Text .* \"Health: [0-9]+%\""
  REJECT "WaterItemsSpawner::onNewGameStarted: spawned 0 items!" "${CONTENT_MISTAKE}")
# Every kind of the item database but bare hands (145) lies there as a pick-up.
vm_level_test(level.first_island_items
  ARGS script ItemRollCall.svm --map TestLevel1 --seconds 3
  EXPECT "item roll call: [0-9]+ pick-ups of 145 kinds")

# The very big island played by the autopilot: the terrain follows the walking player.
vm_level_test(level.very_big_snow_island_streams
  ARGS play --map FirstSnowIslandScene --autopilot 2
  EXPECT "Player moved far, gonnan do update!" "autopilot: minute 2: ")
