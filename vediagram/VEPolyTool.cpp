// VEPolyTool.cpp: polylines and polygons.

#include "vediagram/VEPolyTool.h"

#include "vediagram/VECanvasCore.h"

#include "platform/DC.h"

// Collects the figure's points one press at a time, then hands them to the canvas as one point
// shape. Presses and the double click both go through AddPoint, while m_ptNow holds the loose end
// that DrawTracking and GetTrackingRect append to the fixed points. Finish stops the tool whether
// or not a shape results.
CVEPPolyTool::CVEPPolyTool(CVEPCanvasCore& canvas, BOOL bClosed) : CVEPCanvasTool(canvas), m_bClosed(bClosed) {}

void CVEPPolyTool::AddPoint(CPoint pt)
{
  if (m_points.empty() || !(m_points.back() == pt))
    m_points.push_back(pt);
  m_ptNow = pt;
}

void CVEPPolyTool::OnPress(UINT /*nFlags*/, CPoint ptDevice)
{
  AddPoint(SnappedPoint(ptDevice));
  m_canvas.UpdateTracking();
}

void CVEPPolyTool::OnMove(UINT /*nFlags*/, CPoint ptDevice)
{
  m_ptNow = SnappedPoint(ptDevice);
  m_canvas.UpdateTracking();
}

void CVEPPolyTool::OnRelease(UINT /*nFlags*/, CPoint /*ptDevice*/) {}

void CVEPPolyTool::OnDoubleClick(UINT /*nFlags*/, CPoint ptDevice)
{
  AddPoint(SnappedPoint(ptDevice));
  Finish();
}

BOOL CVEPPolyTool::OnKey(UINT nChar, UINT nFlags)
{
  switch (nChar) {
  case VK_RETURN:
    Finish();
    return TRUE;
  case VK_BACK:
    // The first point is never taken back, so the tracked figure keeps its anchor.
    if (m_points.size() > 1) {
      m_points.pop_back();
      m_canvas.UpdateTracking();
    }
    return TRUE;
  default:
    return CVEPCanvasTool::OnKey(nChar, nFlags);
  }
}

void CVEPPolyTool::Finish()
{
  m_bRunning = FALSE;
  const size_t need = m_bClosed ? 3 : 2;
  if (m_points.size() < need)
    return;
  m_bMadeShape = m_canvas.MakePointShape(m_canvas.m_nCurrentDrawShapeType, m_points.data(),
                                         static_cast<int>(m_points.size()),
                                         m_bClosed ? CVEPCanvasCore::pointsPolygon : CVEPCanvasCore::pointsPolyline);
}

void CVEPPolyTool::DrawTracking(CDC* pDC)
{
  if (m_points.empty())
    return;
  std::vector<CPoint> pts(m_points);
  pts.push_back(m_ptNow);
  // The count includes the mouse point, so closing starts with two fixed points; with one, the
  // closing line would only retrace the first segment.
  if (m_bClosed && pts.size() > 2)
    pts.push_back(pts.front());
  const int saved = PrepareTrackDC(pDC);
  pDC->Polyline(pts.data(), static_cast<int>(pts.size()));
  RestoreTrackDC(pDC, saved);
}

CRect CVEPPolyTool::GetTrackingRect() const
{
  std::vector<CPoint> pts(m_points);
  pts.push_back(m_ptNow);
  return DeviceBounds(pts);
}
