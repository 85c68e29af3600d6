# The developers' test levels: each is entered from the main menu and played on; where the level's
# promise needs the player to act (climb, dive, hit, pick up), a second run lets the autopilot or
# one of the play command's demos act in it, entered with play --map as a chosen map is.

# testlevel_menu_args(OUT TITLE SECONDS): from the main menu's new-game list, the row, Play and the name
# dialog's Create, then SECONDS of play.
function(testlevel_menu_args out title seconds)
  set(${out} menu --click StartGame --click "${title}" --click Play --click Create --seconds ${seconds} --dump-ui
      PARENT_SCOPE)
endfunction()

testlevel_menu_args(plane "Empty Test World" 20)
vm_level_test(level.TestLevel_Plane ARGS ${plane}
  EXPECT "CREATED game TestLevel_Plane" "menu: after 20 s: player at \\([-0-9.]+, 0\\.8[0-9], [-0-9.]+\\), health 100\\.0"
         "\"Health: 100%\"")

testlevel_menu_args(water "Water test area" 20)
vm_level_test(level.TestLevel_Water ARGS ${water}
  EXPECT "CREATED game TestLevel_Water" "WaterItemsSpawner::onNewGameStarted: spawned [1-9][0-9]* items!"
         "menu: after 20 s: player at \\([-0-9.]+, 1\\.[0-9]+, [-0-9.]+\\)")
# The autopilot dives for the items on the sea floor: the camera goes under water (the screen effects
# follow the underwater quality, None by default) and the player runs out of air.
vm_level_test(level.TestLevel_Water.dive ARGS play --map TestLevel_Water --autopilot 2
  EXPECT "autopilot: PickupItem .*\\(Clone\\)" "autopilot: minute [12]: state .*, at \\([-0-9.]+, -[2-9]\\.[0-9], "
         "WaterScreenEffects: under water, underwater quality None"
         "notification: You are drowning! Get out of the water, now!")

# The timer of the random weather runs out within 120 s; with rain the only weather, it stays.
testlevel_menu_args(rain "Rain test area" 150)
vm_level_test(level.Test_Rain ARGS ${rain}
  EXPECT "CREATED game Test_Rain[^\\n]*\\n[\\s\\S]*setWeather:: requested change to Rain"
         "menu: after 150 s: hour [0-9.]+, fog 100\\.0-300\\.0 m, .*weather Rain,"
  REJECT "CREATED game Test_Rain[\\s\\S]*requested change to (Sunny|Fog)")

testlevel_menu_args(snow "Snow test area" 30)
vm_level_test(level.Test_Snow ARGS ${snow}
  EXPECT "CREATED game Test_Snow[\\s\\S]*setWeather:: requested change to SnowFast"
         "menu: after 30 s: hour [0-9.]+, fog 50\\.0-200\\.0 m, .*weather SnowFast,"
  REJECT "CREATED game Test_Snow[\\s\\S]*requested change to (Sunny|Fog|Rain)")

# Every 15 s the next of the weathers the modules registered.
testlevel_menu_args(weathers "WeatherTest" 65)
vm_level_test(level.Test_WeatherModules ARGS ${weathers}
  EXPECT "nextWeather: switching to Sunny\\n[^\\n]*nextWeather: switching to Fog\\n[^\\n]*nextWeather: switching to Rain\\n[^\\n]*nextWeather: switching to SnowFast"
         "menu: after 65 s: .*weather SnowFast,")

testlevel_menu_args(fx "FX testing map" 10)
vm_level_test(level.Test_FX ARGS ${fx} EXPECT "CREATED game Test_FX" "menu: after 10 s: player at")
# The actions demo swings an axe at the level's rock and tree and throws an apple past the fish at
# the metal plate behind it.
vm_level_test(level.Test_FX.hits ARGS play --map Test_FX --demo-actions --seconds 2
  EXPECT "HitEffectsManager: Stone hit on Rock: effect StoneHitFx\\(Clone\\), decal placed"
         "HitEffectsManager: Wood hit on Tree: effect WoodHitFx\\(Clone\\), decal placed"
         "HitEffectsManager: Metal hit at \\([-0-9.]+, [-0-9.]+, -8\\.[0-9]+\\): effect MetalHitFx\\(Clone\\)")

testlevel_menu_args(items "Items testing map" 10)
vm_level_test(level.Test_Items ARGS ${items} EXPECT "CREATED game Test_Items" "menu: after 10 s: player at")
# The autopilot walks the rows of pick-ups until the inventory is full.
vm_level_test(level.Test_Items.pickups ARGS play --map Test_Items --autopilot 2
  EXPECT "autopilot: minute 2 inventory: Improved Axe x1(, [A-Z][^,]* x1){20}"
         "autopilot: [0-9]+ targets found, 0 trees cut, [2-9][0-9] pick-ups taken")

testlevel_menu_args(foliage "Foliage" 10)
vm_level_test(level.Test_Foliage ARGS ${foliage} EXPECT "CREATED game Test_Foliage" "Calling grass manager onGameReady")
# Grass is drawn only with the grass preference on; the level's exclusion zone covers cell (1, 1).
vm_level_test(level.Test_Foliage.grass ARGS play --map Test_Foliage --grass 1 --seconds 10
  EXPECT "GrassCell::runtimeGeneration: cell -1, -1: 49 tufts from 49 samples"
         "GrassCell::runtimeGeneration: cell 1, 1: 0 tufts from 49 samples")

testlevel_menu_args(trees "ManyTrees" 10)
vm_level_test(level.Test_ManyTrees ARGS ${trees} EXPECT "CREATED game Test_ManyTrees" "menu: after 10 s: player at")
# The trees demo counts the trees and those shown as billboards, then fells the nearest.
vm_level_test(level.Test_ManyTrees.billboards ARGS play --map Test_ManyTrees --demo-trees --seconds 5
  EXPECT "demo: trees after entering: 190 tree\\(s\\)" "demo: trees before saving: 1[0-9][0-9] of them shown as billboards"
         "demo: cut down after [0-9]+ swings")

testlevel_menu_args(birds "Birds" 100)
vm_level_test(level.Test_Birds ARGS ${birds}
  EXPECT "loadModuleScene: Module_Birds" "menu: after 100 s: .*perches 30, birds [1-9] of [1-9] perched")

testlevel_menu_args(ladder "Ladders" 10)
vm_level_test(level.Test_Ladder ARGS ${ladder} EXPECT "CREATED game Test_Ladder" "menu: after 10 s: player at")
# The autopilot walks to the apple on the tower, up the ladder in front of it.
vm_level_test(level.Test_Ladder.climb ARGS play --map Test_Ladder --autopilot 1
  EXPECT "PLAYER - TriggerEnter Ladder" "autopilot: 1 targets found, 0 trees cut, 1 pick-ups taken"
         "play: end: player at \\([-0-9.]+, 4\\.[0-9]+, ")

testlevel_menu_args(cave "CaveGen" 5)
vm_level_test(level.Test_CaveGen ARGS ${cave} EXPECT "CaveGraphGen: CaveGen grew a cave of 68 nodes, 2 tunnels and 1 junctions")

# The items level holds one pick-up of every item of the database that can lie in the world.
add_test(NAME level.Test_Items.every_item
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/levels/check_every_item.py ${CMAKE_SOURCE_DIR}/content
    templates/levels/EveryItemPickUps)
set_tests_properties(level.Test_Items.every_item PROPERTIES PASS_REGULAR_EXPRESSION "placed, 0 problem\\(s\\)")
