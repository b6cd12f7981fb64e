// VEPathGeometry.cpp: arc centres and bounds of complex geometries.

#include "vediagram/VEPathGeometry.h"

#include <algorithm>
#include <cmath>

// Works out an arc's ellipse from its end points, bounds whole figures with it and gives figures
// deep copies. GetBoundingRect carries the current point from segment to segment, because an arc
// stores only its own end and needs the previous one as ptFrom.
BOOL VEPArcSegment::GetArcCenter(CPoint ptFrom, double& cx, double& cy, double& rx, double& ry) const
{
  // The endpoint-to-centre conversion of SVG arcs (implementation notes of SVG 1.1, F.6.5).
  const double x1 = ptFrom.x, y1 = ptFrom.y;
  const double x2 = GetEndPoint().x, y2 = GetEndPoint().y;
  rx = std::fabs(m_dRadiusX);
  ry = std::fabs(m_dRadiusY);
  if (rx == 0.0 || ry == 0.0 || !std::isfinite(rx) || !std::isfinite(ry) || (x1 == x2 && y1 == y2)) {
    cx = x1, cy = y1, rx = 0.0, ry = 0.0;
    return FALSE;
  }
  const double phi = m_dRotation * M_PI / 180.0;
  const double c = std::cos(phi), s = std::sin(phi);
  const double dx = (x1 - x2) / 2.0, dy = (y1 - y2) / 2.0;
  const double x1p = c * dx + s * dy, y1p = -s * dx + c * dy;
  const double lambda = (x1p * x1p) / (rx * rx) + (y1p * y1p) / (ry * ry);
  // Above 1 the radii cannot span the two points: with ends 20 apart and both radii 5, lambda is
  // 100 / 25 = 4, so k is 2 and the radii become 10.
  if (lambda > 1.0) {
    const double k = std::sqrt(lambda);
    rx *= k, ry *= k;
  }
  const double num = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p;
  const double den = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
  // When the radii only just fit, rounding can leave num slightly negative; clamping it avoids the
  // root of a negative number and puts the centre midway between the ends.
  double coef = den > 0.0 ? std::sqrt(std::max(0.0, num / den)) : 0.0;
  // Two such ellipses can pass through both points, and the sign chooses the one that matches the
  // flags.
  if ((m_bLargeArc != 0) == (m_bSweep != 0))
    coef = -coef;
  const double cxp = coef * rx * y1p / ry, cyp = -coef * ry * x1p / rx;
  cx = c * cxp - s * cyp + (x1 + x2) / 2.0;
  cy = s * cxp + c * cyp + (y1 + y2) / 2.0;
  return TRUE;
}

VEPComplexGeometry::VEPComplexGeometry(const VEPComplexGeometry& other)
    : m_ptStart(other.m_ptStart), m_bClosed(other.m_bClosed)
{
  for (const auto& p : other.m_segments)
    m_segments.push_back(p->Clone());
}

VEPComplexGeometry& VEPComplexGeometry::operator=(const VEPComplexGeometry& other)
{
  if (this != &other) {
    // Cloning into a temporary first leaves this figure unchanged if an allocation throws. The
    // assignment below is the move form, so it does not recurse.
    VEPComplexGeometry copy(other);
    *this = std::move(copy);
  }
  return *this;
}

CRect VEPComplexGeometry::GetBoundingRect() const
{
  if (m_segments.empty())
    return CRect();
  int l = m_ptStart.x, t = m_ptStart.y, r = m_ptStart.x, b = m_ptStart.y;
  auto add = [&](double x, double y) {
    // Rounds outward so that fractional arc bounds are not cut off: 2.3 gives 2 on the left and 3
    // on the right.
    l = std::min(l, static_cast<int>(std::floor(x)));
    t = std::min(t, static_cast<int>(std::floor(y)));
    r = std::max(r, static_cast<int>(std::ceil(x)));
    b = std::max(b, static_cast<int>(std::ceil(y)));
  };
  CPoint cur = m_ptStart;
  for (const auto& p : m_segments) {
    if (p->GetKind() == VEPSegment::kBezier) {
      const auto* z = static_cast<const VEPBezierSegment*>(p.get());
      // A cubic Bézier stays inside the hull of its end and control points, so these bound it,
      // though often not tightly.
      add(z->GetControlPoint1().x, z->GetControlPoint1().y);
      add(z->GetControlPoint2().x, z->GetControlPoint2().y);
    } else if (p->GetKind() == VEPSegment::kArc) {
      const auto* a = static_cast<const VEPArcSegment*>(p.get());
      double cx, cy, rx, ry;
      if (a->GetArcCenter(cur, cx, cy, rx, ry)) {
        const double m = std::max(rx, ry);
        add(cx - m, cy - m);
        add(cx + m, cy + m);
      }
    }
    add(p->GetEndPoint().x, p->GetEndPoint().y);
    cur = p->GetEndPoint();
  }
  return CRect(l, t, r, b);
}
