// Guards code page 936 conversion for outside files: Chinese texts survive a round trip,
// and bytes that are not code page 936 (or characters it lacks) fail instead of vanishing.

#include "platform/CodePage.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePage, Cp936RoundTrip)
{
  struct Case { const char* name; const char* utf8; const char* cp936; } cases[] = {
    {"valve", "阀门", "\xB7\xA7\xC3\xC5"},
    {"menu text", "关闭(&C)", "\xB9\xD8\xB1\xD5(&C)"},
    {"font face", "新宋体", "\xD0\xC2\xCB\xCE\xCC\xE5"},
    {"mixed", "Tank 罐1", "Tank \xB9\xDE" "1"},
    {"euro sign", "€", "\x80"},
    {"empty", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes;
    ASSERT_TRUE(Utf8ToCP936(c.utf8, bytes));
    EXPECT_EQ(bytes, c.cp936);
    CString back;
    ASSERT_TRUE(CP936ToUtf8(bytes, back));
    EXPECT_STREQ(back, c.utf8);
    // glibc's "GBK" is the same table under another name.
    std::string gbk;
    ASSERT_TRUE(ConvertEncoding(c.utf8, "UTF-8", "GBK", gbk));
    EXPECT_EQ(gbk, c.cp936);
  }
}

TEST(CodePage, RefusesWhatCannotBeConverted)
{
  struct Case { const char* name; std::string in; const char* from; const char* to; } cases[] = {
    {"bad trail byte", "\x81\x20", "CP936", "UTF-8"},
    {"byte 0xFF", "ab\xFF", "CP936", "UTF-8"},
    {"lead byte cut short", "\xB7\xA7\xC3", "CP936", "UTF-8"},
    {"emoji not in GBK", "阀😀", "UTF-8", "CP936"},
    {"hangul not in GBK", "가", "UTF-8", "CP936"},
    {"invalid UTF-8 in", "\xC0\xAF", "UTF-8", "CP936"},
    {"surrogate in UTF-8", "\xED\xA0\x80", "UTF-8", "CP936"},
    {"unknown charset", "abc", "NO-SUCH-CHARSET", "UTF-8"},
    {"lenient option refused", "\x81\x20", "CP936", "UTF-8//IGNORE"},
    {"empty name", "abc", "", "UTF-8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out = "stale";
    EXPECT_FALSE(ConvertEncoding(c.in, c.from, c.to, out));
    EXPECT_TRUE(out.empty());
  }
  CString utf8("stale");
  EXPECT_FALSE(CP936ToUtf8("\x81\x20", utf8));
  EXPECT_TRUE(utf8.IsEmpty());
  std::string cp936 = "stale";
  EXPECT_FALSE(Utf8ToCP936("😀", cp936));
  EXPECT_TRUE(cp936.empty());
}

TEST(CodePage, OtherCharsets)
{
  // GB18030 holds every character, so the emoji that GBK lacks goes through.
  std::string gb18030;
  ASSERT_TRUE(ConvertEncoding("阀😀", "UTF-8", "GB18030", gb18030));
  EXPECT_EQ(gb18030, "\xB7\xA7\x94\x39\xFC\x36");
  // Output four times the input: the buffer has to grow.
  std::string ascii(5000, 'a'), utf32;
  ASSERT_TRUE(ConvertEncoding(ascii, "UTF-8", "UTF-32LE", utf32));
  EXPECT_EQ(utf32.size(), 20000u);
  std::string back;
  ASSERT_TRUE(ConvertEncoding(utf32, "UTF-32LE", "UTF-8", back));
  EXPECT_EQ(back, ascii);
  // A stateful charset must end with its shift back to ASCII.
  std::string jis;
  ASSERT_TRUE(ConvertEncoding("日本", "UTF-8", "ISO-2022-JP", jis));
  EXPECT_EQ(jis, "\x1B$BF|K\\\x1B(B");
}

TEST(CodePage, OutsideTextUtf8FirstThenCp936)
{
  struct Case { const char* name; std::string in; BOOL ok; const char* want; } cases[] = {
    {"ascii", "Valves.trs", TRUE, "Valves.trs"},
    {"utf-8 kept", "阀门.trs", TRUE, "阀门.trs"},
    {"cp936 decoded", "\xB7\xA7\xC3\xC5.trs", TRUE, "阀门.trs"},
    {"neither", "\xB7\xA7\xC3\xFF", FALSE, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CString out("stale");
    EXPECT_EQ(DecodeUtf8OrCP936(c.in, out), c.ok);
    EXPECT_STREQ(out, c.want);
  }
}

} // namespace
