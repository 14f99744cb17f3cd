#include "dialogue.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#define main string_cursor_demo_main
#include "string_cursor_demo.cpp"
#undef main

#if defined(__SANITIZE_ADDRESS__)
#define UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ASAN 1
#endif
#endif

namespace {

// ---- The program's dialogue -------------------------------------------------------------

const std::string kDriverOutput = "Hello\n1\n0\n0\n1\nC++\nH e l l o ";

TEST(StringCursorDemo, PrintsSevenLinesThenWaitsForEnter) {
    EXPECT_TRUE(console::WaitsForEnter(DEMO_PROGRAM, "", kDriverOutput));
}

TEST(StringCursorDemo, EndOfInputEndsTheWait) {
    EXPECT_TRUE(console::EndsAtEndOfInput(DEMO_PROGRAM, "", kDriverOutput));
}

// ---- String and Stringiterator ----------------------------------------------------------

std::string shown(String& s) {
    std::ostringstream os;
    os << s;
    return os.str();
}

// The characters of `calls` successive calls, end markers included.
std::string walk(Stringiterator& it, int calls) {
    std::string got;
    for (int i = 0; i < calls; ++i) got += it();
    return got;
}

std::string walk(String& s, int calls) {
    Stringiterator it(s);
    return walk(it, calls);
}

TEST(String, EmptyTextAndDefaultStringPrintUres) {
    String ures("");
    String alap;
    String negativ(-3);  // a negative size is taken as 0
    for (String* s : {&ures, &alap, &negativ}) {
        EXPECT_EQ(shown(*s), "<ures>");
        EXPECT_EQ(!*s, 1);
        EXPECT_EQ(walk(*s, 2), std::string(2, '\0'));
    }
}

TEST(String, NumberBuiltStringPrintsNothingAndIsNotEmpty) {
    String n(5);
    EXPECT_EQ(shown(n), "");
    EXPECT_EQ(!n, 0);
    // Five zero bytes of room, then the end marker: never garbage.
    EXPECT_EQ(walk(n, 6), std::string(6, '\0'));
    EXPECT_EQ(!String("x"), 0);
}

TEST(String, IteratorRewindsAfterTheEndMarker) {
    String s("Hello");
    Stringiterator it(s);
    EXPECT_EQ(walk(it, 7), std::string("Hello\0H", 7));
    EXPECT_EQ(walk(it, 6), std::string("ello\0H", 6));  // each pass starts over
}

TEST(String, IteratorFollowsItsStringWithoutCopyingIt) {
    String s("Hello");
    Stringiterator it(s);
    s = "Hi";
    EXPECT_EQ(walk(it, 4), std::string("Hi\0H", 4));
}

TEST(String, CopyHasItsOwnBuffer) {
    String a("abc");
    String b(a);
    a += "d";
    EXPECT_EQ(shown(a), "abcd");
    EXPECT_EQ(shown(b), "abc");
}

TEST(String, AppendingToItselfDoublesTextAndLength) {
    String s("Hello");
    s += s;
    EXPECT_EQ(shown(s), "HelloHello");
    EXPECT_EQ(walk(s, 12), std::string("HelloHello\0H", 12));
}

TEST(String, AppendAndConcatenation) {
    String a("ab");
    String b("cd");
    String c = a + b;
    EXPECT_EQ(shown(c), "abcd");
    EXPECT_EQ(shown(a), "ab");
    a += "xyz";
    EXPECT_EQ(walk(a, 6), std::string("abxyz\0", 6));
    String room(3);  // the room behind an empty text is kept, zero-filled
    room += "ab";
    EXPECT_EQ(walk(room, 7), std::string("ab\0\0\0\0a", 7));
}

TEST(String, AssignmentTakesTextAndLength) {
    String s("hello!");
    s = "C++";
    EXPECT_EQ(walk(s, 5), std::string("C++\0C", 5));
    String alap;
    alap = s;
    EXPECT_EQ(shown(alap), "C++");
    String n(4);
    s = n;
    EXPECT_EQ(shown(s), "");
    EXPECT_EQ(!s, 0);
}

TEST(String, SelfAssignmentLeavesTextAndLength) {
    String s("Hello");
    String& same = s;
    s = same;
    EXPECT_EQ(shown(s), "Hello");
    EXPECT_EQ(walk(s, 7), std::string("Hello\0H", 7));

    String n(6);
    std::istringstream in("ab\n");
    in >> n;
    String& also = n;
    n = also;
    EXPECT_EQ(walk(n, 8), std::string("ab\0\0\0\0\0a", 8));
}

TEST(String, ComparisonsFollowCharacterCodes) {
    struct Case {
        const char* a;
        const char* b;
        int eq, lt, gt;
    };
    const Case cases[] = {
        {"hello!", "Hello", 0, 0, 1},  // 'h' has a higher code than 'H'
        {"Hello", "hello!", 0, 1, 0},  // and the other way round
        {"Hello", "Hello", 1, 0, 0},   // equal texts
        {"Hell", "Hello", 0, 1, 0},    // a prefix sorts first
        {"", "a", 0, 1, 0},            // so does the empty text
        {"", "", 1, 0, 0},             // two empty texts are equal
    };
    for (const Case& c : cases) {
        String a(c.a);
        String b(c.b);
        EXPECT_EQ(a == b, c.eq) << c.a << " == " << c.b;
        EXPECT_EQ(a < b, c.lt) << c.a << " < " << c.b;
        EXPECT_EQ(a > b, c.gt) << c.a << " > " << c.b;
    }
}

TEST(String, InputReadsIntoTheExistingBufferAndKeepsLength) {
    String n(10);
    std::istringstream in("abcde\nxy\n");
    in >> n;
    EXPECT_TRUE(in);
    EXPECT_EQ(shown(n), "abcde");
    EXPECT_EQ(n == String("abcde"), 1);  // equal texts, different lengths
    EXPECT_EQ(!n, 0);
    // Ten bytes of room, then the end marker, then the first character again.
    EXPECT_EQ(walk(n, 12), std::string("abcde\0\0\0\0\0\0a", 12));

    // A shorter line overwrites only its own characters and terminator.
    in >> n;
    EXPECT_EQ(shown(n), "xy");
    EXPECT_EQ(walk(n, 12), std::string("xy\0de\0\0\0\0\0\0x", 12));
}

TEST(String, InputStoresAtMostLengthMinusOneCharacters) {
    String s("xyz");
    std::istringstream in("hello\nnext\n");
    in >> s;
    EXPECT_EQ(shown(s), "he");
    EXPECT_TRUE(in.fail());  // the line did not fit: as the stream's getline reports it
    EXPECT_EQ(walk(s, 5), std::string("he\0\0h", 5));

    String n(4);
    std::istringstream exact("abc\n");
    exact >> n;
    EXPECT_FALSE(exact.fail());
    EXPECT_EQ(shown(n), "abc");
}

// A string without a buffer (the default constructor's) is the empty text in every operation:
// none passes its null pointer to the C string functions.
TEST(String, WithoutBufferBehavesAsTheEmptyText) {
    String alap;
    String masolat(alap);
    EXPECT_EQ(shown(masolat), "<ures>");
    EXPECT_EQ(!masolat, 1);

    String fel("ab");
    fel += alap;  // appending it appends nothing
    EXPECT_EQ(walk(fel, 3), std::string("ab\0", 3));
    String jobbra = fel + alap;
    EXPECT_EQ(shown(jobbra), "ab");

    String cel;
    cel += alap;  // appending to it
    EXPECT_EQ(shown(cel), "<ures>");
    String szoveg;
    szoveg += "xy";
    EXPECT_EQ(walk(szoveg, 3), std::string("xy\0", 3));
    String osszeg;
    String balra = osszeg + fel;
    EXPECT_EQ(shown(balra), "ab");

    String ra("abc");
    ra = alap;  // assigning it
    EXPECT_EQ(shown(ra), "<ures>");
    EXPECT_EQ(!ra, 1);
    String ures;
    ures = String("C++");  // assigning to it
    EXPECT_EQ(shown(ures), "C++");

    String alap2;
    String ures_szoveg("");
    String a("a");
    EXPECT_EQ(alap == alap2, 1);
    EXPECT_EQ(alap == ures_szoveg, 1);
    EXPECT_EQ(ures_szoveg == alap, 1);
    EXPECT_EQ(alap < a, 1);
    EXPECT_EQ(a > alap, 1);
    EXPECT_EQ(alap > a, 0);
    EXPECT_EQ(a < alap, 0);

    std::istringstream in("hello\n");  // room for nothing: the stream fails, nothing stored
    in >> alap;
    EXPECT_TRUE(in.fail());
    EXPECT_EQ(shown(alap), "<ures>");
    EXPECT_EQ(walk(alap, 2), std::string(2, '\0'));
}

// A buffer that cannot be obtained stops the program through the assertion. Every request
// above a few tens of MiB is made to fail in the death-test child.
constexpr int kFits = 40 << 20;
constexpr int kTooBig = 256 << 20;

void limit_memory() {
#ifndef UNDER_ASAN
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    rlimit r;
    r.rlim_cur = r.rlim_max = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (64 << 20);
    setrlimit(RLIMIT_AS, &r);
#endif
}

TEST(StringDeathTest, FailedAllocationStopsThroughTheAssertion) {
#ifdef UNDER_ASAN
    // The sanitizer's allocator reads its options at start: the child must be started anew.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* old = std::getenv("ASAN_OPTIONS");
    std::string saved = old ? old : "";
    setenv("ASAN_OPTIONS",
           (saved + ":allocator_may_return_null=1:max_allocation_size_mb=64").c_str(), 1);
#endif
    EXPECT_DEATH(
        {
            limit_memory();
            String s(kTooBig);
        },
        "Assertion `str!=0' failed");
    EXPECT_DEATH(
        {
            limit_memory();
            String s(kFits);
            s += s;
        },
        "Assertion `p!=0' failed");
#ifdef UNDER_ASAN
    if (old)
        setenv("ASAN_OPTIONS", saved.c_str(), 1);
    else
        unsetenv("ASAN_OPTIONS");
#endif
}

}  // namespace
