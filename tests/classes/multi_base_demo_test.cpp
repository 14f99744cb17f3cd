// Tests that a Szarmaztatott object hands its constructor arguments on to its two bases, copies
// them member by member and holds both base parts in order. The included source has its main
// renamed to leave the test program a single entry point.
#define main multi_base_demo_main
#include "multi_base_demo.cpp"
#undef main

#include "dialogue.h"

#include <gtest/gtest.h>
#include <type_traits>

namespace {

TEST(MultiBaseDemo, WritesNothingAndWaitsForEnter) {
    EXPECT_TRUE(console::WaitsForEnter(DEMO_PROGRAM, "", ""));
}

TEST(MultiBaseDemo, EndOfInputEndsTheWait) {
    EXPECT_TRUE(console::EndsAtEndOfInput(DEMO_PROGRAM, "", ""));
}

TEST(MultipleInheritance, ConstructorPassesTheArgumentsToBothBases) {
    const char* text = "Sabetira";
    Szarmaztatott d(23, 1979L, true, text, 'N');
    EXPECT_EQ(d.egesz, 23);
    EXPECT_EQ(d.hosszu, 1979L);
    EXPECT_TRUE(d.logikai);
    // Comparing two char pointers with EXPECT_EQ compares addresses, not characters.
    EXPECT_EQ(d.szoveg, text);

    // 40000000000 needs more than 32 bits, so a narrowing on the way to the base would change it.
    // The test relies on a 64-bit long.
    Szarmaztatott f(-1, 40000000000L, false, "", 'x');
    EXPECT_EQ(f.hosszu, 40000000000L);
    EXPECT_FALSE(f.logikai);
}

TEST(MultipleInheritance, CopyHoldsTheSameValuesAndTheSamePointer) {
    const char* text = "Sabetira";
    Szarmaztatott eredeti(23, 1979L, true, text, 'N');
    Szarmaztatott masolat(eredeti);
    EXPECT_EQ(masolat.egesz, 23);
    EXPECT_EQ(masolat.hosszu, 1979L);
    EXPECT_TRUE(masolat.logikai);
    EXPECT_EQ(masolat.szoveg, eredeti.szoveg);  // the pointer, not a copy of the characters
    EXPECT_EQ(masolat.szoveg, text);
}

TEST(MultipleInheritance, Alap1PartComesFirstInTheObject) {
    Szarmaztatott d(1, 2L, true, "a", 'b');
    // Each static_cast yields the address of that base part within d; as char pointers the two can
    // be compared.
    const char* first = reinterpret_cast<const char*>(static_cast<Alap1*>(&d));
    const char* second = reinterpret_cast<const char*>(static_cast<Alap2*>(&d));
    EXPECT_LT(first, second);
    EXPECT_TRUE((std::is_base_of<Alap1, Szarmaztatott>::value));
    EXPECT_TRUE((std::is_base_of<Alap2, Szarmaztatott>::value));
}

}  // namespace
