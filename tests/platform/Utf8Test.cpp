// Guards the character counts used where text may hold Chinese: nothing splits a character.

#include "platform/Utf8.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(Utf8, CountsAndSlices)
{
  // Two Chinese characters of three bytes each and nine ASCII ones: 15 bytes, but 11 characters.
  const CString s("阀门Valve.trs");
  EXPECT_EQ(Utf8CharCount(s), 11);
  EXPECT_STREQ(Utf8Left(s, 2), "阀门");
  EXPECT_STREQ(Utf8Right(s, 4), ".trs");
  EXPECT_STREQ(Utf8Left(s, Utf8CharCount(s) - 4), "阀门Valve");
  EXPECT_STREQ(Utf8Mid(s, 1, 2), "门V");
  // Without a count the slice runs to the end; index 7 skips the two Chinese characters and
  // "Valve".
  EXPECT_STREQ(Utf8Mid(s, 7), ".trs");
  // A count past the end gives the whole text, and a negative one gives an empty string.
  EXPECT_STREQ(Utf8Right(s, 99), s);
  EXPECT_STREQ(Utf8Left(s, -1), "");
}

TEST(Utf8, TruncatesAtCharacterBoundary)
{
  const CString s("宋体Bold");  // 6 bytes of Chinese, then ASCII
  // A limit inside a character falls back to the boundary before it: 5 bytes would cut the second
  // character, so only the first three are kept.
  struct Case { int bytes; const char* want; } cases[] = {
    {0, ""}, {2, ""}, {3, "宋"}, {5, "宋"}, {6, "宋体"}, {7, "宋体B"}, {100, "宋体Bold"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_STREQ(Utf8TruncateBytes(s, c.bytes), c.want);
  }
  // One of the five bytes is for the terminator, so four are left for text and only the first
  // character fits. The array starts uninitialised, and its last byte must be zero too, though the
  // text and its terminator end at index 3.
  char field[5];
  Utf8CopyToField(s, field, sizeof field);
  EXPECT_STREQ(field, "宋");
  EXPECT_EQ(field[4], 0);
}

TEST(Utf8, ValidityAndWidth)
{
  EXPECT_TRUE(Utf8IsValid("plain"));
  EXPECT_TRUE(Utf8IsValid("阀门"));
  EXPECT_FALSE(Utf8IsValid("\xB7\xA7\xC3\xC5"));  // 阀门 in code page 936
  EXPECT_FALSE(Utf8IsValid("\xC0\xAF"));          // overlong
  EXPECT_FALSE(Utf8IsValid("\xED\xA0\x80"));      // surrogate
  EXPECT_FALSE(Utf8IsValid("\xE9\x98"));          // cut short
  // Counting still works on malformed text: the two bytes of the cut sequence count as one
  // character each.
  EXPECT_EQ(Utf8CharCount("\xE9\x98"), 2);
  EXPECT_EQ(Utf8DisplayWidth("阀门ab"), 6);
  // A Chinese character takes two columns, so the second one would end at column 4 and is left out
  // whole.
  EXPECT_STREQ(Utf8LeftColumns("阀门ab", 3), "阀");
  EXPECT_STREQ(Utf8LeftColumns("阀门ab", 5), "阀门a");
}

TEST(Utf8, SequencesAtTheEdgesOfWellFormed)
{
  using namespace std::string_literals;
  // Length 0 marks a malformed sequence, whose cp is not compared. The last row splits its literal
  // because \xE9A would be read as a single hex escape.
  struct Case { const char* name; std::string bytes; size_t length; char32_t cp; } cases[] = {
    {"ASCII", "A", 1, U'A'},
    {"NUL is a character", "\0"s, 1, 0},
    {"two bytes", "\xC3\xA9", 2, U'\u00E9'},
    {"three bytes", "\xE9\x98\x80", 3, U'\u9600'},
    {"four bytes", "\xF0\x9F\x98\x80", 4, U'\U0001F600'},
    {"highest", "\xF4\x8F\xBF\xBF", 4, U'\U0010FFFF'},
    {"stray continuation", "\x80", 0, 0},
    {"overlong two", "\xC0\xAF", 0, 0},
    {"overlong three", "\xE0\x80\xAF", 0, 0},
    {"overlong four", "\xF0\x80\x80\xAF", 0, 0},
    {"surrogate", "\xED\xA0\x80", 0, 0},
    {"above U+10FFFF", "\xF4\x90\x80\x80", 0, 0},
    {"five-byte form", "\xF8\x88\x80\x80\x80", 0, 0},
    {"FE", "\xFE", 0, 0},
    {"cut short", "\xE9\x98", 0, 0},
    {"NUL inside", "\xE9\0\x80"s, 0, 0},
    {"ASCII inside", "\xE9" "A\x80", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // No row expects this value, so a call that succeeds without writing cp fails the comparison
    // below.
    char32_t cp = 0xDEAD;
    EXPECT_EQ(Utf8SequenceAt(c.bytes, 0, &cp), c.length);
    if (c.length)
      EXPECT_EQ(cp, c.cp);
    // Each byte of a malformed sequence stands alone.
    EXPECT_EQ(Utf8IsValid(c.bytes), c.length == c.bytes.size());
    EXPECT_EQ(Utf8CharCount(CString(c.bytes)), c.length ? 1 + int(c.bytes.size() - c.length) : int(c.bytes.size()));
  }
  EXPECT_EQ(Utf8SequenceAt("ab", 2), 0u);
  // The s suffix keeps the embedded NULs in the string; validation has to read past them to the
  // bytes behind.
  EXPECT_TRUE(Utf8IsValid("a\0\xC3\xA9\0"s));
  EXPECT_FALSE(Utf8IsValid("a\0\xC3\0"s));
  EXPECT_TRUE(Utf8IsValid(""));
}

} // namespace
