// Guards the byte-counting CString operations that the ported code leans on.

#include "platform/CString.h"

#include <gtest/gtest.h>

namespace {

TEST(CString, ExtractionClampsLikeMfc)
{
  const CString s("Valves.TRS");
  // Counts and starts outside the text are clamped. Mid(-3, 2) starts at 0 and keeps its count of
  // 2, so it gives "Va", not an empty string.
  struct Case { const char* name; CString got; const char* want; } cases[] = {
    {"Left", s.Left(6), "Valves"},
    {"Left past end", s.Left(99), "Valves.TRS"},
    {"Left negative", s.Left(-1), ""},
    {"Right", s.Right(4), ".TRS"},
    {"Right past end", s.Right(99), "Valves.TRS"},
    {"Mid", s.Mid(7), "TRS"},
    {"Mid count", s.Mid(1, 3), "alv"},
    {"Mid past end", s.Mid(50, 3), ""},
    {"Mid negative first", s.Mid(-3, 2), "Va"},
    {"SpanExcluding", s.SpanExcluding("."), "Valves"},
    {"SpanIncluding", s.SpanIncluding("Val"), "Val"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(c.got, c.want);
  }
}

TEST(CString, Searching)
{
  const CString s("a\\b\\c.jmg");
  EXPECT_EQ(s.Find('\\'), 1);
  EXPECT_EQ(s.Find('\\', 2), 3);
  EXPECT_EQ(s.Find("c.j"), 4);
  EXPECT_EQ(s.Find("zz"), -1);
  EXPECT_EQ(s.Find('a', 99), -1);
  EXPECT_EQ(s.ReverseFind('\\'), 3);
  EXPECT_EQ(s.ReverseFind('x'), -1);
  // FindOneOf returns the first place where any listed character stands, so the backslash at 1
  // comes before the dot at 5, though the dot is listed first.
  EXPECT_EQ(s.FindOneOf(".\\"), 1);
  EXPECT_EQ(CString().Find(""), 0);
}

TEST(CString, Changing)
{
  CString s("  Pump 1\t\r\n");
  s.Trim();
  EXPECT_STREQ(s, "Pump 1");
  CString t("xxPumpxx");
  EXPECT_STREQ(t.Trim('x'), "Pump");
  CString u("AbC.TrS");
  EXPECT_STREQ(CString(u).MakeLower(), "abc.trs");
  EXPECT_STREQ(CString(u).MakeUpper(), "ABC.TRS");

  CString r("a@b@@c");
  // The calls below work on the same r, so each result depends on those before it. Replace and
  // Remove return how many they changed, Insert and Delete the new length: the six colons left
  // here become six dashes, which Remove then takes out.
  EXPECT_EQ(r.Replace("@", "::"), 3);
  EXPECT_STREQ(r, "a::b::::c");
  EXPECT_EQ(r.Replace("", "x"), 0);
  EXPECT_EQ(r.Replace(':', '-'), 6);
  EXPECT_EQ(r.Remove('-'), 6);
  EXPECT_STREQ(r, "abc");
  EXPECT_EQ(r.Insert(1, "XY"), 5);
  EXPECT_EQ(r.Insert(99, '!'), 6);
  EXPECT_STREQ(r, "aXYbc!");
  EXPECT_EQ(r.Delete(1, 2), 4);
  EXPECT_EQ(r.Delete(10, 2), 4);
  EXPECT_STREQ(r, "abc!");
}

TEST(CString, CompareAndFormat)
{
  EXPECT_EQ(CString("abc").Compare("abd"), -1);
  EXPECT_EQ(CString("abc").Compare("abc"), 0);
  EXPECT_EQ(CString("ABC.trs").CompareNoCase("abc.TRS"), 0);
  EXPECT_EQ(CString("b").CompareNoCase("A"), 1);
  EXPECT_TRUE(CString("x") == "x");
  EXPECT_TRUE(CString("x") != CString("y"));

  CString f;
  f.Format("%s=%d %5.1f", "n", 42, 3.14159);
  EXPECT_STREQ(f, "n=42   3.1");
  f.AppendFormat("|%c", 'z');
  EXPECT_STREQ(f, "n=42   3.1|z");
  std::string big(5000, 'q');
  f.Format("%s", big.c_str());
  EXPECT_EQ(f.GetLength(), 5000);
}

TEST(CString, TokenizeAndBuffers)
{
  const CString s("@@a@bb@@c@");
  std::vector<std::string> got;
  int pos = 0;
  // Runs of @ count as one separator, so no empty tokens appear; pos turns to -1 when none is
  // left.
  for (CString tok = s.Tokenize("@", pos); pos != -1; tok = s.Tokenize("@", pos))
    got.push_back(tok.GetString());
  EXPECT_EQ(got, (std::vector<std::string>{"a", "bb", "c"}));

  CString b;
  char* p = b.GetBuffer(10);
  std::snprintf(p, 10, "%s", "hi");
  // The text was written straight into the buffer, so ReleaseBuffer has to run before b is used
  // again; it takes the new length from the NUL.
  b.ReleaseBuffer();
  EXPECT_STREQ(b, "hi");
  EXPECT_EQ(b.GetLength(), 2);
  EXPECT_EQ(b.GetAt(5), 0);
}

TEST(CString, LengthsCountBytes)
{
  const CString s("泵A");  // three bytes for the Chinese character
  EXPECT_EQ(s.GetLength(), 4);
  EXPECT_STREQ(s.Right(1), "A");
}

} // namespace
