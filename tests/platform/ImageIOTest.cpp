// Guards image files and DIBs: a BMP written from a surface reads back pixel for pixel (by our
// loader and by gdk-pixbuf) and is a 24-bit bottom-up file; every image format the programs
// open decodes; a bad or missing file fails cleanly and leaves the bitmap alone; a failed
// save leaves nothing behind; DIBs draw with their bottom-up row order.

#include "DCTestUtil.h"

#include "platform/ImageIO.h"
#include "tests/support/TestEnv.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <gtest/gtest.h>

#include <dirent.h>

#include <cstring>
#include <string>
#include <vector>

using namespace dctest;

namespace {

// A picture with every channel value in use, on an odd width so that rows need padding.
void Paint(CImageDC& dc)
{
  for (int y = 0; y < dc.Height(); ++y)
    for (int x = 0; x < dc.Width(); ++x)
      dc.SetPixel(x, y, RGB((x * 37 + y) & 0xFF, (y * 53 + x * 3) & 0xFF, (x * y) & 0xFF));
  CPen pen(PS_SOLID, 3, kRed);
  dc.SelectObject(&pen);
  dc.Ellipse(2, 2, 20, 15);
}

void ExpectSamePixels(const CBitmap& a, const CBitmap& b)
{
  ASSERT_EQ(a.Width(), b.Width());
  ASSERT_EQ(a.Height(), b.Height());
  int diffs = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      diffs += a.GetPixel(x, y) != b.GetPixel(x, y);
  EXPECT_EQ(diffs, 0);
}

COLORREF PixbufPixel(GdkPixbuf* pb, int x, int y)
{
  const guchar* p = gdk_pixbuf_read_pixels(pb) + y * gdk_pixbuf_get_rowstride(pb) + x * gdk_pixbuf_get_n_channels(pb);
  return RGB(p[0], p[1], p[2]);
}

template <typename T>
T Read(const std::string& bytes, size_t at)
{
  T v;
  std::memcpy(&v, bytes.data() + at, sizeof v);
  return v;
}

TEST(ImageBmp, WrittenAndReadBackPixelIdentical)
{
  const std::string dir = testenv::MakeDir("bmp");
  CImageDC dc(23, 17);
  Paint(dc);
  const std::string path = dir + "/out.bmp";
  ASSERT_TRUE(dc.SaveBmp(path.c_str()));

  const std::string bytes = testenv::ReadFile(path);
  ASSERT_GE(bytes.size(), 54u);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  EXPECT_EQ(Read<DWORD>(bytes, 2), bytes.size());
  EXPECT_EQ(Read<DWORD>(bytes, 10), 54u);
  EXPECT_EQ(Read<LONG>(bytes, 22), 17);  // positive height: bottom-up rows
  EXPECT_EQ(Read<WORD>(bytes, 28), 24);
  EXPECT_EQ(bytes.size(), 54u + DibRowBytes(23, 24) * 17);
  // The last stored row is the top one.
  const size_t top = 54 + DibRowBytes(23, 24) * 16;
  EXPECT_EQ(RGB(static_cast<BYTE>(bytes[top + 2]), static_cast<BYTE>(bytes[top + 1]), static_cast<BYTE>(bytes[top])),
            Px(dc, 0, 0));

  CBitmap back;
  CString err;
  ASSERT_TRUE(ImageLoad(path.c_str(), back, &err)) << err.GetString();
  EXPECT_FALSE(back.HasAlpha());
  ExpectSamePixels(dc.GetBitmap(), back);

  GError* gerr = nullptr;
  GdkPixbuf* pb = gdk_pixbuf_new_from_file(path.c_str(), &gerr);
  ASSERT_NE(pb, nullptr);
  int diffs = 0;
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < 23; ++x)
      diffs += PixbufPixel(pb, x, y) != Px(dc, x, y);
  EXPECT_EQ(diffs, 0);
  g_object_unref(pb);
}

TEST(ImagePng, RoundTripAndAlpha)
{
  const std::string dir = testenv::MakeDir("png");
  CImageDC dc(19, 11);
  Paint(dc);
  const std::string path = dir + "/out.png";
  ASSERT_TRUE(dc.SavePng(path.c_str()));
  CBitmap back;
  ASSERT_TRUE(ImageLoad(path.c_str(), back));
  ExpectSamePixels(dc.GetBitmap(), back);

  // An image with transparency keeps it, with colours given unpremultiplied.
  GdkPixbuf* pb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, 2, 1);
  guchar* p = gdk_pixbuf_get_pixels(pb);
  const guchar px[8] = {255, 0, 0, 255, 0, 0, 255, 0};
  std::memcpy(p, px, sizeof px);
  const std::string apath = dir + "/alpha.png";
  ASSERT_TRUE(gdk_pixbuf_save(pb, apath.c_str(), "png", nullptr, nullptr));
  g_object_unref(pb);
  CBitmap alpha;
  ASSERT_TRUE(ImageLoad(apath.c_str(), alpha));
  EXPECT_TRUE(alpha.HasAlpha());
  EXPECT_EQ(alpha.GetPixel(0, 0), kRed);
  // Written as BMP, transparency lies on white.
  const std::string bmp = ImageEncodeBmp(alpha);
  ASSERT_EQ(bmp.size(), 54u + 8);
  EXPECT_EQ(static_cast<BYTE>(bmp[57]), 255);
  alpha.FlattenAlpha(kGreen);
  EXPECT_FALSE(alpha.HasAlpha());
  EXPECT_EQ(alpha.GetPixel(1, 0), kGreen);
}

TEST(ImageLoad, EveryFormatTheProgramsOpen)
{
  const std::string dir = testenv::MakeDir("formats");
  // GIF and TGA bytes made by hand: one red pixel; a blue and a green pixel.
  const unsigned char gif[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 255, 0, 0, 0, 0, 0,
                               0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0, 0x3B};
  const unsigned char tga[] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 24, 0x20, 255, 0, 0, 0, 255, 0};
  testenv::WriteFile(dir + "/a.gif", std::string(reinterpret_cast<const char*>(gif), sizeof gif));
  testenv::WriteFile(dir + "/a.tga", std::string(reinterpret_cast<const char*>(tga), sizeof tga));
  GdkPixbuf* pb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 16, 16);
  gdk_pixbuf_fill(pb, 0x00FF0000);  // RGBA: green
  ASSERT_TRUE(gdk_pixbuf_save(pb, (dir + "/a.jpg").c_str(), "jpeg", nullptr, "quality", "100", nullptr));
  ASSERT_TRUE(gdk_pixbuf_save(pb, (dir + "/a.ico").c_str(), "ico", nullptr, nullptr));
  ASSERT_TRUE(gdk_pixbuf_save(pb, (dir + "/a.bmp").c_str(), "bmp", nullptr, nullptr));
  g_object_unref(pb);

  struct Case
  {
    const char* file;
    int w, h;
    CPoint at;
    COLORREF color;
    int tolerance;
  } cases[] = {
    {"a.gif", 1, 1, {0, 0}, kRed, 0},     {"a.tga", 2, 1, {0, 0}, kBlue, 0}, {"a.tga", 2, 1, {1, 0}, kGreen, 0},
    {"a.jpg", 16, 16, {8, 8}, kGreen, 8}, {"a.ico", 16, 16, {3, 3}, kGreen, 0}, {"a.bmp", 16, 16, {15, 15}, kGreen, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    CBitmap bmp;
    CString err;
    ASSERT_TRUE(ImageLoad((dir + "/" + c.file).c_str(), bmp, &err)) << err.GetString();
    EXPECT_EQ(bmp.GetSize(), CSize(c.w, c.h));
    const COLORREF got = bmp.GetPixel(c.at.x, c.at.y);
    EXPECT_NEAR(GetRValue(got), GetRValue(c.color), c.tolerance);
    EXPECT_NEAR(GetGValue(got), GetGValue(c.color), c.tolerance);
    EXPECT_NEAR(GetBValue(got), GetBValue(c.color), c.tolerance);
  }
}

TEST(ImageLoad, BadFilesFailCleanly)
{
  const std::string dir = testenv::MakeDir("bad");
  CImageDC good(5, 5, kRed);
  const std::string png = ImageEncodePng(good.GetBitmap());
  testenv::WriteFile(dir + "/empty.png", "");
  testenv::WriteFile(dir + "/garbage.png", "this is not an image at all");
  testenv::WriteFile(dir + "/cut.png", png.substr(0, png.size() / 2));
  testenv::WriteFile(dir + "/header.bmp", std::string("BM\x36\x00\x00\x00", 6));
  const char* files[] = {"missing.png", "empty.png", "garbage.png", "cut.png", "header.bmp", ""};
  for (const char* f : files) {
    SCOPED_TRACE(f);
    CBitmap bmp;
    bmp.CreateImage(3, 3, kBlue);
    CString err;
    EXPECT_FALSE(ImageLoad((dir + "/" + f).c_str(), bmp, &err));
    EXPECT_FALSE(err.IsEmpty());
    EXPECT_EQ(bmp.GetSize(), CSize(3, 3));
    EXPECT_EQ(bmp.GetPixel(1, 1), kBlue);
  }
  CBitmap bmp;
  EXPECT_FALSE(ImageLoad(nullptr, bmp));
  EXPECT_FALSE(ImageLoadMemory(nullptr, 0, bmp));
  EXPECT_FALSE(ImageLoadMemory("x", 1, bmp));
  EXPECT_FALSE(bmp.LoadBitmap(12345u));
}

TEST(ImageSave, FailureLeavesNothingBehind)
{
  const std::string dir = testenv::MakeDir("save");
  CImageDC dc(4, 4);
  EXPECT_FALSE(dc.SaveBmp((dir + "/no/such/folder/x.bmp").c_str()));
  testenv::MakeDir("save/target.bmp");  // a folder where the file should go
  EXPECT_FALSE(dc.SaveBmp((dir + "/target.bmp").c_str()));
  int entries = 0;
  DIR* d = opendir(dir.c_str());
  ASSERT_NE(d, nullptr);
  while (dirent* e = readdir(d))
    entries += std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, "..");
  closedir(d);
  EXPECT_EQ(entries, 1);  // only the folder, no temporary file
  CBitmap empty;
  EXPECT_FALSE(ImageSavePng(empty, (dir + "/e.png").c_str()));
  // Replacing a file keeps the new content.
  ASSERT_TRUE(dc.SavePng((dir + "/r.png").c_str()));
  CImageDC red(2, 2, kRed);
  ASSERT_TRUE(red.SavePng((dir + "/r.png").c_str()));
  CBitmap back;
  ASSERT_TRUE(ImageLoad((dir + "/r.png").c_str(), back));
  EXPECT_EQ(back.GetPixel(0, 0), kRed);
}

// ---- DIBs ---------------------------------------------------------------------------------------

struct Dib8
{
  BITMAPINFOHEADER h;
  RGBQUAD colors[2];
};

TEST(Dib, PaletteDibDrawsBottomUp)
{
  // Two rows of 3 pixels, bottom row first: indexes 1 1 1 then 0 0 1.
  Dib8 info{{sizeof(BITMAPINFOHEADER), 3, 2, 1, 8, BI_RGB, 0, 0, 0, 2, 0}, {{0, 0, 255, 0}, {255, 0, 0, 0}}};
  const BYTE bits[8] = {1, 1, 1, 0, 0, 0, 1, 0};
  CImageDC dc(10, 10, kWhite);
  const auto* bi = reinterpret_cast<const BITMAPINFO*>(&info);
  EXPECT_EQ(StretchDIBits(&dc, 0, 0, 3, 2, 0, 0, 3, 2, bits, bi, DIB_RGB_COLORS, SRCCOPY), 2);
  ExpectProbes(dc, {{0, 0, kRed}, {2, 0, kBlue}, {0, 1, kBlue}});
  // ySrc counts from the bottom: row 0 of the DIB is the picture's bottom row.
  EXPECT_EQ(StretchDIBits(&dc, 5, 5, 3, 1, 0, 0, 3, 1, bits, bi, DIB_RGB_COLORS, SRCCOPY), 1);
  ExpectProbes(dc, {{5, 5, kBlue}, {7, 5, kBlue}});
  // A header whose bits cannot be right is refused.
  Dib8 bad = info;
  bad.h.biBitCount = 7;
  EXPECT_EQ(StretchDIBits(&dc, 0, 0, 3, 2, 0, 0, 3, 2, bits, reinterpret_cast<const BITMAPINFO*>(&bad),
                          DIB_RGB_COLORS, SRCCOPY),
            0);
  CBitmap huge;
  bad = info;
  bad.h.biWidth = 1 << 20;
  EXPECT_FALSE(huge.CreateFromDIB(reinterpret_cast<const BITMAPINFO*>(&bad), bits, sizeof bits));
  bad = info;
  EXPECT_FALSE(huge.CreateFromDIB(reinterpret_cast<const BITMAPINFO*>(&bad), bits, 4));  // bits too short
}

TEST(Dib, GetDIBitsRoundTrip)
{
  CImageDC dc(5, 3);
  Paint(dc);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biBitCount = 24;
  ASSERT_EQ(GetDIBits(&dc, &dc.GetBitmap(), 0, 3, nullptr, &bi, DIB_RGB_COLORS), 3);
  EXPECT_EQ(bi.bmiHeader.biWidth, 5);
  std::vector<BYTE> bits(bi.bmiHeader.biSizeImage);
  ASSERT_EQ(GetDIBits(&dc, &dc.GetBitmap(), 0, 3, bits.data(), &bi, DIB_RGB_COLORS), 3);
  CBitmap back;
  ASSERT_TRUE(back.CreateFromDIB(&bi, bits.data(), bits.size()));
  ExpectSamePixels(dc.GetBitmap(), back);
}

TEST(Bitmap, BitsAndRecords)
{
  CBitmap bmp;
  const BYTE bgr[8] = {0, 0, 255, 255, 0, 0, 0, 0};  // red, blue; the row padded to 16 bits
  ASSERT_TRUE(bmp.CreateBitmap(2, 1, 1, 24, bgr));
  EXPECT_EQ(bmp.GetPixel(0, 0), kRed);
  EXPECT_EQ(bmp.GetPixel(1, 0), kBlue);
  BITMAP bm{};
  ASSERT_EQ(bmp.GetBitmap(&bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 2);
  EXPECT_EQ(bm.bmBitsPixel, 32);
  DWORD out[2] = {};
  EXPECT_EQ(bmp.GetBitmapBits(sizeof out, out), 8u);
  EXPECT_EQ(out[0] & 0xFFFFFF, 0xFF0000u);
  EXPECT_FALSE(bmp.CreateBitmap(0, 5, 1, 32, nullptr));
  EXPECT_FALSE(bmp.CreateBitmap(1 << 16, 1 << 16, 1, 32, nullptr));
  EXPECT_EQ(bmp.GetSize(), CSize(2, 1));  // a failed create leaves it
}

} // namespace
