// Guards Plotterra's GDI proxy: the library creates it from its runtime class, its dimension
// texts read signed ("-5 Pixel", not a huge number), new shapes get the library's default ports
// whatever the ports-and-links option says, only the exact names "1.xxx" to "4.xxx" give the
// sample pictures (each its own), the two editor handles get their tooltips, and the two mark
// icons draw at the rectangle's top-left corner without spilling out of it.

#include "render/NewVisualProxy.h"

#include "vediagram/VEBitmap.h"
#include "vediagram/VEGlobal.h"
#include "vediagram/VEShapes.h"

#include "platform/Bitmap.h"
#include "platform/DC.h"
#include "platform/ImageIO.h"
#include "platform/Resources.h"

#include "tests/platform/DCTestUtil.h"

#include <gtest/gtest.h>

namespace {

using dctest::CountNot;
using dctest::InkBox;
using dctest::kWhite;
using dctest::Px;

class NewProxy : public ::testing::Test
{
protected:
  void SetUp() override
  {
    VETerm();
    int gui = 1;
    ASSERT_TRUE(VEInit(RUNTIME_CLASS(CNewVisualProxy), gui));
    proxy = CVEPVisualProxy::GetInstance();
    ASSERT_NE(proxy, nullptr);
  }
  void TearDown() override
  {
    gfxData.m_nPortsAndLinks = 1;
    VETerm();
  }

  CVEPVisualProxy* proxy = nullptr;
};

TEST_F(NewProxy, TheLibraryCreatesItFromItsRuntimeClass)
{
  EXPECT_TRUE(proxy->IsKindOf(RUNTIME_CLASS(CNewVisualProxy)));
  EXPECT_FALSE(proxy->IsGDIPlus());
  EXPECT_EQ(gfxData.m_nGDIPlus, 0);

  // Back from the library's own proxy, as the drawing-mode dialog does for GDI.
  ASSERT_TRUE(CVEPVisualProxy::ChangeVisualProxy(RUNTIME_CLASS(CVEPVisualProxy)));
  ASSERT_TRUE(CVEPVisualProxy::ChangeVisualProxy(RUNTIME_CLASS(CNewVisualProxy)));
  EXPECT_TRUE(CVEPVisualProxy::GetInstance()->IsKindOf(RUNTIME_CLASS(CNewVisualProxy)));
  EXPECT_EQ(CRuntimeClass::FromName("CNewVisualProxy"), RUNTIME_CLASS(CNewVisualProxy));
}

TEST_F(NewProxy, DimensionTexts)
{
  struct Case
  {
    const char* name;
    int value;
    const char* text;
  };
  const Case cases[] = {
      {"zero", 0, "0 Pixel"},
      {"length", 125, "125 Pixel"},
      {"negative length stays negative", -5, "-5 Pixel"},
      {"largest", 2147483647, "2147483647 Pixel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(proxy->GenerateDimText(c.value).GetString(), c.text);
  }
}

TEST_F(NewProxy, DefaultPortsAreTheLibrarysWhateverThePortsOption)
{
  CVEPVisualProxy base;
  for (int option : {0, 1}) {
    SCOPED_TRACE(option);
    gfxData.m_nPortsAndLinks = option;

    CArray<VEP_PortScale> mine, lib;
    int nKindMine = 7, nKindLib = 7;
    proxy->GenerateDefaultPorts(mine, nKindMine);
    base.GenerateDefaultPorts(lib, nKindLib);
    ASSERT_EQ(mine.GetSize(), 4);
    ASSERT_EQ(mine.GetSize(), lib.GetSize());
    for (int i = 0; i < mine.GetSize(); ++i)
      EXPECT_EQ(mine[i], lib[i]) << "port " << i;
    EXPECT_EQ(nKindMine, nKindLib);

    // A new shape drawn through this proxy gets them.
    CVERectShape rect;
    CRect r(0, 0, 100, 60);
    rect.Create(r, "R");
    EXPECT_EQ(rect.GetPortCount(), 4);
  }
}

TEST_F(NewProxy, SamplePicturesByExactName)
{
  struct Case
  {
    const char* name;
    UINT nResource;  ///< 0: not a sample picture
  };
  const Case cases[] = {
      {"1.xxx", 129}, {"2.xxx", 130}, {"3.xxx", 132}, {"4.xxx", 133},
      {"1.XXX", 0},   {"5.xxx", 0},   {"", 0},        {"1.xxx ", 0}, {"dir/1.xxx", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A bitmap that holds a picture already: a name that is no sample leaves it alone.
    CVEBitmap bmp;
    CBitmap before;
    ASSERT_TRUE(before.CreateImage(3, 2, RGB(1, 2, 3)));
    ASSERT_TRUE(bmp.MakeNewBitmap(static_cast<HBITMAP>(before), nullptr));

    EXPECT_TRUE(proxy->GetBitmap(c.name, bmp, 0, 0, RGB(0, 0, 0)));
    if (c.nResource == 0) {
      EXPECT_EQ(bmp.GetWidth(), 3);
      EXPECT_EQ(bmp.GetHeight(), 2);
      EXPECT_EQ(bmp.GetPixel(1, 1), RGB(1, 2, 3));
      continue;
    }
    CBitmap res;
    ASSERT_TRUE(res.LoadBitmap(c.nResource));
    ASSERT_EQ(bmp.GetWidth(), 150);
    ASSERT_EQ(bmp.GetHeight(), 150);
    int nDiffer = 0;
    for (int y = 0; y < 150; y += 5)
      for (int x = 0; x < 150; x += 5)
        nDiffer += bmp.GetPixel(x, y) != res.GetPixel(x, y);
    EXPECT_EQ(nDiffer, 0);
  }

  // Four different pictures.
  CVEBitmap a, b;
  proxy->GetBitmap("1.xxx", a, 0, 0, 0);
  for (const char* other : {"2.xxx", "3.xxx", "4.xxx"}) {
    SCOPED_TRACE(other);
    proxy->GetBitmap(other, b, 0, 0, 0);
    int nDiffer = 0;
    for (int y = 0; y < 150; y += 5)
      for (int x = 0; x < 150; x += 5)
        nDiffer += a.GetPixel(x, y) != b.GetPixel(x, y);
    EXPECT_GT(nDiffer, 100);
  }
}

TEST_F(NewProxy, TooltipsOfTheEditorsHandles)
{
  struct Case
  {
    const char* name;
    UINT type;
    const char* text;
  };
  const Case cases[] = {
      {"key setting", 31056, "Key Setting..."},
      {"event setting", 31057, "Event Setting..."},
      {"another handle is the library's", 31058, "before"},
      {"no handle", 0, "before"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CString text = "before";
    UINT type = c.type;
    proxy->DoGenAddiToolTips(text, type);
    EXPECT_STREQ(text.GetString(), c.text);
  }
}

TEST_F(NewProxy, MarkIconsDrawAtTheTopLeftInsideTheirRectangle)
{
  struct Case
  {
    const char* name;
    int type;
    CRect rect;
  };
  const Case cases[] = {
      {"key mark in a handle's square", 1006, CRect(20, 20, 36, 36)},
      {"event mark in a handle's square", 1101, CRect(20, 20, 36, 36)},
      {"key mark in a wide rectangle", 1006, CRect(10, 30, 60, 50)},
      {"event mark cut by a small rectangle", 1101, CRect(20, 20, 28, 26)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CImageDC dc(64, 64, kWhite);
    int type = c.type;
    proxy->DoDrawAddiWithType(&dc, c.rect, type);
    const CRect ink = InkBox(dc, kWhite);
    ASSERT_FALSE(ink.IsRectEmpty());
    const CRect icon(c.rect.left, c.rect.top, c.rect.left + 16, c.rect.top + 16);
    EXPECT_EQ(CountNot(dc, CRect(0, 0, 64, 64), kWhite), CountNot(dc, c.rect & icon, kWhite))
        << "ink outside the icon's place in the rectangle";
  }

  // The two marks are different pictures, drawn the same way wherever they go.
  CImageDC key(32, 32, kWhite), event(32, 32, kWhite), moved(48, 48, kWhite);
  int t1 = 1006, t2 = 1101, t3 = 1006;
  proxy->DoDrawAddiWithType(&key, CRect(0, 0, 16, 16), t1);
  proxy->DoDrawAddiWithType(&event, CRect(0, 0, 16, 16), t2);
  proxy->DoDrawAddiWithType(&moved, CRect(30, 20, 46, 36), t3);
  int nDiffer = 0, nMovedDiffer = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      nDiffer += Px(key, x, y) != Px(event, x, y);
      nMovedDiffer += Px(key, x, y) != Px(moved, x + 30, y + 20);
    }
  EXPECT_GT(nDiffer, 10);
  EXPECT_EQ(nMovedDiffer, 0);

  // Each mark is its own icon: where the icon is opaque, its pixels are what is drawn.
  struct Icon
  {
    CImageDC* pDrawn;
    UINT nID;
  };
  for (const Icon& ic : {Icon{&key, 106}, Icon{&event, 118}}) {
    SCOPED_TRACE(ic.nID);
    const ResourceEntry* e = FindResourceEntry("icon", ic.nID);
    ASSERT_NE(e, nullptr);
    CBitmap img;
    ASSERT_TRUE(ImageLoadMemory(e->data, e->size, img));
    ASSERT_EQ(img.GetSize(), CSize(16, 16));
    cairo_surface_flush(img.GetSurface());
    const unsigned char* data = cairo_image_surface_get_data(img.GetSurface());
    const int stride = cairo_image_surface_get_stride(img.GetSurface());
    int nOpaque = 0, nWrong = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        if (data[y * stride + x * 4 + 3] != 255)
          continue;
        ++nOpaque;
        nWrong += Px(*ic.pDrawn, x, y) != img.GetPixel(x, y);
      }
    EXPECT_GT(nOpaque, 10);
    EXPECT_EQ(nWrong, 0);
  }
}

TEST_F(NewProxy, OtherMarksAreTheLibrarys)
{
  CVEPVisualProxy base;
  for (int type : {0, 1005, 31057}) {
    SCOPED_TRACE(type);
    CImageDC mine(40, 40, kWhite), lib(40, 40, kWhite);
    int t1 = type, t2 = type;
    proxy->DoDrawAddiWithType(&mine, CRect(10, 10, 26, 26), t1);
    base.DoDrawAddiWithType(&lib, CRect(10, 10, 26, 26), t2);
    EXPECT_FALSE(InkBox(mine, kWhite).IsRectEmpty());
    int nDiffer = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x)
        nDiffer += Px(mine, x, y) != Px(lib, x, y);
    EXPECT_EQ(nDiffer, 0);
  }
  int type = 1006;
  proxy->DoDrawAddiWithType(nullptr, CRect(0, 0, 16, 16), type);  // no DC: nothing, no crash
}

} // namespace
