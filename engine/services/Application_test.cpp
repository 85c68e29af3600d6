/*
 * Checks two small services: that a quit request stays pending while frames run and is dropped by
 * Engine::reset, and that the clipboard returns its bytes unchanged.
 */
#include "engine/services/Application.h"
#include "engine/services/Clipboard.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

TEST(ApplicationTest, QuitIsARequestTheFrameLoopSees)
{
    engine::Engine::reset();
    engine::LogCapture capture;
    EXPECT_FALSE(engine::Application::isQuitRequested());
    engine::Application::quit();
    engine::Application::quit();
    engine::Engine::step(0.02f); // the engine keeps stepping; the app decides to stop
    EXPECT_TRUE(engine::Application::isQuitRequested());
    // The second quit() finds the request pending, so the count is 1, not 2.
    EXPECT_EQ(capture.count(engine::LogLevel::Info), 1);
    engine::Engine::reset();
    EXPECT_FALSE(engine::Application::isQuitRequested());
}

TEST(ClipboardTest, HoldsTheLastTextExactly)
{
    engine::Clipboard::setText("first");
    // The length 11 carries the text past its embedded zero; a plain literal would end after 5
    // characters.
    engine::Clipboard::setText(std::string_view("grid\n\0row\xC3\xA9", 11));
    EXPECT_EQ(engine::Clipboard::text(), std::string("grid\n\0row\xC3\xA9", 11));
}

} // namespace
