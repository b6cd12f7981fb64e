// Guards the base proxy's GDI drawing: every primitive in every kind of fill type leaves ink
// inside the rectangle it was given and none outside; fill type 0 and a fill colour of -1 fill
// nothing, a line colour of -1 draws nothing; solid, hatch, pattern and gradient fills put their
// colours where the fill-type table says; gradients are clipped to the figure also under a zoom;
// bitmaps stretch, turn and leave out their transparent colour; the DC's state survives a call.

#include "vediagram/VEBitmap.h"
#include "vediagram/VEGeometry.h"
#include "vediagram/VEGlobal.h"
#include "vediagram/VEVisualProxy.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Exact colours matter here, because the tests compare pixels for equality. White is the untouched
// canvas, black the default outline, red the fill colour, blue the pattern colour and green the
// library brush, so a pixel's colour tells which route painted it.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 160, 0);
// CLR_INVALID has every bit set, which is the -1 that stands for "no colour" when it is passed as
// a COLORREF.
constexpr COLORREF kNone = CLR_INVALID;
// 100 wide and 80 high, with its centre at (90, 90). It leaves at least 40 white pixels on each
// side of a 200 x 200 canvas, so ink that strays out of the rectangle is still on the canvas and
// gets counted.
const CRect kRect(40, 50, 140, 130);

// Bounding box (right and bottom exclusive) and count of the pixels that are not white.
struct Ink
{
  int count = 0;
  CRect box;
};

// Reads the whole canvas pixel by pixel. Ink drawn in white cannot be told from the ground and is
// not counted, and the box means something only when count is above zero, so callers check the
// count first or expect an exact box.
Ink Scan(CImageDC& dc)
{
  Ink ink;
  for (int y = 0; y < dc.Height(); ++y)
    for (int x = 0; x < dc.Width(); ++x)
      if (dc.GetPixel(x, y) != kWhite) {
        // The post-increment makes this true for the first inked pixel only. That pixel seeds the
        // box; without the seed the minimum below would be taken against the box's initial corner
        // and not against real ink.
        if (ink.count++ == 0)
          ink.box = CRect(x, y, x + 1, y + 1);
        ink.box.left = std::min<LONG>(ink.box.left, x);
        ink.box.top = std::min<LONG>(ink.box.top, y);
        // One is added because right and bottom are exclusive: a single pixel at x = 139 gives
        // right = 140, which still fits kRect.
        ink.box.right = std::max<LONG>(ink.box.right, x + 1);
        ink.box.bottom = std::max<LONG>(ink.box.bottom, y + 1);
      }
  return ink;
}

// Both rectangles have exclusive right and bottom edges, so touching edges count as inside.
bool Inside(const CRect& inner, const CRect& outer)
{
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

std::string Str(const CRect& r)
{
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

// A 200 x 200 white canvas with a one-pixel pen of the given colour selected.
struct Canvas
{
  // The pen is built before the body selects its address into the DC. The DC keeps that address,
  // so a Canvas must not be copied or moved while in use: the copy's DC would still refer to the
  // first canvas's pen.
  explicit Canvas(COLORREF crPen = kBlack) : dc(200, 200, kWhite), pen(PS_SOLID, 0, crPen)
  {
    dc.SelectObject(&pen);
  }
  CImageDC dc;
  CPen pen;
  CVEPVisualProxy proxy;
};

using FillFn = std::function<void(CVEPVisualProxy&, CDC*, const CRect&, COLORREF, COLORREF, int, CBrush*)>;

struct FillCase
{
  const char* name;
  // After the rectangle come the fill colour, the pattern colour, the fill type and the library's
  // brush, which may be null.
  FillFn draw;
};

// Converts plain points to the extended point type. Callers pass on data() from the result, so the
// vector has to stay in a named variable until the drawing call returns.
std::vector<vepPointExt> Ext(std::initializer_list<POINT> pts)
{
  std::vector<vepPointExt> v;
  for (const POINT& p : pts)
    v.push_back(vepPointExt{p.x, p.y});
  return v;
}

// Each case draws a figure whose points stay within r (the last pixel is right - 1, bottom - 1)
// and whose interior holds r's centre.
const std::vector<FillCase>& FillCases()
{
  // Built once, on first use, and shared by the tests that loop over it. A new case has to keep to
  // the rule above, since the loops read the pixel at the rectangle's centre as the fill: a hole
  // or a concave figure there would fail without any fault in the primitive.
  static const std::vector<FillCase> cases = {
      {"FillRect", [](auto& p, CDC* dc, const CRect& r, COLORREF f, COLORREF pt, int t, CBrush* b) { p.FillRect(dc, r, f, pt, t, b); }},
      {"FillRoundRect",
       [](auto& p, CDC* dc, const CRect& r, COLORREF f, COLORREF pt, int t, CBrush* b) { p.FillRoundRect(dc, r, CPoint(24, 24), f, pt, t, b); }},
      {"FillEllipse", [](auto& p, CDC* dc, const CRect& r, COLORREF f, COLORREF pt, int t, CBrush* b) { p.FillEllipse(dc, r, f, pt, t, b); }},
      {"FillCircle", [](auto& p, CDC* dc, const CRect& r, COLORREF f, COLORREF pt, int t, CBrush* b) { p.FillCircle(dc, r, f, pt, t, b); }},
      {"FillPoly",
       [](auto& p, CDC* dc, const CRect& r, COLORREF f, COLORREF pt, int t, CBrush* b) {
         const CPoint c = r.CenterPoint();
         // A diamond through the middle of each side. For kRect the corners are (90, 50), (139,
         // 90), (90, 129) and (40, 90).
         const POINT pts[] = {{c.x, r.top}, {r.right - 1, c.y}, {c.x, r.bottom - 1}, {r.left, c.y}};
         p.FillPoly(dc, pts, 4, f, pt, t, b);
       }},
      {"FillPolyPolygon",
       [](auto& p, CDC* dc, const CRect& r, COLORREF f, COLORREF pt, int t, CBrush* b) {
         // An outer square with a small hole away from the centre.
         const POINT pts[] = {{r.left, r.top},           {r.right - 1, r.top},      {r.right - 1, r.bottom - 1},
                              {r.left, r.bottom - 1},    {r.left + 5, r.top + 5},   {r.left + 15, r.top + 5},
                              {r.left + 15, r.top + 15}, {r.left + 5, r.top + 15}};
         // The points lie in one flat array and the counts cut it up: the first four are the outer
         // square, the next four the hole. For kRect the hole spans 45 to 55 by 55 to 65, well
         // clear of the centre at (90, 90).
         const int counts[] = {4, 4};
         p.FillPolyPolygon(dc, pts, counts, 2, r, f, pt, t, b);
       }},
      {"FillBezier",
       [](auto& p, CDC* dc, const CRect& r, COLORREF f, COLORREF pt, int t, CBrush* b) {
         const CPoint c = r.CenterPoint();
         // Seven points are one start plus two cubic segments of three points each. The last point
         // repeats the first, which closes the figure, and a Bezier curve stays within the hull of
         // its points, so the ink stays inside r.
         const POINT pts[] = {{r.left, c.y},           {r.left, r.top},         {r.right - 1, r.top}, {r.right - 1, c.y},
                              {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}, {r.left, c.y}};
         p.FillBezier(dc, pts, 7, f, pt, t, b);
       }},
      {"FillCloseBezier",
       [](auto& p, CDC* dc, const CRect& r, COLORREF f, COLORREF pt, int t, CBrush* b) {
         const CPoint c = r.CenterPoint();
         const POINT pts[] = {{c.x, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {c.x, r.bottom - 1},
                              {r.left, r.bottom - 1}, {r.left, r.top}, {c.x, r.top}};
         p.FillCloseBezier(dc, pts, 7, f, pt, t, b);
       }},
      {"FillCanShape",
       [](auto& p, CDC* dc, const CRect& r, COLORREF f, COLORREF pt, int t, CBrush* b) {
         POINT pts[VECAN_POINTS];
         // The array has to hold VECAN_POINTS entries, as the helper fills it and the same count
         // goes to the fill call.
         CVEPVisualProxy::MakeCanShapePoints(r, 24, pts);
         p.FillCanShape(dc, pts, VECAN_POINTS, f, pt, t, b);
       }},
      {"FillShadowCloseBezier",
       [](auto& p, CDC* dc, const CRect& r, COLORREF f, COLORREF pt, int t, CBrush* b) {
         // The figure is drawn shifted by (10, 10), so its points stop 11 short of the right and
         // bottom edges. For kRect the largest x is 129, and 129 + 10 = 139 is the last column
         // allowed. The array is not const because the method takes points it may change.
         POINT pts[] = {{r.left, r.top}, {r.left + 30, r.top}, {r.right - 11, r.top}, {r.right - 11, r.top},
                        {r.right - 11, r.bottom - 11}, {r.left, r.bottom - 11}, {r.left, r.top}};
         p.FillShadowCloseBezier(dc, pts, 7, f, pt, t, CPoint(10, 10), b);
       }},
      {"FillNewPolyPolygon",
       [](auto& p, CDC* dc, const CRect& r, COLORREF f, COLORREF pt, int t, CBrush* b) {
         VEPSimplePolygon curve(16, 16), box(16, 16);
         curve.MoveFirstTo(CPoint(r.left, r.top));
         curve.LineTo(CPoint(r.right - 1, r.top));
         // Both control points sit on the lower right corner, so the curve bends towards it
         // without leaving the rectangle.
         curve.BezierTo(CPoint(r.right - 1, r.bottom - 1), CPoint(r.right - 1, r.bottom - 1), CPoint(r.left, r.bottom - 1));
         curve.Close();
         box.MoveFirstTo(CPoint(r.left + 4, r.top + 4));
         box.LineTo(CPoint(r.left + 12, r.top + 4));
         box.LineTo(CPoint(r.left + 12, r.top + 12));
         box.Close();
         VEPSimpleCompositePolygon poly(16, 16);
         // Two separate figures go into one composite. The small box covers 44 to 52 by 54 to 62
         // in kRect, so the centre's colour depends on the large figure alone.
         poly.Insert(curve, 0xffff);
         poly.Insert(box, 0xffff);
         p.FillNewPolyPolygon(dc, r, poly.GetCount(), poly, f, pt, t, b);
       }},
      {"DoFillComplexGeometry",
       [](auto& p, CDC* dc, const CRect& r, COLORREF f, COLORREF pt, int t, CBrush* b) {
         const CPoint c = r.CenterPoint();
         VEPComplexGeometry g(CPoint(r.left, c.y));
         g.AddLine(CPoint(c.x, r.top));
         // A quarter of an ellipse from the top middle to the right middle. For kRect the radii
         // are 139 - 90 = 49 and 90 - 50 = 40, exactly the distances from the centre (90, 90) to
         // both ends, so the arc meets them without scaling.
         g.AddArc(CPoint(r.right - 1, c.y), r.right - 1 - c.x, c.y - r.top, 0.0, TRUE, FALSE);
         g.AddBezier(CPoint(r.right - 1, r.bottom - 1), CPoint(c.x, r.bottom - 1), CPoint(c.x, r.bottom - 1));
         g.SetClosed(TRUE);
         p.DoFillComplexGeometry(dc, g, f, pt, t, b);
       }},
      {"S_DrawCloseCurve",
       [](auto& p, CDC* dc, const CRect& r, COLORREF f, COLORREF pt, int t, CBrush* b) {
         const POINT pts[] = {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1},
                              {r.left, r.bottom - 1}};
         // One byte per point. Three Bezier bytes in a row make one segment, two controls and an
         // end, and the close flag is added to the byte of the figure's last point.
         const BYTE types[] = {VEPATH_START, VEPATH_LINE, VEPATH_BEZIER, VEPATH_BEZIER, VEPATH_BEZIER | VEPATH_CLOSE};
         p.S_DrawCloseCurve(dc, pts, types, 5, r, f, pt, t, b);
       }},
      {"DoDrawExtCloseCurve",
       [](auto& p, CDC* dc, const CRect& r, COLORREF f, COLORREF pt, int t, CBrush* b) {
         // The curve is a spline that swings out beyond its points, so these are set 15 pixels in
         // from each side. With points on the edges the ink would leave the rectangle.
         const POINT pts[] = {{r.left + 15, r.top + 15}, {r.right - 16, r.top + 15}, {r.right - 16, r.bottom - 16},
                              {r.left + 15, r.bottom - 16}};
         p.DoDrawExtCloseCurve(dc, pts, 4, r, f, pt, t, b);
       }},
      {"ExtPolyDraw",
       [](auto& p, CDC* dc, const CRect& r, COLORREF f, COLORREF pt, int t, CBrush* b) {
         const POINT pts[] = {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1},
                              {r.left, r.bottom - 1}, {r.left, r.top + 10}};
         // The close flag is combined with the last line's kind, so the figure returns to its
         // start without a repeated point.
         const BYTE kinds[] = {VEPT_MOVETO, VEPT_LINETO, VEPT_BEZIERTO, VEPT_BEZIERTO, VEPT_BEZIERTO,
                               VEPT_LINETO | VEPT_CLOSEFIGURE};
         p.ExtPolyDraw(dc, r, 6, pts, kinds, f, pt, t, b);
       }},
      {"FillNewPolygonBezier",
       [](auto& p, CDC* dc, const CRect& r, COLORREF f, COLORREF pt, int t, CBrush* b) {
         const auto pts = Ext({{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1},
                               {r.left, r.bottom - 1}});
         // The kinds run in step with the points, five of each. The two control entries shape the
         // curve that ends at the fifth point.
         const BYTE kinds[] = {0, 1, VEPK_CONTROL, VEPK_CONTROL, 3};
         p.FillNewPolygonBezier(dc, r, 5, pts.data(), kinds, f, pt, t, b);
       }},
      {"DrawPolyPolygonBezier",
       [](auto& p, CDC* dc, const CRect& r, COLORREF f, COLORREF pt, int t, CBrush* b) {
         const auto a = Ext({{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}});
         const auto h = Ext({{r.left + 4, r.top + 4}, {r.left + 12, r.top + 4}, {r.left + 12, r.top + 12}});
         const vepPointExt* arrays[] = {a.data(), h.data()};
         // A null entry stands for a figure given by its points alone, with no curve information.
         // The counts, point arrays and kinds are matched by index.
         const BYTE* kinds[] = {nullptr, nullptr};
         const int counts[] = {4, 3};
         p.DrawPolyPolygonBezier(dc, r, 2, counts, arrays, kinds, f, pt, t, b);
       }},
  };
  return cases;
}

std::vector<int> FillTypesUnderTest()
{
  // The boundaries matter: 0 fills nothing, 1 and 2 are solid, 3 to 41 are hatches, 62 to 91 are
  // pattern bitmaps and 92 upwards takes the library's brush. Hatches and patterns are sampled,
  // while the gradients are all added because each one runs its own way.
  std::vector<int> t = {0, 1, 2, 3, 8, 20, 38, 41};
  for (int g = VEFILL_GRADIENT_FIRST; g <= VEFILL_GRADIENT_LAST; ++g)
    t.push_back(g);
  t.insert(t.end(), {62, 75, 91, 92, 150});
  return t;
}

TEST(ProxyFill, EveryFillPrimitiveInEveryFillTypeStaysInsideItsRectangle)
{
  // Green is neither the fill nor the pattern colour, so finding it at the centre shows that the
  // brush passed in was really used.
  CBrush library(kGreen);
  for (const FillCase& c : FillCases()) {
    for (int type : FillTypesUnderTest()) {
      SCOPED_TRACE(std::string(c.name) + " type " + std::to_string(type));
      // A fresh canvas for each combination keeps ink from one case out of the next. Its black pen
      // draws an outline even for fill type 0, which is why some ink is expected in every case.
      Canvas cv;
      c.draw(cv.proxy, &cv.dc, kRect, kRed, kBlue, type, &library);
      const Ink ink = Scan(cv.dc);
      // This stops the whole test when nothing was drawn, because the box compared next would have
      // no meaning.
      ASSERT_GT(ink.count, 0);
      EXPECT_TRUE(Inside(ink.box, kRect)) << Str(ink.box);
      const COLORREF centre = cv.dc.GetPixel(kRect.CenterPoint());
      if (type == 0)
        EXPECT_EQ(centre, kWhite) << "fill type 0 fills nothing";
      else if (type == 1)
        EXPECT_EQ(centre, kRed);
      else if (type == 2)
        EXPECT_EQ(centre, kBlue);
      else if (type >= 92)
        EXPECT_EQ(centre, kGreen) << "the library's brush";
      else
        EXPECT_NE(centre, kWhite);
    }
  }
}

TEST(ProxyFill, FillColourMinusOneFillsNothingAndLineColourMinusOneDrawsNothing)
{
  for (const FillCase& c : FillCases()) {
    // One or two types from each route: solid, hatch, gradient, pattern bitmap and library brush.
    // Type 92 is passed without a brush here, and the missing fill colour has to win over that as
    // well.
    for (int type : {1, 2, 5, 50, 56, 70, 92}) {
      SCOPED_TRACE(std::string(c.name) + " type " + std::to_string(type));
      {
        Canvas cv;
        // The pattern colour is still valid in this call, so the test also shows that a pattern is
        // not drawn by itself when the fill colour is missing.
        c.draw(cv.proxy, &cv.dc, kRect, kNone, kBlue, type, nullptr);
        EXPECT_EQ(cv.dc.GetPixel(kRect.CenterPoint()), kWhite);
        EXPECT_GT(Scan(cv.dc).count, 0) << "the outline stays";
      }
      {
        // The missing line colour comes in through the selected pen, as these primitives have no
        // line colour argument. With the fill gone too, not one pixel may change.
        Canvas cv(kNone);
        c.draw(cv.proxy, &cv.dc, kRect, kNone, kNone, type, nullptr);
        EXPECT_EQ(Scan(cv.dc).count, 0);
      }
    }
  }
}

TEST(ProxyFill, NullPenFillsWithoutOutline)
{
  Canvas cv;
  cv.dc.SelectStockObject(NULL_PEN);
  // The expected box is (40, 50) to (139, 129), one less on the right and bottom than kRect. The
  // loops over Filled canvases below stop at right - 1 and bottom - 1 for the same reason.
  cv.proxy.FillRect(&cv.dc, kRect, kRed, kBlue, 1, nullptr);
  // As in GDI, a figure without outline leaves out its last row and column.
  EXPECT_EQ(Scan(cv.dc).box, CRect(kRect.left, kRect.top, kRect.right - 1, kRect.bottom - 1));
  EXPECT_EQ(cv.dc.GetPixel(kRect.left, kRect.top), kRed);
}

// Fills a rectangle without outline and returns the canvas.
std::unique_ptr<Canvas> Filled(int type, COLORREF f = kRed, COLORREF p = kBlue)
{
  auto cv = std::make_unique<Canvas>();
  cv->dc.SelectStockObject(NULL_PEN);
  cv->proxy.FillRect(&cv->dc, kRect, f, p, type, nullptr);
  return cv;
}

TEST(ProxyFill, HatchesDrawPatternColourLinesOnTheFillColour)
{
  // Type 3 is the horizontal hatch: every eighth device row in the pattern colour.
  auto cv = Filled(3);
  for (int y = kRect.top; y < kRect.bottom - 1; ++y) {
    SCOPED_TRACE(y);
    // The pattern is tied to the device origin, not to the rectangle's top. In kRect, which starts
    // at row 50, the first blue row is therefore 56, then 64, and so on to 128.
    EXPECT_EQ(cv->dc.GetPixel(60, y), y % 8 == 0 ? kBlue : kRed);
  }
  // Type 4 the vertical one.
  cv = Filled(4);
  for (int x = kRect.left; x < kRect.right - 1; ++x)
    EXPECT_EQ(cv->dc.GetPixel(x, 70), x % 8 == 0 ? kBlue : kRed) << x;
}

TEST(ProxyFill, PatternBitmapsUseBothColoursAndAMissingPatternColourLeavesTheGround)
{
  auto cv = Filled(62);  // the fine checker
  // In a one-pixel checker two neighbours must differ, and the loop below makes sure that neither
  // is a blend.
  EXPECT_NE(cv->dc.GetPixel(60, 70), cv->dc.GetPixel(61, 70));
  for (int x = 60; x < 62; ++x) {
    const COLORREF c = cv->dc.GetPixel(x, 70);
    EXPECT_TRUE(c == kRed || c == kBlue);
  }
  for (int type : {3, 30, 45, 62, 91}) {
    SCOPED_TRACE(type);
    cv = Filled(type, kRed, kNone);
    // Steps of 3 are enough for a pattern that repeats every 8 pixels: 3 and 8 have no common
    // factor, so the samples reach every row and column of the 8 x 8 cell.
    for (int y = kRect.top; y < kRect.bottom - 1; y += 3)
      for (int x = kRect.left; x < kRect.right - 1; x += 3)
        ASSERT_EQ(cv->dc.GetPixel(x, y), kRed);
  }
}

TEST(ProxyFill, EveryPatternTypeHasItsOwnBitmap)
{
  // Starts from an empty cache, so the bitmaps checked below are made during this test and are not
  // left over from an earlier one.
  gfxData.FreeObjectCache();
  std::vector<std::array<BYTE, 8>> seen;
  for (int type = VEFILL_BITMAP_FIRST; type <= VEFILL_BITMAP_LAST; ++type) {
    SCOPED_TRACE(type);
    CBitmap* b = gfxData.GetPatternBitmap(type);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetSize(), CSize(8, 8));
    EXPECT_TRUE(b->IsMono());
    // Eight bytes, one for each row from the top, with bit 0x80 as the leftmost pixel. These rows
    // also serve as the pattern's identity in the search for repeats.
    const auto rows = VEGetFillPatternRows(type);
    // Set bits are the black pattern pixels.
    EXPECT_EQ(b->GetPixel(0, 0), (rows[0] & 0x80) ? kBlack : kWhite);
    EXPECT_EQ(std::find(seen.begin(), seen.end(), rows), seen.end()) << "a repeated pattern";
    seen.push_back(rows);
  }
  // The neighbours on both sides of the range: 61 is a gradient and 92 belongs to the library, so
  // neither has a pattern bitmap. The hatch range is checked below in the same way, with 2 just
  // outside it and 41 its last type.
  EXPECT_EQ(gfxData.GetPatternBitmap(61), nullptr);
  EXPECT_EQ(gfxData.GetPatternBitmap(92), nullptr);
  EXPECT_EQ(gfxData.GetHatchBitmap(2), nullptr);
  ASSERT_NE(gfxData.GetHatchBitmap(41), nullptr);
  gfxData.FreeObjectCache();
  EXPECT_NE(gfxData.GetPatternBitmap(62), nullptr) << "made again after the cache is freed";
}

// Whether a pixel is nearer the fill colour (red) than the pattern colour (blue).
bool NearF(COLORREF c) { return GetRValue(c) > GetBValue(c); }

TEST(ProxyFill, GradientsPutTheirColoursWhereTheTableSays)
{
  // The probes lie just inside the painted area, which for kRect is columns 40 to 138 and rows 50
  // to 128 without an outline. They come out at 42 and 137 across, and 52 and 127 down.
  const int l = kRect.left + 2, t = kRect.top + 2, r = kRect.right - 3, b = kRect.bottom - 3;
  const CPoint c = kRect.CenterPoint();
  const CPoint tl(l, t), tr(r, t), bl(l, b), br(r, b), top(c.x, t), bottom(c.x, b), left(l, c.y), right(r, c.y);
  struct Case
  {
    int type;
    // nearF is a point expected to be closer to the fill colour, nearP one closer to the pattern
    // colour. Type 42, for example, must be mostly red at (90, 127) and mostly blue at (90, 52).
    CPoint nearF, nearP;
  } cases[] = {
      {42, bottom, top}, {43, top, bottom}, {44, left, right}, {45, right, left}, {46, c, top},      {47, top, c},
      {48, left, c},     {49, c, left},     {50, tl, br},      {51, tr, bl},     {52, br, tl},     {53, bl, tr},
      {54, c, tl},       {55, tl, c},       {56, tl, c},       {57, c, tl},      {58, tl, br},     {59, bl, tr},
      {60, br, tl},      {61, tr, bl},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.type);
    auto cv = Filled(k.type);
    EXPECT_TRUE(NearF(cv->dc.GetPixel(k.nearF)));
    EXPECT_FALSE(NearF(cv->dc.GetPixel(k.nearP)));
  }
  // The elliptical types show the ground colour in the rectangle's corners.
  EXPECT_EQ(Filled(56)->dc.GetPixel(kRect.left, kRect.top), kRed);
  EXPECT_EQ(Filled(57)->dc.GetPixel(kRect.left, kRect.top), kBlue);
}

TEST(ProxyFill, GradientsFollowTheFigureUnderAZoom)
{
  Canvas cv;
  // The extents take effect only in a scalable mapping mode, so the mode is set first. One logical
  // unit then covers two device pixels, and the ellipse at (10, 10, 60, 50) lands on (20, 20, 120,
  // 100).
  cv.dc.SetMapMode(MM_ANISOTROPIC);
  cv.dc.SetWindowExt(1, 1);
  cv.dc.SetViewportExt(2, 2);
  cv.dc.SelectStockObject(NULL_PEN);
  cv.proxy.FillEllipse(&cv.dc, CRect(10, 10, 60, 50), kRed, kBlue, 44, nullptr);
  cv.dc.SetMapMode(MM_TEXT);  // pixels are read in device units
  const Ink ink = Scan(cv.dc);
  EXPECT_TRUE(Inside(ink.box, CRect(20, 20, 120, 100))) << Str(ink.box);
  // The full width is about 100 device pixels. A clip region left in logical units would cut the
  // ellipse off near x = 60, and the box alone would not show that, since a smaller figure is
  // inside it too.
  EXPECT_GT(ink.box.Width(), 90);
  EXPECT_EQ(cv.dc.GetPixel(21, 21), kWhite) << "outside the ellipse, inside its box";
}

TEST(ProxyFill, AFillLeavesTheDCAsItWas)
{
  Canvas cv;
  CBrush mine(kGreen);
  cv.dc.SelectObject(&mine);
  cv.dc.SetTextColor(RGB(1, 2, 3));
  cv.dc.SetBkColor(RGB(4, 5, 6));
  // One type for each way of filling: solid, hatch, straight gradient, elliptical gradient,
  // pattern bitmap and library brush. Each may change different parts of the DC on its way.
  for (int type : {1, 3, 50, 56, 62, 92}) {
    SCOPED_TRACE(type);
    cv.proxy.FillRect(&cv.dc, kRect, kRed, kBlue, type, nullptr);
    // Compares addresses, so the caller's own brush object must be selected again, not one that
    // merely looks the same.
    EXPECT_EQ(cv.dc.GetCurrentBrush(), &mine);
    EXPECT_EQ(cv.dc.GetCurrentPen(), &cv.pen);
    // GDI colours a monochrome brush from the text and background colours, so a leftover change
    // here would recolour whatever the caller draws next.
    EXPECT_EQ(cv.dc.GetTextColor(), RGB(1, 2, 3));
    EXPECT_EQ(cv.dc.GetBkColor(), RGB(4, 5, 6));
  }
}

TEST(ProxyFill, ShadowBezierGivesThePointsBack)
{
  Canvas cv;
  POINT pts[] = {{50, 60}, {60, 60}, {70, 60}, {80, 60}, {80, 80}, {50, 80}, {50, 60}};
  POINT copy[7];
  // The call takes the caller's array and may shift it in place for the shadow, so the copy is
  // what shows that each point came back unchanged.
  std::copy(std::begin(pts), std::end(pts), copy);
  EXPECT_TRUE(cv.proxy.FillShadowCloseBezier(&cv.dc, pts, 7, kRed, kBlue, 1, CPoint(7, 9), nullptr));
  for (int i = 0; i < 7; ++i)
    EXPECT_TRUE(pts[i].x == copy[i].x && pts[i].y == copy[i].y) << i;
  // The points span 50 to 80 and 60 to 80. Moved by (7, 9) they end at x = 87 and y = 89, which
  // gives the exclusive edges 88 and 90; ink at the unshifted place would fall outside on the left
  // and top.
  EXPECT_TRUE(Inside(Scan(cv.dc).box, CRect(57, 69, 88, 90)));
}

TEST(ProxyFill, ZeroRadiusArcDropsTheRestOfTheGeometry)
{
  Canvas cv;
  VEPComplexGeometry g(CPoint(50, 60));
  g.AddLine(CPoint(100, 60));
  // The first radius is zero, which ends the geometry at this point: the arc and the line to (50,
  // 100) are both ignored. What remains is the segment from (50, 60) to (100, 60), so no ink may
  // lie below row 60.
  g.AddArc(CPoint(100, 100), 0.0, 10.0, 0.0, TRUE, FALSE);
  g.AddLine(CPoint(50, 100));
  g.SetClosed(TRUE);
  cv.proxy.DoFillComplexGeometry(&cv.dc, g, kRed, kBlue, 1, nullptr);
  const Ink ink = Scan(cv.dc);
  EXPECT_GT(ink.count, 0);
  EXPECT_LE(ink.box.bottom, 61) << Str(ink.box);
}

TEST(ProxyFill, CompositePolygonsWithAndWithoutFigures)
{
  Canvas cv;
  VEPSimpleCompositePolygon empty(16, 16);
  // No figures means nothing was drawn, and the result says so. The same answer is expected
  // further down, even when the base proxy gets its turn.
  EXPECT_FALSE(cv.proxy.FillNewPolyPolygon(&cv.dc, kRect, 0, empty, kRed, kBlue, 1, nullptr));
  // Two figures without kinds: the base draws both (a GDI+ proxy hands such figures back).
  VEPSimplePolygon a(16, 16), b(16, 16);
  a.MoveFirstTo(CPoint(50, 60));
  a.LineTo(CPoint(70, 60));
  a.LineTo(CPoint(70, 80));
  b.MoveFirstTo(CPoint(100, 60));
  b.LineTo(CPoint(120, 60));
  b.LineTo(CPoint(120, 80));
  VEPSimpleCompositePolygon two(16, 16);
  two.Insert(a, 0xffff);
  two.Insert(b, 0xffff);
  EXPECT_TRUE(cv.proxy.FillNewPolyPolygon(&cv.dc, kRect, two.GetCount(), two, kRed, kBlue, 1, nullptr));
  // Both probes lie inside the triangles. At x = 66 the slanted side has reached y = 76, so (66,
  // 64) is above it and within the fill; (116, 64) is the same spot in the second triangle, 50 to
  // the right.
  EXPECT_EQ(cv.dc.GetPixel(66, 64), kRed);
  EXPECT_EQ(cv.dc.GetPixel(116, 64), kRed);

  // A proxy that hands the figures back: the shapes' call draws them through the base.
  struct CRefusingProxy : CVEPVisualProxy
  {
    BOOL FillNewPolyPolygon(CDC*, const CRect&, int, VEPSimpleCompositePolygon&, COLORREF, COLORREF, int, CBrush*) override
    {
      return FALSE;
    }
  } refusing;
  Canvas other;
  // The two colours are swapped from the call above, so blue at the probe shows that this call's
  // fill colour was used.
  EXPECT_TRUE(refusing.FillNewPolyPolygonOrBase(&other.dc, kRect, two.GetCount(), two, kBlue, kRed, 1, nullptr));
  EXPECT_EQ(other.dc.GetPixel(66, 64), kBlue);
  EXPECT_FALSE(refusing.FillNewPolyPolygonOrBase(&other.dc, kRect, 0, empty, kBlue, kRed, 1, nullptr));
}

// ---- lines, outlines, text --------------------------------------------------------------------

using LineFn = std::function<BOOL(CVEPVisualProxy&, CDC*, const CRect&, COLORREF)>;
struct LineCase
{
  const char* name;
  // The colour goes to the few primitives that take one as an argument; the others draw with the
  // pen selected in the DC.
  LineFn draw;
};

const std::vector<LineCase>& LineCases()
{
  static const std::vector<LineCase> cases = {
      {"DoDrawLine", [](auto& p, CDC* dc, const CRect& r, COLORREF) { return p.DoDrawLine(dc, r.TopLeft(), CPoint(r.right - 1, r.bottom - 1)); }},
      {"DoDrawArrowLine", [](auto& p, CDC* dc, const CRect& r, COLORREF) { return p.DoDrawArrowLine(dc, CPoint(r.left, r.bottom - 1), CPoint(r.right - 1, r.top)); }},
      {"DoDrawPolyLine",
       [](auto& p, CDC* dc, const CRect& r, COLORREF) {
         const POINT pts[] = {{r.left, r.top}, {r.right - 1, r.top}, {r.left, r.bottom - 1}};
         return p.DoDrawPolyLine(dc, pts, 3);
       }},
      {"DoDrawBezierLine",
       [](auto& p, CDC* dc, const CRect& r, COLORREF) {
         const POINT pts[] = {{r.left, r.bottom - 1}, {r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}};
         return p.DoDrawBezierLine(dc, pts, 4);
       }},
      {"DoDrawArcLine", [](auto& p, CDC* dc, const CRect& r, COLORREF) { return p.DoDrawArcLine(dc, r, CPoint(r.right, r.top), CPoint(r.left, r.bottom)); }},
      {"DoDrawArrowAngleArcLine",
       [](auto& p, CDC* dc, const CRect& r, COLORREF cr) {
         const CPoint c = r.CenterPoint();
         return p.DoDrawArrowAngleArcLine(dc, c, c, 30, 30.0f, 200.0f, cr, TRUE);
       }},
      {"S_DrawCurve",
       [](auto& p, CDC* dc, const CRect& r, COLORREF) {
         const POINT pts[] = {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}, {r.left, r.top + 20}};
         // Three Bezier bytes make one segment, and the last byte adds a straight line from its
         // end.
         const BYTE types[] = {VEPATH_START, VEPATH_BEZIER, VEPATH_BEZIER, VEPATH_BEZIER, VEPATH_LINE};
         return p.S_DrawCurve(dc, pts, types, 5, FALSE);
       }},
      {"DoDrawExtTrackCurve",
       [](auto& p, CDC* dc, const CRect& r, COLORREF) {
         // Set in from the edges because the spline runs outside its points between them.
         const POINT pts[] = {{r.left + 10, r.top + 10}, {r.right - 11, r.top + 20}, {r.left + 20, r.bottom - 11}};
         return p.DoDrawExtTrackCurve(dc, pts, 3);
       }},
      {"ExtPolyDrawLine",
       [](auto& p, CDC* dc, const CRect& r, COLORREF) {
         const POINT pts[] = {{r.left, r.top}, {r.right - 1, r.top}, {r.left + 10, r.top + 10}, {r.left + 10, r.bottom - 1}};
         // The second move starts a new stroke, so two separate lines are drawn with no link
         // between them.
         const BYTE kinds[] = {VEPT_MOVETO, VEPT_LINETO, VEPT_MOVETO, VEPT_LINETO};
         return p.ExtPolyDrawLine(dc, pts, kinds, 4, TRUE);
       }},
      {"DrawNewPolyLineBezier",
       [](auto& p, CDC* dc, const CRect& r, COLORREF) {
         const auto pts = Ext({{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}});
         const BYTE kinds[] = {0, VEPK_CONTROL, VEPK_CONTROL, 3};
         return p.DrawNewPolyLineBezier(dc, 4, pts.data(), kinds);
       }},
      {"DoDrawPolygon",
       [](auto& p, CDC* dc, const CRect& r, COLORREF) {
         const POINT pts[] = {{r.left, r.top}, {r.right - 1, r.top}, {r.left, r.bottom - 1}};
         return p.DoDrawPolygon(dc, pts, 3);
       }},
      {"DoDrawArrowPolygon",
       [](auto& p, CDC* dc, const CRect& r, COLORREF cr) {
         const POINT pts[] = {{r.left, r.top}, {r.right - 1, r.top}, {r.left, r.bottom - 1}};
         return p.DoDrawArrowPolygon(dc, pts, 3, cr);
       }},
      {"DoDrawPolyPolygon",
       [](auto& p, CDC* dc, const CRect& r, COLORREF) {
         const POINT pts[] = {{r.left, r.top}, {r.left + 20, r.top}, {r.left, r.top + 20}, {r.right - 1, r.bottom - 1}, {r.right - 21, r.bottom - 1}, {r.right - 1, r.bottom - 21}};
         // Two triangles in opposite corners, three points each, again in one flat array cut up by
         // the counts.
         const int counts[] = {3, 3};
         return p.DoDrawPolyPolygon(dc, pts, counts, 2);
       }},
      {"DoDrawCustomPort", [](auto& p, CDC* dc, const CRect& r, COLORREF) { return p.DoDrawCustomPort(dc, r.CenterPoint(), CSize(9, 9)); }},
  };
  return cases;
}

TEST(ProxyLines, EveryLinePrimitiveStaysInsideAndAMissingColourDrawsNothing)
{
  for (const LineCase& c : LineCases()) {
    SCOPED_TRACE(c.name);
    {
      Canvas cv;
      // The polygon primitives also fill with the DC's current brush. With the null brush only
      // lines can leave ink, which the second block needs in order to expect none at all.
      cv.dc.SelectStockObject(NULL_BRUSH);
      EXPECT_TRUE(c.draw(cv.proxy, &cv.dc, kRect, kRed));
      const Ink ink = Scan(cv.dc);
      ASSERT_GT(ink.count, 0);
      EXPECT_TRUE(Inside(ink.box, kRect)) << Str(ink.box);
    }
    {
      // The missing colour is given both ways, in the pen and as the argument, since primitives
      // differ in which one they use. The return value is ignored here; only the empty canvas
      // counts.
      Canvas cv(kNone);
      cv.dc.SelectStockObject(NULL_BRUSH);
      c.draw(cv.proxy, &cv.dc, kRect, kNone);
      EXPECT_EQ(Scan(cv.dc).count, 0);
    }
  }
}

TEST(ProxyLines, ArcWithEqualEndsIsTheWholeEllipse)
{
  Canvas cv;
  // Start and end are the same point on the ellipse's right side, which could be read as an arc of
  // no length. The box must equal kRect exactly, so the curve has to touch all four sides.
  const CPoint p(kRect.right, kRect.CenterPoint().y);
  cv.proxy.DoDrawArcLine(&cv.dc, kRect, p, p);
  const Ink ink = Scan(cv.dc);
  EXPECT_EQ(ink.box, kRect);
}

TEST(ProxyLines, SplinePointsAreTheCallersToFree)
{
  CVEPVisualProxy p;
  const POINT square[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  // Both outputs begin with values the method would not return, so the test can see that a refused
  // call really resets them to null and 0.
  POINT* out = reinterpret_cast<POINT*>(1);
  int n = -1;
  EXPECT_FALSE(p.GenSplinePoints(square, 0, out, n));
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(n, 0);

  ASSERT_TRUE(p.GenSplinePoints(square, 4, out, n));
  ASSERT_GT(n, 8);
  EXPECT_EQ(out[0].x, 0);
  EXPECT_EQ(out[0].y, 0);
  EXPECT_EQ(out[n - 1].x, 0) << "closed back to the start";
  EXPECT_EQ(out[n - 1].y, 0);
  // Every input point lies between 0 and 100, so an x outside that range can only come from the
  // curve swinging past the corners.
  bool bulges = false;
  for (int i = 0; i < n; ++i)
    bulges |= out[i].x < 0 || out[i].x > 100;
  EXPECT_TRUE(bulges) << "a spline, not the polygon";
  // The array belongs to the caller after a successful call. It is released before out is used
  // again, as the next call overwrites the pointer and the first array would be lost.
  CVEPVisualProxy::FreeSplinePoints(out);

  // Two points give no curve: they come back as they are, with no extra points and no closing
  // point.
  ASSERT_TRUE(p.GenSplinePoints(square, 2, out, n));
  ASSERT_EQ(n, 2);
  EXPECT_EQ(out[1].x, 100);
  CVEPVisualProxy::FreeSplinePoints(out);
}

TEST(ProxyText, TextStaysInsideAndEmptyTextDrawsNothing)
{
  LOGFONT lf{};
  // A negative height asks GDI for a character height of 12, without the extra line spacing. The
  // font is declared outside the blocks, so it outlives the canvas whose DC has it selected.
  lf.lfHeight = -12;
  CFont font;
  font.CreateFontIndirect(&lf);
  {
    Canvas cv;
    cv.dc.SelectObject(&font);
    cv.dc.SetBkMode(TRANSPARENT);
    EXPECT_TRUE(cv.proxy.DoDrawTextOut(&cv.dc, CPoint(kRect.left + 4, kRect.top + 4), "Tank 1", 0));
    EXPECT_GT(cv.proxy.DrawTextA(&cv.dc, "Pump", kRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE), 0);
    const Ink ink = Scan(cv.dc);
    ASSERT_GT(ink.count, 0);
    EXPECT_TRUE(Inside(ink.box, kRect)) << Str(ink.box);
  }
  {
    Canvas cv;
    // Even with the opaque flag, which would paint a background behind real text, an empty string
    // leaves the canvas alone.
    EXPECT_FALSE(cv.proxy.DoDrawTextOut(&cv.dc, CPoint(50, 50), "", ETO_OPAQUE));
    EXPECT_EQ(cv.proxy.DrawTextA(&cv.dc, "", kRect, 0), 0);
    EXPECT_EQ(Scan(cv.dc).count, 0);
  }
}

TEST(ProxyText, TabOrderFillsItsBoxAndCentresTheText)
{
  Canvas cv;
  const CRect box(60, 60, 90, 80);
  // White text on the blue box lets the test count text pixels as white ones. Scan does not see
  // them, but the box still comes out whole as long as blue reaches all four edges.
  cv.dc.SetTextColor(kWhite);
  EXPECT_TRUE(cv.proxy.DoDrawTabOrder(&cv.dc, box, kBlue, "7"));
  EXPECT_EQ(Scan(cv.dc).box, box);
  EXPECT_EQ(cv.dc.GetPixel(box.left, box.top), kBlue);
  int white = 0;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x)
      white += cv.dc.GetPixel(x, y) == kWhite;
  EXPECT_GT(white, 0) << "the text";
  EXPECT_EQ(cv.dc.GetBkColor(), kWhite) << "the DC's background colour is restored";
}

// ---- bitmaps --------------------------------------------------------------------------------------

// A red 10 x 8 bitmap whose top-left 2 x 2 pixels are green.
CVEBitmap TestBitmap()
{
  CImageDC src(10, 8, kRed);
  src.FillSolidRect(0, 0, 2, 2, kGreen);
  CVEBitmap bmp;
  EXPECT_TRUE(bmp.MakeNewBitmap(&src, nullptr));
  return bmp;
}

// Counts exact matches only, so the totals below also require stretching without smoothing: a
// blended pixel at the edge of the green block would belong to neither colour.
int CountColour(CImageDC& dc, COLORREF c)
{
  int n = 0;
  for (int y = 0; y < dc.Height(); ++y)
    for (int x = 0; x < dc.Width(); ++x)
      n += dc.GetPixel(x, y) == c;
  return n;
}

TEST(ProxyBitmap, StretchedIntoTheDestination)
{
  CVEBitmap bmp = TestBitmap();
  Canvas cv;
  EXPECT_TRUE(cv.proxy.DoDrawBitmap(&cv.dc, bmp, kRect, 0, 0, 10, 8, FALSE, 0, 0));
  EXPECT_EQ(Scan(cv.dc).box, kRect);
  // 2 x 2 of 10 x 8 becomes 20 x 20 of 100 x 80.
  EXPECT_EQ(CountColour(cv.dc, kGreen), 400);
}

TEST(ProxyBitmap, TransparentColourIsLeftOut)
{
  struct Case
  {
    const char* name;
    // With the corner mark set, the colour of the top-left pixel, green here, is the one left out,
    // and the key argument is ignored.
    BOOL corner;
    BOOL transparent;
    COLORREF key;
    int angle;
    // Expected pixel counts after stretching: 100 x 80 = 8000 in all, of which the green corner
    // takes 20 x 20 = 400. Leaving out green keeps 7600 red, and leaving out red keeps 400 green.
    int green, red;
  } cases[] = {
      {"corner mark", TRUE, FALSE, 0, 0, 0, 8000 - 400},
      {"corner mark wins over the argument", TRUE, TRUE, kRed, 0, 0, 8000 - 400},
      {"key argument", FALSE, TRUE, kRed, 0, 400, 0},
      {"corner mark, turned", TRUE, FALSE, 0, 1800, 0, 8000 - 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVEBitmap bmp = TestBitmap();
    bmp.SetCornerTransparent(c.corner);
    Canvas cv;
    EXPECT_TRUE(cv.proxy.DoDrawBitmap(&cv.dc, bmp, kRect, 0, 0, 10, 8, c.transparent, c.key, c.angle));
    EXPECT_EQ(CountColour(cv.dc, kGreen), c.green);
    EXPECT_EQ(CountColour(cv.dc, kRed), c.red);
    EXPECT_TRUE(Inside(Scan(cv.dc).box, kRect));
  }
}

TEST(ProxyBitmap, TurnedAboutTheCentre)
{
  CVEBitmap bmp = TestBitmap();
  Canvas plain, turned, full, back;
  plain.proxy.DoDrawBitmap(&plain.dc, bmp, kRect, 0, 0, 10, 8, FALSE, 0, 0);
  turned.proxy.DoDrawBitmap(&turned.dc, bmp, kRect, 0, 0, 10, 8, FALSE, 0, 900);
  // A full turn in either direction must give the same pixels as no turn, so the angle has to be
  // reduced without rounding the picture's position.
  full.proxy.DoDrawBitmap(&full.dc, bmp, kRect, 0, 0, 10, 8, FALSE, 0, 3600);
  back.proxy.DoDrawBitmap(&back.dc, bmp, kRect, 0, 0, 10, 8, FALSE, 0, -3600);
  // 100 x 80 about (90, 90) turned a quarter: 80 x 100.
  EXPECT_EQ(Scan(turned.dc).box, CRect(50, 40, 130, 140));
  // Clockwise on screen: the green top-left corner moves to the top right.
  EXPECT_EQ(turned.dc.GetPixel(125, 45), kGreen);
  for (Canvas* c : {&full, &back})
    for (int y = 0; y < 200; y += 7)
      for (int x = 0; x < 200; x += 7)
        ASSERT_EQ(c->dc.GetPixel(x, y), plain.dc.GetPixel(x, y));
}

TEST(ProxyBitmap, NothingToDrawFromAnEmptyBitmapOrSource)
{
  CVEBitmap empty;
  Canvas cv;
  EXPECT_FALSE(cv.proxy.DoDrawBitmap(&cv.dc, empty, kRect, 0, 0, 10, 10, FALSE, 0, 0));
  CVEBitmap bmp = TestBitmap();
  // The source starts at (20, 20), beyond the 10 x 8 bitmap, so there is no overlap to stretch and
  // the call reports that nothing was drawn.
  EXPECT_FALSE(cv.proxy.DoDrawBitmap(&cv.dc, bmp, kRect, 20, 20, 5, 5, FALSE, 0, 0)) << "source outside the bitmap";
  EXPECT_EQ(Scan(cv.dc).count, 0);
}

TEST(ProxyBitmap, AlphaBlitThroughTheGlyphContext)
{
  int gui = 1;
  // The shared glyph DC and the proxy instance are used only between this call and VETerm at the
  // end.
  ASSERT_TRUE(VEInit(RUNTIME_CLASS(CVEPVisualProxy), gui));
  ASSERT_NE(CVEPVisualProxy::pDCGlyphs, nullptr);
  CBitmap img;
  ASSERT_TRUE(img.CreateImage(4, 4, kBlue));
  CBitmap* old = CVEPVisualProxy::pDCGlyphs->SelectObject(&img);
  Canvas cv;
  CVEPVisualProxy* p = CVEPVisualProxy::GetInstance();
  // DrawAlpha gets no DC of its own below and draws to the one attached here, so this must come
  // first. ReleaseC ends the attachment before the canvas goes away.
  p->AttachDC(&cv.dc);
  // 255 is full opacity, so the 4 x 4 image replaces the white ground and the centre is pure blue,
  // not a mixture.
  EXPECT_TRUE(p->DrawAlpha(nullptr, CRect(10, 10, 30, 30), CVEPVisualProxy::pDCGlyphs, CRect(0, 0, 4, 4), 255));
  p->ReleaseC();
  // The glyph DC is shared and outlives this test's image, so the earlier bitmap has to go back in
  // before img is destroyed.
  CVEPVisualProxy::pDCGlyphs->SelectObject(old);
  EXPECT_EQ(Scan(cv.dc).box, CRect(10, 10, 30, 30));
  EXPECT_EQ(cv.dc.GetPixel(20, 20), kBlue);
  VETerm();
}

// ---- handles and marks ----------------------------------------------------------------------------

TEST(ProxyHandles, NormalHandlesOfARectangle)
{
  CVEPVisualProxy p;
  CVEPHandleList list;
  p.DoAddNormalHandles(list, CRect(10, 20, 50, 60), VEP_HANDLES_ALL);
  ASSERT_EQ(list.GetCount(), 8);
  // Clockwise from the top left, with corners and side middles in turn. The kind is the index plus
  // one, so odd kinds are corners.
  const CPoint expected[8] = {{10, 20}, {30, 20}, {50, 20}, {50, 40}, {50, 60}, {30, 60}, {10, 60}, {10, 40}};
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list.GetAt(i).nKind, i + 1);
    EXPECT_EQ(list.GetAt(i).pt, expected[i]);
  }
  CVEPHandleList corners;
  p.DoAddNormalHandles(corners, CRect(50, 60, 10, 20), VEP_HANDLES_CORNERS);
  ASSERT_EQ(corners.GetCount(), 4);
  // A corner keeps the kind it has in the full set: the top right is second in this list but still
  // kind 3. Code that needs to know which handle it has must read the kind, not the position.
  EXPECT_EQ(corners.GetAt(1).nKind, 3);
  EXPECT_EQ(corners.GetAt(0).pt, CPoint(10, 20)) << "the rectangle is normalised";
}

TEST(ProxyHandles, MarksAndToolboxBackStayInside)
{
  Canvas cv;
  int type = 1006;
  cv.proxy.DoDrawAddiWithType(&cv.dc, CRect(20, 20, 40, 40), type);
  // The rectangle is 20 x 20, but the mark may cover only the 8 x 8 pixels at its top left.
  EXPECT_TRUE(Inside(Scan(cv.dc).box, CRect(20, 20, 28, 28)));
  Canvas back;
  back.proxy.DoDrawToolBoxBack(&back.dc, kRect, kRed, kBlue);
  // The background reaches the last row and column too, unlike a figure filled with the null pen.
  // It runs downwards, from red at the top to blue at the bottom.
  EXPECT_EQ(Scan(back.dc).box, kRect);
  EXPECT_TRUE(NearF(back.dc.GetPixel(kRect.left, kRect.top)));
  EXPECT_FALSE(NearF(back.dc.GetPixel(kRect.left, kRect.bottom - 1)));
}

} // namespace
