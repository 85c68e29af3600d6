# The roof, building, house and firing-range levels, each entered from the main menu.
set(kinds None ShapeV ShapeVOnlyRight ShapeVOnlyLeft ShapeRight ShapeLeft ShapeRightHigh ShapeLeftHigh)
set(roof_expect)
set(roof2_expect)
foreach(kind IN LISTS kinds)
  list(APPEND roof_expect "Roof ${kind}: [0-9]+ slab\\(s\\) over 1 footprint\\(s\\) of RoofCottage_${kind}")
  list(APPEND roof2_expect "Roof ${kind}: [0-9]+ slab\\(s\\) over 2 footprint\\(s\\) of RoofLHouse_${kind}"
    "Roof ${kind}: [0-9]+ slab\\(s\\) over 1 footprint\\(s\\) of RoofCottageTurned_${kind}")
endforeach()

vm_level_test(app.level_Test_RoofModels
  ARGS menu --click StartGame --click "Test RoofModels" --click Play --click Create --seconds 3 --dump-ui
  EXPECT ${roof_expect}
    "Roof ShapeV: 2 slab" "Roof ShapeLeftHigh: 1 slab" "CREATED game Test_RoofModels"
    "HUD/LifeBars/Bar/Text .*\"Health: 100%\"")

vm_level_test(app.level_Test_RoofModels2
  ARGS menu --click StartGame --click "Second RoofModels" --click Play --click Create --seconds 3 --dump-ui
  EXPECT ${roof2_expect}
    "Roof ShapeV: 4 slab\\(s\\) over 2 footprint\\(s\\) of RoofLHouse" "CREATED game Test_RoofModels2"
    "HUD/LifeBars/Bar/Text .*\"Health: 100%\"")

# The player takes the bow from its hook (Use), holds it from the hotbar and shoots twice the
# attack button's way (load, then loose) at the first target: taps of the HUD's touch controls.
vm_level_test(app.level_TestLevel_Range
  ARGS menu --click StartGame --click "Firing range" --click Play --click Create --click Close --click ButtonUse
    --click "Slots/7/Item(Clone)" --wait 1 --click ButtonAttack --wait 1 --click ButtonAttack --seconds 2 --dump-ui
  EXPECT "CREATED game TestLevel_Range" "Notifications/line\\(Clone\\) .*\"Picked up 1 Bow.\""
    "Shooting target Target_10m hit by an arrow: going down"
    "Hotbar/Slots/1/Item\\(Clone\\)/Count .*\"9\""
  REJECT "Shooting target Target_(15|20|30|40)m")

# The player holds the hammer from the hotbar, steps the HUD's category pane to the ladders and
# the skin pane back round to the same skin, reads the cost line and places a ladder against the
# fort's front wall with the attack button.
vm_level_test(app.level_Test_WoodenFortOnPlane
  ARGS menu --click StartGame --click "Wooden fort on plane" --click Play --click Create --click Close --wait 1
    --click "Slots/1/Item(Clone)" --wait 0.5 --click ButtonNextGroup --click ButtonNextGroup --click ButtonNextGroup
    --click ButtonNextVisual --wait 0.5 --click ButtonAttack --seconds 1 --dump-ui
  EXPECT "TestBuild_WoodenFortWallSquare: a 8 x 8 fort at -4, 0. [0-9]+ pieces built"
    "menu: click ButtonNextGroup" "menu: click ButtonNextVisual"
    "BuildingButtons/Pane/Label .*\"Ladders\\(4/6\\)\""
    "BuildingButtons/Pane\\(Clone\\)/Label .*\"Trunks Ladder\\(1/1\\)\""
    "BuildingButtons/Cost .*\"Requires: 2\\(58\\) Wood,1\\(9\\) Rope\""
    "Notifications/line\\(Clone\\) .*\"You have built a Ladder_WoodenTrunks!\""
    "Hotbar/Slots/2/Item\\(Clone\\)/Count .*\"58\"")

# Three furnished survival houses seen from before the first one: portal visibility keeps the room
# seen through the front windows furnished and hides the furniture of the rooms out of view.
vm_level_test(app.level_Test_HouseGenForSurvival
  ARGS menu --click StartGame --click "test house gen" --click Play --click Create --click Close --seconds 3 --dump-ui
  EXPECT "CREATED game Test_HouseGenForSurvival"
    "\\[House_A\\] Room 0 spawned [0-9]+ sockets" "\\[House_B\\] Room 1 spawned" "\\[House_C\\] Room 1 spawned"
    "Doors createde: Door_FrameExceptDown_Door"
    "House House_A room 1: furniture hidden, the room is out of view"
    "HUD/LifeBars/Bar/Text .*\"Health: 100%\""
  REJECT "House House_A room 0: furniture hidden")

# The room detector of the level's modelled building, run by a script as its editor command runs.
vm_level_test(app.level_Test_HouseGenForSurvival_rooms_detector
  ARGS script RunRoomsDetector.svm --map Test_HouseGenForSurvival --seconds 2
  EXPECT "found 2 rooms\\." "Room 0 mat HouseFloorPlanks" "Room 1 mat HouseFloorTiles_mosaic"
    "c_passedAllRemoveChecks=2" "\\[SVM\\]: rooms detector: [1-9][0-9]* pieces placed in ModelledBuilding")
