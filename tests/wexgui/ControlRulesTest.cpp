// Guards the list and spin rules of the control stand-ins: a select-string prefers the entry
// equal to the text over a longer one that merely begins with it (so OK without a change keeps
// "Pump" instead of turning it into "Pump2"), sorted lists order without case and then by
// bytes, and spin positions and buddy texts stay within their range.

#include "wexgui/ControlRules.h"

#include <gtest/gtest.h>

using wexctl::ClampToRange;
using wexctl::FindExact;
using wexctl::FindPrefix;
using wexctl::FindSelectString;
using wexctl::ParseBuddyInt;
using wexctl::SortedInsertIndex;

namespace {

// One row of the FindSelectString table. startAfter is the index the search begins behind, -1
// meaning from the top, and expected is the index found or -1 for none. The name goes into
// SCOPED_TRACE, so a failure says which row broke.
struct SelectCase
{
  const char* name;
  std::vector<CString> items;
  int startAfter;
  const char* text;
  int expected;
};

TEST(ControlRules, SelectStringPrefersTheEqualEntry)
{
  // The results ask for equality over the whole wrapped list before any prefix counts. With start
  // 0 in "Pump", "Pump2" the search meets "Pump2" at 1 before it comes round to "Pump" at 0, and
  // still 0 is expected. "PUMP" equals neither entry byte for byte, so the prefix rule takes
  // "pump2" at 0.
  const SelectCase cases[] = {
    {"exact after a longer prefix match", {"Pump2", "Pump"}, -1, "Pump", 1},
    {"Tank1 is not Tank10", {"Tank10", "Tank1", "Tank11"}, -1, "Tank1", 1},
    {"exact match is case-sensitive, prefix is not", {"pump2", "Pump"}, -1, "PUMP", 0},
    {"prefix without case", {"Valve", "motorA"}, -1, "MOTOR", 1},
    {"duplicates take the first", {"A", "B", "A"}, -1, "A", 0},
    {"empty text selects nothing", {"", "A"}, -1, "", -1},
    {"no match", {"Pump", "Tank"}, -1, "Valve", -1},
    {"text longer than every entry", {"Pu"}, -1, "Pump", -1},
    {"empty list", {}, -1, "Pump", -1},
    {"search starts after the index", {"Pump", "Pump2", "Pump"}, 0, "Pump", 2},
    {"search wraps round", {"Pump", "Pump2", "Pump"}, 2, "Pump", 0},
    {"exact anywhere beats a nearer prefix", {"Pump", "Pump2"}, 0, "Pump", 0},
    {"start index out of range searches from the top", {"A", "B"}, 7, "B", 1},
    {"only ASCII letters fold", {"\xC3\x84pfel"}, -1, "\xC3\xA4", -1},
  };
  for (const SelectCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindSelectString(c.items, c.startAfter, c.text), c.expected);
  }
}

// Both functions ignore case, unlike the equality step of FindSelectString. FindPrefix also
// accepts an empty text and answers the first entry, where FindSelectString answers -1.
TEST(ControlRules, FindStringAndFindStringExact)
{
  const std::vector<CString> items = {"Alpha", "beta", "Beta2", "gamma"};
  EXPECT_EQ(FindPrefix(items, -1, "BET"), 1);
  EXPECT_EQ(FindPrefix(items, 1, "BET"), 2);
  EXPECT_EQ(FindPrefix(items, -1, ""), 0);
  EXPECT_EQ(FindPrefix(items, -1, "delta"), -1);
  EXPECT_EQ(FindExact(items, -1, "BETA"), 1);
  EXPECT_EQ(FindExact(items, 1, "beta"), 1);  // wraps back to itself
  EXPECT_EQ(FindExact(items, -1, "Bet"), -1);
}

TEST(ControlRules, SortedInsertionOrdersWithoutCaseThenByBytes)
{
  struct Case
  {
    const char* name;
    std::vector<const char*> inserted;
    std::vector<const char*> expected;
  };
  // "A" and "a" tie without case, so their bytes decide and 0x41 comes before 0x61. "item10"
  // precedes "item2" because the character '1' is below '2'; digits are not read as numbers.
  const Case cases[] = {
    {"case-blind, upper case first among equals", {"b", "A", "a", "B", "c"}, {"A", "a", "B", "b", "c"}},
    {"no natural number order", {"item10", "item2", "Item1"}, {"Item1", "item10", "item2"}},
    {"empty text first", {"x", "", "a"}, {"", "a", "x"}},
    {"non-ASCII bytes after ASCII", {"\xC3\xA9t\xC3\xA9", "zebra", "apple"}, {"apple", "zebra", "\xC3\xA9t\xC3\xA9"}},
    {"equal texts go after their twins", {"a", "a", "A"}, {"A", "a", "a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<CString> list;
    // Each index is worked out against the list as it stands, so the list has to be in order
    // before every insertion, and the index may equal the size to append.
    for (const char* s : c.inserted)
      list.insert(list.begin() + SortedInsertIndex(list, s), CString(s));
    // Fatal on a mismatch, because the loop below indexes expected by the size of list.
    ASSERT_EQ(list.size(), c.expected.size());
    for (size_t i = 0; i < list.size(); ++i)
      EXPECT_EQ(list[i], CString(c.expected[i])) << "at " << i;
  }
}

TEST(ControlRules, SpinPositionsClampToTheRangeEitherWayRound)
{
  struct Case
  {
    int pos, lower, upper, expected;
  };
  // The bounds may come reversed: -3 in 10..0 gives 0, just as -1 does in 0..10.
  const Case cases[] = {
    {5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10}, {5, 10, 0, 5}, {11, 10, 0, 10}, {-3, 10, 0, 0}, {7, 7, 7, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pos << " in " << c.lower << ".." << c.upper);
    EXPECT_EQ(ClampToRange(c.pos, c.lower, c.upper), c.expected);
  }
}

TEST(ControlRules, BuddyTextsParseAsWholeIntegers)
{
  struct Case
  {
    const char* text;
    BOOL ok;
    int value;
  };
  // The whole text has to be a number: outer blanks, a sign and a comma after a digit pass, but
  // "12a" does not. 2147483648 is one above the largest int and fails instead of wrapping.
  const Case cases[] = {
    {"42", TRUE, 42},          {"  -7 ", TRUE, -7},       {"+3", TRUE, 3},        {"1,000", TRUE, 1000},
    {"", FALSE, 0},            {"-", FALSE, 0},           {"12a", FALSE, 0},      {"1.5", FALSE, 0},
    {",1", FALSE, 0},          {"2147483647", TRUE, 2147483647}, {"2147483648", FALSE, 0},
    {"-2147483648", TRUE, -2147483647 - 1}, {"99999999999999999999", FALSE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A value that no row yields, so the last check can prove that a failed parse leaves the
    // output untouched.
    int v = -12345;
    EXPECT_EQ(ParseBuddyInt(c.text, v), c.ok);
    if (c.ok)
      EXPECT_EQ(v, c.value);
    else
      EXPECT_EQ(v, -12345);
  }
}

} // namespace
