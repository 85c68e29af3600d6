/*
 * Checks which folder wins under given variables and overrides, when the data folder is created,
 * and what happens when it can't be. The code under test keeps static state and reads the process
 * environment, so both have to be put back: a scope guard restores variables and the fixture's
 * teardown resets the paths.
 */
#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/io/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

using engine::LogCapture;
using engine::LogLevel;
using engine::Paths;
namespace fs = std::filesystem;

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : key(name)
    {
        // The old value is copied into a string, because the pointer from getenv may no longer be
        // valid after setenv.
        if (const char* old = std::getenv(name))
            previous = old;
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (previous)
            ::setenv(key, previous->c_str(), 1);
        else
            ::unsetenv(key);
    }

private:
    // A pointer, not a copy, so the name must outlive the guard; the tests pass string literals.
    const char* key;
    std::optional<std::string> previous;
};

class PathsTest : public ::testing::Test {
protected:
    // Runs before the scratch member is destroyed, so the static paths have let go of its folder
    // by then.
    void TearDown() override
    {
        Paths::setPersistentDataPath({});
        Paths::setContentPath({});
    }
    engine::ScratchFolder scratch;
};

} // namespace

TEST_F(PathsTest, DefaultDataFolderFollowsXdgThenHome)
{
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/xdg/data", "/home/u", "/xdg/data/Vellamoor"},
        {nullptr, "/home/u", "/home/u/.local/share/Vellamoor"},
        {"relative/ignored", "/home/u", "/home/u/.local/share/Vellamoor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(Paths::defaultPersistentDataPath(), fs::path(c.expected));
    }
}

TEST_F(PathsTest, DataFolderIsCreatedOnFirstUse)
{
    const fs::path wanted = scratch / "nested" / "data";
    Paths::setPersistentDataPath(wanted);
    EXPECT_EQ(Paths::persistentDataPath(), wanted);
    EXPECT_TRUE(fs::is_directory(wanted));

    ScopedEnv xdg("XDG_DATA_HOME", scratch.path().c_str());
    // This reset also clears the ready flag; without it the folder under the new XDG_DATA_HOME
    // would be returned but not created.
    Paths::setPersistentDataPath({});
    EXPECT_EQ(Paths::persistentDataPath(), scratch / "Vellamoor");
    EXPECT_TRUE(fs::is_directory(scratch / "Vellamoor"));
}

TEST_F(PathsTest, UncreatableDataFolderIsLoggedAndStillReturned)
{
    // A regular file stands where a parent folder is needed, so creation fails whatever rights the
    // user has.
    std::ofstream(scratch / "file") << "x";
    LogCapture capture;
    Paths::setPersistentDataPath(scratch / "file" / "data");
    EXPECT_EQ(Paths::persistentDataPath(), scratch / "file" / "data");
    EXPECT_TRUE(capture.contains(LogLevel::Error, "Paths::persistentDataPath: cannot create"));
}

TEST_F(PathsTest, ContentFolderFromEnvironmentOrFoundUpwards)
{
    {
        ScopedEnv env("VM_CONTENT_DIR", "/somewhere/content");
        Paths::setContentPath({});
        EXPECT_EQ(Paths::contentPath(), fs::path("/somewhere/content"));
    }
    ScopedEnv env("VM_CONTENT_DIR", nullptr);
    // Drops the path cached in the block above, which would otherwise still be returned. The
    // lookup then needs a content folder somewhere above the executable or the current folder.
    Paths::setContentPath({});
    const fs::path found = Paths::contentPath();
    EXPECT_EQ(found.filename(), "content");
    EXPECT_TRUE(fs::is_directory(found));
}
