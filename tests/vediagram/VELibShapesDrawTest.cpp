// Guards the drawing of the library shapes through the base proxy: every class leaves ink inside
// its rectangle and none outside; arrow heads sit at the line ends with the line cut short under
// them; an image shape shows its image scaled into its rectangle, and one whose file is missing
// or cannot be decoded draws a cross without failing; shapes showing the same file share one
// cached image, which the cache keeps only while it is used.

#include "tests/vediagram/LibShapesTestUtil.h"
#include "tests/vediagram/ProxyFixture.h"

#include "tests/platform/DCTestUtil.h"
#include "tests/support/TestEnv.h"

#include "vediagram/VEGlobal.h"
#include "vediagram/VEVisualProxy.h"

#include "platform/Bitmap.h"
#include "platform/DC.h"
#include "platform/ImageIO.h"

#include <gtest/gtest.h>

#include <functional>

using dctest::CountNot;
using dctest::InkBox;
using dctest::Px;
using libshapes::MakeRectLike;
using libshapes::Ref;

namespace {

// The background that CountNot and InkBox compare against. kLine and kFill both differ from it, so
// a pixel drawn in either colour counts as ink.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kLine = RGB(0, 0, 160);
constexpr COLORREF kFill = RGB(200, 30, 30);

class LibShapesDraw : public VEProxyFixture
{
};

/// A red image file of w x h in the test home.
std::string WriteImage(const char* pszName, int w, int h, COLORREF cr)
{
  // The whole image takes the one colour passed in cr; callers here pass red, blue and green. A
  // failed save is recorded by EXPECT_TRUE and the path is still returned, so the caller's own
  // checks then fail as well.
  CImageDC dc(w, h, cr);
  const std::string path = testenv::MakeDir("images") + "/" + pszName;
  EXPECT_TRUE(dc.SavePng(path.c_str()));
  return path;
}

void Style(CVEDrawShape& s)
{
  s.PutPropValue(P_ID_LINE_COLOR, VE_VALUE::Color(kLine));
  s.SetBkColor(kFill);
}

CVEDrawShape* Line()
{
  auto* p = new CVELineShape;
  // An open line with one bend. The points span 20 to 95 across and 20 to 75 down, which leaves
  // bare canvas around the shape where stray ink would show.
  const CPoint pts[] = {{20, 20}, {60, 75}, {95, 30}};
  p->Create(pts, 3);
  p->BuildLineStartObject(3);
  p->BuildLineEndObject(3);
  Style(*p);
  return p;
}

CVEDrawShape* Polygon()
{
  auto* p = new CVEPolygonShape;
  const CPoint pts[] = {{20, 20}, {100, 30}, {70, 80}, {25, 60}};
  p->Create(pts, 4);
  Style(*p);
  return p;
}

// The rotation also picks the content: 0 gives two lines with multiline on, any other value one
// short word with multiline off. Angles are in tenths of a degree, so 300 is 30 degrees.
CVEDrawShape* Text(int nRotation)
{
  auto* p = MakeRectLike<CVEStaticShape>(CRect(20, 20, 110, 80));
  p->SetText(nRotation ? "Turned" : "Pump station 4\nsecond line that wraps");
  p->PutPropValue(P_ID_TEXT_MULTILINE, VE_VALUE::Bool(nRotation == 0));
  p->PutPropValue(P_ID_FONT_COLOR, VE_VALUE::Color(kLine));
  p->PutPropValue(P_ID_FONT_INT_ROTATE_ANGLE, nRotation);
  return p;
}

CVEDrawShape* Composite()
{
  auto* c = MakeRectLike<CVECompositeShape>(CRect(20, 20, 100, 80));
  // The two Refs give up their references when the function returns, so the children live on only
  // through the references the composite takes in AddShape.
  Ref<CVERectShape> r(MakeRectLike<CVERectShape>(CRect(20, 20, 60, 50)));
  Ref<CVEEllipseShape2> e(MakeRectLike<CVEEllipseShape2>(CRect(60, 50, 100, 80)));
  Style(*r);
  Style(*e);
  c->AddShape(r.get());
  c->AddShape(e.get());
  return c;
}

CVEDrawShape* Link()
{
  // The link alone is drawn; the shapes whose ports it joins stay undrawn.
  static Ref<CVEDrawPortsShape> a(MakeRectLike<CVEDrawPortsShape>(CRect(0, 0, 20, 20)));
  // Static, like the shape above it, so that the ports outlive the link, which is returned to the
  // caller. Repeated calls join the same two ports.
  static Ref<CVEDrawPortsShape> b(MakeRectLike<CVEDrawPortsShape>(CRect(100, 60, 120, 80)));
  static CVEPortShape* pa = a->CreateDefaultPort(1.0, 1.0);
  static CVEPortShape* pb = b->CreateDefaultPort(0.0, 0.0);
  auto* p = new CVELinkShape;
  // The first and last points are placeholders that the ports override. The port at scale (1, 1)
  // of the first shape is (20, 20) and the one at (0, 0) of the second is (100, 60), so the line
  // runs (20, 20), (60, 20), (100, 60).
  const CPoint pts[] = {{0, 0}, {60, 20}, {0, 0}};
  p->Create(pts, 3, pa, pb);
  p->BuildLineEndObject(3);
  Style(*p);
  return p;
}

TEST_F(LibShapesDraw, EachShapeInksInsideItsRectangleOnly)
{
  struct Case
  {
    const char* name;
    // A maker rather than a finished shape: it runs inside the loop, so a check that fails while
    // the shape is being built is reported under the name of its case.
    std::function<CVEDrawShape*()> make;
  };
  const Case cases[] = {
    {"line with arrow heads", Line},
    {"polygon", Polygon},
    {"shape with ports (its generic pass)",
     [] {
       CVEDrawShape* p = MakeRectLike<CVEDrawPortsShape>(CRect(20, 20, 100, 80));
       static_cast<CVEDrawPortsShape*>(p)->CreateDefaultPort(1.0, 0.5);
       Style(*p);
       return p;
     }},
    {"port",
     [] {
       auto* p = new CVEPortShape;
       p->Create(CPoint(50, 50));
       p->SetPortWidth(9);
       p->SetPortHeight(7);
       Style(*p);
       return p;
     }},
    {"link", Link},
    {"static text", [] { return Text(0); }},
    {"turned static text", [] { return Text(300); }},
    {"image shape without its file",
     [] {
       auto* p = MakeRectLike<CVEImageShape>(CRect(20, 20, 100, 80));
       // The result is ignored because the load is meant to fail; the shape must still draw
       // something in the colours that Style sets next.
       p->LoadImageA("/nonexistent/missing.png", VE_IMAGE_PNG, kWhite);
       Style(*p);
       return p;
     }},
    {"image shape with its image",
     [] {
       auto* p = MakeRectLike<CVEImageShape>(CRect(20, 20, 100, 80));
       EXPECT_TRUE(p->LoadImageA(WriteImage("blue.png", 8, 6, RGB(0, 0, 255)).c_str(), VE_IMAGE_PNG, kWhite));
       return p;
     }},
    {"composite", Composite},
    {"group",
     [] {
       auto* g = MakeRectLike<CVEGroupShape>(CRect(0, 0, 100, 100));
       Ref<> poly(Polygon());
       g->AddShape(poly.get());
       return g;
     }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<> s(c.make());
    // Larger than the shapes' rectangles, so ink that leaves a rectangle to the right or below
    // still lands on the canvas and is found.
    CImageDC dc(140, 120, kWhite);
    s->OnDraw(&dc);
    CRect rc = s->GetSnapRect();
    // Composites are measured by their total rectangle instead. The group case needs this care
    // because its own rectangle is set to 0 to 100 independently of the polygon it holds.
    if (auto* g = DYNAMIC_DOWNCAST(CVECompositeShape, s.get()))
      rc = g->GetTotalSnapRect();
    // Right and bottom are the largest coordinates: the rectangle's pixels run up to them.
    const CRect inside(rc.left, rc.top, rc.right + 1, rc.bottom + 1);
    EXPECT_GT(CountNot(dc, inside, kWhite), 0) << "ink inside";
    const CRect ink = InkBox(dc, kWhite);
    // Two conditions: the ink box must overlap the rectangle, which an empty box cannot do, and
    // cutting it to the rectangle must leave it unchanged, which means that nothing sticks out.
    EXPECT_TRUE(CRect().IntersectRect(&ink, &inside) && (ink & inside) == ink)
      << "ink (" << ink.left << "," << ink.top << ")-(" << ink.right << "," << ink.bottom << ") outside";
  }
}

TEST_F(LibShapesDraw, ArrowHeadsSitAtTheEndsAndCutTheLine)
{
  // A horizontal line; a head 10 long ends at each point.
  auto make = [](BOOL bStart, BOOL bEnd) {
    auto* p = new CVELineShape;
    const CPoint pts[] = {{20, 50}, {120, 50}};
    p->Create(pts, 2);
    // Kind 3 builds an arrow head and kind 0 leaves the end bare, so the same maker gives the line
    // with heads and the plain one it is compared with.
    p->BuildLineStartObject(bStart ? 3 : 0);
    p->BuildLineEndObject(bEnd ? 3 : 0);
    Style(*p);
    return Ref<CVELineShape>(p);
  };
  Ref<CVELineShape> plain = make(FALSE, FALSE);
  Ref<CVELineShape> both = make(TRUE, TRUE);
  EXPECT_EQ(both->GetEndArrowCutLength(CPoint(120, 50), 10), CPoint(110, 50));
  EXPECT_EQ(both->GetStartArrowCutLength(CPoint(20, 50), 10), CPoint(30, 50));
  EXPECT_EQ(both->GetEndArrowCutLength(CPoint(120, 50), 500), CPoint(20, 50)) << "never past the neighbour";
  CPoint tri[3];
  // The tip is the end point itself and the base lies 10 behind it, 5 to each side of the line.
  // The assertion stops the test here because the points are read only if three were written.
  ASSERT_EQ(both->GetEndObject()->GetPolygon(CPoint(120, 50), CPoint(20, 50), tri), 3);
  EXPECT_EQ(tri[0], CPoint(120, 50));
  EXPECT_EQ(tri[1], CPoint(110, 55));
  EXPECT_EQ(tri[2], CPoint(110, 45));
  EXPECT_EQ(both->GetEndObject()->GetPolygon(CPoint(5, 5), CPoint(5, 5), tri), 0) << "no direction, no head";

  CImageDC dcPlain(140, 100, kWhite), dcBoth(140, 100, kWhite);
  plain->OnDraw(&dcPlain);
  both->OnDraw(&dcBoth);
  // Off the line, inside each head: ink only with heads.
  for (CPoint p : {CPoint(114, 48), CPoint(114, 52), CPoint(26, 48), CPoint(26, 52)}) {
    // At x 114 the end head is 6 behind its tip and so reaches 6 * 5 / 10 = 3 to each side; y 48
    // and 52 are 2 off the line and fall inside. The points at x 26 mirror this at the start. The
    // heads are filled in the line colour, not in kFill.
    SCOPED_TRACE(testing::Message() << "(" << p.x << "," << p.y << ")");
    EXPECT_EQ(Px(dcPlain, p.x, p.y), kWhite);
    EXPECT_EQ(Px(dcBoth, p.x, p.y), kLine);
  }
  EXPECT_EQ(Px(dcBoth, 70, 50), kLine) << "the line between the heads";
  // The heads stay within the line's bounds as CalcExtendBoundRect gives them.
  CRect bounds = both->GetSnapRect();
  // The line's points all have y 50 while the heads reach from 45 to 55, so the snap rectangle has
  // to be extended before it can hold the ink.
  both->CalcExtendBoundRect(bounds);
  const CRect ink = InkBox(dcBoth, kWhite);
  EXPECT_EQ(ink & bounds, ink);
}

TEST_F(LibShapesDraw, ImagesScaleIntoTheRectangleAndBadFilesDrawACross)
{
  const std::string red = WriteImage("red.png", 4, 3, RGB(255, 0, 0));
  const std::string garbage = testenv::MakeDir("bad") + "/broken.png";
  // The text opens with the PNG signature, so a look at the first bytes would accept it and the
  // refusal has to come from decoding the rest.
  testenv::WriteFile(garbage, "\x89PNG\r\n\x1a\n this is not an image");
  struct Case
  {
    const char* name;
    std::string path;
    VE_IMAGETYPE type;
    BOOL bLoads;
  };
  const Case cases[] = {
    {"a PNG", red, VE_IMAGE_PNG, TRUE},
    {"a PNG read by the bitmap reader", red, VE_IMAGE_BMP, TRUE},
    {"the colour reader", red, VE_IMAGE_COLORED, TRUE},
    {"an unknown type code falls back", red, static_cast<VE_IMAGETYPE>(42), TRUE},
    {"a missing file", "/nonexistent/x.png", VE_IMAGE_PNG, FALSE},
    {"an undecodable file", garbage, VE_IMAGE_PNG, FALSE},
    {"an empty path", "", VE_IMAGE_BMP, FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rectangle is 80 by 60, so the 4 by 3 image is enlarged 20 times in both directions.
    Ref<CVEImageShape> s(MakeRectLike<CVEImageShape>(CRect(10, 10, 90, 70)));
    s->PutPropValue(P_ID_LINE_COLOR, VE_VALUE::Color(kLine));
    EXPECT_EQ(s->LoadImageA(c.path.c_str(), c.type, RGB(1, 1, 1)), c.bLoads);
    EXPECT_EQ(s->HasImage(), c.bLoads);
    EXPECT_EQ(s->GetImageType(), c.type) << "the type is kept either way";
    CImageDC dc(100, 80, kWhite);
    s->OnDraw(&dc);
    if (c.bLoads) {
      // One pixel in from two opposite corners, and the middle. Drawn at its own size the image
      // would cover 4 by 3 pixels and could not reach all three points.
      EXPECT_EQ(Px(dc, 11, 11), RGB(255, 0, 0));
      EXPECT_EQ(Px(dc, 88, 68), RGB(255, 0, 0)) << "scaled to the whole rectangle";
      EXPECT_EQ(Px(dc, 50, 40), RGB(255, 0, 0));
    } else {
      // The diagonals of (10, 10)-(90, 70) cross at (50, 40) and fall 3 for each 4 across. At x 30
      // they pass y 25 and y 55, so (30, 25) is on the cross and (30, 40), halfway between them,
      // stays blank.
      EXPECT_EQ(Px(dc, 50, 40), kLine) << "the cross meets in the middle";
      EXPECT_EQ(Px(dc, 30, 25), kLine);
      EXPECT_EQ(Px(dc, 30, 40), kWhite);
    }
  }
}

TEST_F(LibShapesDraw, ShapesOfOneFileShareTheCachedImage)
{
  const std::string path = WriteImage("shared.png", 5, 5, RGB(0, 128, 0));
  // The cache is static and outlives each test, so images left unused by earlier ones are purged
  // before the starting count is taken. Otherwise the purges below could drop them and upset the
  // comparison.
  CVEImageShape::m_ImageData.RemoveData();
  const int nBefore = CVEImageShape::m_ImageData.GetCount();
  Ref<CVEImageShape> a(MakeRectLike<CVEImageShape>(CRect(0, 0, 10, 10)));
  Ref<CVEImageShape> b(MakeRectLike<CVEImageShape>(CRect(0, 0, 20, 20)));
  ASSERT_TRUE(a->LoadImageA(path.c_str(), VE_IMAGE_PNG, kWhite));
  ASSERT_TRUE(b->LoadImageA(path.c_str(), VE_IMAGE_PNG, kWhite));
  EXPECT_EQ(a->GetImage(), b->GetImage());
  EXPECT_EQ(CVEImageShape::m_ImageData.GetCount(), nBefore + 1);
  Ref<> copy(a->Copy());
  EXPECT_EQ(static_cast<CVEImageShape*>(copy.get())->GetImage(), a->GetImage()) << "a copy shares it too";
  CVEImageShape::m_ImageData.RemoveData();
  EXPECT_EQ(CVEImageShape::m_ImageData.GetCount(), nBefore + 1) << "still shown";
  // The two shapes and the copy each use the image, so all three must go before the purge may drop
  // it.
  a.reset();
  b.reset();
  copy.reset();
  CVEImageShape::m_ImageData.RemoveData();
  EXPECT_EQ(CVEImageShape::m_ImageData.GetCount(), nBefore) << "dropped once no shape shows it";
}

TEST_F(LibShapesDraw, StaticTextFitsItsBox)
{
  // The box starts only 2 by 2, so the size checked below has to come from measuring the text. The
  // top left corner is the fixed point of the adjustment.
  Ref<CVEStaticShape> t(MakeRectLike<CVEStaticShape>(CRect(10, 10, 12, 12)));
  t->SetText("Tank level");
  t->AdjustTextBoxSize(FALSE);
  const CRect flat = t->GetSnapRect();
  EXPECT_EQ(flat.TopLeft(), CPoint(10, 10));
  EXPECT_GT(flat.Width(), flat.Height()) << "a line of text is wider than high";
  // 900 tenths of a degree. Width and height should change places; the tolerance of 1 allows for
  // rounding in the turned extent.
  t->PutPropValue(P_ID_FONT_INT_ROTATE_ANGLE, 900);
  t->AdjustTextBoxSize(nullptr);
  const CRect turned = t->GetSnapRect();
  EXPECT_NEAR(turned.Width(), flat.Height(), 1) << "a quarter turn swaps the extent";
  EXPECT_NEAR(turned.Height(), flat.Width(), 1);
  CImageDC dc(200, 200, kWhite);
  t->PutPropValue(P_ID_FONT_COLOR, VE_VALUE::Color(kLine));
  t->OnDraw(&dc);
  const CRect ink = InkBox(dc, kWhite);
  EXPECT_FALSE(ink.IsRectEmpty());
  EXPECT_GT(ink.Height(), ink.Width()) << "the turned text runs upward";
}

} // namespace
