// VEShapes.cpp: the rectangle, ellipse and polygon shapes.

#include "vediagram/VEShapes.h"

#include "vediagram/VEShapeRecord.h"
#include "vediagram/VEVisualProxy.h"

#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/GdiObjects.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Three closed shapes with connection ports get their geometry, drawing, hit test and storage
// here. Rectangle and ellipse turn the given rectangle into four corner points, while the polygon
// keeps the points it is handed. Creation sets the points first, then runs the base Create and
// last adds default ports. Rectangle and ellipse paint through the shared visual proxy, working
// from the snap rectangle, and their raised passes draw over the flat one. None of the classes has
// stored fields of its own, so copying and storage rest on the base.
IMPLEMENT_SERIAL(CVERectShape, CVEDrawPortsShape, 0)
IMPLEMENT_SERIAL(CVEEllipseShape2, CVEDrawPortsShape, 0)
IMPLEMENT_SERIAL(CVEPolygonShape, CVEDrawPortsShape, 0)

namespace {

constexpr WORD kPolygonRecordVersion = 1;

/// The default ports of a new shape, unless a class gave it ports of its own already.
void MakeDefaultPorts(CVEDrawPortsShape& shape)
{
  // Calling Create again on a shape that already has ports keeps them instead of adding a second
  // set.
  if (shape.GetPortCount() == 0)
    shape.CreateDefaultPorts();
}

// IsAxisAligned compares the points index by index against this same order, so the two must change
// together. The rectangle (10, 20, 110, 70) gives (10, 20), (110, 20), (110, 70), (10, 70).
void SetCorners(CVEDrawShape& shape, const CRect& r)
{
  const CPoint corners[4] = {CPoint(r.left, r.top), CPoint(r.right, r.top), CPoint(r.right, r.bottom),
                             CPoint(r.left, r.bottom)};
  shape.SetPoints(corners, 4);
}

/// A raised edge one pixel inside the rectangle: light top and left, dark bottom and right.
void DrawRaisedEdge(CVEPVisualProxy* p, CDC* pDC, const CRect& r)
{
  // With right and bottom exclusive, a width of 3 leaves one pixel between the outline's two
  // sides; below that the inner lines would fall on the outline.
  if (r.Width() < 3 || r.Height() < 3)
    return;
  CPen light(PS_SOLID, 1, RGB(255, 255, 255));
  CPen dark(PS_SOLID, 1, RGB(128, 128, 128));
  CGdiObject* pOld = pDC->SelectObject(&light);
  // For a rectangle (0, 0, 10, 10) the outline covers pixels 0 and 9, so the light line runs (1,
  // 8), (1, 1), (8, 1) and the dark one (8, 2), (8, 8), (1, 8).
  const CPoint lit[3] = {CPoint(r.left + 1, r.bottom - 2), CPoint(r.left + 1, r.top + 1), CPoint(r.right - 2, r.top + 1)};
  p->DoDrawPolyLine(pDC, lit, 3);
  pDC->SelectObject(&dark);
  const CPoint shade[3] = {CPoint(r.right - 2, r.top + 2), CPoint(r.right - 2, r.bottom - 2),
                           CPoint(r.left + 1, r.bottom - 2)};
  p->DoDrawPolyLine(pDC, shade, 3);
  // Both pens are locals, so the old pen has to be back in the DC before they are destroyed.
  pDC->SelectObject(pOld);
}

}  // namespace

// ---------------------------------------------------------------- CVERectShape

CVERectShape::CVERectShape() { m_nType = VE_TYPE_RECT; }

// The base is default-constructed and the copying is left to operator=, so a field added later
// needs copying in one place only.
CVERectShape::CVERectShape(const CVERectShape& src) : CVEDrawPortsShape() { *this = src; }

CVERectShape& CVERectShape::operator=(const CVERectShape& src)
{
  CVEDrawPortsShape::operator=(src);
  return *this;
}

BOOL CVERectShape::Create(CRect& rect, CString strName)
{
  // Changes the caller's rectangle too. Swapped edges would put the first corner somewhere other
  // than top left, and IsAxisAligned would take the new shape for a turned one.
  rect.NormalizeRect();
  SetCorners(*this, rect);
  const BOOL b = CVEDrawPortsShape::Create(rect, strName);
  MakeDefaultPorts(*this);
  return b;
}

CVEDrawShape* CVERectShape::Copy() const { return new CVERectShape(*this); }

void CVERectShape::Serialize(CArchive& ar)
{
  // No fields of its own: the ports shape's data is the whole record.
  CVEDrawPortsShape::Serialize(ar);
}

void CVERectShape::DoAddCustProp() { CVEDrawPortsShape::DoAddCustProp(); }

// The order of the corners counts, not just their positions. Turned 90 degrees clockwise about its
// centre, (0, 0, 100, 50) has the snap rectangle (25, -25, 75, 75), but point 0 is now at (75,
// -25), the top right, so the result is FALSE.
BOOL CVERectShape::IsAxisAligned() const
{
  if (GetSpotCount() != 4)
    return FALSE;
  const CRect r = GetSnapRect();
  return GetPointAt(0) == CPoint(r.left, r.top) && GetPointAt(1) == CPoint(r.right, r.top) &&
         GetPointAt(2) == CPoint(r.right, r.bottom) && GetPointAt(3) == CPoint(r.left, r.bottom);
}

CRect CVERectShape::GetFillRect() const { return GetSnapRect(); }

void CVERectShape::OnDrawFlat(CDC* pDC)
{
  CVEPVisualProxy* p = CVEPVisualProxy::GetInstance();
  if (!pDC || !p)
    return;
  // The snap rectangle of a turned shape is only its bounding box; filling that would paint an
  // upright rectangle, so the base draws instead.
  if (!IsAxisAligned()) {
    CVEDrawPortsShape::OnDrawFlat(pDC);
    return;
  }
  const CRect r = GetFillRect();
  if (r.IsRectEmpty())
    return;
  // Filled and outlined with the pen PrepareDC selected, right and bottom edges left out.
  p->FillRect(pDC, r, GetBkColor(), GetPatternColor(), HasFill() ? GetBrushType() : VEFILL_NONE, GetBrushObject());
}

void CVERectShape::OnDraw3d(CDC* pDC)
{
  OnDrawFlat(pDC);
  CVEPVisualProxy* p = CVEPVisualProxy::GetInstance();
  // The edge lines run along the snap rectangle, so a turned rectangle gets the flat look alone.
  if (pDC && p && IsAxisAligned())
    DrawRaisedEdge(p, pDC, GetFillRect());
}

BOOL CVERectShape::OnLButtonDown(UINT nFlags, CPoint point) { return CVEDrawPortsShape::OnLButtonDown(nFlags, point); }
BOOL CVERectShape::OnLButtonUp(UINT nFlags, CPoint point) { return CVEDrawPortsShape::OnLButtonUp(nFlags, point); }
BOOL CVERectShape::OnMouseMove(UINT nFlags, CPoint point) { return CVEDrawPortsShape::OnMouseMove(nFlags, point); }

// ---------------------------------------------------------------- CVEEllipseShape2

CVEEllipseShape2::CVEEllipseShape2() { m_nType = VE_TYPE_ELLIPSE; }

CVEEllipseShape2::CVEEllipseShape2(const CVEEllipseShape2& src) : CVEDrawPortsShape() { *this = src; }

CVEEllipseShape2& CVEEllipseShape2::operator=(const CVEEllipseShape2& src)
{
  CVEDrawPortsShape::operator=(src);
  return *this;
}

BOOL CVEEllipseShape2::Create(CRect& rect, CString strName)
{
  rect.NormalizeRect();
  SetCorners(*this, rect);
  const BOOL b = CVEDrawPortsShape::Create(rect, strName);
  MakeDefaultPorts(*this);
  return b;
}

CVEDrawShape* CVEEllipseShape2::Copy() const { return new CVEEllipseShape2(*this); }

// No version word is written here, unlike in the polygon. A field added to this record would need
// another way to tell older archives apart.
void CVEEllipseShape2::Serialize(CArchive& ar)
{
  CVEDrawPortsShape::Serialize(ar);
}

void CVEEllipseShape2::DoAddCustProp() { CVEDrawPortsShape::DoAddCustProp(); }

CRect CVEEllipseShape2::GetFillRect() const { return GetSnapRect(); }

void CVEEllipseShape2::OnDrawFlat(CDC* pDC)
{
  CVEPVisualProxy* p = CVEPVisualProxy::GetInstance();
  if (!pDC || !p)
    return;
  const CRect r = GetFillRect();
  if (r.IsRectEmpty())
    return;
  // A shape without fill still makes the call, with VEFILL_NONE, rather than skipping the drawing
  // altogether.
  p->FillEllipse(pDC, r, GetBkColor(), GetPatternColor(), HasFill() ? GetBrushType() : VEFILL_NONE,
                 GetBrushObject());
}

void CVEEllipseShape2::OnDraw3d(CDC* pDC)
{
  OnDrawFlat(pDC);
  CVEPVisualProxy* p = CVEPVisualProxy::GetInstance();
  if (!pDC || !p)
    return;
  // A highlight on the upper left of the rim and a shade on the lower right.
  CRect r = GetFillRect();
  // Moves the rim lines one pixel inside the outline. A box 6 wide leaves 4 and is still drawn;
  // one 5 wide leaves 3 and stays flat.
  r.DeflateRect(1, 1);
  if (r.Width() < 4 || r.Height() < 4)
    return;
  CPen light(PS_SOLID, 1, RGB(255, 255, 255));
  CPen dark(PS_SOLID, 1, RGB(128, 128, 128));
  CGdiObject* pOld = pDC->SelectObject(&light);
  // The arc runs counter-clockwise from the first point's direction to the second's, here from top
  // right over the top left to bottom left. The dark arc swaps the two points and so covers the
  // other half.
  p->DoDrawArcLine(pDC, r, CPoint(r.right, r.top), CPoint(r.left, r.bottom));
  pDC->SelectObject(&dark);
  p->DoDrawArcLine(pDC, r, CPoint(r.left, r.bottom), CPoint(r.right, r.top));
  pDC->SelectObject(pOld);
}

// Solid whatever the shape's own fill is, so an unfilled ellipse also casts a full shadow.
void CVEEllipseShape2::OnDrawShadow(CDC* pDC)
{
  if (!pDC)
    return;
  CRect r = GetFillRect();
  r.OffsetRect(kVEShadowOffset, kVEShadowOffset);
  // The shadow has no outline of its own.
  CGdiObject* pOld = pDC->SelectStockObject(NULL_PEN);
  FillEllipse(pDC, r, kVEDefaultShadowColor, kVEDefaultShadowColor, VEFILL_SOLID);
  pDC->SelectObject(pOld);
}

void CVEEllipseShape2::GetPathSimplePolygon(VEPSimpleCompositePolygon& path) const
{
  path.RemoveAll();
  const CRect r = GetFillRect();
  // Dividing by 2.0 keeps half units: edges at 0 and 5 give a centre of 2.5, and rounding waits
  // until the points are built.
  const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
  const double a = r.Width() / 2.0, b = r.Height() / 2.0;
  const double k = 0.5522847498;  // control distance of a quarter circle as a cubic Bezier
  auto P = [](double x, double y) { return CPoint(CVEDrawHelper::RoundValue(x), CVEDrawHelper::RoundValue(y)); };
  VEPSimplePolygon f(16, 16);
  f.MoveFirstTo(P(cx + a, cy));
  // Each arc starts where the last one ended, going right, bottom, left, top and back to the
  // right. For a box (0, 0, 100, 50) the first has control points near (100, 38.8) and (77.6, 50)
  // and ends at (50, 50).
  f.BezierTo(P(cx + a, cy + k * b), P(cx + k * a, cy + b), P(cx, cy + b));
  f.BezierTo(P(cx - k * a, cy + b), P(cx - a, cy + k * b), P(cx - a, cy));
  f.BezierTo(P(cx - a, cy - k * b), P(cx - k * a, cy - b), P(cx, cy - b));
  f.BezierTo(P(cx + k * a, cy - b), P(cx + a, cy - k * b), P(cx + a, cy));
  f.Close();
  path.Insert(f, 0xffff);
}

BOOL CVEEllipseShape2::HitTest(const CPoint& pt) const
{
  CRect r = GetFillRect();
  // The margin widens the semi-axes: a box 100 by 50 is tested with 53 and 28. It also gives a
  // flat box, with zero width or height, an area that can be hit.
  r.InflateRect(3, 3);
  const double a = r.Width() / 2.0, b = r.Height() / 2.0;
  if (a <= 0 || b <= 0)
    return FALSE;
  // Scales the distance from the centre by the semi-axes, which turns the ellipse into a unit
  // circle.
  const double dx = (pt.x - (r.left + r.right) / 2.0) / a, dy = (pt.y - (r.top + r.bottom) / 2.0) / b;
  return dx * dx + dy * dy <= 1.0;
}

BOOL CVEEllipseShape2::OnLButtonDown(UINT nFlags, CPoint point) { return CVEDrawPortsShape::OnLButtonDown(nFlags, point); }
BOOL CVEEllipseShape2::OnLButtonUp(UINT nFlags, CPoint point) { return CVEDrawPortsShape::OnLButtonUp(nFlags, point); }
BOOL CVEEllipseShape2::OnMouseMove(UINT nFlags, CPoint point) { return CVEDrawPortsShape::OnMouseMove(nFlags, point); }

// ---------------------------------------------------------------- CVEPolygonShape

CVEPolygonShape::CVEPolygonShape() { m_nType = VE_TYPE_POLYGON; }

CVEPolygonShape::CVEPolygonShape(const CVEPolygonShape& src) : CVEDrawPortsShape()
{
  m_nType = VE_TYPE_POLYGON;
  *this = src;
}

CVEPolygonShape& CVEPolygonShape::operator=(const CVEPolygonShape& src)
{
  if (this != &src)
    CVEDrawPortsShape::operator=(src);
  return *this;
}

BOOL CVEPolygonShape::Create(CArray<CPoint, CPoint>* pPoints)
{
  if (!pPoints)
    return FALSE;
  return Create(pPoints->GetData(), pPoints->GetSize());
}

BOOL CVEPolygonShape::Create(const POINT* pPoints, int nCount)
{
  // Checked before SetPoints, so a refused call leaves the old points alone.
  if (!pPoints || nCount < 3)
    return FALSE;
  std::vector<CPoint> pts(pPoints, pPoints + nCount);
  SetPoints(pts.data(), nCount);
  // The overload below takes a non-const reference and therefore needs a named rectangle.
  CRect rc = GetSnapRect();
  return Create(rc, CString());
}

// Sets no corners, unlike the rectangle's, so the points placed by the overload above survive.
BOOL CVEPolygonShape::Create(CRect& rect, CString strName)
{
  const BOOL b = CVEDrawPortsShape::Create(rect, strName);
  MakeDefaultPorts(*this);
  return b;
}

CVEDrawShape* CVEPolygonShape::Copy() const { return new CVEPolygonShape(*this); }

// The base part comes first in both directions. On loading, a version of 0 is refused as corrupt
// and 2 as newer; the returned version is dropped because 1 is the only value that gets through.
void CVEPolygonShape::Serialize(CArchive& ar)
{
  CVEDrawPortsShape::Serialize(ar);
  if (ar.IsStoring())
    VEStoreRecordVersion(ar, kPolygonRecordVersion);
  else
    VELoadRecordVersion(ar, kPolygonRecordVersion, "CVEPolygonShape");
}
