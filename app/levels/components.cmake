# The main menu comes up behind a black image that clears within two seconds.
vm_level_test(level.menu_start_fade_shows ARGS menu --dump-ui EXPECT "CanvasMainMenu/FadeOut \\[0,0 1920x1080\\]")
vm_level_test(level.menu_start_fade_clears ARGS menu --seconds 2.5 --dump-ui
  EXPECT "CanvasMainMenu/MainMenu/mainButtons" REJECT "CanvasMainMenu/FadeOut")
