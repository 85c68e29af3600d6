// "menu": starts the game from the menu scene as the phone does, presses named buttons in order
// and prints what the screen shows.
#pragma once

/// argv[0] is the command name; options:
///   --click NAME   press the visible button whose object is named NAME (repeatable, in order)
///   --dump-ui      print every visible UI element at the end
///   --data DIR     the folder for saves and preferences
/// Returns 0 when every click found its button, 1 when one did not, 2 for a bad option.
int runMenuCommand(int argc, char** argv);
