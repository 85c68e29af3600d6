/*
 * Saves the preferences; a failed save turns code 0 into 1 but leaves 2 as 2.
 */
#include "app/AppExit.h"

#include "engine/core/Log.h"
#include "engine/io/Preferences.h"

int savePreferencesAndExitCode(int code)
{
    if (engine::Preferences::save()) {
        return code;
    }
    engine::Log::error("vellamoor: the preferences were not saved");
    return code == 0 ? 1 : code;
}
