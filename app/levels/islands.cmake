# The islands of the level list, each entered from the main menu as a player starts it and played
# on headless: the noise terrain of its size streamed around the player, the sea floor in reach of
# the scatter, and the animals its zones keep.
function(vm_island_test name title scene seconds preset)
  vm_level_test(${name}
    ARGS menu --click StartGame --click "${title}" --click Play --click Create --seconds ${seconds} --dump-ui
    EXPECT "CREATED game ${scene} in"
            "TerrainManager: preset ${preset}, "
            "Adding new cell at 2 1"
            "WaterItemsSpawner::onNewGameStarted: spawned [1-9][0-9]* items!"
            "Spawned animal (Wolf|Deer)\\(Clone\\)"
            "menu: after ${seconds} s the level ${scene} is loaded"
            "InventoryCanvas/HUD/LifeBars/Bar/Text .* \"Health: 100%\""
            ${ARGN}
    REJECT "WaterItemsSpawner::onNewGameStarted: spawned 0 items!" "MainTerrain not found")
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
