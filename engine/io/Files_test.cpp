/*
 * Exercises Files on a real file system, with each test working in its own scratch folder.
 * Failures come both from the injected write step and from real obstacles such as a folder at the
 * target path. The checks cover the result, the log and the names left in the folder, since a
 * leftover temporary would show up only there.
 */
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/ScratchFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

using engine::Files;
using engine::LogCapture;
using engine::LogLevel;
using engine::ScratchFolder;
namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t CAP = engine::FileLimits::CONTENT_BYTES;

// Sorted because directory order is unspecified while ElementsAre compares in order. It lists
// folders too, so anything left behind makes a test fail.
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
    // The unnamed stream is destroyed at the end of this statement, so the one-byte file is closed
    // before touch returns.
    std::ofstream(path) << "x";
}

class FilesTest : public ::testing::Test {
protected:
    // The injected failure is static state that outlives the test. Clearing it here works even
    // when an assertion ends the test early; otherwise every later write would fail.
    void TearDown() override { Files::failWriteStepForTests(std::nullopt); }
    ScratchFolder scratch;
};

} // namespace

TEST_F(FilesTest, WriteAtomicallyReplacesWholeFile)
{
    const fs::path target = scratch / "data.bin";
    ASSERT_TRUE(Files::writeTextAtomically(target, "a long first version"));
    // Three bytes replace twenty, so overwriting in place would leave a visible tail. The 0x00 and
    // 0xFF bytes show that nothing is treated as text.
    ASSERT_TRUE(Files::writeAtomically(target, std::vector<std::uint8_t>{0x00, 0xFF, 0x10}));
    EXPECT_EQ(Files::readAll(target, CAP), (std::vector<std::uint8_t>{0x00, 0xFF, 0x10}));
    EXPECT_THAT(namesIn(scratch.path()), ::testing::ElementsAre("data.bin"));
}

TEST_F(FilesTest, FailedWriteKeepsOldFileAndLeavesNoTemporary)
{
    const fs::path target = scratch / "prefs.json";
    ASSERT_TRUE(Files::writeTextAtomically(target, "old contents"));
    // The steps fail at different depths: at Open no temporary exists yet, while at Rename a
    // complete, synced one does and must be unlinked.
    for (auto step :
         {Files::WriteStep::Open, Files::WriteStep::Write, Files::WriteStep::Sync, Files::WriteStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        // A new capture for each step, so the error of an earlier step cannot satisfy the check.
        LogCapture capture;
        Files::failWriteStepForTests(step);
        EXPECT_FALSE(Files::writeTextAtomically(target, "new"));
        EXPECT_TRUE(capture.contains(LogLevel::Error, "Files::writeAtomically:"));
        EXPECT_EQ(Files::readText(target, CAP), "old contents");
        EXPECT_THAT(namesIn(scratch.path()), ::testing::ElementsAre("prefs.json"));
    }
}

TEST_F(FilesTest, RealWriteFailuresAreReported)
{
    const fs::path folderInTheWay = scratch / "taken";
    fs::create_directory(folderInTheWay);
    // Makes the folder non-empty. Renaming a file over a folder fails, so this write gets through
    // every step up to the last.
    touch(folderInTheWay / "inside");
    LogCapture capture;
    EXPECT_FALSE(Files::writeTextAtomically(folderInTheWay, "data"));
    // The parent folder does not exist, so this one already fails when the temporary is created.
    EXPECT_FALSE(Files::writeTextAtomically(scratch / "missing" / "file", "data"));
    // One error for each failed write: a failure must be logged exactly once.
    EXPECT_EQ(capture.count(LogLevel::Error), 2);
    EXPECT_TRUE(fs::is_directory(folderInTheWay));
    EXPECT_THAT(namesIn(scratch.path()), ::testing::ElementsAre("taken"));
}

TEST_F(FilesTest, ReadingMissingFileOrFolderGivesNothing)
{
    LogCapture capture;
    EXPECT_FALSE(Files::readAll(scratch / "nope", CAP));
    // A folder can be opened for reading, so it is the regular-file check that refuses it, whereas
    // the missing file above fails at open.
    EXPECT_FALSE(Files::readText(scratch.path(), CAP));
    EXPECT_EQ(capture.count(LogLevel::Error), 2);
    ASSERT_TRUE(Files::writeTextAtomically(scratch / "empty", ""));
    // An empty file is a successful read: it gives an empty string, not an empty optional.
    EXPECT_EQ(Files::readText(scratch / "empty", CAP), "");
}

TEST_F(FilesTest, ListFilesMatchesLastExtensionOfDirectFilesOnly)
{
    // "c.MAP" tests case, "d.map.sav" that only the last extension counts, and ".map" a name that
    // is nothing but an extension.
    for (const char* name : {"b.map", "a.map", "c.MAP", "d.map.sav", ".map", "noext"})
        touch(scratch / name);
    fs::create_directories(scratch / "sub.map");
    touch(scratch / "sub.map" / "deep.map");

    std::vector<std::string> maps;
    for (const auto& p : Files::listFiles(scratch.path(), ".map"))
        maps.push_back(p.filename().string());
    // ".map" comes first because '.' sorts before letters bytewise.
    EXPECT_THAT(maps, ::testing::ElementsAre(".map", "a.map", "b.map"));
    // The six files made by the loop; the folder sub.map and the file inside it are not counted.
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
    // The file is already gone, and removing it again still succeeds.
    EXPECT_TRUE(Files::remove(file));
}

TEST_F(FilesTest, SpecialAndOversizedFilesAreRefusedUnread)
{
    const fs::path fifo = scratch / "pipe";
    // Nothing ever opens the other end, so a blocking open for reading would hang the test here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path big = scratch / "big.map";
    std::ofstream(big) << std::string(101, 'b');
    struct Case {
        fs::path path;
        std::uint64_t cap;
        const char* message;
    };
    const Case cases[] = {
        {"/dev/zero", CAP, "is not a regular file"}, // endless: would exhaust memory
        {fifo, CAP, "is not a regular file"},        // no writer: would block for good
        {scratch.path(), CAP, "is not a regular file"},
        {big, 100, "holds 101 bytes, more than the 100 allowed"},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        EXPECT_FALSE(Files::readAll(c.path, c.cap)) << c.path;
        EXPECT_TRUE(capture.contains(LogLevel::Error, c.message)) << c.path;
    }
    // The same file passes with a cap of exactly its size, so the limit is inclusive: 101 is
    // allowed at 101 and refused at 100.
    EXPECT_EQ(Files::readAll(big, 101)->size(), 101u);
}

TEST_F(FilesTest, StaleTemporariesOfDeadWritersGoAndNothingElse)
{
    // A pid past the system's limit belongs to no process.
    const std::string dead = std::to_string(std::numeric_limits<int>::max());
    // The parent process stands for another writer that is still running, so its temporary must
    // stay.
    const std::string alive = std::to_string(::getppid());
    const std::string self = std::to_string(::getpid());
    // Three must go: a.map and Quicksave.sav of the dead writer and b.map of this process. The
    // others stay: c has a living owner, .json is not among the extensions, d lacks a counter, e
    // has no numeric id, f and h have text after the counter, and g is an ordinary file.
    for (const std::string& name :
         std::vector<std::string>{"a.map.tmp-" + dead + "-0", "b.map.tmp-" + self + "-12",
                                  "Quicksave.sav.tmp-" + dead + "-3", "c.map.tmp-" + alive + "-1",
                                  "prefs.json.tmp-" + dead + "-0", "d.map.tmp-" + dead, std::string("e.map.tmp-x-1"),
                                  "f.map.tmp-" + dead + "-1-2", std::string("g.map"), "h.map.tmp-" + dead + "-1.bak"})
        touch(scratch / name);
    LogCapture capture;
    const std::string_view extensions[] = {".map", ".sav"};
    EXPECT_EQ(Files::removeStaleTemporaries(scratch.path(), extensions), 3);
    EXPECT_THAT(namesIn(scratch.path()),
                ::testing::ElementsAre("c.map.tmp-" + alive + "-1", "d.map.tmp-" + dead, "e.map.tmp-x-1",
                                       "f.map.tmp-" + dead + "-1-2", "g.map", "h.map.tmp-" + dead + "-1.bak",
                                       "prefs.json.tmp-" + dead + "-0"));
    EXPECT_TRUE(capture.contains(LogLevel::Info, "Files::removeStaleTemporaries: removed "));
    // Only the form of the name matters here; whether process 1 is running plays no part.
    EXPECT_TRUE(Files::isTemporaryName("x.map.tmp-1-2", ".map"));
    EXPECT_FALSE(Files::isTemporaryName("x.map", ".map"));
}
