// Guards regions: pixel membership with exclusive right and bottom edges, polygon fill modes,
// ellipses and the combine operations that clipping builds on.

#include "platform/Region.h"

#include <gtest/gtest.h>

namespace {

TEST(Region, ShapesAndMembership)
{
  CRgn rect, poly, ell, round;
  ASSERT_TRUE(rect.CreateRectRgn(10, 10, 20, 20));
  const POINT corners[] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
  ASSERT_TRUE(poly.CreatePolygonRgn(corners, 4, ALTERNATE));
  // A polygon through the same four corners covers the same pixels, so its right and bottom edges
  // are exclusive too.
  EXPECT_TRUE(rect.EqualRgn(&poly));
  struct Case
  {
    int x, y;
    bool in;
  } cases[] = {{10, 10, true}, {19, 19, true}, {20, 15, false}, {15, 20, false}, {9, 15, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(bool(rect.PtInRegion(c.x, c.y)), c.in);
  }
  ASSERT_TRUE(ell.CreateEllipticRgn(0, 0, 20, 10));
  EXPECT_TRUE(ell.PtInRegion(10, 5));
  EXPECT_FALSE(ell.PtInRegion(0, 0));
  EXPECT_TRUE(ell.PtInRegion(0, 5));
  CRect box;
  EXPECT_EQ(ell.GetRgnBox(&box), COMPLEXREGION);
  // The box is the rectangle the ellipse was made from, although its corner pixels lie outside the
  // region.
  EXPECT_EQ(box, CRect(0, 0, 20, 10));
  ASSERT_TRUE(round.CreateRoundRectRgn(0, 0, 20, 20, 8, 8));
  EXPECT_FALSE(round.PtInRegion(0, 0));
  EXPECT_TRUE(round.PtInRegion(10, 0));
  EXPECT_TRUE(round.RectInRegion(CRect(18, 18, 30, 30)) == FALSE || round.PtInRegion(18, 18));
}

TEST(Region, FillModes)
{
  // A five-pointed star: its centre is outside with ALTERNATE, inside with WINDING.
  const POINT star[] = {{50, 0}, {79, 90}, {2, 35}, {97, 35}, {21, 90}};
  CRgn alt, wind;
  alt.CreatePolygonRgn(star, 5, ALTERNATE);
  wind.CreatePolygonRgn(star, 5, WINDING);
  EXPECT_FALSE(alt.PtInRegion(50, 50));
  EXPECT_TRUE(wind.PtInRegion(50, 50));
  EXPECT_TRUE(alt.PtInRegion(50, 10));
  CRgn bad;
  // One point encloses no area, and the call fails.
  EXPECT_FALSE(bad.CreatePolygonRgn(star, 1, ALTERNATE));
}

TEST(Region, CombineOperations)
{
  // The squares share the pixels 5 to 9 in both directions. r is never created beforehand:
  // CombineRgn fills it and replaces the previous result in each round.
  CRgn a, b, r;
  a.CreateRectRgn(0, 0, 10, 10);
  b.CreateRectRgn(5, 5, 15, 15);
  struct Case
  {
    const char* name;
    int mode, kind;
    CRect box;
    // For Or, (12, 2) lies inside the bounding box but in neither square, so a result that merely
    // kept the box would fail.
    CPoint in, out;
  } cases[] = {
    {"And", RGN_AND, SIMPLEREGION, {5, 5, 10, 10}, {7, 7}, {2, 2}},
    {"Or", RGN_OR, COMPLEXREGION, {0, 0, 15, 15}, {12, 12}, {12, 2}},
    {"Xor", RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}, {2, 2}, {7, 7}},
    {"Diff", RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}, {2, 2}, {7, 7}},
    {"Copy", RGN_COPY, SIMPLEREGION, {0, 0, 10, 10}, {9, 9}, {10, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(r.CombineRgn(&a, &b, c.mode), c.kind);
    CRect box;
    r.GetRgnBox(&box);
    EXPECT_EQ(box, c.box);
    EXPECT_TRUE(r.PtInRegion(c.in));
    EXPECT_FALSE(r.PtInRegion(c.out));
  }
  CRgn far;
  far.CreateRectRgn(50, 50, 60, 60);
  // Regions that do not meet give an empty region, which is a valid result, while a missing second
  // operand for RGN_AND is an error.
  EXPECT_EQ(r.CombineRgn(&a, &far, RGN_AND), NULLREGION);
  EXPECT_EQ(r.CombineRgn(&a, nullptr, RGN_AND), RGN_ERROR);
  // The offset moves the region itself, to x 100 to 109. A partial overlap then counts for
  // RectInRegion, but a rectangle ending at 100 shares no pixel.
  EXPECT_EQ(a.OffsetRgn(100, 0), SIMPLEREGION);
  EXPECT_TRUE(a.PtInRegion(100, 0));
  EXPECT_TRUE(a.RectInRegion(CRect(105, 5, 200, 200)));
  EXPECT_FALSE(a.RectInRegion(CRect(0, 0, 100, 100)));
}

} // namespace
