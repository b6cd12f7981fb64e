// Guards the drawing of the rectangle and the ellipse through the base proxy: ink inside
// the shape's rectangle and none outside it (nor outside the bounds for wide pens and
// shadows), fill and line where they belong, hidden shapes drawing nothing, and the DC
// left with its own pen and brush.

#include "vediagram/VEDrawShape.h"
#include "vediagram/VEGlobal.h"
#include "vediagram/VEShapes.h"
#include "vediagram/VEVisualProxy.h"

#include "tests/platform/DCTestUtil.h"
#include "tests/vediagram/ProxyFixture.h"

#include "platform/DC.h"
#include "platform/GdiObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using dctest::CountNot;
using dctest::InkBox;
using dctest::Px;

// Draws shapes into white in-memory images and judges the result by reading pixels back. Make
// builds a shape with known fill and line colours, a test sets the properties it is about, OnDraw
// paints, and InkBox or Px then compares the image with the shape's own rectangles. White serves
// as the sign of no ink, so the fill and line colours must stay different from it and from one
// another. Where two draws share one image, the earlier one leaves its ink behind, which makes
// their order matter.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kFill = RGB(200, 30, 30);
constexpr COLORREF kLine = RGB(0, 0, 160);

class ShapeDraw : public VEProxyFixture
{
};

struct Case
{
  const char* name;
  std::function<std::unique_ptr<CVEDrawShape>()> make;
  BOOL bFlat;
  int nLineWidth;
  BOOL bShadow;
};

// Takes over the freshly created shape p and returns it as the owner, so callers pass a new object
// and never delete it. The rectangle goes to Create through a local copy because the shared kRect
// is const.
std::unique_ptr<CVEDrawShape> Make(CVEDrawShape* p, const CRect& rect)
{
  CRect r(rect);
  p->Create(r, "S");
  p->SetBkColor(kFill);
  p->PutPropValue(P_ID_LINE_COLOR, VE_VALUE::Color(kLine));
  return std::unique_ptr<CVEDrawShape>(p);
}

const CRect kRect(20, 15, 90, 70);

TEST_F(ShapeDraw, InkStaysInsideTheShapesRectangle)
{
  auto rect = [] { return Make(new CVERectShape, kRect); };
  auto ellipse = [] { return Make(new CVEEllipseShape2, kRect); };
  const Case cases[] = {
    {"rectangle flat", rect, TRUE, 1, FALSE},
    {"rectangle 3-D", rect, FALSE, 1, FALSE},
    {"ellipse flat", ellipse, TRUE, 1, FALSE},
    {"ellipse 3-D", ellipse, FALSE, 1, FALSE},
    {"rectangle wide pen", rect, TRUE, 5, FALSE},
    {"ellipse wide pen", ellipse, TRUE, 5, FALSE},
    {"rectangle shadow", rect, TRUE, 1, TRUE},
    {"ellipse shadow", ellipse, TRUE, 1, TRUE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CVEDrawShape> s = c.make();
    s->PutPropBoolValue(P_ID_FLAT, c.bFlat);
    s->PutPropValue(P_ID_LINE_WIDTH, c.nLineWidth);
    s->PutPropBoolValue(P_ID_SHADOW, c.bShadow);
    CImageDC dc(120, 100, kWhite);
    s->OnDraw(&dc);

    const CRect ink = InkBox(dc, kWhite);
    ASSERT_FALSE(ink.IsRectEmpty()) << "something was drawn";
    const CRect snap = s->GetSnapRect();
    // With a one-unit pen and no shadow the ink must match the snap rectangle exactly: for kRect
    // it covers x 20 to 89 and y 15 to 69. Wide pens and shadows reach past that rectangle, so
    // those cases are held to the larger bounds instead.
    if (c.nLineWidth == 1 && !c.bShadow) {
      EXPECT_EQ(ink, snap) << "ink fills the rectangle up to, not onto, its right and bottom edges";
    } else {
      // Joining the ink box to the bounds gives the bounds back just when the ink lies inside
      // them, so this equality is a containment check.
      EXPECT_EQ(CVEDrawHelper::GetMaxRectExt(s->GetBoundRect(), ink), s->GetBoundRect())
        << "nothing beyond the bounds";
    }
    const CPoint mid = snap.CenterPoint();
    EXPECT_EQ(Px(dc, mid.x, mid.y), kFill);
    EXPECT_EQ(Px(dc, mid.x, snap.top), kLine) << "the border at the top middle";
  }
}

TEST_F(ShapeDraw, RectangleCornersAreLineAndEllipseCornersAreEmpty)
{
  auto r = Make(new CVERectShape, kRect);
  auto e = Make(new CVEEllipseShape2, kRect);
  CImageDC dr(120, 100, kWhite), de(120, 100, kWhite);
  r->OnDraw(&dr);
  e->OnDraw(&de);
  // The right and bottom edges are exclusive, so the last corner pixel of the rectangle is (89,
  // 69). The ellipse is probed one pixel further in, where its curve still leaves the background
  // bare.
  EXPECT_EQ(Px(dr, kRect.left, kRect.top), kLine);
  EXPECT_EQ(Px(dr, kRect.right - 1, kRect.bottom - 1), kLine);
  EXPECT_EQ(Px(de, kRect.left + 1, kRect.top + 1), kWhite);
  EXPECT_EQ(Px(de, kRect.right - 2, kRect.bottom - 2), kWhite);
}

TEST_F(ShapeDraw, HiddenTransparentAndRotatedShapes)
{
  auto s = Make(new CVERectShape, kRect);
  CImageDC dc(120, 100, kWhite);
  s->SetVisible(FALSE);
  // The hidden draw has to come first: the visible draw below uses the same image, and its border
  // would make the count of inked pixels useless.
  s->OnDraw(&dc);
  EXPECT_EQ(CountNot(dc, CRect(0, 0, 120, 100), kWhite), 0) << "hidden shapes draw nothing";

  s->SetVisible(TRUE);
  s->PutPropBoolValue(P_ID_TRANSPARENT, TRUE);
  s->OnDraw(&dc);
  const CPoint mid = kRect.CenterPoint();
  EXPECT_EQ(Px(dc, mid.x, mid.y), kWhite) << "no fill";
  EXPECT_EQ(Px(dc, mid.x, kRect.top), kLine) << "but the border";

  CImageDC dr(120, 100, kWhite);
  auto t = Make(new CVERectShape, CRect(40, 30, 80, 60));
  // Once turned, the shape no longer fills its upright rectangle, so the ink is held to the
  // bounds. The centre stays put under a turn about itself, which makes it a sure place to look
  // for the fill.
  t->RotateFromCenter(450.0);
  t->OnDraw(&dr);
  const CRect ink = InkBox(dr, kWhite);
  EXPECT_EQ(CVEDrawHelper::GetMaxRectExt(t->GetBoundRect(), ink), t->GetBoundRect());
  EXPECT_EQ(Px(dr, t->GetCenterPoint().x, t->GetCenterPoint().y), kFill);
}

TEST_F(ShapeDraw, TheDCGetsItsOwnPenAndBrushBack)
{
  CImageDC dc(120, 100, kWhite);
  CPen pen(PS_SOLID, 1, RGB(0, 255, 0));
  CBrush brush(RGB(0, 255, 0));
  dc.SelectObject(&pen);
  dc.SelectObject(&brush);
  auto s = Make(new CVEEllipseShape2, kRect);
  s->PutPropBoolValue(P_ID_FLAT, FALSE);
  s->OnDraw(&dc);
  // This rectangle is painted with whatever pen and brush the DC holds after OnDraw. It starts at
  // (100, 80), clear of the shape that ends at (90, 70), so green at its corner and in its middle
  // can come only from the test's own pen and brush.
  dc.Rectangle(100, 80, 110, 90);
  EXPECT_EQ(Px(dc, 100, 80), RGB(0, 255, 0));
  EXPECT_EQ(Px(dc, 105, 85), RGB(0, 255, 0));
}

/// Changes its fill while its drawing runs, as animated shapes do in their steps.
class CRecolourShape : public CVERectShape
{
public:
  // The colour is changed before the base class paints, that is, in the middle of OnDraw, so the
  // picture must show m_next and not the colour set before the draw.
  void OnDrawFlat(CDC* pDC) override
  {
    SetBkColor(m_next);
    CVERectShape::OnDrawFlat(pDC);
  }
  COLORREF m_next = RGB(0, 0, 255);
};

TEST_F(ShapeDraw, FillChangedDuringTheDrawIsTakenSafely)
{
  CRecolourShape s;
  CRect r(kRect);
  s.Create(r, "R");
  s.SetBkColor(kFill);
  CImageDC dc(120, 100, kWhite);
  s.OnDraw(&dc);  // the cached red brush is selected when the colour changes
  const CPoint mid = kRect.CenterPoint();
  EXPECT_EQ(Px(dc, mid.x, mid.y), RGB(0, 0, 255));
  s.m_next = RGB(0, 128, 0);
  s.OnDraw(&dc);
  EXPECT_EQ(Px(dc, mid.x, mid.y), RGB(0, 128, 0));
  LOGBRUSH lb{};
  // The brush is fetched again after the second draw; a brush kept from an earlier colour would
  // show up in lbColor.
  ASSERT_NE(s.GetBrushObject(), nullptr);
  s.GetBrushObject()->GetLogBrush(&lb);
  EXPECT_EQ(lb.lbColor, RGB(0, 128, 0)) << "the next draw's brush is the new colour";
}

}  // namespace
