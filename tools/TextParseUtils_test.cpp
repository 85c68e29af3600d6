/*
 * Checks the text functions on short literals and the file functions on a real file in a scratch
 * folder. The emphasis is on the rule that the first occurrence decides, and on a missing file
 * being reported and not created.
 */
#include "tools/TextParseUtils.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

using T = TextParseUtils;

} // namespace

TEST(TextParseUtils, CommentedMeansTwoSlashesRightBeforeTheFirstMatch)
{
    struct Case {
        const char* data;
        bool commented;
    };
    // The first three cases walk the match through positions 0, 1 and 2, the border where two
    // characters before it first exist.
    const Case cases[] = {
        {"FEATURE", false},  // position 0
        {"/FEATURE", false}, // position 1, a single slash
        {"//FEATURE", true}, // position 2
        {"x //FEATURE", true},
        {"// FEATURE", false},         // a space between
        {"FEATURE\n//FEATURE", false}, // the first, plain occurrence decides
        {"nothing here", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(T::isLineCommented(c.data, "FEATURE"), c.commented) << c.data;
    }
}

TEST(TextParseUtils, UncommentRemovesEveryMarkCommentAddsOne)
{
    // The two directions are not symmetric: uncommenting clears both copies of A, while commenting
    // marks only the first. A round trip therefore need not restore a text in which the line
    // occurs more than once.
    EXPECT_EQ(T::uncommentLine("//A\nB\n//A\n", "A"), "A\nB\nA\n");
    EXPECT_EQ(T::commentLine("A\nB\nA\n", "A"), "//A\nB\nA\n");
    EXPECT_EQ(T::commentLine("//A\n", "A"), "//A\n") << "already commented";
    EXPECT_EQ(T::commentLine("B\n", "A"), "B\n") << "absent";
    EXPECT_EQ(T::uncommentLine("A\n//A\n", "A"), "A\n//A\n") << "the first copy is plain: not commented";
    // The mark on the second copy does not count, since the first is plain; commenting adds one
    // there and leaves both marked.
    EXPECT_EQ(T::commentLine("A\n//A\n", "A"), "//A\n//A\n");
}

TEST(TextParseUtils, FilesAreEditedInPlaceAndBadFilesAreReported)
{
    engine::ScratchFolder scratch;
    const std::string path = (scratch.path() / "Defines.h").string();
    ASSERT_TRUE(engine::Files::writeTextAtomically(path, "#define USE_ADS\n#define USE_HD\n"));
    EXPECT_TRUE(T::fileSetLineState(path, "#define USE_ADS", false));
    // readText returns an optional, so this comparison also fails if the file can't be read. The
    // second define must come through untouched.
    EXPECT_EQ(engine::Files::readText(path, engine::FileLimits::SCRIPT_BYTES), "//#define USE_ADS\n#define USE_HD\n");
    EXPECT_TRUE(T::fileUncommentLine(path, "#define USE_ADS"));
    EXPECT_EQ(engine::Files::readText(path, engine::FileLimits::SCRIPT_BYTES), "#define USE_ADS\n#define USE_HD\n");

    engine::LogCapture capture;
    const std::string missing = (scratch.path() / "missing.txt").string();
    EXPECT_FALSE(T::fileCommentLine(missing, "x"));
    // State true takes the uncomment path, so together with the call above both editing directions
    // meet the missing file.
    EXPECT_FALSE(T::fileSetLineState(missing, "x", true));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "cannot read"));
    EXPECT_FALSE(engine::Files::exists(missing)) << "nothing is made up";
}
