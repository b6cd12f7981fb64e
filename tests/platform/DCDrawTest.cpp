// Guards CDC's GDI pixel semantics: which pixels each primitive covers with each kind of pen and
// brush (right and bottom edges left out, last point of a line left out, inside-frame pens,
// caps and joins), hatches, style gaps in OPAQUE mode, the binary and ternary raster
// operations, mapping modes, clipping, SaveDC/RestoreDC and the objects' records.

#include "DCTestUtil.h"

#include "platform/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

using namespace dctest;

namespace {

// ---- primitives with pens and brushes ----------------------------------------------------------

struct PrimCase
{
  // Also names the generated test, so it has to be unique and made of letters and digits.
  const char* name;
  std::function<void(CDC&)> draw;
  std::vector<Probe> probes;
};

// Selects a pen and a brush for the duration of one drawing call.
void With(CDC& dc, CPen* pen, CBrush* brush, const std::function<void()>& f)
{
  // A null pen or brush leaves the DC's own one selected. The old objects go back before
  // returning, because the ones passed in are mostly locals of the calling case and end with it.
  CPen* oldPen = pen ? dc.SelectObject(pen) : nullptr;
  CBrush* oldBrush = brush ? dc.SelectObject(brush) : nullptr;
  f();
  if (oldPen)
    dc.SelectObject(oldPen);
  if (oldBrush)
    dc.SelectObject(oldBrush);
}

CPen* NullPen() { return static_cast<CPen*>(GetStockObject(NULL_PEN)); }
CBrush* NullBrush() { return static_cast<CBrush*>(GetStockObject(NULL_BRUSH)); }

// Each case draws on a new white 40x40 DC in its default state, so a null pen passed to With means
// the stock black one-pixel pen. The probes mostly come in pairs, the last pixel covered and the
// first one left alone.
const PrimCase kPrimCases[] = {
  {"RectangleThinPenSolidBrush",
   [](CDC& dc) {
     CPen pen(PS_SOLID, 0, kBlack);
     CBrush br(kRed);
     With(dc, &pen, &br, [&] { dc.Rectangle(10, 10, 20, 20); });
   },
   {{10, 10, kBlack}, {19, 10, kBlack}, {10, 19, kBlack}, {19, 19, kBlack}, {20, 15, kWhite}, {15, 20, kWhite},
    {9, 15, kWhite}, {11, 11, kRed}, {18, 18, kRed}}},
  {"RectangleNullPenIsOnePixelSmaller",
   [](CDC& dc) {
     // With no outline the fill ends at 18, one pixel before the place where the pen would have
     // drawn 19.
     CBrush br(kRed);
     With(dc, NullPen(), &br, [&] { dc.Rectangle(10, 10, 20, 20); });
   },
   {{10, 10, kRed}, {18, 18, kRed}, {19, 15, kWhite}, {15, 19, kWhite}}},
  {"RectangleNullBrush",
   [](CDC& dc) { With(dc, nullptr, NullBrush(), [&] { dc.Rectangle(10, 10, 20, 20); }); },
   {{10, 15, kBlack}, {15, 15, kWhite}, {19, 15, kBlack}}},
  {"RectangleWidePenCentredOnEdge",
   [](CDC& dc) {
     // Two pixels to either side of the edge pixel: the left edge at 10 covers 8 to 12, the right
     // edge at 29 covers 27 to 31.
     CPen pen(PS_SOLID, 5, kBlack);
     CBrush br(kRed);
     With(dc, &pen, &br, [&] { dc.Rectangle(10, 10, 30, 30); });
   },
   {{7, 20, kWhite}, {8, 20, kBlack}, {12, 20, kBlack}, {13, 20, kRed}, {20, 20, kRed}, {31, 20, kBlack},
    {32, 20, kWhite}}},
  {"RectangleInsideFramePen",
   [](CDC& dc) {
     // The same width moved inwards: the left edge covers 10 to 14 and the right one ends at 29,
     // so nothing leaves the rectangle.
     CPen pen(PS_INSIDEFRAME, 5, kBlack);
     CBrush br(kRed);
     With(dc, &pen, &br, [&] { dc.Rectangle(10, 10, 30, 30); });
   },
   {{9, 20, kWhite}, {10, 20, kBlack}, {14, 20, kBlack}, {15, 20, kRed}, {29, 20, kBlack}, {30, 20, kWhite},
    {20, 10, kBlack}, {20, 30, kWhite}}},
  {"EllipseThinPenSolidBrush",
   [](CDC& dc) {
     // The box is 21 pixels wide, so the centre falls on pixel 20 and the outline's outermost
     // pixels are 10 and 30.
     CBrush br(kRed);
     With(dc, nullptr, &br, [&] { dc.Ellipse(10, 10, 31, 31); });
   },
   {{20, 20, kRed}, {10, 20, kBlack}, {30, 20, kBlack}, {31, 20, kWhite}, {20, 10, kBlack}, {20, 30, kBlack},
    {20, 31, kWhite}, {11, 11, kWhite}, {29, 29, kWhite}}},
  {"EllipseNullPenNullBrushDrawsNothing",
   [](CDC& dc) { With(dc, NullPen(), NullBrush(), [&] { dc.Ellipse(10, 10, 30, 30); }); },
   {{20, 20, kWhite}, {10, 20, kWhite}}},
  {"LineLeavesOutLastPoint",
   [](CDC& dc) {
     dc.MoveTo(5, 5);
     dc.LineTo(15, 5);
     dc.MoveTo(0, 10);
     dc.LineTo(10, 20);
   },
   {{5, 5, kBlack}, {14, 5, kBlack}, {15, 5, kWhite}, {4, 5, kWhite}, {0, 10, kBlack}, {5, 15, kBlack},
    {10, 20, kWhite}}},
  {"VerticalLineUpwards",
   [](CDC& dc) {
     // Drawn from 30 up to 20, the line leaves out 20: the end point is dropped by drawing order,
     // not by position.
     dc.MoveTo(3, 30);
     dc.LineTo(3, 20);
   },
   {{3, 30, kBlack}, {3, 21, kBlack}, {3, 20, kWhite}}},
  {"DashedPenOpaqueFillsGaps",
   [](CDC& dc) {
     // The dash is 18 pixels on and 6 off, so 18 to 23 is the first gap. The DC starts in OPAQUE
     // mode, which paints gaps in the background colour.
     CPen pen(PS_DASH, 0, kBlack);
     dc.SetBkColor(kBlue);
     With(dc, &pen, nullptr, [&] {
       dc.MoveTo(0, 5);
       dc.LineTo(39, 5);
     });
   },
   {{0, 5, kBlack}, {17, 5, kBlack}, {18, 5, kBlue}, {23, 5, kBlue}, {24, 5, kBlack}}},
  {"DashedPenTransparentLeavesGaps",
   [](CDC& dc) {
     CPen pen(PS_DASH, 0, kBlack);
     dc.SetBkColor(kBlue);
     dc.SetBkMode(TRANSPARENT);
     With(dc, &pen, nullptr, [&] {
       dc.MoveTo(0, 5);
       dc.LineTo(39, 5);
     });
   },
   {{0, 5, kBlack}, {18, 5, kWhite}, {24, 5, kBlack}}},
  {"DottedPen",
   [](CDC& dc) {
     CPen pen(PS_DOT, 0, kBlack);
     dc.SetBkMode(TRANSPARENT);
     With(dc, &pen, nullptr, [&] {
       dc.MoveTo(0, 5);
       dc.LineTo(39, 5);
     });
   },
   {{0, 5, kBlack}, {2, 5, kBlack}, {3, 5, kWhite}, {6, 5, kBlack}}},
  {"WideDashedGdiPenDrawsSolid",
   [](CDC& dc) {
     // A pen wider than one pixel made this way ignores its dash style. x = 20 would lie in the
     // gap from 18 to 23 if the dashes were kept.
     CPen pen(PS_DASH, 3, kBlack);
     With(dc, &pen, nullptr, [&] {
       dc.MoveTo(0, 5);
       dc.LineTo(39, 5);
     });
   },
   {{20, 4, kBlack}, {20, 5, kBlack}, {20, 6, kBlack}, {20, 8, kWhite}}},
  {"PolygonNullPen",
   [](CDC& dc) {
     // The sloping side follows x + y = 40, so (25, 25) is outside. (30, 10) is on a right-hand
     // edge and stays white without a pen.
     CBrush br(kRed);
     const POINT pts[] = {{10, 10}, {30, 10}, {10, 30}};
     With(dc, NullPen(), &br, [&] { dc.Polygon(pts, 3); });
   },
   {{10, 10, kRed}, {12, 12, kRed}, {25, 25, kWhite}, {30, 10, kWhite}}},
  {"PolygonOutlinePassesThroughVertices",
   [](CDC& dc) {
     // With a pen the same vertices are covered, (30, 10) included, as the outline closes and has
     // no last point to leave out.
     const POINT pts[] = {{10, 10}, {30, 10}, {10, 30}};
     With(dc, nullptr, NullBrush(), [&] { dc.Polygon(pts, 3); });
   },
   {{30, 10, kBlack}, {10, 30, kBlack}, {20, 10, kBlack}, {12, 12, kWhite}}},
  {"PolyPolygonAlternateLeavesHole",
   [](CDC& dc) {
     // Eight points in one array; counts splits them into two squares of four. From (20, 20) a ray
     // outwards crosses two edges, an even number, so ALTERNATE leaves it empty.
     CBrush br(kRed);
     const POINT pts[] = {{5, 5}, {35, 5}, {35, 35}, {5, 35}, {15, 15}, {25, 15}, {25, 25}, {15, 25}};
     const int counts[] = {4, 4};
     With(dc, NullPen(), &br, [&] { dc.PolyPolygon(pts, counts, 2); });
   },
   {{10, 10, kRed}, {20, 20, kWhite}}},
  {"PolyPolygonWindingFillsHole",
   [](CDC& dc) {
     CBrush br(kRed);
     const POINT pts[] = {{5, 5}, {35, 5}, {35, 35}, {5, 35}, {15, 15}, {25, 15}, {25, 25}, {15, 25}};
     const int counts[] = {4, 4};
     // Both squares run the same way round, so the winding number in the inner one is 2, and
     // anything but zero is filled.
     dc.SetPolyFillMode(WINDING);
     With(dc, NullPen(), &br, [&] { dc.PolyPolygon(pts, counts, 2); });
   },
   {{10, 10, kRed}, {20, 20, kRed}}},
  {"PieUpperRightQuarter",
   [](CDC& dc) {
     CBrush br(kRed);
     // The box's centre is (20, 20). The first radial points right to (31, 20), the second up to
     // (20, 10), and the default direction is counterclockwise, so the arc takes the upper right
     // quarter.
     With(dc, nullptr, &br, [&] { dc.Pie(10, 10, 31, 31, 31, 20, 20, 10); });
   },
   {{24, 16, kRed}, {16, 24, kWhite}, {16, 16, kWhite}, {24, 24, kWhite}, {20, 20, kBlack}}},
  {"ChordUpperRightQuarter",
   [](CDC& dc) {
     CBrush br(kRed);
     // The chord joins (30, 20) and (20, 10), the line x - y = 10. (26, 14) gives 12 and is
     // filled; (22, 18) gives 4 and lies on the side that a pie would fill but a chord does not.
     With(dc, nullptr, &br, [&] { dc.Chord(10, 10, 31, 31, 31, 20, 20, 10); });
   },
   {{26, 14, kRed}, {22, 18, kWhite}, {16, 24, kWhite}}},
  {"ClockwisePieTakesTheOtherSide",
   [](CDC& dc) {
     CBrush br(kRed);
     dc.SetArcDirection(AD_CLOCKWISE);
     With(dc, nullptr, &br, [&] { dc.Pie(10, 10, 31, 31, 31, 20, 20, 10); });
   },
   {{24, 16, kWhite}, {16, 24, kRed}, {24, 24, kRed}}},
  {"RoundRectCornersStayOut",
   [](CDC& dc) {
     CBrush br(kRed);
     With(dc, nullptr, &br, [&] { dc.RoundRect(10, 10, 30, 30, 10, 10); });
   },
   {{10, 10, kWhite}, {20, 10, kBlack}, {10, 20, kBlack}, {20, 20, kRed}, {29, 20, kBlack}, {30, 20, kWhite}}},
  {"GeometricFlatCap",
   [](CDC& dc) {
     // A width of 6 covers rows 17 to 22. The flat cap stops at the end points, so nothing is
     // drawn at 8 or 32.
     LOGBRUSH lb{BS_SOLID, kBlack, 0};
     CPen pen(PS_GEOMETRIC | PS_ENDCAP_FLAT, 6, &lb);
     With(dc, &pen, nullptr, [&] {
       dc.MoveTo(10, 20);
       dc.LineTo(30, 20);
     });
   },
   {{11, 20, kBlack}, {8, 20, kWhite}, {20, 17, kBlack}, {20, 23, kWhite}, {32, 20, kWhite}}},
  {"GeometricSquareCap",
   [](CDC& dc) {
     // The square cap adds half the width, 3 pixels, at both ends, so 8 and 32 are covered and 6
     // is not.
     LOGBRUSH lb{BS_SOLID, kBlack, 0};
     CPen pen(PS_GEOMETRIC | PS_ENDCAP_SQUARE, 6, &lb);
     With(dc, &pen, nullptr, [&] {
       dc.MoveTo(10, 20);
       dc.LineTo(30, 20);
     });
   },
   {{8, 20, kBlack}, {32, 20, kBlack}, {6, 20, kWhite}}},
  {"GeometricMiterJoinReachesFurtherThanBevel",
   [](CDC& dc) {
     LOGBRUSH lb{BS_SOLID, kBlack, 0};
     CPen pen(PS_GEOMETRIC | PS_JOIN_MITER, 6, &lb);
     // The legs go 10 across for 20 down, so the mitre's tip lies about 3 / sin(26.6 degrees) =
     // 6.7 pixels above the corner, near y = 9, and covers (20, 11).
     const POINT pts[] = {{10, 36}, {20, 16}, {30, 36}};
     With(dc, &pen, nullptr, [&] { dc.Polyline(pts, 3); });
   },
   {{20, 11, kBlack}}},
  {"GeometricBevelJoin",
   [](CDC& dc) {
     LOGBRUSH lb{BS_SOLID, kBlack, 0};
     CPen pen(PS_GEOMETRIC | PS_JOIN_BEVEL, 6, &lb);
     // The bevel cuts the same corner off about 1.3 pixels above y = 16, so (20, 11) stays white.
     const POINT pts[] = {{10, 36}, {20, 16}, {30, 36}};
     With(dc, &pen, nullptr, [&] { dc.Polyline(pts, 3); });
   },
   {{20, 11, kWhite}, {20, 16, kBlack}}},
  {"GeometricUserStyleDashes",
   [](CDC& dc) {
     LOGBRUSH lb{BS_SOLID, kBlack, 0};
     // Four on, four off: 0 to 3, a gap from 4 to 7, then on again. Flat caps keep the dashes from
     // growing into the gaps.
     const DWORD style[] = {4, 4};
     CPen pen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, 2, &lb, 2, style);
     dc.SetBkMode(TRANSPARENT);
     With(dc, &pen, nullptr, [&] {
       dc.MoveTo(0, 20);
       dc.LineTo(39, 20);
     });
   },
   {{1, 20, kBlack}, {6, 20, kWhite}, {9, 20, kBlack}}},
  {"GeometricHatchedPen",
   [](CDC& dc) {
     // The hatch lines stand at multiples of 8 from the DC's origin, not from the line's start at
     // x = 2.
     LOGBRUSH lb{BS_HATCHED, kRed, HS_VERTICAL};
     CPen pen(PS_GEOMETRIC, 4, &lb);
     dc.SetBkMode(TRANSPARENT);
     With(dc, &pen, nullptr, [&] {
       dc.MoveTo(2, 20);
       dc.LineTo(38, 20);
     });
   },
   {{8, 20, kRed}, {9, 20, kWhite}, {16, 20, kRed}}},
  {"PolyBezierEndsAtItsPoints",
   [](CDC& dc) {
     // At t = 0.5 the curve is at ((2 + 3*10 + 3*30 + 38) / 8, (20 + 0 + 3*40 + 20) / 8) = (20,
     // 20), which the second probe checks.
     const POINT pts[] = {{2, 20}, {10, 0}, {30, 40}, {38, 20}};
     dc.PolyBezier(pts, 4);
   },
   {{2, 20, kBlack}, {20, 20, kBlack}}},
  {"NoColourPenAndBrushDrawNothing",
   [](CDC& dc) {
     // CLR_INVALID means no colour: pen, brush, FillSolidRect and SetPixel are each expected to
     // leave the surface as it was.
     CPen pen(PS_SOLID, 3, CLR_INVALID);
     CBrush br(CLR_INVALID);
     With(dc, &pen, &br, [&] {
       dc.Rectangle(5, 5, 35, 35);
       dc.Ellipse(5, 5, 35, 35);
     });
     dc.FillSolidRect(0, 0, 40, 40, CLR_INVALID);
     dc.SetPixel(1, 1, CLR_INVALID);
   },
   {{5, 20, kWhite}, {20, 20, kWhite}, {1, 1, kWhite}}},
};

class PrimitiveTest : public testing::TestWithParam<PrimCase>
{
};

TEST_P(PrimitiveTest, LandsOnTheExpectedPixels)
{
  CImageDC dc(40, 40);
  GetParam().draw(dc);
  for (const Probe& p : GetParam().probes)
    EXPECT_EQ(Hex(Px(dc, p.x, p.y)), Hex(p.color)) << "at (" << p.x << "," << p.y << ")";
}

INSTANTIATE_TEST_SUITE_P(DC, PrimitiveTest, testing::ValuesIn(kPrimCases),
                         [](const testing::TestParamInfo<PrimCase>& i) { return std::string(i.param.name); });

TEST(DCArc, DrawsOnlyItsQuarter)
{
  CImageDC dc(40, 40);
  dc.Arc(10, 10, 31, 31, 31, 20, 20, 10);
  // The quarter has to show in the upper right, while rows from 21 and columns up to 18 stay
  // blank; one column of slack is left beside the centre for the arc's end.
  EXPECT_GT(CountNot(dc, CRect(20, 8, 33, 21), kWhite), 8);
  EXPECT_EQ(CountNot(dc, CRect(0, 21, 40, 40), kWhite), 0);
  EXPECT_EQ(CountNot(dc, CRect(0, 0, 19, 40), kWhite), 0);
}

TEST(DCArc, ArcToAndAngleArcMoveTheCurrentPosition)
{
  CImageDC dc(60, 60);
  dc.MoveTo(0, 30);
  // AngleArc draws a line from the current position to the arc's start at (40, 30), which passes
  // (10, 30). A sweep of 90 degrees runs counterclockwise and ends at the top, (30, 20), as y
  // grows downwards. The tolerance of 1 allows for rounding.
  dc.AngleArc(30, 30, 10, 0, 90);
  const CPoint p = dc.GetCurrentPosition();
  EXPECT_NEAR(p.x, 30, 1);
  EXPECT_NEAR(p.y, 20, 1);
  EXPECT_EQ(Px(dc, 10, 30), kBlack);  // the line to the arc's start
  dc.MoveTo(0, 0);
  dc.ArcTo(10, 10, 51, 51, 51, 30, 30, 10);
  EXPECT_NEAR(dc.GetCurrentPosition().x, 30, 1);
  EXPECT_NEAR(dc.GetCurrentPosition().y, 10, 1);
}

// ---- hatches ----------------------------------------------------------------------------------

struct HatchCase
{
  const char* name;
  int style;
  // Pixels on a hatch line and in a gap. The pattern repeats every 8 pixels, so (5, 8) checks row
  // 0 again in the second repeat.
  std::vector<CPoint> on, off;
};

// Horizontal lines lie where y % 8 is 0 and vertical ones where x % 8 is 0. Forward diagonals have
// equal remainders, as (9, 1) shows; backward ones have remainders that add up to 7, as in (4, 3).
const HatchCase kHatchCases[] = {
  {"Horizontal", HS_HORIZONTAL, {{3, 0}, {5, 8}}, {{0, 3}, {3, 3}}},
  {"Vertical", HS_VERTICAL, {{0, 3}, {8, 5}}, {{3, 0}, {3, 3}}},
  {"ForwardDiagonal", HS_FDIAGONAL, {{3, 3}, {9, 1}}, {{4, 3}, {3, 0}}},
  {"BackwardDiagonal", HS_BDIAGONAL, {{4, 3}, {7, 0}}, {{3, 3}, {0, 3}}},
  {"Cross", HS_CROSS, {{3, 0}, {0, 3}}, {{3, 3}, {4, 3}}},
  {"DiagonalCross", HS_DIAGCROSS, {{3, 3}, {4, 3}}, {{3, 0}, {0, 5}}},
};

TEST(DCHatch, PatternsOpaqueAndTransparent)
{
  for (const HatchCase& c : kHatchCases) {
    SCOPED_TRACE(c.name);
    CBrush br(c.style, kRed);
    // FillRect paints the gaps in the background colour.
    CImageDC opaque(16, 16, kGreen);
    opaque.SetBkColor(kBlue);
    CRect all(0, 0, 16, 16);
    opaque.FillRect(&all, &br);
    // A figure in TRANSPARENT mode leaves them alone.
    CImageDC transparent(16, 16, kGreen);
    transparent.SetBkMode(TRANSPARENT);
    transparent.SelectObject(&br);
    transparent.SelectStockObject(NULL_PEN);
    // One more than the surface, because a figure without a pen ends one pixel early: 0 to 17
    // fills 0 to 15.
    transparent.Rectangle(0, 0, 17, 17);
    for (const CPoint& p : c.on) {
      EXPECT_EQ(Hex(Px(opaque, p.x, p.y)), Hex(kRed)) << p.x << "," << p.y;
      EXPECT_EQ(Hex(Px(transparent, p.x, p.y)), Hex(kRed)) << p.x << "," << p.y;
    }
    for (const CPoint& p : c.off) {
      EXPECT_EQ(Hex(Px(opaque, p.x, p.y)), Hex(kBlue)) << p.x << "," << p.y;
      EXPECT_EQ(Hex(Px(transparent, p.x, p.y)), Hex(kGreen)) << p.x << "," << p.y;
    }
  }
}

TEST(DCHatch, FollowsTheBrushOrigin)
{
  CImageDC dc(16, 16, kWhite);
  CBrush br(HS_VERTICAL, kRed);
  // Moves the vertical lines from x = 0 to x = 3.
  dc.SetBrushOrg(3, 0);
  CRect all(0, 0, 16, 16);
  dc.FillRect(&all, &br);
  EXPECT_EQ(Px(dc, 3, 5), kRed);
  EXPECT_EQ(Px(dc, 0, 5), kWhite);
}

TEST(DCBrush, MonochromePatternTakesTextAndBackgroundColours)
{
  // Rows of one byte each, padded to 16 bits: a checkerboard.
  const BYTE rows[16] = {0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0};
  CBitmap pat;
  // 0xAA is 10101010 with the leftmost pixel in the highest bit, so (0, 0) is set and (1, 0)
  // clear; 0x55 swaps them in the next row. The 8-pixel pattern starts again at x = 8.
  ASSERT_TRUE(pat.CreateBitmap(8, 8, 1, 1, rows));
  CBrush br;
  ASSERT_TRUE(br.CreatePatternBrush(&pat));
  CImageDC dc(16, 8);
  dc.SetTextColor(kRed);
  dc.SetBkColor(kBlue);
  CRect all(0, 0, 16, 8);
  dc.FillRect(&all, &br);
  // Set bits are white in the bitmap and take the background colour; clear ones the text colour.
  ExpectProbes(dc, {{0, 0, kBlue}, {1, 0, kRed}, {0, 1, kRed}, {1, 1, kBlue}, {8, 0, kBlue}});
}

// ---- raster operations ---------------------------------------------------------------------------

constexpr COLORREF kD = RGB(0x0F, 0xF0, 0x55);
// The expected values below are computed on whole COLORREFs, since bitwise operations do not carry
// between channels: kP ^ kD is RGB(0x3C, 0x96, 0xCC).
constexpr COLORREF kP = RGB(0x33, 0x66, 0x99);
constexpr COLORREF kS = RGB(0xC3, 0x3C, 0xA5);

struct Rop2Case
{
  const char* name;
  int rop;
  COLORREF expected;
};

// ~ also sets the top byte, which a colour does not use; the mask with 0xFFFFFF clears it.
const Rop2Case kRop2Cases[] = {
  {"CopyPen", R2_COPYPEN, kP},
  {"XorPen", R2_XORPEN, kP ^ kD},
  {"NotXorPen", R2_NOTXORPEN, ~(kP ^ kD) & 0xFFFFFF},
  {"Not", R2_NOT, ~kD & 0xFFFFFF},
  {"MaskPen", R2_MASKPEN, kP & kD},
  {"MergePen", R2_MERGEPEN, kP | kD},
  {"NotCopyPen", R2_NOTCOPYPEN, ~kP & 0xFFFFFF},
  {"Black", R2_BLACK, 0},
  {"White", R2_WHITE, 0xFFFFFF},
  {"Nop", R2_NOP, kD},
};

TEST(DCRop2, PenAndBrushOnAKnownBackground)
{
  for (const Rop2Case& c : kRop2Cases) {
    SCOPED_TRACE(c.name);
    CImageDC dc(30, 30, kD);
    dc.SetROP2(c.rop);
    CPen pen(PS_SOLID, 0, kP);
    dc.SelectObject(&pen);
    dc.MoveTo(0, 2);
    dc.LineTo(30, 2);
    CPen wide(PS_SOLID, 3, kP);
    dc.SelectObject(&wide);
    dc.MoveTo(0, 6);
    dc.LineTo(30, 6);
    CBrush br(kP);
    dc.SelectObject(&br);
    dc.SelectStockObject(NULL_PEN);
    dc.Rectangle(0, 10, 20, 20);
    EXPECT_EQ(Hex(Px(dc, 5, 2)), Hex(c.expected));
    EXPECT_EQ(Hex(Px(dc, 5, 6)), Hex(c.expected));
    EXPECT_EQ(Hex(Px(dc, 5, 15)), Hex(c.expected));
    EXPECT_EQ(Hex(Px(dc, 5, 25)), Hex(kD));
  }
}

TEST(DCRop2, DrawingTwiceInXorRestoresTheImage)
{
  // Pen and fill must not both touch the outline pixels, or they would cancel out.
  const std::vector<std::function<void(CDC&)>> figures = {
    [](CDC& dc) { dc.Rectangle(3, 3, 27, 27); },
    [](CDC& dc) { dc.Ellipse(2, 4, 29, 25); },
    [](CDC& dc) { dc.RoundRect(3, 3, 27, 27, 9, 7); },
    [](CDC& dc) { dc.Pie(2, 2, 28, 28, 28, 15, 2, 3); },
    [](CDC& dc) {
      const POINT pts[] = {{1, 1}, {28, 5}, {14, 28}, {3, 20}};
      dc.Polygon(pts, 4);
    },
  };
  struct PenKind
  {
    const char* name;
    int style, width;
  };
  const PenKind pens[] = {{"thin", PS_SOLID, 0}, {"dashed", PS_DASH, 0}, {"wide", PS_SOLID, 4}};
  for (const PenKind& pk : pens) {
    for (size_t i = 0; i < figures.size(); ++i) {
      SCOPED_TRACE(testing::Message() << pk.name << " figure " << i);
      CImageDC dc(30, 30, kD);
      CPen pen(pk.style, pk.width, kP);
      // The hatch has gaps too, so both the lines and the background painted between them have to
      // cancel out.
      CBrush br(HS_DIAGCROSS, kS);
      dc.SelectObject(&pen);
      dc.SelectObject(&br);
      dc.SetROP2(R2_XORPEN);
      figures[i](dc);
      // Without this check a figure that draws nothing would pass the next one.
      EXPECT_GT(CountNot(dc, CRect(0, 0, 30, 30), kD), 0);
      figures[i](dc);
      EXPECT_EQ(CountNot(dc, CRect(0, 0, 30, 30), kD), 0);
    }
  }
}

struct BltCase
{
  const char* name;
  DWORD rop;
  COLORREF expected;
};

// kS is the source bitmap, kD the surface and kP the selected brush. DstInvert, PatCopy,
// PatInvert, Blackness and Whiteness do not depend on the source, though one is passed.
const BltCase kBltCases[] = {
  {"SrcCopy", SRCCOPY, kS},
  {"SrcAnd", SRCAND, kS & kD},
  {"SrcPaint", SRCPAINT, kS | kD},
  {"SrcInvert", SRCINVERT, kS ^ kD},
  {"NotSrcCopy", NOTSRCCOPY, ~kS & 0xFFFFFF},
  {"SrcErase", SRCERASE, kS & ~kD & 0xFFFFFF},
  {"DstInvert", DSTINVERT, ~kD & 0xFFFFFF},
  {"PatCopy", PATCOPY, kP},
  {"PatInvert", PATINVERT, kP ^ kD},
  {"MergeCopy", MERGECOPY, kP & kS},
  {"Blackness", BLACKNESS, 0},
  {"Whiteness", WHITENESS, 0xFFFFFF},
};

TEST(DCBitBlt, RasterOperationsOnKnownBackgrounds)
{
  CImageDC src(10, 10, kS);
  for (const BltCase& c : kBltCases) {
    SCOPED_TRACE(c.name);
    CImageDC dc(20, 20, kD);
    CBrush br(kP);
    dc.SelectObject(&br);
    ASSERT_TRUE(dc.BitBlt(5, 5, 10, 10, &src, 0, 0, c.rop));
    EXPECT_EQ(Hex(Px(dc, 5, 5)), Hex(c.expected));
    EXPECT_EQ(Hex(Px(dc, 14, 14)), Hex(c.expected));
    EXPECT_EQ(Hex(Px(dc, 15, 15)), Hex(kD));
    EXPECT_EQ(Hex(Px(dc, 4, 4)), Hex(kD));
  }
}

TEST(DCBitBlt, SourceOffsetStretchAndMirror)
{
  CImageDC src(4, 2, kWhite);
  // Red marks the top left corner and blue the bottom right, so a shift or mirror shows in where
  // they land.
  src.SetPixel(0, 0, kRed);
  src.SetPixel(3, 1, kBlue);
  CImageDC dc(20, 20, kGreen);
  dc.BitBlt(10, 10, 3, 1, &src, 1, 1, SRCCOPY);  // copies (1..3, 1)
  ExpectProbes(dc, {{10, 10, kWhite}, {12, 10, kBlue}, {13, 10, kGreen}});
  dc.StretchBlt(0, 0, 8, 4, &src, 0, 0, 4, 2, SRCCOPY);  // twice the size
  ExpectProbes(dc, {{0, 0, kRed}, {1, 1, kRed}, {2, 0, kWhite}, {7, 3, kBlue}, {6, 2, kBlue}, {8, 0, kGreen}});
  // Columns 3, 2, 1, 0 go to 0, 1, 2, 3: the red of column 0 lands at x = 3 and the blue of column
  // 3 at x = 0.
  dc.StretchBlt(0, 10, 4, 2, &src, 3, 0, -4, 2, SRCCOPY);  // mirrored: from pixel 3 leftwards
  ExpectProbes(dc, {{3, 10, kRed}, {0, 11, kBlue}});
}

TEST(DCBitBlt, HalftoneSmoothsOnlyWhenAsked)
{
  CImageDC src(2, 1, kBlack);
  src.SetPixel(1, 0, kWhite);
  // Counts the pixels that are neither black nor white. The source has just those two colours, so
  // anything else comes from blending.
  auto greys = [&](int mode) {
    CImageDC dc(20, 1);
    dc.SetStretchBltMode(mode);
    dc.StretchBlt(0, 0, 20, 1, &src, 0, 0, 2, 1, SRCCOPY);
    int n = 0;
    for (int x = 0; x < 20; ++x)
      n += Px(dc, x, 0) != kBlack && Px(dc, x, 0) != kWhite;
    return n;
  };
  EXPECT_EQ(greys(COLORONCOLOR), 0);
  EXPECT_GT(greys(HALFTONE), 0);
}

TEST(DCBitBlt, OverlappingCopyWithinOneSurface)
{
  CImageDC dc(10, 1, kWhite);
  for (int x = 0; x < 5; ++x)
    dc.SetPixel(x, 0, RGB(x * 10, 0, 0));
  // Source 0 to 4 and target 1 to 5 overlap. Copied from left to right in place, pixel 0 would be
  // repeated through the whole row; the result must look as if the source had been read first.
  dc.BitBlt(1, 0, 5, 1, &dc, 0, 0, SRCCOPY);
  for (int x = 0; x < 5; ++x)
    EXPECT_EQ(Px(dc, x + 1, 0), RGB(x * 10, 0, 0)) << x;
}

TEST(DCBitBlt, MonochromeMaskConversions)
{
  // Colour to monochrome: the source's background colour becomes white, the rest black.
  CImageDC colour(4, 1, kRed);
  colour.SetPixel(1, 0, kBlue);
  colour.SetBkColor(kRed);
  CDC maskDC;
  ASSERT_TRUE(maskDC.CreateCompatibleDC(&colour));
  CBitmap mask;
  ASSERT_TRUE(mask.CreateCompatibleBitmap(&maskDC, 4, 1));  // a new memory DC is monochrome
  EXPECT_TRUE(mask.IsMono());
  CBitmap* old = maskDC.SelectObject(&mask);
  ASSERT_NE(old, nullptr);
  maskDC.BitBlt(0, 0, 4, 1, &colour, 0, 0, SRCCOPY);
  EXPECT_EQ(maskDC.GetPixel(0, 0), kWhite);
  EXPECT_EQ(maskDC.GetPixel(1, 0), kBlack);
  // Monochrome to colour: black takes the text colour, white the background colour.
  CImageDC dc(4, 1, kGreen);
  dc.SetTextColor(kBlue);
  dc.SetBkColor(kRed);
  dc.BitBlt(0, 0, 4, 1, &maskDC, 0, 0, SRCCOPY);
  EXPECT_EQ(Hex(Px(dc, 0, 0)), Hex(kRed));
  EXPECT_EQ(Hex(Px(dc, 1, 0)), Hex(kBlue));
  // mask is destroyed before maskDC, so it is taken out of the DC first.
  maskDC.SelectObject(old);
}

TEST(DCBitBlt, ClippedToTheClipRegion)
{
  CImageDC src(10, 10, kRed);
  CImageDC dc(10, 10, kWhite);
  dc.IntersectClipRect(2, 2, 5, 5);
  dc.BitBlt(0, 0, 10, 10, &src, 0, 0, SRCCOPY);
  ExpectProbes(dc, {{2, 2, kRed}, {4, 4, kRed}, {5, 5, kWhite}, {1, 1, kWhite}});
}

// ---- rectangles ---------------------------------------------------------------------------------

TEST(DCRect, FillSolid3dAndFocus)
{
  CImageDC dc(20, 20, kWhite);
  dc.FillSolidRect(2, 2, 4, 4, kRed);
  EXPECT_EQ(dc.GetBkColor(), kRed);  // as MFC does it
  ExpectProbes(dc, {{2, 2, kRed}, {5, 5, kRed}, {6, 6, kWhite}});
  // The first colour takes the top and left edges up to x or y = 14; the second takes the right
  // and bottom edges with the corners (15, 10) and (10, 15).
  dc.Draw3dRect(10, 10, 6, 6, kBlue, kGreen);
  ExpectProbes(dc, {{10, 10, kBlue}, {14, 10, kBlue}, {10, 14, kBlue}, {15, 10, kGreen}, {15, 15, kGreen},
                    {10, 15, kGreen}, {12, 12, kWhite}, {16, 16, kWhite}});
  CImageDC focus(20, 20, kWhite);
  const CRect r(2, 2, 12, 9);
  focus.DrawFocusRect(&r);
  // The frame has 30 pixels, and a dotted one sets about half, so the limit is 10 and not 30.
  EXPECT_GT(CountNot(focus, CRect(0, 0, 20, 20), kWhite), 10);
  EXPECT_EQ(CountNot(focus, CRect(3, 3, 11, 8), kWhite), 0);
  // The focus frame inverts its pixels, so drawing it again at the same place removes it.
  focus.DrawFocusRect(&r);
  EXPECT_EQ(CountNot(focus, CRect(0, 0, 20, 20), kWhite), 0);
}

TEST(DCRect, FrameAndInvert)
{
  CImageDC dc(20, 20, kWhite);
  CBrush br(kRed);
  const CRect r(2, 2, 10, 10);
  dc.FrameRect(&r, &br);
  ExpectProbes(dc, {{2, 2, kRed}, {9, 9, kRed}, {5, 5, kWhite}, {10, 10, kWhite}});
  dc.InvertRect(&r);
  ExpectProbes(dc, {{2, 2, RGB(0, 255, 255)}, {5, 5, kBlack}});
}

TEST(DCPixel, OutsideTheSurfaceIsInvalid)
{
  CImageDC dc(4, 4);
  EXPECT_EQ(dc.GetPixel(-1, 0), CLR_INVALID);
  EXPECT_EQ(dc.GetPixel(4, 0), CLR_INVALID);
  EXPECT_EQ(dc.SetPixel(9, 9, kRed), CLR_INVALID);
  EXPECT_EQ(dc.SetPixel(1, 1, kRed), kRed);
  EXPECT_EQ(dc.GetPixel(1, 1), kRed);
  CDC empty;
  EXPECT_FALSE(empty.LineTo(3, 3));
  EXPECT_EQ(empty.GetPixel(0, 0), CLR_INVALID);
}

TEST(DCPixel, WildCoordinatesDrawWithoutHarm)
{
  // Coordinates from stored data may be anything; drawing clamps them and stays in bounds.
  CImageDC dc(30, 30);
  // The lowest int is written as a subtraction because 2147483648 does not fit an int. big - small
  // does not fit either, so a width taken as an int would overflow.
  const int big = 2147483647, small = -2147483647 - 1;
  CBrush br(HS_CROSS, kRed);
  dc.SelectObject(&br);
  dc.SetROP2(R2_XORPEN);
  dc.Rectangle(small, small, big, big);
  dc.Ellipse(small, 0, big, 10);
  dc.RoundRect(small, small, big, big, big, big);
  dc.Pie(small, small, big, big, 0, 0, big, small);
  const POINT pts[] = {{small, small}, {big, 0}, {0, big}};
  dc.Polygon(pts, 3);
  dc.MoveTo(small, 5);
  dc.LineTo(big, 5);
  dc.AngleArc(15, 15, big, 0, 1e30f);
  dc.TextOut(big, small, "x");
  const CRect all(small, small, big, big);
  dc.FillSolidRect(&all, kBlue);
  // FillSolidRect copies its colour whatever ROP2 is set, so the pixel is blue and not mixed with
  // the figures before.
  EXPECT_EQ(Px(dc, 0, 0), kBlue);
}

TEST(Raster, ClippedLineWalkKeepsTheSamePixels)
{
  // The window only saves work: the pixels inside and the style phase are those of the full walk.
  unsigned seed = 7;
  // A fixed seed makes the 300 lines the same in each run. The unsigned product wraps by
  // definition, and the result lies between -100 and 99.
  auto next = [&] { return static_cast<int>((seed = seed * 214013u + 2531011u) >> 16) % 200 - 100; };
  for (int i = 0; i < 300; ++i) {
    const int x0 = next(), y0 = next(), x1 = next(), y1 = next();
    SCOPED_TRACE(testing::Message() << x0 << "," << y0 << " -> " << x1 << "," << y1);
    std::vector<std::pair<long, CPoint>> full, clipped;
    long k = 0;
    raster::WalkLine(x0, y0, x1, y1, [&](int x, int y) {
      // The window is applied along the longer axis alone; points beyond it on the other axis are
      // expected in both walks. Equal lengths count as x.
      const bool xMajor = std::abs(x1 - x0) >= std::abs(y1 - y0);
      const int m = xMajor ? x : y;
      if (m >= -20 && m < 30)
        full.emplace_back(k, CPoint(x, y));
      ++k;
    });
    long pos = 0;
    // The second callback reports how many pixels were skipped; adding them keeps pos equal to k,
    // and that is what keeps dashes in step.
    raster::WalkLine(x0, y0, x1, y1, -20, -20, 30, 30, [&](int x, int y) { clipped.emplace_back(pos++, CPoint(x, y)); },
                     [&](std::int64_t n) { pos += static_cast<long>(n); });
    ASSERT_EQ(full.size(), clipped.size());
    for (size_t j = 0; j < full.size(); ++j) {
      EXPECT_EQ(full[j].first, clipped[j].first);
      EXPECT_EQ(full[j].second, clipped[j].second);
    }
  }
}

// ---- mapping modes -------------------------------------------------------------------------------

TEST(DCMapping, AnisotropicZoomAndScroll)
{
  CImageDC dc(60, 60);
  dc.SetMapMode(MM_ANISOTROPIC);
  // The mode is set first, as the fixed modes ignore extents. 200 over 100 doubles, and the origin
  // adds 5: logical 10 becomes 25.
  dc.SetWindowExt(100, 100);
  dc.SetViewportExt(200, 200);
  dc.SetViewportOrg(5, 5);
  CBrush br(kRed);
  dc.SelectObject(&br);
  dc.SelectStockObject(NULL_PEN);
  dc.Rectangle(10, 10, 20, 20);  // device 25..45
  ExpectProbes(dc, {{25, 25, kRed}, {43, 43, kRed}, {45, 45, kWhite}, {24, 24, kWhite}});
  CPoint p(10, 10);
  dc.LPtoDP(&p);
  EXPECT_EQ(p, CPoint(25, 25));
  dc.DPtoLP(&p);
  EXPECT_EQ(p, CPoint(10, 10));
  CSize s(7, 3);
  dc.LPtoDP(&s);
  EXPECT_EQ(s, CSize(14, 6));
  dc.SetWindowOrg(10, 10);  // scrolling
  p = CPoint(10, 10);
  dc.LPtoDP(&p);
  EXPECT_EQ(p, CPoint(5, 5));
  // Drawing layers on the DC's Cairo context get the same transform.
  const cairo_matrix_t m = dc.GetLPtoDPMatrix();
  double x = 30, y = 20;
  cairo_matrix_transform_point(&m, &x, &y);
  p = CPoint(30, 20);
  dc.LPtoDP(&p);
  EXPECT_DOUBLE_EQ(x, p.x);
  EXPECT_DOUBLE_EQ(y, p.y);
  EXPECT_NE(dc.GetCairoContext(), nullptr);
}

TEST(DCMapping, PenWidthScalesWithTheZoom)
{
  CImageDC dc(60, 60);
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowExt(1, 1);
  dc.SetViewportExt(4, 4);
  CPen pen(PS_SOLID, 1, kBlack);
  dc.SelectObject(&pen);
  dc.MoveTo(2, 5);
  dc.LineTo(12, 5);  // device y 20, width 4
  // Counts a single column, so the result is the line's thickness. One logical unit is 4 pixels
  // here.
  EXPECT_EQ(CountNot(dc, CRect(20, 16, 21, 26), kWhite), 4);
  CPen hair(PS_SOLID, 0, kBlack);  // width 0 stays one pixel
  dc.SelectObject(&hair);
  dc.MoveTo(2, 10);
  dc.LineTo(12, 10);
  EXPECT_EQ(CountNot(dc, CRect(20, 36, 21, 46), kWhite), 1);
}

TEST(DCMapping, IsotropicKeepsTheAspect)
{
  CImageDC dc(10, 10);
  dc.SetMapMode(MM_ISOTROPIC);
  dc.SetWindowExt(100, 100);
  dc.SetViewportExt(200, -400);
  // MM_ISOTROPIC shrinks the longer side to the scale of the shorter and keeps its sign: -400
  // becomes -200.
  EXPECT_EQ(dc.GetViewportExt(), CSize(200, -200));
  CPoint p(10, 10);
  dc.LPtoDP(&p);
  EXPECT_EQ(p, CPoint(20, -20));
}

TEST(DCMapping, FixedModesAndRejectedExtents)
{
  // One inch is 96 pixels: 254 tenths of a millimetre, 2540 hundredths, 100 hundredths of an inch,
  // 1000 thousandths and 1440 twips all give 96. In these modes y grows upwards, hence the
  // negative logical values; -508 gives 19.2, rounded to 19.
  struct Case
  {
    const char* name;
    int mode;
    CPoint logical, device;
  } cases[] = {
    {"LoMetric", MM_LOMETRIC, {254, -254}, {96, 96}},
    {"HiMetric", MM_HIMETRIC, {2540, -508}, {96, 19}},
    {"LoEnglish", MM_LOENGLISH, {100, -50}, {96, 48}},
    {"HiEnglish", MM_HIENGLISH, {1000, 0}, {96, 0}},
    {"Twips", MM_TWIPS, {1440, -720}, {96, 48}},
    {"Text", MM_TEXT, {7, 8}, {7, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CImageDC dc(10, 10);
    dc.SetMapMode(c.mode);
    dc.SetWindowExt(5, 5);  // ignored outside the two scalable modes
    CPoint p = c.logical;
    dc.LPtoDP(&p);
    EXPECT_EQ(p, c.device);
  }
  CImageDC dc(10, 10);
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowExt(0, 10);  // a zero extent would divide by zero
  // The whole call is rejected, so the valid 10 is not taken either and the extents stay at 1.
  EXPECT_EQ(dc.GetWindowExt(), CSize(1, 1));
}

// ---- clipping ----------------------------------------------------------------------------------

TEST(DCClip, RectanglesRegionsAndRestore)
{
  CImageDC dc(20, 20);
  dc.SaveDC();
  EXPECT_EQ(dc.IntersectClipRect(2, 2, 10, 10), SIMPLEREGION);
  // Cutting a hole leaves more than one rectangle, so the region turns complex. The clip box is
  // just the outer bound and does not show the hole; PtVisible does.
  EXPECT_EQ(dc.ExcludeClipRect(4, 4, 6, 6), COMPLEXREGION);
  CRect box;
  dc.GetClipBox(&box);
  EXPECT_EQ(box, CRect(2, 2, 10, 10));
  EXPECT_FALSE(dc.PtVisible(5, 5));
  EXPECT_TRUE(dc.PtVisible(3, 3));
  dc.FillSolidRect(0, 0, 20, 20, kRed);
  ExpectProbes(dc, {{2, 2, kRed}, {9, 9, kRed}, {5, 5, kWhite}, {10, 10, kWhite}, {1, 1, kWhite}});
  dc.RestoreDC(-1);
  dc.GetClipBox(&box);
  EXPECT_EQ(box, CRect(0, 0, 20, 20));

  CRgn ell;
  ell.CreateEllipticRgn(0, 0, 20, 20);
  dc.SelectClipRgn(&ell);
  CPen pen(PS_SOLID, 0, kBlue);
  dc.SelectObject(&pen);
  dc.MoveTo(0, 0);
  dc.LineTo(20, 20);
  ExpectProbes(dc, {{0, 0, kWhite}, {10, 10, kBlue}});
  dc.SelectClipRgn(nullptr);
  dc.MoveTo(0, 19);
  dc.LineTo(1, 19);
  // (0, 19) lies outside the ellipse, so blue here proves that the clip is gone.
  EXPECT_EQ(Px(dc, 0, 19), kBlue);
}

TEST(DCClip, ClipRectanglesAreLogical)
{
  CImageDC dc(40, 40);
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowExt(1, 1);
  dc.SetViewportExt(2, 2);
  dc.IntersectClipRect(5, 5, 10, 10);  // device 10..20
  // Logical 0 to 20 is the whole surface, so the edges seen come from the clip alone.
  dc.FillSolidRect(0, 0, 20, 20, kRed);
  ExpectProbes(dc, {{10, 10, kRed}, {19, 19, kRed}, {20, 20, kWhite}, {9, 9, kWhite}});
}

// ---- objects and state ---------------------------------------------------------------------------

TEST(DCState, SaveAndRestoreEverything)
{
  CImageDC dc(10, 10);
  CPen pen(PS_SOLID, 0, kRed);
  CPen* stock = dc.SelectObject(&pen);
  EXPECT_EQ(stock, GetStockObject(BLACK_PEN));
  dc.SetTextColor(kBlue);
  const int level = dc.SaveDC();
  EXPECT_EQ(level, 1);
  CPen pen2(PS_SOLID, 0, kGreen);
  EXPECT_EQ(dc.SelectObject(&pen2), &pen);
  EXPECT_EQ(dc.SetTextColor(kGreen), kBlue);
  dc.SetMapMode(MM_LOMETRIC);
  dc.SetBkMode(TRANSPARENT);
  EXPECT_EQ(dc.SaveDC(), 2);
  dc.SetROP2(R2_XORPEN);
  EXPECT_TRUE(dc.RestoreDC(1));  // drops level 2 as well
  EXPECT_EQ(dc.GetCurrentPen(), &pen);
  EXPECT_EQ(dc.GetTextColor(), kBlue);
  EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
  EXPECT_EQ(dc.GetBkMode(), OPAQUE);
  EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
  // No level is left by now: -1 asks for the latest one, and 3 was not reached by any SaveDC.
  EXPECT_FALSE(dc.RestoreDC(-1));
  EXPECT_FALSE(dc.RestoreDC(3));
}

TEST(DCState, ObjectDeletedWhileSelectedKeepsDrawing)
{
  CImageDC dc(10, 10);
  {
    auto pen = std::make_unique<CPen>(PS_SOLID, 0, kRed);
    dc.SelectObject(pen.get());
    pen->DeleteObject();  // the DC keeps the pen it has
    // Same CPen, new pen: the DC goes on drawing with the red one it took at SelectObject.
    EXPECT_TRUE(pen->CreatePen(PS_SOLID, 0, kBlue));
    dc.MoveTo(0, 0);
    dc.LineTo(5, 0);
    EXPECT_EQ(Px(dc, 1, 0), kRed);
  }
  // The pen object is gone: what comes back is a stand-in with the same record.
  CPen other(PS_SOLID, 0, kGreen);
  CPen* prev = dc.SelectObject(&other);
  ASSERT_NE(prev, nullptr);
  LOGPEN lp{};
  ASSERT_EQ(prev->GetLogPen(&lp), static_cast<int>(sizeof(LOGPEN)));
  EXPECT_EQ(lp.lopnColor, kRed);
  dc.SelectObject(prev);
  dc.MoveTo(0, 2);
  dc.LineTo(5, 2);
  EXPECT_EQ(Px(dc, 1, 2), kRed);
}

TEST(DCState, StockObjectsSurviveDeletion)
{
  CGdiObject* black = GetStockObject(BLACK_BRUSH);
  ASSERT_NE(black, nullptr);
  // Deleting a stock object reports success but has no effect, so the record can still be read
  // below.
  EXPECT_TRUE(DeleteObject(black));
  LOGBRUSH lb{};
  EXPECT_EQ(GetObject(black, sizeof lb, &lb), static_cast<int>(sizeof lb));
  EXPECT_EQ(lb.lbColor, kBlack);
  EXPECT_EQ(GetStockObject(99), nullptr);
  CBrush mine;
  EXPECT_TRUE(mine.CreateStockObject(GRAY_BRUSH));
  mine.GetLogBrush(&lb);
  EXPECT_EQ(lb.lbColor, RGB(128, 128, 128));
  EXPECT_FALSE(mine.CreateStockObject(BLACK_PEN));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), kWhite);
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_3DFACE));
  ASSERT_NE(GetSysColorBrush(COLOR_HIGHLIGHT), nullptr);
}

TEST(DCObjects, PenRecords)
{
  CPen pen(PS_DASH, 0, kRed);
  LOGPEN lp{};
  EXPECT_EQ(pen.GetObject(0, nullptr), static_cast<int>(sizeof(LOGPEN)));
  ASSERT_EQ(pen.GetLogPen(&lp), static_cast<int>(sizeof lp));
  EXPECT_EQ(lp.lopnStyle, PS_DASH);
  EXPECT_EQ(lp.lopnColor, kRed);
  EXPECT_EQ(pen.GetObjectType(), OBJ_PEN);

  LOGBRUSH lb{BS_SOLID, kBlue, 0};
  const DWORD style[] = {5, 2, 1};
  CPen ext(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT | PS_JOIN_MITER, 7, &lb, 3, style);
  ASSERT_TRUE(ext.GetSafeHandle());
  EXPECT_EQ(ext.GetObjectType(), OBJ_EXTPEN);
  // The record's length depends on the number of style entries. The struct declares room for one,
  // so the buffer is sized by this query and not by sizeof(EXTLOGPEN).
  const int need = ext.GetObject(0, nullptr);
  EXPECT_EQ(need, static_cast<int>(offsetof(EXTLOGPEN, elpStyleEntry) + 3 * sizeof(DWORD)));
  std::vector<unsigned char> buf(static_cast<size_t>(need));
  ASSERT_EQ(ext.GetObject(need, buf.data()), need);
  EXTLOGPEN ep;
  std::memcpy(&ep, buf.data(), offsetof(EXTLOGPEN, elpStyleEntry));
  EXPECT_EQ(ep.elpPenStyle, PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT | PS_JOIN_MITER);
  EXPECT_EQ(ep.elpWidth, 7u);
  EXPECT_EQ(ep.elpColor, kBlue);
  EXPECT_EQ(ep.elpNumEntries, 3u);
  DWORD entries[3];
  std::memcpy(entries, buf.data() + offsetof(EXTLOGPEN, elpStyleEntry), sizeof entries);
  EXPECT_EQ(entries[2], 1u);
  // With a buffer one byte short the call returns 0 instead of a partial length.
  EXPECT_EQ(ext.GetObject(need - 1, buf.data()), 0);
  EXPECT_EQ(ext.GetObject(sizeof(LOGPEN), buf.data()), 0);  // an extended pen has no LOGPEN

  CPen bad;
  EXPECT_FALSE(bad.CreatePen(PS_COSMETIC, 3, &lb));  // cosmetic pens are one pixel wide
  EXPECT_FALSE(bad.CreatePen(PS_GEOMETRIC | PS_USERSTYLE, 2, &lb, 0, nullptr));
  EXPECT_EQ(bad.m_hObject, nullptr);
}

TEST(DCObjects, FontRecordFaceIsCutAtACharacterBoundary)
{
  LOGFONT lf{};
  lf.lfHeight = -14;
  lf.lfWeight = FW_BOLD;
  lf.lfItalic = 1;
  // 11 three-byte characters are 33 bytes: the field keeps 10 (30 bytes) and the NUL.
  const CString face("微软雅黑微软雅黑微软雅");
  CFont font;
  ASSERT_TRUE(font.CreateFont(-14, 0, 0, 0, FW_BOLD, 1, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face));
  LOGFONT out{};
  ASSERT_EQ(font.GetLogFont(&out), static_cast<int>(sizeof out));
  // The field has 32 bytes. A plain cut at 31 would keep one byte of the eleventh character and
  // fail the UTF-8 check.
  EXPECT_EQ(std::strlen(out.lfFaceName), 30u);
  EXPECT_TRUE(Utf8IsValid(out.lfFaceName));
  EXPECT_EQ(out.lfHeight, -14);
  EXPECT_EQ(out.lfWeight, FW_BOLD);
  EXPECT_EQ(out.lfItalic, 1);
  // A record read from a file may carry a face without its NUL.
  std::memset(lf.lfFaceName, 'A', sizeof lf.lfFaceName);
  CFont raw;
  // All 32 bytes are 'A'; the last has to give way to a NUL, which leaves 31.
  ASSERT_TRUE(raw.CreateFontIndirect(&lf));
  raw.GetLogFont(&out);
  EXPECT_EQ(std::strlen(out.lfFaceName), 31u);
  CImageDC dc(10, 10);
  dc.SelectObject(&raw);
  CString name;
  EXPECT_EQ(dc.GetTextFace(name), 31);
}

TEST(DCDevice, CapsAndMonochromeDefaults)
{
  CImageDC dc(320, 200);
  EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 320);
  EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 200);
  EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 96);
  EXPECT_EQ(dc.GetDeviceCaps(BITSPIXEL), 32);
  EXPECT_EQ(dc.GetDeviceCaps(NUMCOLORS), -1);
  // 320 pixels at 96 per inch are 84.67 mm, rounded to 85.
  EXPECT_EQ(dc.GetDeviceCaps(HORZSIZE), 85);
  EXPECT_TRUE(dc.GetDeviceCaps(RASTERCAPS) & RC_STRETCHBLT);
  CDC mem;
  mem.CreateCompatibleDC(&dc);
  EXPECT_EQ(mem.GetDeviceCaps(BITSPIXEL), 1);
  EXPECT_EQ(mem.GetDeviceCaps(NUMCOLORS), 2);
  CImageDC page;
  ASSERT_TRUE(page.Create(850, 1100, kWhite, 100));
  EXPECT_EQ(page.GetDeviceCaps(LOGPIXELSY), 100);
  // A unit is 0.01 inch and the page has 100 pixels per inch, so units and pixels match, apart
  // from y's direction.
  page.SetMapMode(MM_LOENGLISH);
  CPoint p(100, -100);
  page.LPtoDP(&p);
  EXPECT_EQ(p, CPoint(100, 100));
}

TEST(DCMemDC, DrawsOffScreenAndCopiesBack)
{
  CImageDC target(40, 40);
  {
    // mem uses the target's coordinates, so its upper left pixel is (10, 10). The copy back
    // happens when it goes out of scope, so the target is checked after the block.
    CMemDC mem(target, CRect(10, 10, 30, 30));
    ASSERT_TRUE(mem.IsMemDC());
    CDC& dc = mem.GetDC();
    dc.FillSolidRect(10, 10, 20, 20, kBlue);
    dc.SetPixel(15, 15, kRed);
    EXPECT_EQ(Px(target, 15, 15), kWhite);  // nothing reaches the target yet
  }
  ExpectProbes(target, {{10, 10, kBlue}, {15, 15, kRed}, {29, 29, kBlue}, {30, 30, kWhite}, {9, 9, kWhite}});
}

// ---- the solid copy fast paths -------------------------------------------------------------------

// Solid R2_COPYPEN figures are drawn row by row straight into the surface; every other raster
// operation goes through the general path (a Cairo path and a mask). On black, a white pen in
// R2_MERGEPEN lands exactly where a copy would (as long as no fill covers an earlier outline),
// so the two paths can be compared pixel by pixel.
struct SolidCase
{
  const char* name;
  int penStyle, penWidth;
  bool clipped;  // through a clip region of two rectangles
  std::function<void(CDC&)> draw;
  int slack;  // pixels allowed to differ, all on the figure's edge
};

// Draws one case with the given raster operation and hands the DC to the caller, who has to delete
// it. Run once with R2_COPYPEN and once with R2_MERGEPEN, it yields the two images that are
// compared.
CImageDC* DrawSolid(const SolidCase& c, int rop2)
{
  // Black is 0, so merging any colour into it gives that colour, and white merged with anything
  // stays white.
  auto* dc = new CImageDC(64, 48, kBlack);
  CPen pen(c.penStyle, c.penWidth, kWhite);
  CBrush brush(RGB(40, 160, 220));
  CRgn a, b;
  if (c.clipped) {
    a.CreateRectRgn(0, 0, 40, 20);
    b.CreateRectRgn(20, 28, 64, 48);
    a.CombineRgn(&a, &b, RGN_OR);
    dc->SelectClipRgn(&a);
  }
  dc->SelectObject(&pen);
  dc->SelectObject(&brush);
  dc->SetROP2(rop2);
  c.draw(*dc);
  // pen and brush end with this function while the DC lives on, so stock objects take their place.
  dc->SelectStockObject(BLACK_PEN);
  dc->SelectStockObject(WHITE_BRUSH);
  return dc;
}

const SolidCase kSolidCases[] = {
  {"LevelAndUprightLinesBothWays", PS_SOLID, 0, false,
   [](CDC& dc) {
     const POINT pts[] = {{3, 5}, {50, 5}, {50, 40}, {10, 40}, {10, 8}, {-20, 8}, {30, 70}};
     dc.Polyline(pts, 7);
     dc.MoveTo(60, 2);
     dc.LineTo(60, 2);  // no length, no pixel
     dc.LineTo(63, 47);
   },
   0},
  {"LinesThroughAClip", PS_SOLID, 0, true,
   [](CDC& dc) {
     // Start rows 1, 7, 13 and so on end 1 or 3 rows lower, so the lines step down while they
     // cross the clip's edges.
     for (int y = 1; y < 48; y += 6) {
       dc.MoveTo(-5, y);
       dc.LineTo(70, y + (y % 4));
     }
     dc.MoveTo(25, -3);
     dc.LineTo(25, 60);
   },
   0},
  {"StarEvenOdd", PS_SOLID, 0, false,
   [](CDC& dc) {
     const POINT star[] = {{32, 2}, {44, 44}, {4, 16}, {60, 16}, {20, 44}};
     dc.Polygon(star, 5);
   },
   0},
  {"StarWindingAndASliver", PS_SOLID, 0, false,
   [](CDC& dc) {
     // With WINDING the middle of the star is filled as well, unlike in the even-odd case above.
     dc.SetPolyFillMode(WINDING);
     const POINT star[] = {{32, 2}, {44, 40}, {8, 16}, {60, 16}, {20, 40}};
     dc.Polygon(star, 5);
     const POINT slim[] = {{2, 38}, {40, 46}, {3, 47}, {1, 39}};
     dc.Polygon(slim, 4);
   },
   0},
  {"UprightRectanglesAsPolygons", PS_SOLID, 0, true,
   [](CDC& dc) {
     const POINT cw[] = {{3, 3}, {30, 3}, {30, 25}, {3, 25}};
     dc.Polygon(cw, 4);
     const POINT ccw[] = {{62, 46}, {62, 22}, {35, 22}, {35, 46}, {62, 46}};
     dc.Polygon(ccw, 5);
   },
   0},
  {"PolygonsClippedAndOffTheSurface", PS_NULL, 0, true,
   [](CDC& dc) {
     const POINT big[] = {{-30, -10}, {90, 3}, {70, 60}, {-4, 44}};
     dc.Polygon(big, 4);
     const POINT far[] = {{-9000000, 2}, {60, 6}, {2, 12}};  // beyond the row filler's reach
     dc.Polygon(far, 3);
   },
   0},
  {"EllipsesWithAWidePen", PS_SOLID, 3, false,
   [](CDC& dc) {
     dc.Ellipse(2, 2, 37, 25);
     dc.Ellipse(30, 10, 62, 46);
     dc.Ellipse(5, 30, 9, 33);  // thinner than the pen
   },
   28},
  {"EllipseFillOnlyClipped", PS_NULL, 0, true, [](CDC& dc) { dc.Ellipse(-10, 3, 50, 47); }, 4},
  {"EllipseInsideFrame", PS_INSIDEFRAME, 4, false, [](CDC& dc) { dc.Ellipse(8, 6, 56, 42); }, 4},
};

class SolidPathTest : public testing::TestWithParam<SolidCase>
{
};

TEST_P(SolidPathTest, LandsWhereTheGeneralPathDoes)
{
  const SolidCase& c = GetParam();
  std::unique_ptr<CImageDC> fast(DrawSolid(c, R2_COPYPEN)), general(DrawSolid(c, R2_MERGEPEN));
  // Guards against two blank images, which would agree.
  ASSERT_GT(CountNot(*general, CRect(0, 0, 64, 48), kBlack), 0);
  int differ = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      const COLORREF f = Px(*fast, x, y), g = Px(*general, x, y);
      if (f == g)
        continue;
      ++differ;
      // A difference may only sit where the general drawing changes colour next to it.
      bool edge = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = std::clamp(x + dx, 0, 63), ny = std::clamp(y + dy, 0, 47);
          edge = edge || Px(*general, nx, ny) != g;
        }
      EXPECT_TRUE(edge) << "inside the figure at (" << x << "," << y << ")";
    }
  // Differences on the edge are limited too: 0 for lines and polygons, 4 or 28 for the ellipses.
  EXPECT_LE(differ, c.slack);
}

INSTANTIATE_TEST_SUITE_P(DC, SolidPathTest, testing::ValuesIn(kSolidCases),
                         [](const testing::TestParamInfo<SolidCase>& i) { return std::string(i.param.name); });

} // namespace
