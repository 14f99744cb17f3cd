/*
 * Checks an owning pointer array in two ways: by the dialogue of the demo program run as a whole,
 * and directly on `DinPtrTomb` holding small counting objects. Tests hand `add` freshly allocated
 * elements and leave deletion to `remove` and the container's destructor. A static counter shared
 * by the container tests follows each construction and destruction, and the fixture resets it
 * before a test and compares it with zero afterwards. Slot numbers, growth and the walking cursor
 * are checked with a small step N, so that the limits are reached after a few calls.
 */
#include "DinPtrTomb.h"
#include "dialogue.h"

#include <gtest/gtest.h>
#include <string>
#include <type_traits>

namespace {

// ---- The program's dialogue -------------------------------------------------------------

const std::string kDriverOutput =
    "\nMa lesz a holnap tegnapja \n"
    "Tedd a cipodet az ablakba.\n"
    " \n"
    "\n"
    "**** torles:  a\n"
    "***** sikeres torles!\n"
    "\n"
    "Ma lesz holnap tegnapja \n"
    "Tedd a cipodet az ablakba.\n"
    " ";

TEST(OwningArrayDemo, PrintsElevenLinesThenWaitsForEnter) {
    EXPECT_TRUE(console::WaitsForEnter(DEMO_PROGRAM, "", kDriverOutput));
}

TEST(OwningArrayDemo, EndOfInputEndsTheWait) {
    EXPECT_TRUE(console::EndsAtEndOfInput(DEMO_PROGRAM, "", kDriverOutput));
}

// ---- The container ----------------------------------------------------------------------

// Counts how many objects of its kind are alive, so that ownership can be checked.
struct Tracked {
    static int alive;
    int value;
    // Only this constructor counts up. An implicit copy would be counted down on destruction but
    // never up, so elements are made with `new` and handled by pointer.
    explicit Tracked(int v) : value(v) { ++alive; }
    ~Tracked() { --alive; }
};
int Tracked::alive = 0;

using Small = DinPtrTomb<Tracked, 3>;

class OwningArray : public ::testing::Test {
protected:
    // The counter is static and outlives each test, so a leak in one test must not spoil the next.
    void SetUp() override { Tracked::alive = 0; }
    // Runs after the test body has returned, when its local container is already destroyed. A
    // positive count means a leaked element, a negative one a double deletion.
    void TearDown() override { EXPECT_EQ(Tracked::alive, 0) << "an element leaked"; }
};

TEST_F(OwningArray, GrowsByNWhenFullAndKeepsIndices) {
    Small t;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(t.add(new Tracked(i)), i);
    EXPECT_EQ(t.add(new Tracked(3)), 3);  // the first slot of the growth
    for (int i = 0; i < 4; ++i) EXPECT_EQ(t[i]->value, i);
    EXPECT_EQ(t[4], nullptr);
    EXPECT_EQ(t[5], nullptr);  // size is now 2N: slot 2N - 1 is valid and empty
    // The empty pattern accepts any message; here only the exit code matters, which shows that the
    // size is exactly 6.
    EXPECT_EXIT(t[6], ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(t.add(new Tracked(4)), 4);
    EXPECT_EQ(t.add(new Tracked(5)), 5);
    EXPECT_EQ(t.add(new Tracked(6)), 6);  // grows again, to 3N
}

TEST_F(OwningArray, AddReusesTheLowestEmptySlot) {
    Small t;
    for (int i = 0; i < 3; ++i) t.add(new Tracked(i));
    t.add(new Tracked(3));
    EXPECT_EQ(t.remove(3), 1);
    EXPECT_EQ(t.remove(1), 1);
    EXPECT_EQ(Tracked::alive, 2);
    // Slots 1 and 3 are free and 2 is taken, so three additions land in 1, 3 and then 4.
    EXPECT_EQ(t.add(new Tracked(10)), 1);
    EXPECT_EQ(t.add(new Tracked(11)), 3);
    EXPECT_EQ(t.add(new Tracked(12)), 4);
}

TEST_F(OwningArray, RemoveOfAnEmptySlotChangesNothing) {
    Small t;
    t.add(new Tracked(0));
    EXPECT_EQ(t.remove(2), 0);
    EXPECT_EQ(t.remove(0), 1);
    EXPECT_EQ(t.remove(0), 0);
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(OwningArray, IndexOutOfRangeIsFatal) {
    Small t;
    t.add(new Tracked(0));
    // The anchors require the message to be all that is written to standard error; the brackets
    // are escaped because this is a regular expression.
    const char* index_error = "^DinPtrTomb hiba:operator\\[\\] -- index hibas!\n$";
    const char* remove_error = "^DinPtrTomb hiba:a torlesi index hibas!\n$";
    // Each fatal call runs in a child process, so `t` is unchanged here and can still be used
    // below.
    EXPECT_EXIT(t[-1], ::testing::ExitedWithCode(1), index_error);
    EXPECT_EXIT(t[3], ::testing::ExitedWithCode(1), index_error);
    EXPECT_EXIT(t.remove(-1), ::testing::ExitedWithCode(1), remove_error);
    EXPECT_EXIT(t.remove(3), ::testing::ExitedWithCode(1), remove_error);
    EXPECT_EQ(t[2], nullptr);  // size - 1 is accepted
    EXPECT_EQ(t.remove(2), 0);
    EXPECT_EQ(t[0]->value, 0);
}

TEST_F(OwningArray, WalksOnlyTheOccupiedSlots) {
    DinPtrTomb<Tracked, 10> t;
    for (int i = 0; i < 8; ++i) t.add(new Tracked(i));
    for (int i = 0; i < 8; ++i) {
        if (i != 2 && i != 7) t.remove(i);
    }
    t.reset();
    EXPECT_EQ(t.index(), 2);
    EXPECT_EQ(t.current()->value, 2);
    Tracked* p = t.next();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->value, 7);
    EXPECT_EQ(t.current(), p);
    EXPECT_EQ(t.index(), 7);
    // With no occupied slot left, the cursor goes to the last slot, 10 - 1 = 9, and not past it.
    EXPECT_EQ(t.next(), nullptr);
    EXPECT_EQ(t.index(), 9);
    EXPECT_EQ(t.next(), nullptr);  // stays at the end
    EXPECT_EQ(t.index(), 9);
}

TEST_F(OwningArray, AddRemoveAndGrowthLeaveTheCursorWhereItWas) {
    Small t;
    for (int i = 0; i < 3; ++i) t.add(new Tracked(i));
    t.reset();
    t.next();
    ASSERT_EQ(t.index(), 1);
    t.remove(0);
    EXPECT_EQ(t.add(new Tracked(10)), 0);  // below the cursor
    EXPECT_EQ(t.index(), 1);
    // Slots 0 to 2 are full again, so this forces growth while the cursor stands on 1.
    EXPECT_EQ(t.add(new Tracked(11)), 3);  // grows
    EXPECT_EQ(t.index(), 1);
    EXPECT_EQ(t.current()->value, 1);
    t.remove(1);  // the cursor's own element: the cursor stays on the empty slot
    EXPECT_EQ(t.index(), 1);
    EXPECT_EQ(t.current(), nullptr);
    Tracked* p = t.next();  // the walk goes on from there
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->value, 2);
}

TEST_F(OwningArray, EmptyContainerWalksToTheLastSlot) {
    Small t;
    t.reset();
    EXPECT_EQ(t.index(), 2);
    // The index is 2 here and also when the only element sits in the last slot; a null `current()`
    // tells the two apart.
    EXPECT_EQ(t.current(), nullptr);
    EXPECT_EQ(t.next(), nullptr);
}

TEST_F(OwningArray, OnlyElementInTheLastSlot) {
    Small t;
    for (int i = 0; i < 3; ++i) t.add(new Tracked(i));
    t.remove(0);
    t.remove(1);
    t.reset();
    EXPECT_EQ(t.index(), 2);
    EXPECT_EQ(t.current()->value, 2);
    EXPECT_EQ(t.next(), nullptr);
}

TEST_F(OwningArray, AddingANullPointerStoresNothingNew) {
    Small t;
    t.add(new Tracked(0));
    EXPECT_EQ(t.add(nullptr), 1);
    EXPECT_EQ(t.add(new Tracked(1)), 1);  // the slot is still empty
    t.add(new Tracked(2));
    // The returned 3 is the first slot of the growth, which stays empty and is handed out again by
    // the next call.
    EXPECT_EQ(t.add(nullptr), 3);  // full: grows and returns the old size
    EXPECT_EQ(t.add(new Tracked(3)), 3);
}

TEST_F(OwningArray, DestructorDeletesTheRemainingElements) {
    {
        Small t;
        // Seven elements need two growths, 3 to 6 to 9, so the destructor must also cover slots
        // added later, and the hole at 4.
        for (int i = 0; i < 7; ++i) t.add(new Tracked(i));
        t.remove(4);
        EXPECT_EQ(Tracked::alive, 6);
    }
    EXPECT_EQ(Tracked::alive, 0);
}

// A member-wise copy would leave two containers owning, and deleting, the same elements.
TEST_F(OwningArray, CannotBeCopied) {
    EXPECT_FALSE(std::is_copy_constructible<Small>::value);
    EXPECT_FALSE(std::is_copy_assignable<Small>::value);
}

}  // namespace
