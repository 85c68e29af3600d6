/*
 * Covers the list helpers' edge cases: duplicates within and across lists, a source or fill value
 * that lives in the list being changed, and bad arguments that must only log.
 */
#include "common/ListExt.h"

#include "engine/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

using ::testing::ElementsAre;

namespace {

struct Thing {
    int id = 0;
};

} // namespace

TEST(ListExt, AddUniqueDropsDuplicatesFromBothLists)
{
    std::vector<int> list = {1, 2};
    ListExt::AddUnique(list, std::vector<int>{2, 3, 3});
    EXPECT_THAT(list, ElementsAre(1, 2, 3));
    ListExt::AddUnique(list, 1);
    // Passing the list as its own source must end and add nothing, since each element is already
    // present.
    ListExt::AddUnique(list, list);
    EXPECT_THAT(list, ElementsAre(1, 2, 3));

    // Object references compare by identity, not by content.
    Thing a, b;
    // The two objects have equal content but different addresses, so b is added once and a is not
    // repeated.
    std::vector<Thing*> refs = {&a};
    ListExt::AddUnique(refs, std::vector<Thing*>{&a, &b, &b});
    EXPECT_THAT(refs, ElementsAre(&a, &b));
}

TEST(ListExt, ResizeCutsOrFills)
{
    std::vector<std::string> words = {"keep", "drop", "drop"};
    ListExt::Resize(words, 1, std::string("fill"));
    EXPECT_THAT(words, ElementsAre("keep"));
    ListExt::Resize(words, 3, words[0]); // the fill may live in the list being grown
    EXPECT_THAT(words, ElementsAre("keep", "keep", "keep"));
    EXPECT_GE(words.capacity(), 3u);

    std::vector<int> numbers;
    ListExt::Resize(numbers, 2);
    EXPECT_THAT(numbers, ElementsAre(0, 0));
    // The size is already 2, so the fill value 7 goes unused and the existing zeros stay.
    ListExt::Resize(numbers, 2, 7);
    EXPECT_THAT(numbers, ElementsAre(0, 0));

    std::vector<std::shared_ptr<Thing>> shared;
    ListExt::Resize(shared, 2);
    ASSERT_NE(shared[0], nullptr);
    // Both slots point to one object, because the default is made once and then copied into each
    // new slot.
    EXPECT_EQ(shared[0], shared[1]);
}

TEST(ListExt, BadIndicesAreLoggedAndChangeNothing)
{
    std::vector<int> list = {1, 2, 3};
    ListExt::Swap(list, 0, 2);
    EXPECT_THAT(list, ElementsAre(3, 2, 1));

    // Captures the log from here on: index 3 is one past the end, and with the two negative
    // arguments that makes three errors.
    engine::LogCapture capture;
    ListExt::Swap(list, 1, 3);
    ListExt::Swap(list, -1, 0);
    ListExt::Resize(list, -1);
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 3);
    EXPECT_THAT(list, ElementsAre(3, 2, 1));
}
