// VECanvasMapping.cpp: zoom and scroll mapping, grid snapping and ruler ticks.

#include "vediagram/VECanvasMapping.h"

#include "vediagram/VECanvasIds.h"

#include "platform/DC.h"
#include "platform/Gdi.h"

#include <algorithm>
#include <cmath>

namespace {

// Well inside the range of a 32-bit int, so the cast in ToInt stays defined for huge products.
constexpr double kCoordLimit = 1.0e9;

// The drawing context's rounding: halves up, NaN as 0.
int ToInt(double v)
{
  // Only NaN differs from itself; std::clamp would let it through to an undefined cast.
  if (!(v == v))
    return 0;
  // 2.5 becomes 3 and -2.5 becomes -2. Rounding in one direction makes the result independent of
  // whole-pixel scroll offsets.
  return static_cast<int>(std::floor(std::clamp(v, -kCoordLimit, kCoordLimit) + 0.5));
}

} // namespace

const std::vector<int>& CVEPCanvasMapping::ZoomSteps()
{
  // Must stay ascending for the binary searches in NextZoomStep, with the ends equal to
  // VEP_ZOOM_MIN and VEP_ZOOM_MAX.
  static const std::vector<int> steps{5, 10, 25, 50, 75, 100, 150, 200, 300, 400, 600, 800, 1000};
  return steps;
}

int CVEPCanvasMapping::NextZoomStep(int nPercent, int nDirection)
{
  const std::vector<int>& steps = ZoomSteps();
  if (nDirection > 0) {
    // Strictly above: both 100 and 110 go to 150.
    auto it = std::upper_bound(steps.begin(), steps.end(), nPercent);
    return it == steps.end() ? steps.back() : *it;
  }
  auto it = std::lower_bound(steps.begin(), steps.end(), nPercent);
  // The entry before the first one not below nPercent: 110 goes to 100, and 100 goes to 75.
  return it == steps.begin() ? steps.front() : *(it - 1);
}

int CVEPCanvasMapping::ClampZoom(int nPercent) { return std::clamp(nPercent, VEP_ZOOM_MIN, VEP_ZOOM_MAX); }

void CVEPCanvasMapping::SetZoomPercent(int nPercent)
{
  m_nZoom = ClampZoom(nPercent);
  ClampScroll();
}

void CVEPCanvasMapping::ZoomAt(int nPercent, CPoint ptDevice)
{
  const CPoint vp = ViewportOrg();
  // Taken at the old scale, before m_nZoom changes, and kept as double so that repeated zooming
  // does not pull the point to whole units.
  const double lx = (ptDevice.x - vp.x) / GetZoomScale();
  const double ly = (ptDevice.y - vp.y) / GetZoomScale();
  m_nZoom = ClampZoom(nPercent);
  const double s = GetZoomScale();
  // Solves the mapping for the scroll. With origin 20, scroll 0 and device 120 at 100 percent, the
  // logical point is 100; at 200 percent the scroll becomes 200 + 20 - 120 = 100. The clamp below
  // may still move the point near the page's edges.
  m_ptScroll = CPoint(ToInt(lx * s) + m_origin.cx - ptDevice.x, ToInt(ly * s) + m_origin.cy - ptDevice.y);
  ClampScroll();
}

int CVEPCanvasMapping::GetFitPercent() const
{
  // Takes the margin off both sides, as GetScrollExtent adds it, so a fitted page needs no
  // scrolling unless the minimum zoom is reached.
  const int cx = m_sizeClient.cx - 2 * m_origin.cx, cy = m_sizeClient.cy - 2 * m_origin.cy;
  // Also covers a window that has no size yet; 100 avoids dividing by zero.
  if (m_sizePage.cx <= 0 || m_sizePage.cy <= 0 || cx <= 0 || cy <= 0)
    return 100;
  const long long px = static_cast<long long>(cx) * 100 / m_sizePage.cx;
  const long long py = static_cast<long long>(cy) * 100 / m_sizePage.cy;
  return ClampZoom(static_cast<int>(std::min<long long>(std::min(px, py), VEP_ZOOM_MAX)));
}

void CVEPCanvasMapping::SetPageSize(CSize size)
{
  m_sizePage = CSize(std::max<LONG>(0, size.cx), std::max<LONG>(0, size.cy));
  ClampScroll();
}

void CVEPCanvasMapping::SetClientSize(CSize size)
{
  m_sizeClient = CSize(std::max<LONG>(0, size.cx), std::max<LONG>(0, size.cy));
  ClampScroll();
}

void CVEPCanvasMapping::SetOrigin(CSize origin)
{
  m_origin = origin;
  ClampScroll();
}

void CVEPCanvasMapping::SetScrollPos(CPoint pt)
{
  m_ptScroll = pt;
  ClampScroll();
}

CSize CVEPCanvasMapping::GetScrollExtent() const
{
  const double s = GetZoomScale();
  // A 3000-unit page at 50 percent with origin 20 is 1540 pixels; an 800-pixel client then scrolls
  // up to 740.
  return CSize(ToInt(m_sizePage.cx * s) + 2 * m_origin.cx, ToInt(m_sizePage.cy * s) + 2 * m_origin.cy);
}

CPoint CVEPCanvasMapping::GetScrollMax() const
{
  const CSize ext = GetScrollExtent();
  // The floor of 0 also gives ClampScroll a valid range when the page is smaller than the window.
  return CPoint(std::max<LONG>(0, ext.cx - m_sizeClient.cx), std::max<LONG>(0, ext.cy - m_sizeClient.cy));
}

void CVEPCanvasMapping::ClampScroll()
{
  // The range depends on zoom, page, client and origin, so each setter of these ends with this
  // call.
  const CPoint max = GetScrollMax();
  m_ptScroll.x = std::clamp<LONG>(m_ptScroll.x, 0, max.x);
  m_ptScroll.y = std::clamp<LONG>(m_ptScroll.y, 0, max.y);
}

void CVEPCanvasMapping::SetLogCenter(CPoint ptLogical)
{
  const double s = GetZoomScale();
  m_ptScroll = CPoint(ToInt(ptLogical.x * s) + m_origin.cx - m_sizeClient.cx / 2,
                      ToInt(ptLogical.y * s) + m_origin.cy - m_sizeClient.cy / 2);
  ClampScroll();
}

CPoint CVEPCanvasMapping::GetLogCenter() const
{
  return DPtoLP(CPoint(m_sizeClient.cx / 2, m_sizeClient.cy / 2));
}

CPoint CVEPCanvasMapping::LPtoDP(CPoint pt) const
{
  // The same expression as the DC's, so both round alike.
  const double s = static_cast<double>(m_nZoom) / 100;
  const CPoint vp = ViewportOrg();
  return CPoint(ToInt(static_cast<double>(pt.x) * s + vp.x), ToInt(static_cast<double>(pt.y) * s + vp.y));
}

CPoint CVEPCanvasMapping::DPtoLP(CPoint pt) const
{
  const double s = static_cast<double>(m_nZoom) / 100;
  const CPoint vp = ViewportOrg();
  // Below 100 percent the round trip is not exact: with a viewport origin of 0 at 50 percent,
  // logical 3 maps to pixel 2 and back to 4.
  return CPoint(ToInt((pt.x - vp.x) / s), ToInt((pt.y - vp.y) / s));
}

CRect CVEPCanvasMapping::LPtoDP(const CRect& rect) const
{
  CRect r(LPtoDP(rect.TopLeft()), LPtoDP(rect.BottomRight()));
  r.NormalizeRect();
  return r;
}

CRect CVEPCanvasMapping::DPtoLP(const CRect& rect) const
{
  CRect r(DPtoLP(rect.TopLeft()), DPtoLP(rect.BottomRight()));
  r.NormalizeRect();
  return r;
}

int CVEPCanvasMapping::LenLPtoDP(int nLength) const
{
  const int n = ToInt(nLength * GetZoomScale());
  // Keeps the sign: at 5 percent a length of 5 gives 1, and -5 gives -1.
  return (n == 0 && nLength != 0) ? (nLength > 0 ? 1 : -1) : n;
}

int CVEPCanvasMapping::LenDPtoLP(int nLength) const
{
  const int n = ToInt(nLength / GetZoomScale());
  return (n == 0 && nLength != 0) ? (nLength > 0 ? 1 : -1) : n;
}

void CVEPCanvasMapping::PrepareDC(CDC* pDC) const
{
  if (!pDC)
    return;
  // The mode comes first, since GDI ignores extents in fixed mapping modes. The earlier mapping is
  // not saved here, so a caller that needs it must save the DC.
  pDC->SetMapMode(MM_ANISOTROPIC);
  pDC->SetWindowOrg(0, 0);
  pDC->SetWindowExt(100, 100);
  pDC->SetViewportExt(m_nZoom, m_nZoom);
  pDC->SetViewportOrg(ViewportOrg());
}

CPoint VEPGrid::Snap(CPoint pt) const
{
  auto snap = [](LONG v, double space) -> LONG {
    // Written as a negation so that a NaN spacing leaves the axis alone too.
    if (!(space >= 1.0))
      return v;
    // With a spacing of 10, 14 goes to 10, 15 to 20 and -15 to -10.
    return static_cast<LONG>(ToInt(std::floor(v / space + 0.5) * space));
  };
  return CPoint(snap(pt.x, dSpaceX), snap(pt.y, dSpaceY));
}

std::vector<VEPRulerState::Tick> VEPRulerState::GetTicks(const CVEPCanvasMapping& map, BOOL bHorizontal) const
{
  std::vector<Tick> ticks;
  if (nUnit <= 0)
    return ticks;
  long long step = nUnit;
  // At 5 percent, 10 units come to 1 pixel, so the step becomes 100, which is 5 pixels. The bounds
  // keep the int cast valid and end the loop.
  while (map.LenLPtoDP(static_cast<int>(std::min<long long>(step, 1 << 30))) < 4 && step < (1 << 28))
    step *= 10;
  const CSize client = map.GetClientSize();
  const int from = nThickness, to = bHorizontal ? client.cx : client.cy;
  if (to <= from)
    return ticks;
  const CPoint a = map.DPtoLP(CPoint(from, from)), b = map.DPtoLP(CPoint(to, to));
  const long long lo = bHorizontal ? a.x : a.y, hi = bHorizontal ? b.x : b.y;
  // First multiple of step at or above lo: with step 10, 13 gives 20 and -13 gives -10. Division
  // truncates towards zero, hence the two cases.
  long long v = (lo >= 0 ? (lo + step - 1) / step : -((-lo) / step)) * step;
  for (; v <= hi && ticks.size() < 4096; v += step) {
    const CPoint d = map.LPtoDP(CPoint(static_cast<int>(v), static_cast<int>(v)));
    const int pos = bHorizontal ? d.x : d.y;
    // Rounding to logical units and back can put an end tick just outside the band.
    if (pos < from || pos >= to)
      continue;
    // Labels follow the widened step: at step 100 they fall on multiples of 1000, including 0 and
    // negative values.
    ticks.push_back(Tick{pos, static_cast<int>(v), (v % (step * 10)) == 0});
  }
  return ticks;
}
