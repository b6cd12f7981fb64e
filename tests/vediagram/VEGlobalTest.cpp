// Guards the library's string helpers and bitmap: splitting keeps empty fields between
// separators and gives no field for an empty text, joining is its inverse; a failed image read
// leaves a CVEBitmap without pixel data (also one that held an image before), a good one reads
// its size, its DIB rows bottom-up, and copies independently.

#include "vediagram/VEBitmap.h"
#include "vediagram/VEGlobal.h"

#include "platform/DC.h"
#include "platform/ImageIO.h"

#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SplitCase
{
  const char* name;
  const char* text;
  char sep;
  std::vector<std::string> fields;
};

// A text with k separators gives k + 1 fields, so "a,,b" gives three; only the empty text differs,
// with none. The multibyte case works on single bytes because UTF-8 uses no ASCII byte inside a
// longer character.
const SplitCase kSplitCases[] = {
    {"empty text", "", '@', {}},
    {"no separator", "abc", '@', {"abc"}},
    {"two fields", "a@b", '@', {"a", "b"}},
    {"separator only", "#", '#', {"", ""}},
    {"empty first field", ",FF0000", ',', {"", "FF0000"}},
    {"empty middle field", "a,,b", ',', {"a", "", "b"}},
    {"empty last field", "a,", ',', {"a", ""}},
    {"blank separator", "0 0 100 50", ' ', {"0", "0", "100", "50"}},
    {"multibyte fields", "泵@阀门", '@', {"泵", "阀门"}},
};

TEST(StringArray, SplitKeepsEmptyFieldsAndGivesNoneForAnEmptyText)
{
  for (const SplitCase& c : kSplitCases) {
    SCOPED_TRACE(c.name);
    CStringArray arr;
    // The array starts filled to show that splitting replaces its contents rather than adding to
    // them.
    arr.Add("left over");
    const int n = VEStringToStringArray(c.text, c.sep, arr);
    // The count must stop the test on a mismatch, since the loop below indexes both lists with it.
    ASSERT_EQ(n, static_cast<int>(c.fields.size()));
    ASSERT_EQ(arr.GetSize(), n);
    for (int i = 0; i < n; ++i)
      EXPECT_EQ(arr[i].Str(), c.fields[static_cast<size_t>(i)]) << i;
    // Joining gives the text back.
    CString joined("stale");
    // The target starts filled as well, so the empty case proves that joining no fields still
    // overwrites it with an empty text.
    VEStringArrayToString(arr, c.sep, joined);
    EXPECT_EQ(joined, CString(c.text));
  }
}

TEST(StringArray, TextSeparatorsUseTheirFirstByte)
{
  CStringArray arr;
  // Only '#' splits here; the commas stay inside the fields, which leaves each pair whole for a
  // second split.
  EXPECT_EQ(VEStringToStringArray("k1,v1#k2,v2", "#", arr), 2);
  EXPECT_EQ(arr[1], CString("k2,v2"));
  EXPECT_EQ(VEStringToStringArray("a#b", "", arr), 1) << "no separator: one field";
  EXPECT_EQ(VEStringToStringArray("", "", arr), 0);
  CString s;
  VEStringArrayToString(CStringArray(), "@", s);
  EXPECT_EQ(s, CString(""));
}

// Writes a one-colour PNG below the test root and returns its path. The checks are EXPECT because
// gtest's ASSERT macros only work in functions returning void.
CString WriteImage(const std::string& name, int w, int h)
{
  CBitmap b;
  EXPECT_TRUE(b.CreateImage(w, h, RGB(10, 20, 30)));
  const std::string path = testenv::Root() + "/" + name;
  EXPECT_TRUE(ImageSavePng(b, path.c_str()));
  return CString(path);
}

TEST(VEBitmap, FailedReadsLeaveNoPixelData)
{
  const std::string dir = testenv::MakeDir("images");
  testenv::WriteFile(dir + "/note.png", "this is no image");
  testenv::WriteFile(dir + "/empty.bmp", "");
  const CString good = WriteImage("good.png", 6, 4);
  struct Case
  {
    const char* name;
    CString path;
  } cases[] = {
      {"missing file", CString(dir.c_str()) + "/missing.png"},
      {"empty path", ""},
      {"text named like an image", CString(dir.c_str()) + "/note.png"},
      {"empty file", CString(dir.c_str()) + "/empty.bmp"},
      {"a folder", CString(dir.c_str())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVEBitmap bmp;
    // Each case first loads a good image and sets a colour, so the failed read has old state to
    // clear.
    ASSERT_TRUE(bmp.Read(good));
    bmp.SetTransparentColor(RGB(1, 1, 1));
    EXPECT_FALSE(bmp.Read(c.path));
    EXPECT_FALSE(bmp.HasData());
    EXPECT_EQ(bmp.GetWidth(), 0);
    EXPECT_EQ(bmp.GetHeight(), 0);
    EXPECT_EQ(bmp.GetBitmapInfo(), nullptr);
    EXPECT_EQ(bmp.GetBits(), nullptr);
    EXPECT_EQ(bmp.GetGdiBitmap(), nullptr);
    EXPECT_EQ(bmp.GetTransparentColor(), CLR_INVALID);
    CImageDC dc(20, 20);
    EXPECT_FALSE(bmp.Stretch(&dc, 0, 0, 10, 10, 0, 0, 6, 4));
    // The colour passed along with a failing read must not be stored either.
    EXPECT_FALSE(bmp.Read(c.path, RGB(10, 20, 30)));
    EXPECT_EQ(bmp.GetTransparentColor(), CLR_INVALID);
  }
}

TEST(VEBitmap, ReadsSizePixelsAndABottomUpDib)
{
  CVEBitmap bmp;
  ASSERT_TRUE(bmp.Read(WriteImage("six.png", 6, 4), RGB(10, 20, 30)));
  EXPECT_EQ(bmp.GetWidth(), 6);
  EXPECT_EQ(bmp.GetHeight(), 4);
  EXPECT_EQ(bmp.GetTransparentColor(), RGB(10, 20, 30));
  EXPECT_EQ(bmp.GetCornerColor(), RGB(10, 20, 30));
  const BITMAPINFO* info = bmp.GetBitmapInfo();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->bmiHeader.biWidth, 6);
  // A positive height marks the rows as bottom-up; a top-down DIB would have -4 here.
  EXPECT_EQ(info->bmiHeader.biHeight, 4);
  EXPECT_EQ(info->bmiHeader.biBitCount, 32);
  const auto* bits = static_cast<const BYTE*>(bmp.GetBits());
  EXPECT_EQ(bits[0], 30);  // blue, green, red, alpha
  EXPECT_EQ(bits[1], 20);
  EXPECT_EQ(bits[2], 10);
  EXPECT_EQ(bits[3], 255);

  CImageDC dc(20, 20);
  // The target covers x 2 to 13 and y 2 to 9, so (13, 9) is the last painted pixel and (14, 10) is
  // still background. The whole image has the transparent colour and is painted all the same:
  // Stretch does not leave that colour out.
  EXPECT_TRUE(bmp.Stretch(&dc, 2, 2, 12, 8, 0, 0, 6, 4));
  EXPECT_EQ(dc.GetPixel(13, 9), RGB(10, 20, 30));
  EXPECT_EQ(dc.GetPixel(14, 10), RGB(255, 255, 255));
}

TEST(VEBitmap, CopiesAndTakenBitmapsOwnTheirPixels)
{
  CImageDC src(4, 4, RGB(200, 0, 0));
  CVEBitmap a;
  ASSERT_TRUE(a.MakeNewBitmap(&src, nullptr));
  a.SetCornerTransparent(TRUE);
  // Repainting the source after the copy shows whether the bitmap shares pixels with the DC.
  src.FillSolidRect(0, 0, 4, 4, RGB(0, 200, 0));
  EXPECT_EQ(a.GetPixel(1, 1), RGB(200, 0, 0)) << "the DC's later drawing does not reach the copy";

  CVEBitmap b(a);
  EXPECT_TRUE(b.IsCornerTransparent());
  // Clearing the copy must not touch a, which is then used to fill b again.
  b.Clear();
  EXPECT_FALSE(b.HasData());
  EXPECT_TRUE(a.HasData());
  b = a;
  EXPECT_EQ(b.GetWidth(), 4);
  // The casts choose the overload that takes a DC. Unlike a failed Read, a refused call keeps the
  // old image.
  EXPECT_FALSE(b.MakeNewBitmap(static_cast<CDC*>(nullptr), static_cast<CBitmap*>(nullptr)));
  EXPECT_TRUE(b.HasData()) << "a refused source leaves the pixels";
  EXPECT_TRUE(b.MakeNewBitmap(&src.GetBitmap(), nullptr));
  // The source was repainted green above, so this pixel shows that the new image replaced the red
  // one.
  EXPECT_EQ(b.GetPixel(0, 0), RGB(0, 200, 0));
}

} // namespace
