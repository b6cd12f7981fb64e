// VECanvasTool.cpp: what every gesture shares: Escape, the tracking pen and point mapping.

#include "vediagram/VECanvasTool.h"

#include "vediagram/VECanvasCore.h"

#include "platform/DC.h"

#include <algorithm>

namespace {
constexpr LONG kFar = 0x3FFFFFFF;
} // namespace

BOOL CVEPCanvasTool::OnKey(UINT nChar, UINT /*nFlags*/)
{
  if (nChar == VK_ESCAPE) {
    Cancel();
    return TRUE;
  }
  return FALSE;
}

int CVEPCanvasTool::GetCursor() const { return m_canvas.GetCurrentDrawingCursor(); }

// Width 0 makes a GDI pen one pixel wide at every zoom.
CVEPCanvasTool::CVEPCanvasTool(CVEPCanvasCore& canvas) : m_canvas(canvas), m_penTrack(PS_DOT, 0, RGB(0, 0, 0)) {}

int CVEPCanvasTool::PrepareTrackDC(CDC* pDC)
{
  // The returned state must go to RestoreTrackDC on the same DC; that also deselects m_penTrack,
  // which must not be destroyed while selected.
  const int saved = pDC->SaveDC();
  pDC->SelectObject(&m_penTrack);
  pDC->SelectStockObject(NULL_BRUSH);
  pDC->SetBkMode(TRANSPARENT);
  return saved;
}

void CVEPCanvasTool::RestoreTrackDC(CDC* pDC, int nSaved) const { pDC->RestoreDC(nSaved); }

CRect CVEPCanvasTool::DeviceBounds(const std::vector<CPoint>& logical) const
{
  if (logical.empty())
    return CRect();
  // Starts inverted so that the first point sets all four sides; the empty list has to return
  // earlier.
  CRect r(kFar, kFar, -kFar, -kFar);
  for (const CPoint& p : logical) {
    const CPoint d = m_canvas.LPtoDP(p);
    r.left = std::min(r.left, d.x);
    r.top = std::min(r.top, d.y);
    r.right = std::max(r.right, d.x);
    r.bottom = std::max(r.bottom, d.y);
  }
  // Points (10,10) and (50,30) give (8,8)-(52,32), so even a single point yields a non-empty
  // rectangle.
  r.InflateRect(2, 2);
  return r;
}

CPoint CVEPCanvasTool::SnappedPoint(CPoint ptDevice) const { return m_canvas.SnapPoint(m_canvas.DPtoLP(ptDevice)); }
