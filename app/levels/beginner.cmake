# Beginner Island (Map_FirstAdventureIsland), the first row of the new-game list.

# Entered from the main menu as a player does: the row, Play, the name dialog's Create. The entry
# builds the survival house, scatters the sea floor and the floating crates within reach, loads the
# birds and the snow, and the animals' zone starts spawning.
vm_level_test(level.beginner_island.menu
  ARGS menu --click StartGame --click "Beginner Island" --click Play --click Create --seconds 15 --dump-ui
  EXPECT "menu: click Beginner Island"
         "House has 1 rooms"
         "Generated 0 bathrooms, 0 kitchens, 1 living rooms"
         "loadModuleScene: Module_Birds"
         "loadModuleScene: Module_Weather_Snowy"
         "WaterItemsSpawner::onNewGameStarted: spawned [1-9][0-9]* items"
         "FloatingItemsSpawner::onNewGameStarted: spawned [1-9][0-9]* items"
         "Spawned animal (Rabbit|Chicken)"
         "CREATED game Map_FirstAdventureIsland"
         "menu: after 15 s the level Map_FirstAdventureIsland is loaded"
         "LifeBars/Bar.*Health: 100%"
  REJECT "spawned 0 items")

# The autopilot plays the island for 30 game minutes, twice from the same start, and the two saves
# match but for their dates. It chops, picks up, crafts and builds a campfire, eats and drinks (the
# food bar starts at 60, so hunger comes within the half hour), takes the torch offer at nightfall
# itself, and the play time runs on to the end.
add_test(NAME level.beginner_island.autopilot_replay
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/check_replay.py $<TARGET_FILE:vellamoor>
    ${CMAKE_CURRENT_BINARY_DIR}/level_tests/beginner_island_replay replay
    --expect "autopilot: CutTree Tree"
    --expect "autopilot: placed the campfire"
    --expect "autopilot: eating "
    --expect "autopilot: drinking "
    --expect "You have received two torches"
    --expect "autopilot: minute 30 statistics: trees cut [1-9].*play time 00 h, 29 m"
    --expect "autopilot: [0-9]+ targets found, [1-9][0-9]* trees cut, [1-9][0-9]* pick-ups taken, [1-9][0-9]* crafts, eaten [1-9]"
    --expect "read back and written before any frame: all 22 blocks byte-identical"
    --expect "after the load: [0-9]+ blocks byte-identical, [0-9]+ within what the entry frames change"
    -- play --map Map_FirstAdventureIsland --autopilot 30 --food 60)
vm_timeout(replay_limit 900)
set_tests_properties(level.beginner_island.autopilot_replay PROPERTIES
  PASS_REGULAR_EXPRESSION "replay check: [0-9]+ byte\\(s\\) of dates differ, 0 problem\\(s\\)"
  ENVIRONMENT LP_NUM_THREADS=2 TIMEOUT ${replay_limit})

# The island's storages hold loot (the chest a book and the makings of rope and planks), and the
# items walk-through crafts and builds a first campfire and cooks on it there.
vm_level_test(level.beginner_island.storages_and_campfire
  ARGS play --map Map_FirstAdventureIsland --demo-items --seconds 1
  EXPECT "demo: storage StorageChest1 at .* holds [A-Z]"
         "demo: storage CrateSmall at .* holds [A-Z]"
         "demo: storage BirdNest at .* holds (Feather|Egg)"
         "demo: crafted Campfire"
         "demo: built the campfire"
  REJECT "spawned 0 items")
