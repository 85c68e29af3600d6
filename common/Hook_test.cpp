/*
 * Exercises the hook template and the global hook list together: filling, emptying and calling a
 * hook, and how its state and lifetime show in HookList. The hooks are locals that register on
 * construction and leave on destruction, so each test uses its own "HookTest::" names to find them
 * among any others alive.
 */
#include "common/Hook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <type_traits>

namespace {

// Hooks are filled from functions, never copied from one another.
static_assert(std::is_assignable_v<Hook<int(int)>&, int (*)(int)>);
// Assignment is tried from an lvalue hook, which the HookFillable constraint has to reject as well
// as the deleted copy assignment.
static_assert(!std::is_assignable_v<Hook<int(int)>&, Hook<int(int)>&>);
static_assert(!std::is_copy_constructible_v<Hook<int(int)>>);

int twice(int x)
{
    return 2 * x;
}

// Looks a hook up by name with three outcomes: true when filled, false when listed but empty,
// nullopt when no such hook is alive.
std::optional<bool> listedAs(const std::string& name)
{
    for (const HookState& state : HookList::all()) {
        if (state.name == name) {
            return state.bFilled;
        }
    }
    return std::nullopt;
}

} // namespace

TEST(Hook, FillsFromEveryFormAndReportsItInTheList)
{
    Hook<int(int)> hook{"HookTest::twice"};
    EXPECT_TRUE(hook == nullptr);
    EXPECT_FALSE(hook);
    EXPECT_EQ(listedAs("HookTest::twice"), false);

    hook = &twice;
    EXPECT_TRUE(hook != nullptr);
    EXPECT_EQ(hook(4), 8);
    EXPECT_EQ(listedAs("HookTest::twice"), true);

    int calls = 0;
    // Filling a hook that already has a target replaces it: the call below gives 4 + 1 = 5, not 8.
    hook = [&calls](int x) {
        ++calls;
        return x + 1;
    };
    EXPECT_EQ(hook(4), 5);
    EXPECT_EQ(calls, 1);

    // A saved target goes back in; a null function pointer empties the hook like nullptr does.
    const Hook<int(int)>::Function saved = hook.function();
    int (*none)(int) = nullptr;
    hook = none;
    EXPECT_TRUE(hook == nullptr);
    hook = saved;
    // The copy taken before emptying still holds the lambda, so 1 gives 2.
    EXPECT_EQ(hook(1), 2);
    hook = nullptr;
    EXPECT_EQ(listedAs("HookTest::twice"), false);
}

TEST(Hook, ListIsSortedAndDropsHooksThatEnd)
{
    {
        // Made in reverse name order, so the list passes only if it really sorts.
        Hook<void()> second{"HookTest::b"};
        Hook<void()> first{"HookTest::a"};
        first = [] {};
        const std::vector<HookState> all = HookList::all();
        EXPECT_TRUE(std::is_sorted(all.begin(), all.end(),
                                   [](const HookState& a, const HookState& b) { return a.name < b.name; }));
        const std::string text = HookList::describe();
        EXPECT_NE(text.find("HookTest::a filled\nHookTest::b empty\n"), std::string::npos);
    }
    // The inner scope has ended, so both destructors have taken their hooks off the list.
    EXPECT_EQ(listedAs("HookTest::a"), std::nullopt);
    EXPECT_EQ(listedAs("HookTest::b"), std::nullopt);
}

TEST(Hook, PassesReferenceArgumentsThrough)
{
    Hook<void(int&, const std::string&)> hook{"HookTest::out"};
    // Writing through the reference shows that the hook hands on the caller's own variable and not
    // a copy.
    hook = [](int& out, const std::string& s) { out = static_cast<int>(s.size()); };
    int n = 0;
    hook(n, "four");
    EXPECT_EQ(n, 4);
}
