// The last step of every command: the preferences are written back, and a failed write is part of
// the exit code, so a script running the app learns that settings were lost.
#pragma once

/// Saves the preferences; returns code, or 1 (logged) when the save failed and code was 0.
int savePreferencesAndExitCode(int code);
