# The humanoid and animal fight levels, each entered from the main menu by its title and played on
# headless; then a save of each humanoid level is loaded back with its characters.

function(humanoid_level name title seconds)
  vm_level_test(level.${name}
    ARGS menu --click StartGame --click "${title}" --click Play --click Create --seconds ${seconds}
    ${ARGN})
endfunction()

humanoid_level(tiger "tiger" 30
  EXPECT "SurThirdPersonAI\\[Tiger\\] takes damage!" "SurThirdPersonAI\\[Hunter\\] takes damage!"
         "notification: Hint: You can harvest animal faster when you use knife\\."
         "after 30 s: character Hunter \\(TeamPlayer\\) .* alive" "after 30 s: characters: 1$"
  REJECT "after 30 s: character Tiger")
humanoid_level(elephant "Elephant" 40
  EXPECT "SurThirdPersonAI\\[Elephant\\] takes damage!" "SurThirdPersonAI\\[Hunter\\] takes damage!"
         "notification: Hint: You can harvest animal faster when you use knife\\."
         "after 40 s: character Hunter \\(TeamPlayer\\) .* alive" "after 40 s: characters: 1$"
  REJECT "after 40 s: character Elephant")
humanoid_level(enemy_bogmaw "player vs human" 30
  EXPECT "notification: You are being attacked by enemy!" "menu: closing the message box Are you hurt\\?"
         "after 30 s: character Bogmaw \\(TeamBandits\\) .* alive, standing, enemy Player")
humanoid_level(spider_vs_bogmaw "spider vs human" 30
  EXPECT "SurThirdPersonAI\\[Spearman\\] takes damage!" "Allocating healthbar for PbSpider\\(Clone\\)"
         "had myEnemy set from outside to Spearman" "after 30 s: character Spearman \\(TeamPlayer\\)"
         "after 30 s: animals: [0-9]+ alive, [1-9][0-9]* dead")
humanoid_level(bogmaw_vs_bogmaw "human vs human" 30
  EXPECT "SurThirdPersonAI\\[Bogmaw_Blue\\] takes damage!" "SurThirdPersonAI\\[Bogmaw_Red\\] takes damage!"
         "after 30 s: character Bogmaw_Red \\(TeamBandits\\) .* health -1 of 60, dead, lying"
         "after 30 s: character Bogmaw_Blue \\(TeamPlayer\\) .* alive")
# The companion fights the wolves that come for the player and stays within a few metres of it.
humanoid_level(bogmaw_follows_player "human with player as leader" 40
  EXPECT "notification: You are being attacked by wolf!" "Allocating healthbar for Wolf\\(Clone\\)"
         "SurThirdPersonAI\\[Bogmaw\\(Clone\\)\\] takes damage!"
         "after 40 s: character Bogmaw\\(Clone\\) \\(TeamPlayer\\) .* alive, .* [0-4]\\.[0-9] m from the player")
humanoid_level(spiders_attack_fort "spiders attacking player fort" 50
  EXPECT "AI_TeamFightMelee\\[PbSpider\\(Clone\\)\\]: has buildable target - Wall_WoodTrunks"
         "notification: Construction is under attack by spider!"
         "notification: Construction has been destroyed by spider!")
# The archers climb to the wall walk (2.1 up) and shoot from there.
humanoid_level(archers_fort "player attacks ai archers fort" 40
  EXPECT "Arrow chance to miss player"
         "after 40 s: character Archer[12] \\(TeamBandits\\) at \\([-0-9.]+, 2\\.10, -5\\.50\\), .* enemy Player")
# Four spawners keep an animal each; the kill ditch between them and the player takes them.
humanoid_level(enemy_animals "player vs animal" 30
  EXPECT "\\[Wolf\\(Clone\\)\\] had myEnemy set from outside to Player"
         "after 30 s: animals: [1-9][0-9]* alive, ([5-9]|[1-9][0-9]+) dead")

# A save holds the animals only; the characters come back from the level as it places them.
function(humanoid_save_load name map seconds)
  cmake_parse_arguments(PARSE_ARGV 3 SL "" "" "SAVE;LOAD")
  vm_level_test(level.${name}.save ARGS play --map ${map} --seconds ${seconds} --save s EXPECT ${SL_SAVE})
  vm_level_test(level.${name}.load
    ARGS play --load ${CMAKE_CURRENT_BINARY_DIR}/level_tests/level.${name}.save/s.map --seconds 5
    EXPECT "SaveLoad::continueLoadingGame: NoError" ${SL_LOAD})
  set_tests_properties(level.${name}.save PROPERTIES FIXTURES_SETUP level.${name}.saved)
  set_tests_properties(level.${name}.load PROPERTIES FIXTURES_REQUIRED level.${name}.saved)
endfunction()

humanoid_save_load(tiger Test_Human_Tiger 2
  SAVE "end: character Tiger \\(TeamMonsters1\\)"
  LOAD "entered: character Hunter \\(TeamPlayer\\) at \\(1\\.[0-9]+, 0\\.10, -0\\.[0-9]+\\)"
       "entered: character Tiger \\(TeamMonsters1\\) at \\(0\\.[0-9]+, 0\\.10, 4\\.[0-9]+\\)")
humanoid_save_load(elephant Test_Human_Elephant 2
  LOAD "entered: character Elephant \\(TeamMonsters1\\) at \\(0\\.[0-9]+, 0\\.10, 4\\.[0-9]+\\)")
humanoid_save_load(enemy_bogmaw Test_Human_EnemyBogmaw 2
  LOAD "entered: character Bogmaw \\(TeamBandits\\) at \\(-?0\\.00, 0\\.10, 3\\.[0-9]+\\), health 100 of 100")
humanoid_save_load(spider_vs_bogmaw Test_Human_SpiderVSBogmaw 6
  SAVE "Writing animals count: [1-9]"
  LOAD "Reading animals count: [1-9]" "entered: character Spearman \\(TeamPlayer\\)" "entered: animals: [1-9]")
humanoid_save_load(bogmaw_vs_bogmaw Test_Human_BogmawVSBogmaw 2
  LOAD "entered: character Bogmaw_Blue \\(TeamPlayer\\) at \\(-1\\.[0-9]+, 0\\.10, -3\\.[0-9]+\\)"
       "entered: character Bogmaw_Red \\(TeamBandits\\) at \\(-0\\.[0-9]+, 0\\.10, 0\\.[0-9]+\\)")
humanoid_save_load(bogmaw_follows_player Test_Human_BogmawFollowsPlayer 5
  SAVE "end: character Bogmaw\\(Clone\\) \\(TeamPlayer\\)"
  LOAD "end: character Bogmaw\\(Clone\\) \\(TeamPlayer\\) .* alive")
humanoid_save_load(spiders_attack_fort Test_Human_SpidersAreAttackingPlayerFort 4
  SAVE "Writing animals count: [1-9]"
  LOAD "Reading animals count: [1-9]" "entered: animals: [1-9]")
humanoid_save_load(archers_fort Test_Human_PlayerAttacksAIArchersFort 2
  LOAD "entered: character Archer1 \\(TeamBandits\\)" "entered: character Archer2 \\(TeamBandits\\)"
       "entered: character Defender \\(TeamBandits\\)")
humanoid_save_load(enemy_animals Test_Animal_EnemyAnimals 10
  SAVE "Writing animals count: [1-9]"
  LOAD "Reading animals count: [1-9]" "entered: animals: [1-9][0-9]* alive")
