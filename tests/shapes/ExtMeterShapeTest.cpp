// Guards the meter: its defaults and Create (corners, one centre port, no rotation handle), the
// geometry for a 200 x 160 rectangle as worked out by hand, the needle held at the ends of the
// scale while the read-out shows the value itself, the sweep with its turns one step inside each
// end (4.800 twice, never 5.000; -0.000 on the way), the same sweep through the timer, what a copy
// takes, the drawing on screen, and a meter too small for its arcs that still draws.

#include "shapes/ExtMeterShape.h"

#include "vediagram/VECanvasCore.h"
#include "vediagram/VEGeometry.h"

#include "tests/shapes/ShapeTestUtil.h"
#include "tests/vediagram/CanvasDouble.h"

#include "platform/Gdi.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using shapetest::Make;
using shapetest::Ref;

std::string Pt(const CPoint& p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

class Meter : public shapetest::ProxyTest
{
};

TEST_F(Meter, DefaultsAndCreate)
{
  Ref<CExtMeterShape> m;
  EXPECT_EQ(m->GetShapeType(), 803);
  EXPECT_EQ(m->GetBkColor(), 52479u);
  int n = -1;
  EXPECT_TRUE(m->GetPropIntValue(P_ID_TEXT_HORZ, n));
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(m->GetPropIntValue(P_ID_TEXT_VERT, n));
  EXPECT_EQ(n, 0);
  BOOL b = TRUE;
  EXPECT_TRUE(m->GetPropBoolValue(P_ID_TEXT_MULTILINE, b));
  EXPECT_FALSE(b);
  EXPECT_TRUE(m->IsFontPropShown());
  EXPECT_EQ(m->GetMeterValue(), 0.0);
  EXPECT_EQ(m->GetMaximum(), 5.0);
  EXPECT_EQ(m->GetMinimum(), -5.0);
  EXPECT_EQ(m->GetLabelDecimals(), 1);
  EXPECT_EQ(m->GetValueDecimals(), 3);
  EXPECT_STREQ(m->GetUnitText().GetString(), "Volts");
  EXPECT_EQ(m->GetNeedleColor(), 255u);
  EXPECT_EQ(m->GetStep(), 0.2);
  EXPECT_EQ(m->GetRunningValue(), 0.0);
  EXPECT_EQ(m->GetTimerID(), -1);

  CRect r(200, 160, 0, 0);
  ASSERT_TRUE(m->Create(r, "Meter1"));
  EXPECT_EQ(r, CRect(0, 0, 200, 160));
  ASSERT_EQ(m->GetSpotCount(), 4);
  EXPECT_EQ(Pt(m->GetPointAt(0)), "(0, 0)");
  EXPECT_EQ(Pt(m->GetPointAt(1)), "(200, 0)");
  EXPECT_EQ(Pt(m->GetPointAt(2)), "(200, 160)");
  EXPECT_EQ(Pt(m->GetPointAt(3)), "(0, 160)");
  EXPECT_EQ(m->GetSnapRect(), CRect(0, 0, 200, 160));
  EXPECT_STREQ(m->GetObjectName().GetString(), "Meter1");
  ASSERT_EQ(m->GetPortCount(), 1);
  EXPECT_EQ(Pt(m->GetPortAt(0)->GetPortPoint()), "(100, 80)");
  const VEP_CUST_PROP* pAuto = m->GetPropList().FindCustProp(P_ID_GAUGE_AUTO_START);
  ASSERT_NE(pAuto, nullptr);
  EXPECT_TRUE(pAuto->strName.IsEmpty());
  EXPECT_TRUE(m->GetPropBoolValue(P_ID_GAUGE_AUTO_START, b));
  EXPECT_FALSE(b);
  CVEPHandleList handles;
  EXPECT_FALSE(m->GetRotateSpotLocation(handles));
}

// The figures for a snap rectangle of (0, 0)-(200, 160), from the drawing itself.
TEST_F(Meter, Geometry)
{
  Ref<CExtMeterShape> m(Make<CExtMeterShape>(CRect(0, 0, 200, 160)));
  CImageDC dc(220, 180);
  m->OnDraw(&dc);
  const CExtMeterGeometry& g = m->GetGeometry();
  EXPECT_EQ(Pt(CPoint(g.cx, g.cy)), "(100, 150)");
  EXPECT_EQ(g.nOuter, 120);
  EXPECT_EQ(g.nInner, 60);
  EXPECT_NEAR(g.dStartAngle, 2.0943951, 1e-6);
  EXPECT_NEAR(g.dEndAngle, 1.0471976, 1e-6);
  struct Case
  {
    int i;
    const char* band;
    const char* edge;
  };
  const Case points[] = {
      {0, "(160, 46)", "(161, 45)"},  {6, "(100, 30)", "(100, 29)"}, {12, "(40, 46)", "(40, 45)"},
      {13, "(70, 98)", "(69, 99)"},   {19, "(100, 90)", "(100, 91)"}, {25, "(130, 98)", "(131, 99)"},
  };
  for (const Case& c : points) {
    SCOPED_TRACE(c.i);
    EXPECT_EQ(Pt(g.band[c.i]), c.band);
    EXPECT_EQ(Pt(g.edge[c.i]), c.edge);
  }
  EXPECT_EQ(CRect(g.x1, g.y1, g.x2, g.y2), CRect(10, 124, 190, 150));
  EXPECT_EQ(g.nFontHeight, 22);
  EXPECT_GT(g.nTextHeight, 0);
  EXPECT_EQ(Pt(g.ptText), Pt(CPoint(100, 150 - g.nTextHeight / 4)));
}

// The needle's tip on the outer arc: at the value's place, held at the ends beyond the range;
// the read-out shows the value itself.
TEST_F(Meter, NeedleAndReadOut)
{
  struct Case
  {
    const char* name;
    double value;
    const char* tip;
    const char* text;
  };
  const Case cases[] = {
      {"middle", 0.0, "(100, 30)", "0.000"},
      {"maximum", 5.0, "(160, 46)", "5.000"},
      {"minimum", -5.0, "(40, 46)", "-5.000"},
      {"a quarter", 2.5, "(131, 34)", "2.500"},
      {"beyond the maximum", 12.25, "(160, 46)", "12.250"},
      {"beyond the minimum", -100.0, "(40, 46)", "-100.000"},
  };
  Ref<CExtMeterShape> m(Make<CExtMeterShape>(CRect(0, 0, 200, 160)));
  CImageDC dc(220, 180);
  m->OnDraw(&dc);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m->SetMeterValue(c.value);
    EXPECT_EQ(Pt(m->GetGeometry().PointAt(m->GetNeedleAngle(), m->GetGeometry().nOuter)), c.tip);
    EXPECT_STREQ(m->GetValueText().GetString(), c.text);
  }
}

// From the start state, the value each step shows: the turns put the running value one step
// inside the end whose sum the step would pass.
TEST_F(Meter, SweepByThePoll)
{
  Ref<CExtMeterShape> m(Make<CExtMeterShape>(CRect(0, 0, 200, 160)));
  std::map<int, std::string> shown;
  for (int step = 1; step <= 200; ++step) {
    EXPECT_TRUE(m->DoAnimate());
    shown[step] = m->GetValueText().GetString();
    EXPECT_EQ(m->GetMeterValue(), m->GetRunningValue());
    EXPECT_NE(shown[step], "5.000") << step;
    EXPECT_NE(shown[step], "-5.000") << step;
  }
  struct Case
  {
    int step;
    const char* text;
  };
  const Case cases[] = {
      {1, "0.200"},   {24, "4.800"},  {25, "4.800"},  {26, "4.600"},  {49, "-0.000"},
      {72, "-4.600"}, {73, "-4.800"}, {74, "-4.800"}, {75, "-4.600"}, {123, "4.800"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    EXPECT_EQ(shown[c.step], c.text);
  }
}

// The own timer takes the same steps and asks for a repaint after each.
TEST_F(Meter, SweepByTheTimer)
{
  vetest::CanvasDouble canvas;
  vetest::OwnerDouble owner;
  owner.m_bDesign = FALSE;
  Ref<CExtMeterShape> byTimer(Make<CExtMeterShape>(CRect(0, 0, 200, 160)));
  Ref<CExtMeterShape> byPoll(Make<CExtMeterShape>(CRect(0, 0, 200, 160)));
  byTimer->SetModel(&owner);
  byTimer->SetParentWnd(&canvas);
  byTimer->PutPropBoolValue(P_ID_GAUGE_AUTO_START, TRUE);
  CImageDC dc(220, 180);
  byTimer->OnDraw(&dc);
  ASSERT_GT(byTimer->GetTimerID(), 0);
  for (int step = 1; step <= 80; ++step) {
    SCOPED_TRACE(step);
    canvas.Tick();
    byPoll->DoAnimate();
    EXPECT_EQ(byTimer->GetMeterValue(), byPoll->GetMeterValue());
    EXPECT_EQ(byTimer->GetStep(), byPoll->GetStep());
  }
  EXPECT_EQ(canvas.m_invalidated.size(), 80u);
  byTimer->SetParentWnd(nullptr);
  byTimer->SetModel(nullptr);
}

// A copy takes the value and the settings; its sweep starts again at 0.0 rising.
TEST_F(Meter, CopyStartsTheSweepAgain)
{
  Ref<CExtMeterShape> m(Make<CExtMeterShape>(CRect(0, 0, 200, 160)));
  for (int i = 0; i < 30; ++i)
    m->DoAnimate();
  ASSERT_STREQ(m->GetValueText().GetString(), "3.800");
  ASSERT_LT(m->GetStep(), 0.0);
  Ref<CExtMeterShape> copy(static_cast<CExtMeterShape*>(m->Copy()));
  EXPECT_EQ(copy->GetRuntimeClass(), RUNTIME_CLASS(CExtMeterShape));
  EXPECT_EQ(copy->GetMeterValue(), m->GetMeterValue());
  EXPECT_EQ(copy->GetStep(), 0.2);
  EXPECT_EQ(copy->GetRunningValue(), 0.0);
  EXPECT_EQ(copy->GetPortCount(), 1);
  EXPECT_EQ(copy->GetSnapRect(), m->GetSnapRect());
  copy->DoAnimate();
  EXPECT_STREQ(copy->GetValueText().GetString(), "0.200");
}

// On screen: the fill, the band in the window colour with its outline, the needle in red.
TEST_F(Meter, Drawing)
{
  Ref<CExtMeterShape> m(Make<CExtMeterShape>(CRect(0, 0, 200, 160)));
  CImageDC dc(220, 180);
  m->OnDraw(&dc);
  struct Case
  {
    const char* name;
    CPoint pt;
    COLORREF cr;
  };
  const Case cases[] = {
      {"the fill in a corner", CPoint(4, 4), RGB(255, 204, 0)},
      {"the band beside the middle", CPoint(110, 60), GetSysColor(COLOR_WINDOW)},
      {"the band's outline at 75 degrees", CPoint(131, 34), GetSysColor(COLOR_BTNTEXT)},
      {"the needle, pointing up", CPoint(100, 70), RGB(255, 0, 0)},
      {"outside the meter", CPoint(210, 170), RGB(255, 255, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(dc.GetPixel(c.pt), c.cr);
  }

  m->SetMeterValue(50.0);
  CImageDC dc2(220, 180);
  m->OnDraw(&dc2);
  EXPECT_EQ(dc2.GetPixel(100, 70), GetSysColor(COLOR_WINDOW)) << "the needle has left the middle";
  EXPECT_EQ(dc2.GetPixel(142, 77), RGB(255, 0, 0)) << "it lies along the right end of the scale";
}

// A meter too small for its arcs draws with radii and a font height of at least 1.
TEST_F(Meter, TinyMeterStillDraws)
{
  struct Case
  {
    const char* name;
    CRect rect;
  };
  const Case cases[] = {
      {"10 high", CRect(0, 0, 60, 10)},
      {"1 x 1", CRect(5, 5, 6, 6)},
      {"wide and flat", CRect(0, 0, 400, 12)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<CExtMeterShape> m(Make<CExtMeterShape>(c.rect));
    CImageDC dc(420, 40);
    m->OnDraw(&dc);
    const CExtMeterGeometry& g = m->GetGeometry();
    EXPECT_GE(g.nOuter, 1);
    EXPECT_GE(g.nInner, 1);
    EXPECT_GE(g.nFontHeight, 1);
  }
}

} // namespace
