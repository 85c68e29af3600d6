// How play_bench enters the test map and hands it to the autopilot for its frame-by-frame runs,
// shared with the test that holds those frames to the play command's.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "gameflow/GameScenes.h"
#include "gameflow/GameStarter.h"
#include "gameflow/MessageBox.h"
#include "player/FirstPersonController.h"

namespace play_bench {

inline constexpr float FRAME_DT = 0.02f;      // as `play`: [Units: s]
inline constexpr int MENU_FRAMES = 10;        // past the delayed hiding of the loading screen
inline constexpr int MAX_ENTRY_FRAMES = 1000; // the level entry takes 33 frames
inline constexpr int WARM_UP_FRAMES = 50;     // the first frames in the level start things up

/// One frame as `play` steps it: a shown dialog is closed after the frame, as nobody answers it
/// headless and it would hold game time; once the autopilot has taken over, dialogs are left to it.
inline void stepFrame()
{
    engine::Engine::step(FRAME_DT);
    const FirstPersonController* player = FirstPersonController::instance.get();
    MessageBox* box = MessageBox::Singleton.get();
    if (box != nullptr && MessageBox::isVisible() && (player == nullptr || !player->bLastTimeRunAI))
        box->onClickedClose();
}

/// The test map entered and played for a moment; false when it could not be entered.
inline bool enterTestMap()
{
    if (!GameScenes::registerAll())
        return false;
    engine::SceneManager::loadScene(GameStarter::BASE_SCENE);
    for (int i = 0; i < MENU_FRAMES; ++i)
        stepFrame();
    GameStarter::bLastEntryFinished = false;
    GameStarter::menu_startLevelWithLoadingScreen(GameScenes::TEST_MAP);
    for (int i = 0; i < MAX_ENTRY_FRAMES && !GameStarter::bLastEntryFinished; ++i)
        stepFrame();
    if (!GameStarter::bLastEntryFinished)
        return false;
    for (int i = 0; i < WARM_UP_FRAMES; ++i)
        stepFrame();
    return true;
}

/// The autopilot takes over at once: the player has been idle longer than it waits.
inline void startAutopilot()
{
    FirstPersonController::setAIMode(PlayerAIMode::ForcedOn);
    if (FirstPersonController* player = FirstPersonController::instance.get()) {
        player->timeSinceLastPlayerInput = FirstPersonController::AI_IDLE_TIME + FRAME_DT;
    }
}

} // namespace play_bench
