// Guards the character counts used where text may hold Chinese: nothing splits a character.

#include "platform/Utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, CountsAndSlices)
{
  const CString s("阀门Valve.trs");
  EXPECT_EQ(Utf8CharCount(s), 11);
  EXPECT_STREQ(Utf8Left(s, 2), "阀门");
  EXPECT_STREQ(Utf8Right(s, 4), ".trs");
  EXPECT_STREQ(Utf8Left(s, Utf8CharCount(s) - 4), "阀门Valve");
  EXPECT_STREQ(Utf8Mid(s, 1, 2), "门V");
  EXPECT_STREQ(Utf8Mid(s, 7), ".trs");
  EXPECT_STREQ(Utf8Right(s, 99), s);
  EXPECT_STREQ(Utf8Left(s, -1), "");
}

TEST(Utf8, TruncatesAtCharacterBoundary)
{
  const CString s("宋体Bold");  // 6 bytes of Chinese, then ASCII
  struct Case { int bytes; const char* want; } cases[] = {
    {0, ""}, {2, ""}, {3, "宋"}, {5, "宋"}, {6, "宋体"}, {7, "宋体B"}, {100, "宋体Bold"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_STREQ(Utf8TruncateBytes(s, c.bytes), c.want);
  }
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
  EXPECT_EQ(Utf8CharCount("\xE9\x98"), 2);
  EXPECT_EQ(Utf8DisplayWidth("阀门ab"), 6);
  EXPECT_STREQ(Utf8LeftColumns("阀门ab", 3), "阀");
  EXPECT_STREQ(Utf8LeftColumns("阀门ab", 5), "阀门a");
}

} // namespace
