// VELineShape.cpp: polylines with arrow heads, and polygons.

#include "vediagram/VELineShape.h"

#include "vediagram/VEShapeRecord.h"
#include "vediagram/VEVisualProxy.h"

#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/GdiObjects.h"

#include <algorithm>
#include <cmath>

// Draws an open polyline with an optional arrow head at each end, and tests, stores and copies it.
// The points live in the base shape, while the two heads are objects owned by this one, made or
// removed when the arrow properties change. For drawing, GetStrokePoints pulls the ends of the
// line back by the heads' cut length, and the heads are then set with their tips on the true end
// points. Both steps take their direction from the nearest point that differs from the end, so
// repeated points do no harm.
IMPLEMENT_SERIAL(CVELineShape, CVEDrawShape, 0)

namespace {

constexpr WORD kLineRecordVersion = 1;

/// pt moved nLength toward ptTo, stopping at ptTo.
CPoint MoveToward(const CPoint& pt, const CPoint& ptTo, int nLength)
{
  const double dx = ptTo.x - pt.x;
  const double dy = ptTo.y - pt.y;
  const double d = std::sqrt(dx * dx + dy * dy);
  // Coinciding points have no direction, and this also keeps the division below from dividing by
  // zero.
  if (d <= 0.0 || nLength <= 0)
    return pt;
  if (nLength >= d)
    return ptTo;
  // For pt (0, 0), ptTo (30, 40) and nLength 10, d is 50 and f is 0.2, which gives (6, 8).
  const double f = nLength / d;
  return CPoint(CVEDrawHelper::RoundValue(pt.x + dx * f), CVEDrawHelper::RoundValue(pt.y + dy * f));
}

// Projects p onto the line through a and b and clamps the foot to the segment. With a (0, 0) and b
// (10, 0), the point (5, 3) gives t = 0.5 and distance 3; (13, 4) gives 1.3, clamped to 1, and
// distance 5 from b.
double SegmentDistance(const CPoint& p, const CPoint& a, const CPoint& b)
{
  const double vx = b.x - a.x, vy = b.y - a.y;
  const double len2 = vx * vx + vy * vy;
  double t = 0.0;
  // When a equals b, t stays 0 and the result is the distance to that point; HitTest relies on
  // this for a shape with a single point.
  if (len2 > 0.0)
    t = std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / len2, 0.0, 1.0);
  const double qx = a.x + t * vx - p.x, qy = a.y + t * vy - p.y;
  return std::sqrt(qx * qx + qy * qy);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// CVELineEndObject

CVELineEndObject::CVELineEndObject(int nKind, int nSize) : m_nKind(nKind), m_nSize(kDefaultSize)
{
  SetSize(nSize);
}

// Sizes out of range are pulled to the nearest limit here, whereas Serialize refuses them.
void CVELineEndObject::SetSize(int nSize)
{
  m_nSize = std::clamp(nSize, 1, kMaxSize);
}

// Builds a triangle as long as m_nSize and equally wide at its base. A tip at (100, 0), neighbour
// (0, 0) and size 10 put the base centre at (90, 0) and the corners at (90, 5) and (90, -5).
// Returns 0 and leaves pts untouched when both points coincide.
int CVELineEndObject::GetPolygon(const CPoint& ptEnd, const CPoint& ptNeighbour, CPoint pts[3]) const
{
  const double dx = ptEnd.x - ptNeighbour.x;
  const double dy = ptEnd.y - ptNeighbour.y;
  const double d = std::sqrt(dx * dx + dy * dy);
  if (d <= 0.0)
    return 0;
  const double ux = dx / d, uy = dy / d;  // along the line, toward the tip
  const double bx = ptEnd.x - ux * m_nSize, by = ptEnd.y - uy * m_nSize;
  const double h = m_nSize / 2.0;
  pts[0] = ptEnd;
  pts[1] = CPoint(CVEDrawHelper::RoundValue(bx - uy * h), CVEDrawHelper::RoundValue(by + ux * h));
  pts[2] = CPoint(CVEDrawHelper::RoundValue(bx + uy * h), CVEDrawHelper::RoundValue(by - ux * h));
  return 3;
}

void CVELineEndObject::Draw(CDC* pDC, const CPoint& ptEnd, const CPoint& ptNeighbour, COLORREF cr) const
{
  CPoint pts[3];
  CVEPVisualProxy* pProxy = CVEPVisualProxy::GetInstance();
  if (!pDC || !pProxy || GetPolygon(ptEnd, ptNeighbour, pts) == 0)
    return;
  pProxy->DoDrawArrowPolygon(pDC, pts, 3, cr);
}

void CVELineEndObject::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    ar << m_nKind << m_nSize;
    return;
  }
  // Read into locals and checked first, so a bad record does not alter the object.
  int nKind = 0, nSize = 0;
  ar >> nKind >> nSize;
  if (nKind != kArrowHead || nSize < 1 || nSize > kMaxSize)
    ar.ThrowException(CArchiveException::badFormat, "CVELineEndObject");
  m_nKind = nKind;
  m_nSize = nSize;
}

// ---------------------------------------------------------------------------------------------
// CVELineShape

CVELineShape::CVELineShape()
{
  m_nType = VE_TYPE_LINE;
}

CVELineShape::CVELineShape(const CVELineShape& src) : CVEDrawShape()
{
  m_nType = VE_TYPE_LINE;
  *this = src;
}

CVELineShape& CVELineShape::operator=(const CVELineShape& src)
{
  if (this == &src)
    return *this;
  CVEDrawShape::operator=(src);
  // Each shape owns its heads, so they are cloned; a head missing in the source also removes the
  // one here.
  m_pStart = src.m_pStart ? std::make_unique<CVELineEndObject>(*src.m_pStart) : nullptr;
  m_pEnd = src.m_pEnd ? std::make_unique<CVELineEndObject>(*src.m_pEnd) : nullptr;
  return *this;
}

CVELineShape::~CVELineShape() = default;

BOOL CVELineShape::Create(CRect& rect, CString strName)
{
  // Points set beforehand are kept. Only a shape with fewer than two gets the rectangle's
  // diagonal, from top left to bottom right once normalised.
  if (GetSpotCount() < 2) {
    rect.NormalizeRect();
    const CPoint pts[2] = {rect.TopLeft(), rect.BottomRight()};
    SetPoints(pts, 2);
  }
  return CVEDrawShape::Create(rect, strName);
}

BOOL CVELineShape::Create(CArray<CPoint, CPoint>* pPoints)
{
  if (!pPoints)
    return FALSE;
  return Create(pPoints->GetData(), pPoints->GetSize());
}

BOOL CVELineShape::Create(const POINT* pPoints, int nCount)
{
  if (!pPoints || nCount < 2)
    return FALSE;
  std::vector<CPoint> pts(pPoints, pPoints + nCount);
  SetPoints(pts.data(), nCount);
  // Taken after SetPoints, so that the base is created with the rectangle of the new points.
  CRect rc = GetSnapRect();
  return CVEDrawShape::Create(rc, CString());
}

CVEDrawShape* CVELineShape::Copy() const
{
  return new CVELineShape(*this);
}

void CVELineShape::Serialize(CArchive& ar)
{
  CVEDrawShape::Serialize(ar);
  if (ar.IsStoring()) {
    VEStoreRecordVersion(ar, kLineRecordVersion);
    // The start always comes before the end, each with a presence byte. A line with a head only at
    // its end stores 0, then 1 followed by kind and size.
    for (const auto* p : {&m_pStart, &m_pEnd}) {
      ar << static_cast<BYTE>(*p ? 1 : 0);
      if (*p)
        (*p)->Serialize(ar);
    }
    return;
  }
  VELoadRecordVersion(ar, kLineRecordVersion, "CVELineShape");
  // Both heads are read into locals, so a record that fails at the second one leaves the shape's
  // present heads in place.
  std::unique_ptr<CVELineEndObject> ends[2];
  for (auto& p : ends) {
    BYTE bPresent = 0;
    ar >> bPresent;
    if (bPresent > 1)
      ar.ThrowException(CArchiveException::badFormat, "CVELineShape");
    if (bPresent) {
      p = std::make_unique<CVELineEndObject>();
      p->Serialize(ar);
    }
  }
  m_pStart = std::move(ends[0]);
  m_pEnd = std::move(ends[1]);
}

// Kind 0 removes the head. An unknown kind returns FALSE and leaves the present head as it was.
BOOL CVELineShape::BuildObject(std::unique_ptr<CVELineEndObject>& pObject, int nKind)
{
  if (nKind == 0) {
    pObject.reset();
    return TRUE;
  }
  if (nKind != CVELineEndObject::kArrowHead)
    return FALSE;
  // An existing head is kept, and its size with it, since only one kind is accepted.
  if (!pObject)
    pObject = std::make_unique<CVELineEndObject>(nKind);
  return TRUE;
}

BOOL CVELineShape::BuildLineEndObject(int nKind)
{
  return BuildObject(m_pEnd, nKind);
}

BOOL CVELineShape::BuildLineStartObject(int nKind)
{
  return BuildObject(m_pStart, nKind);
}

// Skips points equal to the first: (0, 0), (0, 0), (10, 0) gives (10, 0). If all are equal it
// returns the first point itself, and then no head is drawn and nothing is cut. The shape must
// have at least one point.
CPoint CVELineShape::GetStartNeighbour() const
{
  const int n = GetSpotCount();
  const CPoint p0 = GetPointAt(0);
  for (int i = 1; i < n; ++i)
    if (GetPointAt(i) != p0)
      return GetPointAt(i);
  return p0;
}

CPoint CVELineShape::GetEndNeighbour() const
{
  const int n = GetSpotCount();
  const CPoint pn = GetPointAt(n - 1);
  for (int i = n - 2; i >= 0; --i)
    if (GetPointAt(i) != pn)
      return GetPointAt(i);
  return pn;
}

CPoint CVELineShape::GetStartArrowCutLength(const CPoint& pt, int nSize) const
{
  return MoveToward(pt, GetStartNeighbour(), nSize);
}

CPoint CVELineShape::GetEndArrowCutLength(const CPoint& pt, int nSize) const
{
  return MoveToward(pt, GetEndNeighbour(), nSize);
}

// Only the copy in pts is shortened. The directions come from the shape's own points, so cutting
// the start does not influence the cut at the end. An end moves no further than its neighbour.
void CVELineShape::GetStrokePoints(std::vector<CPoint>& pts) const
{
  const int n = GetSpotCount();
  pts.assign(GetPoints(), GetPoints() + n);
  if (n < 2)
    return;
  if (m_pStart)
    pts.front() = GetStartArrowCutLength(pts.front(), m_pStart->GetCutLength());
  if (m_pEnd)
    pts.back() = GetEndArrowCutLength(pts.back(), m_pEnd->GetCutLength());
}

void CVELineShape::DrawLineAndEnds(CDC* pDC)
{
  CVEPVisualProxy* pProxy = CVEPVisualProxy::GetInstance();
  if (!pDC || !pProxy || GetSpotCount() < 2 || !HasLine())
    return;
  std::vector<CPoint> pts;
  GetStrokePoints(pts);
  pProxy->DoDrawPolyLine(pDC, pts.data(), static_cast<int>(pts.size()));
  const COLORREF cr = GetLineColor();
  // The heads use the uncut end points, so their tips lie exactly where the shape's points are.
  if (m_pStart)
    m_pStart->Draw(pDC, GetPointAt(0), GetStartNeighbour(), cr);
  if (m_pEnd)
    m_pEnd->Draw(pDC, GetPointAt(GetSpotCount() - 1), GetEndNeighbour(), cr);
}

void CVELineShape::OnDrawFlat(CDC* pDC)
{
  DrawLineAndEnds(pDC);
}

void CVELineShape::OnDraw3d(CDC* pDC)
{
  OnDrawFlat(pDC);
}

// The shadow is the shortened line moved right and down by the same offset; no heads are drawn for
// it.
void CVELineShape::OnDrawShadow(CDC* pDC)
{
  CVEPVisualProxy* pProxy = CVEPVisualProxy::GetInstance();
  if (!pDC || !pProxy || GetSpotCount() < 2)
    return;
  std::vector<CPoint> pts;
  GetStrokePoints(pts);
  for (CPoint& p : pts)
    p.Offset(kVEShadowOffset, kVEShadowOffset);
  CPen pen;
  pen.CreatePen(PS_SOLID, std::max(1, GetLineWidth()), kVEDefaultShadowColor);
  CPen* pOld = pDC->SelectObject(&pen);
  pProxy->DoDrawPolyLine(pDC, pts.data(), static_cast<int>(pts.size()));
  // The old pen goes back before the local one is destroyed, because a GDI pen must not be deleted
  // while it is selected.
  pDC->SelectObject(pOld);
}

void CVELineShape::OnDrawTrackCustom(CDC* pDC)
{
  const std::vector<CPoint>& pts = GetTrackPoints();
  CVEPVisualProxy* pProxy = CVEPVisualProxy::GetInstance();
  if (!pDC || !pProxy || pts.size() < 2)
    return;
  pProxy->DoDrawPolyLine(pDC, pts.data(), static_cast<int>(pts.size()));
}

// Uses the full points without the cuts for the heads, as one figure that is not explicitly closed
// here. A shape without points gives an empty path.
void CVELineShape::GetPathSimplePolygon(VEPSimpleCompositePolygon& path) const
{
  path.RemoveAll();
  const int n = GetSpotCount();
  if (n == 0)
    return;
  VEPSimplePolygon figure;
  figure.MoveFirstTo(GetPointAt(0));
  for (int i = 1; i < n; ++i)
    figure.LineTo(GetPointAt(i));
  path.Insert(figure);
}

BOOL CVELineShape::HitTest(const CPoint& pt) const
{
  const int n = GetSpotCount();
  // Allows 3 units beyond half the line width, with widths below 1 counted as 1: width 1 gives
  // 3.5, width 10 gives 8.
  const double tolerance = 3.0 + std::max(1, GetLineWidth()) / 2.0;
  if (n == 1)
    return SegmentDistance(pt, GetPointAt(0), GetPointAt(0)) <= tolerance;
  for (int i = 1; i < n; ++i)
    if (SegmentDistance(pt, GetPointAt(i - 1), GetPointAt(i)) <= tolerance)
      return TRUE;
  return FALSE;
}

void CVELineShape::CalcExtendBoundRect(CRect& rect) const
{
  CVEDrawShape::CalcExtendBoundRect(rect);
  // The heads are wider than the line, so the bounds grow on all four sides by the larger head's
  // size, or by nothing without heads.
  int nSize = 0;
  if (m_pStart)
    nSize = std::max(nSize, m_pStart->GetSize());
  if (m_pEnd)
    nSize = std::max(nSize, m_pEnd->GetSize());
  rect.InflateRect(nSize, nSize);
}

void CVELineShape::OnPropertyChange(const int& nPropID, CVEPropList* pProps)
{
  if (nPropID == P_ID_STARTARROW || nPropID == P_ID_ENDARROW) {
    // Starts at 0, the kind that removes the head, in case the lookup leaves it unchanged.
    int nKind = 0;
    GetPropIntValue(nPropID, nKind);
    if (nPropID == P_ID_STARTARROW)
      BuildLineStartObject(nKind);
    else
      BuildLineEndObject(nKind);
    // The arrow properties are finished here and do not reach the base handler.
    return;
  }
  CVEDrawShape::OnPropertyChange(nPropID, pProps);
}
