# Beginner Island's map scripts. The opening: the opening camera and the cinematic bar, ended by its
# last shot; the welcome box (closed headless); the hint arrow at the nearest tree through the
# marker the script keeps on it; the first-steps panel built by the script, every goal open.
vm_level_test(scripts.beginner_island_opening
  ARGS play --map Map_FirstAdventureIsland --seconds 20 --dump-ui
  EXPECT "\\[SVM\\]: opening: the first tree is Tree1 at"
         "\\[SVM\\]: opening: [0-9]+ animals held still"
         "\\[SVM\\]: opening: the cinematic begins"
         "\\[SVM\\]: opening: the last shot ends the opening"
         "\\[SVM\\]: opening: the animals move again"
         "\\[SVM\\]: opening: the cinematic is over"
         "play: closing the message box Beginner Island"
         "\\[SVM\\]: opening: the welcome box was closed"
         "\\[SVM\\]: opening: the hint arrow points at Tree1"
         "\\[SVM\\]: tutorial: 5 goals on the panel"
         "HintArrowCanvas/HiderForCinematic/Arrow/HintText [^\n]* \"Cut this tree\""
         "FirstTreeMarkerCanvas/FirstTreeMarker .[0-9.]+,[0-9.]+ "
         "FirstStepsCanvas/FirstStepsPanel/Goal0 [^\n]* \"\\[ \\] Pick something up\""
         "FirstStepsCanvas/FirstStepsPanel/HideFirstSteps/ButtonText [^\n]* \"Hide\""
  REJECT "script error" "No function '" "failed to run")

# Played by the autopilot: the hooks and events the scripts registered fire and their threads see
# them (pick-up, held item, tree reached, an animal's death, the campfire set down); the reward at
# the end; the save and its load agree.
vm_level_test(scripts.beginner_island_autopilot
  ARGS play --map Map_FirstAdventureIsland --autopilot 3
  EXPECT "\\[SVM\\]: opening: the cinematic is over"
         "\\[SVM\\]: tutorial: picked up, the player holds [0-9]+ stones"
         "\\[SVM\\]: tutorial: in hand Improved Axe"
         "\\[SVM\\]: opening: the player (walked up to the first tree|looks at Tree[0-9]+)"
         "\\[SVM\\]: opening: the player reached the first tree, the hint arrow is gone"
         "\\[SVM\\]: tutorial: an animal died"
         "\\[SVM\\]: tutorial: the player built something"
         "\\[SVM\\]: tutorial: goal done - Build something"
         "\\[SVM\\]: tutorial: every goal done, two apples given"
         "notification: Done: Hit a tree"
         "autopilot: after the load: [0-9]+ blocks byte-identical"
  REJECT "script error" "No function '" "failed to run")

# The downloadable map's own script: fetched with the map's package from a local host, it greets
# and finds the island in that host's maps list.
add_test(NAME scripts.snow_island_package_script
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/serve_maps_and_play.py $<TARGET_FILE:vellamoor>
    ${CMAKE_SOURCE_DIR}/content ${CMAKE_SOURCE_DIR}/gameflow/testdata/maps_list.xml
    ${CMAKE_CURRENT_BINARY_DIR}/level_tests/scripts.snow_island_package_script)
set_tests_properties(scripts.snow_island_package_script PROPERTIES
  PASS_REGULAR_EXPRESSION "\\[SVM\\]: SnowIsland: welcome shown.*\\[SVM\\]: SnowIsland: the maps list of the host lists this island: 1.*play: ran SnowIsland for"
  FAIL_REGULAR_EXPRESSION "\\[error\\]")
