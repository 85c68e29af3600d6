// A clean game world for the game-flow tests: an empty engine, a fresh data folder, empty
// preferences and the game's scenes registered (Engine::reset puts the run-wide statics back).
#pragma once

#include "common/Stats.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/Preferences.h"
#include "engine/io/ScratchFolder.h"
#include "gameflow/GameScenes.h"
#include "gameflow/GameStarter.h"
#include "gameflow/LoadingScreen.h"
#include "gameflow/MessageBox.h"
#include "gameflow/SaveLoad.h"
#include "script/SVMCallbacksGroup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace gameflow_testing {

/// One frame of the fixed step the tests use. [Units: s]
constexpr float FRAME = 0.02f;

class GameFlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Engine::reset();
        engine::Paths::setPersistentDataPath(scratch.path());
        engine::Preferences::deleteAll();
        ASSERT_TRUE(GameScenes::registerAll());
    }
    void TearDown() override
    {
        engine::Files::failWriteStepForTests(std::nullopt);
        engine::Engine::reset();
        engine::Preferences::deleteAll();
        engine::Paths::setPersistentDataPath({});
    }

    static void steps(int count)
    {
        for (int i = 0; i < count; ++i) {
            engine::Engine::step(FRAME);
        }
    }

    /// Steps until the running level entry ends. [Limit: maxFrames]; false when it did not.
    static bool runLevelEntry(int maxFrames = 200)
    {
        GameStarter::bLastEntryFinished = false;
        for (int i = 0; i < maxFrames && !GameStarter::bLastEntryFinished; ++i) {
            engine::Engine::step(FRAME);
        }
        return GameStarter::bLastEntryFinished;
    }

    /// Closes a shown dialog (a new game offers the starter kit), as the headless game does: it
    /// holds game time until answered.
    static void closeMessageBox()
    {
        if (MessageBox::isVisible()) {
            MessageBox::Singleton->onClickedClose();
        }
    }

    engine::ScratchFolder scratch;
};

} // namespace gameflow_testing
