// Guards the library's geometry helpers: rounding halves away from zero, extensions taken
// from the whole path, image types, rectangle unions, the matrix and its inverse, and the
// figures that arcs, GDI+ paths and Bezier flattening build.

#include "vediagram/VEGeometry.h"
#include "vediagram/VEPointStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Besides the halves, this pins the inputs a plain cast to int cannot handle: NaN gives 0, and
// values beyond the int range stop at its largest or smallest value.
TEST(DrawHelper, RoundValueHalvesAwayFromZero)
{
  struct Case
  {
    const char* name;
    double in;
    int out;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // 0.49999999999999994 is the largest double below 0.5. Adding 0.5 to it rounds up to exactly
  // 1.0, so rounding by floor(x + 0.5) would return 1 here instead of 0.
  const Case cases[] = {
    {"half up", 2.5, 3},          {"half down", -2.5, -3},        {"below half", 2.49999, 2},
    {"above minus half", -0.4, 0}, {"minus half", -0.5, -1},       {"half", 0.5, 1},
    {"integer", 7.0, 7},          {"just below half", 0.49999999999999994, 0},
    {"nan", std::nan(""), 0},     {"huge", 1e300, std::numeric_limits<int>::max()},
    {"minus inf", -inf, std::numeric_limits<int>::min()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CVEDrawHelper::RoundValue(c.in), c.out);
  }
}

TEST(DrawHelper, FindExtensionTakesTheLastDotOfTheWholePath)
{
  struct Case
  {
    const char* name;
    const char* path;
    const char* ext;
  };
  // The search does not stop at a slash, so the dot in "v1.2" counts when the name has none. No
  // dot and a trailing dot both give an empty text, so the result cannot tell them apart.
  const Case cases[] = {
    {"plain", "/img/pump.png", "png"},
    {"dotted folder, no dot in the name", "/img/v1.2/pump", "2/pump"},
    {"dotted folder and extension", "/img/v1.2/pump.bmp", "bmp"},
    {"no dot", "/img/pump", ""},
    {"empty", "", ""},
    {"trailing dot", "pump.", ""},
    {"two dots", "a.tar.gz", "gz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CVEDrawHelper::FindExtension(c.path), CString(c.ext));
  }
}

TEST(DrawHelper, FindTypeMapsLowerCaseExtensions)
{
  struct Case
  {
    const char* ext;
    VE_IMAGETYPE type;
  };
  // An empty or unknown extension falls back to VE_IMAGE_BMP, so that result does not prove that
  // the file was named .bmp.
  const Case cases[] = {{"bmp", VE_IMAGE_BMP}, {"pcx", VE_IMAGE_PCX}, {"jpg", VE_IMAGE_JPEG},
                        {"jpeg", VE_IMAGE_JPEG}, {"png", VE_IMAGE_PNG}, {"gif", VE_IMAGE_GIF},
                        {"tga", VE_IMAGE_TGA}, {"mng", VE_IMAGE_MNG}, {"", VE_IMAGE_BMP},
                        {"xyz", VE_IMAGE_BMP}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ext);
    EXPECT_EQ(CVEDrawHelper::FindType(c.ext), c.type);
  }
}

TEST(DrawHelper, RectUnionStringsAndDistance)
{
  // Each side is taken on its own: left min(0, 5) = 0, top min(0, -5) = -5, right max(10, 20) =
  // 20, bottom max(10, 8) = 10.
  EXPECT_EQ(CVEDrawHelper::GetMaxRectExt(CRect(0, 0, 10, 10), CRect(5, -5, 20, 8)), CRect(0, -5, 20, 10));
  EXPECT_EQ(CVEDrawHelper::GetMaxRectExt(CRect(10, 10, 0, 0), CRect()), CRect(0, 0, 10, 10))
    << "operands are normalised; an all-zero one is absent";
  // Letter case is ignored but the length counts: "Tank1" does not match as a mere prefix of
  // "Tank10".
  EXPECT_TRUE(CVEDrawHelper::IsTwoStringEq("Tank1", "tank1"));
  EXPECT_FALSE(CVEDrawHelper::IsTwoStringEq("Tank1", "Tank10"));
  EXPECT_DOUBLE_EQ(CVEDrawHelper::Distance(CPoint(0, 0), CPoint(3, 4)), 5.0);
}

TEST(Matrix, ChangeValueBackUndoesChangeValue)
{
  CVEMatrix m;
  EXPECT_TRUE(m.IsIdentity());
  // The two factors differ so that swapped axes would show up in the resize values read back
  // below.
  m.Resize(2.0, 3.0);
  m.Rotate(30.0);
  m.Move(10.0, -4.0);
  double x = 7.0, y = -2.0;
  // ChangeValue overwrites its arguments, so ChangeValueBack starts from the transformed point and
  // must arrive at (7, -2) again. The tolerance absorbs the rounding of the sine and cosine.
  m.ChangeValue(x, y);
  EXPECT_TRUE(m.ChangeValueBack(x, y));
  EXPECT_NEAR(x, 7.0, 1e-9);
  EXPECT_NEAR(y, -2.0, 1e-9);

  double sx, sy;
  m.GetResizeValue(sx, sy);
  EXPECT_NEAR(sx, 2.0, 1e-9);
  EXPECT_NEAR(sy, 3.0, 1e-9);
  EXPECT_NEAR(m.GetRotateValue(), 30.0, 1e-9);

  CVEMatrix flat;
  // A zero x factor maps every x to the same place, so the old x cannot be recovered. The call
  // must report FALSE and leave px at 1.
  flat.Resize(0.0, 1.0);
  double px = 1.0, py = 1.0;
  EXPECT_FALSE(flat.ChangeValueBack(px, py)) << "a singular matrix has no inverse";
  EXPECT_EQ(px, 1.0);
}

TEST(Matrix, InitMatrixUsesTheBackEndRowForm)
{
  CVEMatrix m;
  // The nine values are read row by row with the offset in the third row, so (1, 2) becomes (1 +
  // 5, 2 + 6) = (6, 8).
  m.InitMatrix(1, 0, 0, 0, 1, 0, 5, 6, 1);  // a pure translation
  double x = 1, y = 2;
  m.ChangeValue(x, y);
  EXPECT_EQ(x, 6.0);
  EXPECT_EQ(y, 8.0);
}

TEST(Polygon, ArcToPassesThroughTheMiddlePointAndEndsAtTheEnd)
{
  VEPSimplePolygon f(16, 16);
  f.MoveFirstTo(CPoint(0, 100));
  f.ArcTo(CPoint(100, 0), CPoint(200, 100));  // upper half of the circle about (100, 100)
  ASSERT_GT(f.GetPointCount(), 10);
  EXPECT_EQ(f.GetPointAt(f.GetPointCount() - 1), CPoint(200, 100));
  int minY = 1000;
  for (int i = 0; i < f.GetPointCount(); ++i) {
    const CPoint p = f.GetPointAt(i);
    // The stored points are whole numbers. Rounding shifts each coordinate by up to 0.5, which
    // moves a point at most about 0.71 off the circle, hence the tolerance of 1.
    EXPECT_NEAR(std::hypot(p.x - 100.0, p.y - 100.0), 100.0, 1.0);
    minY = std::min<int>(minY, p.y);
  }
  // The lower half of the same circle would also pass the radius check and end at (200, 100), but
  // its smallest y would be 100.
  EXPECT_EQ(minY, 0) << "the arc bulges through the middle point, not the other way";

  VEPSimplePolygon line(16, 16);
  line.MoveFirstTo(CPoint(0, 0));
  // No circle passes through three points on one line. Only the end point is added, so the count
  // is the start plus the end, and the middle point is dropped.
  line.ArcTo(CPoint(5, 5), CPoint(10, 10));
  EXPECT_EQ(line.GetPointCount(), 2) << "collinear points make a straight segment";
}

TEST(Polygon, ParsePathMarksBezierControlPointsAndCloses)
{
  const POINT pts[] = {{0, 0}, {10, 0}, {10, 10}, {20, 10}, {30, 30}};
  // These are GDI+ path point types: 0 starts a figure, 1 is a line, 3 is a Bezier point, and 0x80
  // is a flag that closes the figure. The flag must be split from the type, or the last point
  // would not be recognised as a curve end. Bezier points come in threes: two controls, then the
  // end.
  const BYTE types[] = {0, 1, 3, 3, 3 | 0x80};
  VEPSimplePolygon f(16, 16);
  f.ParsePath(pts, types, 5, FALSE);
  ASSERT_EQ(f.GetPointCount(), 5);
  const BYTE want[] = {VEP_PT_START, VEP_PT_LINE, VEP_PT_BEZIER_CTRL, VEP_PT_BEZIER_CTRL, VEP_PT_BEZIER_END};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(f.GetFlagAt(i), want[i]) << i;
  EXPECT_TRUE(f.IsClosed());
  EXPECT_TRUE(f.HasCurves());
}

TEST(Polygon, CompositeInsertAppendsAndIsAllSameComparesClosure)
{
  VEPSimpleCompositePolygon path(16, 16);
  // A path without figures does not count as all the same.
  EXPECT_FALSE(path.IsAllSame());
  VEPSimplePolygon a(16, 16), b(16, 16);
  a.MoveFirstTo(CPoint(0, 0));
  a.LineTo(CPoint(5, 0));
  a.Close();
  b.MoveFirstTo(CPoint(1, 1));
  // Position 0xffff lies past the end and appends, while the later insert at 0 puts b in front.
  // The order becomes b, a, a.
  path.Insert(a, 0xffff);
  path.Insert(a, 0xffff);
  // This must be checked before b goes in, because b is never closed.
  EXPECT_TRUE(path.IsAllClosed());
  path.Insert(b, 0);
  EXPECT_EQ(path.GetCount(), 3);
  EXPECT_EQ(path.GetAt(0).GetPointAt(0), CPoint(1, 1));
  EXPECT_FALSE(path.IsAllSame());
  // The single point of b counts too: it stretches the bottom from 0 to 1.
  EXPECT_EQ(path.GetBoundRect(), CRect(0, 0, 5, 1));
}

TEST(Polygon, FlatteningKeepsCurveEndsAndClosesOnRequest)
{
  VEPSimplePolygon f(16, 16);
  f.MoveFirstTo(CPoint(0, 0));
  f.BezierTo(CPoint(0, 100), CPoint(100, 100), CPoint(100, 0));
  f.Close();
  VEPCreatePolygon flat(nullptr, TRUE);
  const int n = flat.CreatePolygon(f);
  ASSERT_GT(n, 5);
  EXPECT_EQ(flat.GetPoints()[0], CPoint(0, 0));
  // The curve's own end sits one before the last point, because closing adds the first point
  // again.
  EXPECT_EQ(flat.GetPoints()[n - 2], CPoint(100, 0));
  EXPECT_EQ(flat.GetPoints()[n - 1], CPoint(0, 0)) << "closed figures repeat their first point";
  // With control heights 0, 100, 100, 0 the curve is y = 300t(1 - t), which is 75 at t = 0.5. A
  // control point copied into the output would show up as y = 100.
  for (int i = 0; i < n; ++i)
    EXPECT_LE(flat.GetPoints()[i].y, 75) << "a cubic with these controls peaks at 75";
}

TEST(AreaAndHandles, BoundsAndHitTest)
{
  CVEArea area;
  EXPECT_EQ(area.GetBoundRect(), CRect());
  const POINT tri[] = {{10, 20}, {30, 5}, {25, 40}};
  area.SetPolygon(tri, 3);
  // Right and bottom are the largest coordinates themselves, 30 and 40, not one past them.
  EXPECT_EQ(area.GetBoundRect(), CRect(10, 5, 30, 40));

  CVEPHandleList list;
  list.AddHandle(VEP_HANDLE_PLUS, CPoint(50, 50));
  list.AddHandle(1, CPoint(0, 0));
  EXPECT_EQ(list.GetCount(), 2);
  // HitTest returns the handle's index in the order of adding, or -1 for a miss. (52, 48) is 2 off
  // the first handle on both axes and still hits it.
  EXPECT_EQ(list.HitTest(CPoint(52, 48)), 0);
  EXPECT_EQ(list.HitTest(CPoint(20, 20)), -1);
  list.Clear();
  EXPECT_EQ(list.GetCount(), 0);
}

}  // namespace

namespace {

// Shapes keep up to four points inside the store and more in a block: growing past four,
// copying and moving either form, and shrinking must keep both forms paired.
TEST(PointStore, KeepsBothFormsAcrossGrowthCopyAndMove)
{
  // The sizes cover an empty store, both ends of the inline room, the first size that needs a
  // block, and a larger block.
  for (size_t n : {size_t{0}, size_t{1}, size_t{4}, size_t{5}, size_t{40}}) {
    SCOPED_TRACE(n);
    CVEPointStore a;
    a.Resize(n);
    for (size_t i = 0; i < n; ++i) {
      // The two forms get different values, for example (2, -2) and (2.25, 1.5) for i = 2, so
      // mixing them up or shifting one against the other is noticed.
      a.Ints()[i] = CPoint(static_cast<int>(i), -static_cast<int>(i));
      a.Doubles()[i] = VEPPoint(i + 0.25, i - 0.5);
    }
    a.Resize(n + 3);  // grows across the inline room for n 1 to 4
    CVEPointStore copy(a);
    CVEPointStore moved(std::move(copy));
    CVEPointStore assigned;
    // The target already holds a block of 50 points, so the assignment has to replace larger
    // contents and take over the smaller size.
    assigned.Resize(50);
    assigned = moved;
    // The source a is checked as well: copying from it and then moving the copy must leave it
    // unchanged.
    for (const CVEPointStore* s : {&a, &moved, &assigned}) {
      ASSERT_EQ(s->size(), n + 3);
      for (size_t i = 0; i < n; ++i) {
        EXPECT_EQ(s->Ints()[i], CPoint(static_cast<int>(i), -static_cast<int>(i)));
        EXPECT_EQ(s->Doubles()[i], VEPPoint(i + 0.25, i - 0.5));
      }
      for (size_t i = n; i < n + 3; ++i) {
        EXPECT_EQ(s->Ints()[i], CPoint());
        EXPECT_EQ(s->Doubles()[i], VEPPoint());
      }
    }
    // For n of 2 or more, point 1 held (1, -1) until now, so stale values would show if growing
    // did not reset it.
    moved.Resize(1);
    moved.Resize(2);  // a point given back and taken again reads (0, 0)
    EXPECT_EQ(moved.Ints()[1], CPoint());
    EXPECT_EQ(moved.Doubles()[1], VEPPoint());
    moved.Assign(3);
    EXPECT_EQ(moved.Ints()[0], CPoint());
  }
}

} // namespace
