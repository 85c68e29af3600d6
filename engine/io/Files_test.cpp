#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/ScratchFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using engine::Files;
using engine::LogCapture;
using engine::LogLevel;
using engine::ScratchFolder;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> namesIn(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void touch(const fs::path& path)
{
    std::ofstream(path) << "x";
}

class FilesTest : public ::testing::Test {
protected:
    void TearDown() override { Files::failWriteStepForTests(std::nullopt); }
    ScratchFolder scratch;
};

} // namespace

TEST_F(FilesTest, WriteAtomicallyReplacesWholeFile)
{
    const fs::path target = scratch / "data.bin";
    ASSERT_TRUE(Files::writeTextAtomically(target, "a long first version"));
    ASSERT_TRUE(Files::writeAtomically(target, std::vector<std::uint8_t>{0x00, 0xFF, 0x10}));
    EXPECT_EQ(Files::readAll(target), (std::vector<std::uint8_t>{0x00, 0xFF, 0x10}));
    EXPECT_THAT(namesIn(scratch.path()), ::testing::ElementsAre("data.bin"));
}

TEST_F(FilesTest, FailedWriteKeepsOldFileAndLeavesNoTemporary)
{
    const fs::path target = scratch / "prefs.json";
    ASSERT_TRUE(Files::writeTextAtomically(target, "old contents"));
    for (auto step :
         {Files::WriteStep::Open, Files::WriteStep::Write, Files::WriteStep::Sync, Files::WriteStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        LogCapture capture;
        Files::failWriteStepForTests(step);
        EXPECT_FALSE(Files::writeTextAtomically(target, "new"));
        EXPECT_TRUE(capture.contains(LogLevel::Error, "Files::writeAtomically:"));
        EXPECT_EQ(Files::readText(target), "old contents");
        EXPECT_THAT(namesIn(scratch.path()), ::testing::ElementsAre("prefs.json"));
    }
}

TEST_F(FilesTest, RealWriteFailuresAreReported)
{
    const fs::path folderInTheWay = scratch / "taken";
    fs::create_directory(folderInTheWay);
    touch(folderInTheWay / "inside");
    LogCapture capture;
    EXPECT_FALSE(Files::writeTextAtomically(folderInTheWay, "data"));
    EXPECT_FALSE(Files::writeTextAtomically(scratch / "missing" / "file", "data"));
    EXPECT_EQ(capture.count(LogLevel::Error), 2);
    EXPECT_TRUE(fs::is_directory(folderInTheWay));
    EXPECT_THAT(namesIn(scratch.path()), ::testing::ElementsAre("taken"));
}

TEST_F(FilesTest, ReadingMissingFileOrFolderGivesNothing)
{
    LogCapture capture;
    EXPECT_FALSE(Files::readAll(scratch / "nope"));
    EXPECT_FALSE(Files::readText(scratch.path()));
    EXPECT_EQ(capture.count(LogLevel::Error), 2);
    ASSERT_TRUE(Files::writeTextAtomically(scratch / "empty", ""));
    EXPECT_EQ(Files::readText(scratch / "empty"), "");
}

TEST_F(FilesTest, ListFilesMatchesLastExtensionOfDirectFilesOnly)
{
    for (const char* name : {"b.map", "a.map", "c.MAP", "d.map.sav", ".map", "noext"})
        touch(scratch / name);
    fs::create_directories(scratch / "sub.map");
    touch(scratch / "sub.map" / "deep.map");

    std::vector<std::string> maps;
    for (const auto& p : Files::listFiles(scratch.path(), ".map"))
        maps.push_back(p.filename().string());
    EXPECT_THAT(maps, ::testing::ElementsAre(".map", "a.map", "b.map"));
    EXPECT_EQ(Files::listFiles(scratch.path(), "").size(), 6u);
    EXPECT_TRUE(Files::listFiles(scratch / "missing", ".map").empty());
}

TEST_F(FilesTest, RemoveAndExists)
{
    const fs::path file = scratch / "save.map";
    touch(file);
    EXPECT_TRUE(Files::exists(file));
    EXPECT_TRUE(Files::remove(file));
    EXPECT_FALSE(Files::exists(file));
    EXPECT_TRUE(Files::remove(file));
}
