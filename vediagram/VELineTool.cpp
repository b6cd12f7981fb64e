// VELineTool.cpp: straight lines.

#include "vediagram/VELineTool.h"

#include "vediagram/VECanvasCore.h"
#include "vediagram/VEDrawShape.h"
#include "vediagram/VESelectTool.h"

#include "platform/DC.h"

#include <cstdlib>

// Follows one drag as two snapped points, redrawn on each move, and turns them into a two-point
// shape on release. The raw press position is kept beside them so that the drag test does not
// depend on snapping.
void CVEPLineTool::OnPress(UINT /*nFlags*/, CPoint ptDevice)
{
  m_ptDownDevice = ptDevice;
  m_ptStart = m_ptNow = SnappedPoint(ptDevice);
}

void CVEPLineTool::OnMove(UINT /*nFlags*/, CPoint ptDevice)
{
  m_ptNow = SnappedPoint(ptDevice);
  m_canvas.UpdateTracking();
}

void CVEPLineTool::OnRelease(UINT /*nFlags*/, CPoint ptDevice)
{
  m_bRunning = FALSE;
  m_ptNow = SnappedPoint(ptDevice);
  const BOOL bDrag = std::abs(ptDevice.x - m_ptDownDevice.x) > CVEPSelectTool::kDragThreshold ||
                     std::abs(ptDevice.y - m_ptDownDevice.y) > CVEPSelectTool::kDragThreshold;
  // Snapping can bring both ends onto one point even after a real drag, which would give a line
  // without length.
  if (!bDrag || m_ptNow == m_ptStart)
    return;
  const CPoint pts[2] = {m_ptStart, m_ptNow};
  m_bMadeShape = m_canvas.MakePointShape(m_canvas.m_nCurrentDrawShapeType, pts, 2, CVEPCanvasCore::pointsLine);
}

void CVEPLineTool::DrawTracking(CDC* pDC)
{
  const int saved = PrepareTrackDC(pDC);
  pDC->MoveTo(m_ptStart);
  pDC->LineTo(m_ptNow);
  RestoreTrackDC(pDC, saved);
}

CRect CVEPLineTool::GetTrackingRect() const { return DeviceBounds({m_ptStart, m_ptNow}); }
