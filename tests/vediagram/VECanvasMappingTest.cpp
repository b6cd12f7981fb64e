// Guards the canvas's view geometry: logical points map to window pixels and back at every zoom
// (and the same way a prepared DC maps them), zoom stays within 5 % to 1000 %, zooming at a point
// keeps that point still, the grid snaps to its nearest point, and the hand-driven timer source
// fires each timer as often as its period fits.

#include "vediagram/VECanvasIds.h"
#include "vediagram/VECanvasMapping.h"
#include "vediagram/VECanvasTimer.h"

#include "platform/DC.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// One view state to test. The origin is the margin before the page and the scroll is how far the
// view has moved, both in window pixels, so neither is multiplied by the zoom.
struct MapCase
{
  const char* name;
  int zoom;
  CSize origin;
  CPoint scroll;
};

const MapCase kMapCases[] = {
    {"100 %", 100, CSize(0, 0), CPoint(0, 0)},
    {"100 % with margin and scroll", 100, CSize(20, 20), CPoint(35, 7)},
    {"150 %", 150, CSize(20, 20), CPoint(101, 3)},
    {"200 %", 200, CSize(0, 20), CPoint(0, 250)},
    {"1000 %", 1000, CSize(20, 0), CPoint(12345, 999)},
    {"75 %", 75, CSize(20, 20), CPoint(13, 0)},
    {"33 %", 33, CSize(5, 5), CPoint(40, 41)},
    {"5 %", 5, CSize(20, 20), CPoint(0, 0)},
};

// The scroll is set last because SetScrollPos holds it inside the page at the zoom of that moment.
// For the 1000 % case the limit across is 30000 + 40 - 800 = 29240, so 12345 survives; set while
// still at 100 %, it would be cut to 3000 + 40 - 800 = 2240.
CVEPCanvasMapping MakeMap(const MapCase& c)
{
  CVEPCanvasMapping map;
  map.SetPageSize(CSize(3000, 3000));
  map.SetClientSize(CSize(800, 600));
  map.SetOrigin(c.origin);
  map.SetZoomPercent(c.zoom);
  map.SetScrollPos(c.scroll);
  return map;
}

// The probes include a point left of the page and the page's far corner, so the mapping must not
// clamp points to the page.
const CPoint kProbes[] = {CPoint(0, 0), CPoint(1, 1), CPoint(7, 13), CPoint(333, 17), CPoint(-5, 2999),
                          CPoint(1499, 1501), CPoint(3000, 3000)};

} // namespace

TEST(CanvasMapping, PointsMapBothWaysAtEveryZoom)
{
  for (const MapCase& c : kMapCases) {
    SCOPED_TRACE(c.name);
    const CVEPCanvasMapping map = MakeMap(c);
    ASSERT_EQ(map.GetZoomPercent(), c.zoom);
    for (CPoint p : kProbes) {
      SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
      // At 150 % with origin 20 and scroll (101, 3), logical (7, 13) lies at (-70.5, 36.5). The
      // tolerance of half a pixel accepts rounding in either direction.
      const CPoint d = map.LPtoDP(p);
      // Device = logical * zoom + origin - scroll, to the pixel.
      EXPECT_LE(std::abs(d.x - (p.x * c.zoom / 100.0 + map.GetOrigin().cx - map.GetScrollPos().x)), 0.5);
      EXPECT_LE(std::abs(d.y - (p.y * c.zoom / 100.0 + map.GetOrigin().cy - map.GetScrollPos().y)), 0.5);
      // Below 100 % several logical points share a pixel: at 5 % both (0, 0) and (1, 1) land on
      // pixel (20, 20). The logical point can't be recovered then, so the round trip starts from
      // the pixel instead.
      if (c.zoom >= 100) {
        // Every logical point has its own pixel, so the way back is exact.
        EXPECT_EQ(map.DPtoLP(d), p);
      } else {
        // Every pixel has its own logical point.
        EXPECT_EQ(map.LPtoDP(map.DPtoLP(d)), d);
      }
    }
  }
}

TEST(CanvasMapping, PreparedDCMapsAsTheCanvas)
{
  for (const MapCase& c : kMapCases) {
    SCOPED_TRACE(c.name);
    const CVEPCanvasMapping map = MakeMap(c);
    // Only coordinates are converted and nothing is drawn, so the bitmap may be far smaller than
    // the mapped points.
    CImageDC dc(64, 64);
    map.PrepareDC(&dc);
    for (CPoint p : kProbes) {
      CPoint d = p;
      dc.LPtoDP(&d);
      // This comparison is exact, unlike the half pixel allowed above: the DC and the mapping must
      // also round alike, or drawing and hit tests would differ by a pixel.
      EXPECT_EQ(d, map.LPtoDP(p));
      CPoint back = d;
      dc.DPtoLP(&back);
      EXPECT_EQ(back, map.DPtoLP(d));
    }
  }
}

TEST(CanvasMapping, ZoomIsHeldBetweenFiveAndAThousandPercent)
{
  struct
  {
    int in, out;
  } cases[] = {{0, 5}, {-40, 5}, {4, 5}, {5, 5}, {250, 250}, {1000, 1000}, {1001, 1000}, {100000, 1000}};
  // One map serves all the cases, so each result must depend on the new value alone and not on the
  // zoom left by the case before.
  CVEPCanvasMapping map;
  for (auto c : cases) {
    SCOPED_TRACE(c.in);
    map.SetZoomPercent(c.in);
    EXPECT_EQ(map.GetZoomPercent(), c.out);
    EXPECT_DOUBLE_EQ(map.GetZoomScale(), c.out / 100.0);
  }
}

TEST(CanvasMapping, ZoomStepsMoveToTheNextStepAndStopAtTheEnds)
{
  struct
  {
    // A positive dir zooms in, a negative one out. A zoom between steps goes to the neighbouring
    // step: 120 becomes 150 or 100. At 5 and 1000 a further step outwards returns the same value.
    int from, dir, to;
  } cases[] = {{100, 1, 150}, {100, -1, 75}, {120, 1, 150}, {120, -1, 100}, {1000, 1, 1000},
               {5, -1, 5},    {5, 1, 10},    {7, -1, 5},    {800, 1, 1000}};
  for (auto c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + (c.dir > 0 ? " in" : " out"));
    EXPECT_EQ(CVEPCanvasMapping::NextZoomStep(c.from, c.dir), c.to);
  }
}

TEST(CanvasMapping, ZoomAtAPointKeepsThatPointStill)
{
  CVEPCanvasMapping map;
  map.SetPageSize(CSize(3000, 3000));
  map.SetClientSize(CSize(800, 600));
  map.SetOrigin(CSize(20, 20));
  map.SetScrollPos(CPoint(500, 400));
  const CPoint device(300, 200);
  // At 100 % this is (300 + 500 - 20, 200 + 400 - 20) = (780, 580).
  const CPoint logical = map.DPtoLP(device);
  for (int zoom : {200, 400, 1000, 150, 100}) {
    SCOPED_TRACE(zoom);
    // Each zoom starts from the scroll the last one left. At 200 % the scroll must become 780 * 2
    // + 20 - 300 = 1280 across and 980 down. The point is far enough from the page edges that the
    // scroll limits never move it.
    map.ZoomAt(zoom, device);
    EXPECT_EQ(map.GetZoomPercent(), zoom);
    EXPECT_EQ(map.LPtoDP(logical), device);
  }
}

TEST(CanvasMapping, ScrollStaysInsideTheZoomedPage)
{
  CVEPCanvasMapping map;
  map.SetPageSize(CSize(1000, 500));
  map.SetClientSize(CSize(400, 300));
  map.SetOrigin(CSize(10, 10));
  map.SetScrollPos(CPoint(-50, 100000));
  // The margin counts on both sides of the page: 500 + 2 * 10 = 520 high, less the 300 of the
  // window, leaves 220 to scroll. Negative positions become 0.
  EXPECT_EQ(map.GetScrollPos(), CPoint(0, 1020 - 300 - 500));
  map.SetScrollPos(CPoint(100000, 100000));
  EXPECT_EQ(map.GetScrollPos(), CPoint(1020 - 400, 220));
  // Zooming out until the page fits leaves nothing to scroll.
  map.SetZoomPercent(25);
  // At 25 % the page with its margins is 270 by 145, smaller than the window. SetZoomPercent has
  // to pull the old scroll of (620, 220) back by itself, as nothing else is called.
  EXPECT_EQ(map.GetScrollPos(), CPoint(0, 0));
}

TEST(CanvasMapping, LogCenterAndFit)
{
  CVEPCanvasMapping map;
  map.SetPageSize(CSize(3000, 3000));
  map.SetClientSize(CSize(800, 600));
  map.SetLogCenter(CPoint(1500, 1200));
  // The centre of an 800 by 600 window is pixel (400, 300).
  EXPECT_EQ(map.LPtoDP(CPoint(1500, 1200)), CPoint(400, 300));
  EXPECT_EQ(map.GetLogCenter(), CPoint(1500, 1200));

  map.SetOrigin(CSize(20, 20));
  // The tighter axis decides: the height allows 56000 / 3000 = 18 % in whole numbers, the width
  // would allow 25 %.
  EXPECT_EQ(map.GetFitPercent(), (600 - 40) * 100 / 3000);
  map.SetPageSize(CSize(10, 10));
  // A page of 10 by 10 would fit at 5600 %, so the result is held at the maximum.
  EXPECT_EQ(map.GetFitPercent(), VEP_ZOOM_MAX);
  map.SetClientSize(CSize(0, 0));
  // With an empty window there is no fit to compute, and 100 is the fallback.
  EXPECT_EQ(map.GetFitPercent(), 100);
}

TEST(CanvasGrid, SnapsToTheNearestGridPoint)
{
  struct
  {
    const char* name;
    double sx, sy;
    CPoint in, out;
  } cases[] = {
      {"on a point", 10, 10, CPoint(30, 40), CPoint(30, 40)},
      {"rounds down", 10, 10, CPoint(34, 41), CPoint(30, 40)},
      {"halves round up", 10, 10, CPoint(35, 45), CPoint(40, 50)},
      {"negative", 10, 10, CPoint(-14, -16), CPoint(-10, -20)},
      {"uneven axes", 8, 25, CPoint(13, 60), CPoint(16, 50)},
      {"fractional spacing", 12.5, 12.5, CPoint(20, 30), CPoint(25, 25)},
      {"no spacing leaves the axis", 0, 10, CPoint(13, 13), CPoint(13, 10)},
  };
  // Each axis snaps by itself: with spacings 8 and 25, 13 / 8 = 1.6 goes to step 2, which is 16,
  // and 60 / 25 = 2.4 goes to step 2, which is 50. A spacing of 0 leaves that axis as it was.
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    VEPGrid grid;
    grid.dSpaceX = c.sx;
    grid.dSpaceY = c.sy;
    EXPECT_EQ(grid.Snap(c.in), c.out);
  }
}

TEST(CanvasRulers, TicksFollowTheZoom)
{
  CVEPCanvasMapping map;
  map.SetClientSize(CSize(420, 300));
  map.SetOrigin(CSize(20, 20));
  VEPRulerState rulers;
  // TRUE asks for the horizontal ruler, FALSE below for the vertical one.
  std::vector<VEPRulerState::Tick> ticks = rulers.GetTicks(map, TRUE);
  ASSERT_FALSE(ticks.empty());
  EXPECT_EQ(ticks.front().nPos, 20);
  EXPECT_EQ(ticks.front().nValue, 0);
  EXPECT_TRUE(ticks.front().bMajor);
  EXPECT_EQ(ticks[1].nPos - ticks[0].nPos, 10);
  EXPECT_FALSE(ticks[1].bMajor);
  // Ticks run from pixel 20 to 410 in steps of 10; one at 420 would already be outside the window.
  EXPECT_EQ(static_cast<int>(ticks.size()), 40);

  // At 10 % the minor ticks would be one pixel apart: they widen to 100 units.
  map.SetZoomPercent(10);
  ticks = rulers.GetTicks(map, FALSE);
  ASSERT_GE(ticks.size(), 2u);
  EXPECT_EQ(ticks[1].nValue - ticks[0].nValue, 100);
}

TEST(ManualTimerSource, FiresEachTimerAsOftenAsItsPeriodFits)
{
  CVEPManualTimerSource src;
  std::vector<UINT> fired;
  src.SetFireHandler([&](UINT id) { fired.push_back(id); });
  ASSERT_TRUE(src.SetTimer(1, 100));
  ASSERT_TRUE(src.SetTimer(2, 250));
  src.Advance(99);
  EXPECT_TRUE(fired.empty());
  src.Advance(401);
  // Expiries come in time order: timer 1 at 100 and 200, timer 2 at 250, timer 1 at 300, 400 and
  // 500, then timer 2 at 500. When both are due at once, timer 1 comes first.
  EXPECT_EQ(fired, (std::vector<UINT>{1, 1, 2, 1, 1, 1, 2}));
  EXPECT_EQ(src.Now(), 500u);
  EXPECT_EQ(src.GetPeriod(2), 250u);
  // Id 0 is refused.
  EXPECT_FALSE(src.SetTimer(0, 100));
}

TEST(ManualTimerSource, HandlersThatStopOrStartTimersTakeEffectAtOnce)
{
  CVEPManualTimerSource src;
  int a = 0, b = 0;
  // The handler changes the set of timers while Advance is still working through it, so Advance
  // must not rely on a list taken at its start.
  src.SetFireHandler([&](UINT id) {
    if (id == 1 && ++a == 2) {
      src.KillTimer(1);
      src.SetTimer(2, 50);  // starts counting at the second expiry of timer 1 (200 ms)
    }
    if (id == 2)
      ++b;
  });
  src.SetTimer(1, 100);
  src.Advance(1000);
  EXPECT_EQ(a, 2);
  // Timer 2 has 800 ms left after its start at 200 ms, and 800 / 50 = 16.
  EXPECT_EQ(b, 16);  // 250, 300, ... 1000
  EXPECT_FALSE(src.IsRunning(1));
  src.KillTimer(2);
  // Stopping an id that was never started is harmless.
  src.KillTimer(77);
  EXPECT_EQ(src.GetCount(), 0);
  src.Advance(1000);
  EXPECT_EQ(b, 16);
}
