// Guards CRect's GDI conventions: exclusive right and bottom edges, empty on zero size.

#include "platform/Geometry.h"

#include <gtest/gtest.h>

namespace {

// Checks CRect, CPoint and CSize arithmetic on small numbers that can be followed by hand:
// normalizing, resizing, hit tests, intersection and union.
TEST(CRect, NormalizeInflateDeflate)
{
  CRect r(30, 40, 10, 20);
  // Swapped edges count as empty until they are normalized.
  EXPECT_TRUE(r.IsRectEmpty());
  r.NormalizeRect();
  EXPECT_EQ(r, CRect(10, 20, 30, 40));
  EXPECT_EQ(r.Width(), 20);
  EXPECT_EQ(r.CenterPoint(), CPoint(20, 30));
  r.InflateRect(2, 3);
  EXPECT_EQ(r, CRect(8, 17, 32, 43));
  // Each side moves inwards by its own amount: 8 + 1, 17 + 2, 32 - 3 and 43 - 4.
  r.DeflateRect(1, 2, 3, 4);
  EXPECT_EQ(r, CRect(9, 19, 29, 39));
  r.OffsetRect(CPoint(1, 1));
  EXPECT_EQ(r.TopLeft(), CPoint(10, 20));
}

TEST(CRect, PointsOnEdges)
{
  const CRect r(0, 0, 10, 10);
  struct Case { CPoint p; bool in; } cases[] = {
    {{0, 0}, true}, {{9, 9}, true}, {{10, 5}, false}, {{5, 10}, false}, {{-1, 5}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
    EXPECT_EQ(bool(r.PtInRect(c.p)), c.in);
  }
  // With no width, even a point on the left edge is outside.
  EXPECT_FALSE(CRect(5, 5, 5, 9).PtInRect(CPoint(5, 6)));
}

TEST(CRect, IntersectAndUnion)
{
  CRect a(0, 0, 10, 10), b(5, 5, 20, 20), c(30, 30, 40, 40), out;
  EXPECT_TRUE(out.IntersectRect(&a, &b));
  EXPECT_EQ(out, CRect(5, 5, 10, 10));
  EXPECT_FALSE(out.IntersectRect(&a, &c));
  // A failed intersection also resets the result to zeros.
  EXPECT_TRUE(out.IsRectNull());
  EXPECT_EQ(a | b, CRect(0, 0, 20, 20));
  EXPECT_EQ(a | CRect(), a);  // an empty operand is ignored
  EXPECT_EQ(CPoint(7, 9) - CPoint(2, 3), CSize(5, 6));
}

} // namespace
