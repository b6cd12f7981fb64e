// VEGeometry.cpp: value types, matrix, polygons, handle lists and drawing helpers.

#include "vediagram/VEGeometry.h"

#include "platform/DC.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

// ---------------------------------------------------------------- CVEArea

void CVEArea::SetPolygon(const POINT* pPoints, int nCount)
{
  Clear();
  AddPolygon(pPoints, nCount);
}

void CVEArea::AddPolygon(const POINT* pPoints, int nCount)
{
  if (!pPoints || nCount <= 0)
    return;
  m_points.insert(m_points.end(), pPoints, pPoints + nCount);
  m_counts.push_back(nCount);
}

CRect CVEArea::GetBoundRect() const { return CVEDrawHelper::GetPointsRect(m_points); }

// ---------------------------------------------------------------- CVEMatrix

void CVEMatrix::Reset()
{
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      m[r][c] = r == c ? 1.0 : 0.0;
}

void CVEMatrix::InitMatrix(double m11, double m12, double m13, double m21, double m22, double m23, double m31,
                           double m32, double m33)
{
  m[0][0] = m11, m[0][1] = m12, m[0][2] = m13;
  m[1][0] = m21, m[1][1] = m22, m[1][2] = m23;
  m[2][0] = m31, m[2][1] = m32, m[2][2] = m33;
}

BOOL CVEMatrix::IsIdentity() const
{
  // Only the affine part matters; the third column is never used.
  return m[0][0] == 1.0 && m[0][1] == 0.0 && m[1][0] == 0.0 && m[1][1] == 1.0 && m[2][0] == 0.0 && m[2][1] == 0.0;
}

void CVEMatrix::Multiply(const CVEMatrix& b)
{
  const double a11 = m[0][0], a12 = m[0][1], a21 = m[1][0], a22 = m[1][1], a31 = m[2][0], a32 = m[2][1];
  m[0][0] = a11 * b.m[0][0] + a12 * b.m[1][0];
  m[0][1] = a11 * b.m[0][1] + a12 * b.m[1][1];
  m[1][0] = a21 * b.m[0][0] + a22 * b.m[1][0];
  m[1][1] = a21 * b.m[0][1] + a22 * b.m[1][1];
  m[2][0] = a31 * b.m[0][0] + a32 * b.m[1][0] + b.m[2][0];
  m[2][1] = a31 * b.m[0][1] + a32 * b.m[1][1] + b.m[2][1];
}

void CVEMatrix::Move(double dx, double dy)
{
  m[2][0] += dx;
  m[2][1] += dy;
}

void CVEMatrix::Resize(double sx, double sy)
{
  CVEMatrix s;
  s.m[0][0] = sx;
  s.m[1][1] = sy;
  Multiply(s);
}

void CVEMatrix::Rotate(double dDegrees)
{
  const double a = dDegrees * kPi / 180.0;
  CVEMatrix r;
  r.m[0][0] = std::cos(a);
  r.m[0][1] = std::sin(a);
  r.m[1][0] = -std::sin(a);
  r.m[1][1] = std::cos(a);
  Multiply(r);
}

void CVEMatrix::GetMoveValue(double& dx, double& dy) const
{
  dx = m[2][0];
  dy = m[2][1];
}

void CVEMatrix::GetResizeValue(double& sx, double& sy) const
{
  sx = std::hypot(m[0][0], m[0][1]);
  sy = std::hypot(m[1][0], m[1][1]);
}

double CVEMatrix::GetRotateValue() const { return std::atan2(m[0][1], m[0][0]) * 180.0 / kPi; }

void CVEMatrix::ChangeValue(double& x, double& y) const
{
  const double nx = m[0][0] * x + m[1][0] * y + m[2][0];
  const double ny = m[0][1] * x + m[1][1] * y + m[2][1];
  x = nx;
  y = ny;
}

BOOL CVEMatrix::ChangeValueBack(double& x, double& y) const
{
  const double det = m[0][0] * m[1][1] - m[0][1] * m[1][0];
  if (det == 0.0 || !std::isfinite(det))
    return FALSE;
  const double px = x - m[2][0], py = y - m[2][1];
  x = (m[1][1] * px - m[1][0] * py) / det;
  y = (-m[0][1] * px + m[0][0] * py) / det;
  return TRUE;
}

bool operator==(const CVEMatrix& a, const CVEMatrix& b)
{
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      if (a.m[r][c] != b.m[r][c])
        return false;
  return true;
}

// ---------------------------------------------------------------- VEPSimplePolygon

VEPSimplePolygon::VEPSimplePolygon(int nInitSize, int /*nGrowBy*/)
{
  if (nInitSize > 0) {
    m_points.reserve(static_cast<size_t>(nInitSize));
    m_flags.reserve(static_cast<size_t>(nInitSize));
  }
}

void VEPSimplePolygon::RemoveAll()
{
  m_points.clear();
  m_flags.clear();
  m_bClosed = FALSE;
}

void VEPSimplePolygon::Add(const CPoint& p, BYTE kind)
{
  m_points.push_back(p);
  m_flags.push_back(kind);
}

void VEPSimplePolygon::MoveFirstTo(const CPoint& p)
{
  RemoveAll();
  Add(p, VEP_PT_START);
}

void VEPSimplePolygon::LineTo(const CPoint& p)
{
  Add(p, m_points.empty() ? VEP_PT_START : VEP_PT_LINE);
}

void VEPSimplePolygon::BezierTo(const CPoint& c1, const CPoint& c2, const CPoint& end)
{
  if (m_points.empty())
    Add(c1, VEP_PT_START);
  Add(c1, VEP_PT_BEZIER_CTRL);
  Add(c2, VEP_PT_BEZIER_CTRL);
  Add(end, VEP_PT_BEZIER_END);
}

void VEPSimplePolygon::ArcTo(const CPoint& middle, const CPoint& end)
{
  if (m_points.empty()) {
    Add(middle, VEP_PT_START);
    Add(end, VEP_PT_LINE);
    return;
  }
  // The circle through the current point, the middle point and the end point.
  const double ax = m_points.back().x, ay = m_points.back().y;
  const double bx = middle.x, by = middle.y, cx = end.x, cy = end.y;
  const double d = 2.0 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
  if (std::fabs(d) < 1e-9) {
    Add(end, VEP_PT_LINE);
    return;
  }
  const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  const double ux = (a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d;
  const double uy = (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d;
  const double r = std::hypot(ax - ux, ay - uy);
  const double t0 = std::atan2(ay - uy, ax - ux);
  double tm = std::atan2(by - uy, bx - ux);
  double t1 = std::atan2(cy - uy, cx - ux);
  // Sweep from t0 to t1 in the direction that passes the middle point.
  auto norm = [](double a) {
    while (a < 0)
      a += 2 * kPi;
    while (a >= 2 * kPi)
      a -= 2 * kPi;
    return a;
  };
  double sweepCcw = norm(t1 - t0);
  const double midCcw = norm(tm - t0);
  double sweep = midCcw <= sweepCcw ? sweepCcw : sweepCcw - 2 * kPi;
  const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (6.0 * kPi / 180.0))));
  for (int i = 1; i < n; ++i) {
    const double t = t0 + sweep * i / n;
    Add(CPoint(CVEDrawHelper::RoundValue(ux + r * std::cos(t)), CVEDrawHelper::RoundValue(uy + r * std::sin(t))),
        VEP_PT_LINE);
  }
  Add(end, VEP_PT_LINE);
}

void VEPSimplePolygon::ParsePath(const POINT* pPoints, const BYTE* pTypes, int nCount, BOOL bClose)
{
  RemoveAll();
  if (!pPoints || !pTypes || nCount <= 0)
    return;
  int bezierRun = 0;
  for (int i = 0; i < nCount; ++i) {
    const BYTE t = pTypes[i] & 0x07;
    BYTE kind;
    if (i == 0 || t == 0) {
      kind = m_points.empty() ? VEP_PT_START : VEP_PT_LINE;
      bezierRun = 0;
    } else if (t == 3) {
      kind = (++bezierRun % 3 == 0) ? VEP_PT_BEZIER_END : VEP_PT_BEZIER_CTRL;
    } else {
      kind = VEP_PT_LINE;
      bezierRun = 0;
    }
    Add(CPoint(pPoints[i]), kind);
    if (pTypes[i] & 0x80)
      m_bClosed = TRUE;
  }
  // An unfinished Bezier run would leave dangling control points: they become line ends.
  if (bezierRun % 3 != 0) {
    for (size_t k = m_flags.size() - static_cast<size_t>(bezierRun % 3); k < m_flags.size(); ++k)
      m_flags[k] = VEP_PT_LINE;
  }
  if (bClose)
    m_bClosed = TRUE;
}

BOOL VEPSimplePolygon::HasCurves() const
{
  return std::find(m_flags.begin(), m_flags.end(), static_cast<BYTE>(VEP_PT_BEZIER_CTRL)) != m_flags.end();
}

CRect VEPSimplePolygon::GetBoundRect() const { return CVEDrawHelper::GetPointsRect(m_points); }

void VEPSimplePolygon::Offset(int dx, int dy)
{
  for (CPoint& p : m_points)
    p.Offset(dx, dy);
}

// ---------------------------------------------------------------- VEPSimpleCompositePolygon

VEPSimpleCompositePolygon::VEPSimpleCompositePolygon(int nInitSize, int /*nGrowBy*/)
{
  if (nInitSize > 0)
    m_figures.reserve(static_cast<size_t>(nInitSize));
}

void VEPSimpleCompositePolygon::Insert(const VEPSimplePolygon& figure, int nIndex)
{
  if (nIndex < 0 || nIndex >= GetCount())
    m_figures.push_back(figure);
  else
    m_figures.insert(m_figures.begin() + nIndex, figure);
}

BOOL VEPSimpleCompositePolygon::IsAllSame() const
{
  if (m_figures.empty())
    return FALSE;
  const BOOL closed = m_figures.front().IsClosed();
  for (const VEPSimplePolygon& f : m_figures)
    if (f.IsClosed() != closed)
      return FALSE;
  return TRUE;
}

BOOL VEPSimpleCompositePolygon::IsAllClosed() const
{
  return IsAllSame() && m_figures.front().IsClosed();
}

CRect VEPSimpleCompositePolygon::GetBoundRect() const
{
  std::vector<CPoint> all;
  for (const VEPSimplePolygon& f : m_figures)
    all.insert(all.end(), f.GetPoints(), f.GetPoints() + f.GetPointCount());
  return CVEDrawHelper::GetPointsRect(all);
}

// ---------------------------------------------------------------- VEPCreatePolygon

VEPCreatePolygon::VEPCreatePolygon(CDC* pDC, BOOL bCloseFigures) : m_pDC(pDC), m_bCloseFigures(bCloseFigures)
{
  if (m_pDC) {
    // One device pixel expressed in logical units.
    CPoint pts[2] = {CPoint(0, 0), CPoint(1000, 1000)};
    m_pDC->LPtoDP(pts, 2);
    const double scale = std::max(std::fabs(pts[1].x - pts[0].x), std::fabs(pts[1].y - pts[0].y)) / 1000.0;
    if (scale > 0.0)
      m_dTolerance = 1.0 / scale;
  }
}

int VEPCreatePolygon::CreatePolygon(const VEPSimplePolygon& figure)
{
  m_points.clear();
  m_counts.clear();
  AddFigure(figure);
  return GetCount();
}

int VEPCreatePolygon::CreatePolygon(const VEPSimpleCompositePolygon& path)
{
  m_points.clear();
  m_counts.clear();
  for (int i = 0; i < path.GetCount(); ++i)
    AddFigure(path.GetAt(i));
  return GetCount();
}

void VEPCreatePolygon::AddFigure(const VEPSimplePolygon& figure)
{
  const size_t before = m_points.size();
  const int n = figure.GetPointCount();
  const CPoint* p = figure.GetPoints();
  const BYTE* k = figure.GetFlags();
  for (int i = 0; i < n; ++i) {
    if (k[i] == VEP_PT_BEZIER_CTRL && i + 2 < n && k[i + 1] == VEP_PT_BEZIER_CTRL && i > 0) {
      const CPoint p0 = p[i - 1], c1 = p[i], c2 = p[i + 1], p3 = p[i + 2];
      // Segment count from the control polygon's length against the tolerance.
      const double len = CVEDrawHelper::Distance(p0, c1) + CVEDrawHelper::Distance(c1, c2) +
                         CVEDrawHelper::Distance(c2, p3);
      const int steps = std::clamp(static_cast<int>(std::sqrt(len / m_dTolerance) * 2.0), 2, 200);
      for (int s = 1; s <= steps; ++s) {
        const double t = static_cast<double>(s) / steps, u = 1.0 - t;
        const double x = u * u * u * p0.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * p3.x;
        const double y = u * u * u * p0.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * p3.y;
        m_points.push_back(CPoint(CVEDrawHelper::RoundValue(x), CVEDrawHelper::RoundValue(y)));
      }
      i += 2;
      continue;
    }
    m_points.push_back(p[i]);
  }
  if (m_bCloseFigures && figure.IsClosed() && m_points.size() > before)
    m_points.push_back(m_points[before]);
  if (m_points.size() > before)
    m_counts.push_back(static_cast<int>(m_points.size() - before));
}

// ---------------------------------------------------------------- CVEPHandleList

int CVEPHandleList::AddHandle(int nKind, const CPoint& pt)
{
  m_items.push_back(VEPHandleItem{nKind, pt});
  return GetCount() - 1;
}

int CVEPHandleList::HitTest(const CPoint& pt, int nSize) const
{
  const int h = nSize / 2;
  for (int i = 0; i < GetCount(); ++i) {
    const CPoint& c = m_items[static_cast<size_t>(i)].pt;
    if (pt.x >= c.x - h && pt.x <= c.x + h && pt.y >= c.y - h && pt.y <= c.y + h)
      return i;
  }
  return -1;
}

// ---------------------------------------------------------------- CVEDrawHelper

CRect CVEDrawHelper::GetPointsRect(std::span<const CPoint> pts)
{
  if (pts.empty())
    return CRect();
  CRect r(pts[0].x, pts[0].y, pts[0].x, pts[0].y);
  for (const CPoint& p : pts) {
    r.left = std::min<LONG>(r.left, p.x);
    r.top = std::min<LONG>(r.top, p.y);
    r.right = std::max<LONG>(r.right, p.x);
    r.bottom = std::max<LONG>(r.bottom, p.y);
  }
  return r;
}

CRect CVEDrawHelper::GetMaxRectExt(const CRect& a, const CRect& b)
{
  CRect ra(a), rb(b);
  ra.NormalizeRect();
  rb.NormalizeRect();
  if (ra.IsRectNull())
    return rb;
  if (rb.IsRectNull())
    return ra;
  return CRect(std::min(ra.left, rb.left), std::min(ra.top, rb.top), std::max(ra.right, rb.right),
               std::max(ra.bottom, rb.bottom));
}

int CVEDrawHelper::RoundValue(double d)
{
  if (std::isnan(d))
    return 0;
  // std::round rounds halves away from zero exactly; floor(d + 0.5) would round
  // 0.49999999999999994 up.
  const double r = std::round(d);
  if (r >= static_cast<double>(INT_MAX))
    return INT_MAX;
  if (r <= static_cast<double>(INT_MIN))
    return INT_MIN;
  return static_cast<int>(r);
}

void CVEDrawHelper::FillRectFast(CDC* pDC, const CRect& rect, COLORREF cr)
{
  if (!pDC)
    return;
  // FillSolidRect changes the background colour; keep the caller's.
  const COLORREF old = pDC->GetBkColor();
  pDC->FillSolidRect(&rect, cr);
  pDC->SetBkColor(old);
}

CString CVEDrawHelper::FindExtension(const CString& strPath)
{
  const int dot = strPath.ReverseFind('.');
  if (dot < 0)
    return CString();
  return strPath.Mid(dot + 1);
}

VE_IMAGETYPE CVEDrawHelper::FindType(const CString& strExt)
{
  struct Entry
  {
    const char* ext;
    VE_IMAGETYPE type;
  };
  static const Entry kTypes[] = {
    {"pcx", VE_IMAGE_PCX}, {"jpg", VE_IMAGE_JPEG}, {"jpeg", VE_IMAGE_JPEG}, {"jpe", VE_IMAGE_JPEG},
    {"png", VE_IMAGE_PNG}, {"gif", VE_IMAGE_GIF},  {"tga", VE_IMAGE_TGA},   {"mng", VE_IMAGE_MNG},
  };
  for (const Entry& e : kTypes)
    if (strExt == e.ext)
      return e.type;
  return VE_IMAGE_BMP;
}

BOOL CVEDrawHelper::IsTwoStringEq(const CString& a, const CString& b)
{
  if (a.GetLength() != b.GetLength())
    return FALSE;
  return a.CompareNoCase(b) == 0;
}

double CVEDrawHelper::Distance(const CPoint& p, const CPoint& q)
{
  return std::hypot(static_cast<double>(q.x) - p.x, static_cast<double>(q.y) - p.y);
}

double CVEDrawHelper::Distance(const VEPPoint& p, const VEPPoint& q) { return std::hypot(q.x - p.x, q.y - p.y); }
