// VECanvasCoreZoom.cpp: the canvas's zoom and scroll position.

#include "vediagram/VECanvasCore.h"

#include <algorithm>

// ======================================================================== zoom and scroll

void CVEPCanvasCore::UpdateOrigin()
{
  // Hidden rulers take no room, so toggling them shifts the page by nThickness on both axes.
  // SetOrigin clamps the scroll position again, but nothing is invalidated here.
  const int ruler = m_rulers.bVisible ? m_rulers.nThickness : 0;
  const CSize off = GetCanvasOriginOffset();
  m_map.SetOrigin(CSize(ruler + off.cx, ruler + off.cy));
}

CSize CVEPCanvasCore::GetCanvasOriginOffset() const { return CSize(kPageMargin, kPageMargin); }

void CVEPCanvasCore::ApplyZoom(int nPercent, CPoint ptKeepDevice, BOOL bRedraw)
{
  const int before = m_map.GetZoomPercent();
  m_map.ZoomAt(nPercent, ptKeepDevice);
  // The comparison uses the clamped zoom: asking for 2000 at 1000 percent stops here without a
  // repaint or message. ZoomAt has then worked out the same scroll position again.
  if (m_map.GetZoomPercent() == before)
    return;
  InvalidateAll();
  if (bRedraw) {
    // A lock holds back only the repaint; the zoom notification still goes out. With bRedraw FALSE
    // neither happens.
    if (!IsUpdateLocked())
      RepaintDirty();
    DoZoomScaleChanging();
  }
}

void CVEPCanvasCore::SetNewZoomScale(int nPercent, BOOL bKeepCenter, BOOL bRedraw)
{
  const CSize client = m_map.GetClientSize();
  ApplyZoom(nPercent, bKeepCenter ? CPoint(client.cx / 2, client.cy / 2) : CPoint(0, 0), bRedraw);
}

void CVEPCanvasCore::ZoomToPoint(int nPercent, CPoint ptDevice) { ApplyZoom(nPercent, ptDevice, TRUE); }

void CVEPCanvasCore::ZoomIn() { SetNewZoomScale(CVEPCanvasMapping::NextZoomStep(GetZoomPercent(), 1), TRUE, TRUE); }

void CVEPCanvasCore::ZoomOut() { SetNewZoomScale(CVEPCanvasMapping::NextZoomStep(GetZoomPercent(), -1), TRUE, TRUE); }

void CVEPCanvasCore::ZoomToFit()
{
  SetNewZoomScale(m_map.GetFitPercent(), FALSE, TRUE);
  // The zoom above kept the point at the window's top-left corner, so an old scroll offset may
  // remain until this resets it.
  SetScrollPos(CPoint(0, 0));
}

void CVEPCanvasCore::ZoomToRect(const CRect& rcLogical)
{
  CRect r(rcLogical);
  r.NormalizeRect();
  const CSize client = m_map.GetClientSize();
  const CSize origin = m_map.GetOrigin();
  const int cx = client.cx - origin.cx, cy = client.cy - origin.cy;
  if (r.Width() <= 0 || r.Height() <= 0 || cx <= 0 || cy <= 0)
    return;
  // The tighter axis decides: 800 x 600 pixels of room for a 400 x 200 rectangle gives min(200,
  // 300) = 200 percent. The products are 64-bit, and the cap comes before the narrowing to int.
  const long long p = std::min(static_cast<long long>(cx) * 100 / r.Width(), static_cast<long long>(cy) * 100 / r.Height());
  SetNewZoomScale(CVEPCanvasMapping::ClampZoom(static_cast<int>(std::min<long long>(p, VEP_ZOOM_MAX))), FALSE, TRUE);
  // Centring must follow the zoom, because the scroll offset is computed at the new scale.
  SetLogCenter(r.CenterPoint());
}

void CVEPCanvasCore::SetLogCenter(CPoint ptLogical)
{
  const CPoint before = m_map.GetScrollPos();
  m_map.SetLogCenter(ptLogical);
  // Compared after clamping, so a target beyond the scroll range that changes nothing causes no
  // repaint or message.
  if (!(m_map.GetScrollPos() == before)) {
    InvalidateAll();
    VEPMessageSend(VEP_WM_VIEW_UPDATE, m_pWnd, VEP_VIEW_UPDATE_MARK);
  }
}

void CVEPCanvasCore::SetScrollPos(CPoint pt)
{
  const CPoint before = m_map.GetScrollPos();
  m_map.SetScrollPos(pt);
  if (!(m_map.GetScrollPos() == before)) {
    InvalidateAll();
    VEPMessageSend(VEP_WM_VIEW_UPDATE, m_pWnd, VEP_VIEW_UPDATE_MARK);
  }
}

void CVEPCanvasCore::DoZoomScaleChanging()
{
  if (m_pNotifyWnd)
    VEPMessageSend(VEP_WM_VIEW_UPDATE, m_pWnd, VEP_VIEW_UPDATE_ZOOM);
}
