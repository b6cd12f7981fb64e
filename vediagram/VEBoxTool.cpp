// VEBoxTool.cpp: shapes drawn as a box or placed by a click.

#include "vediagram/VEBoxTool.h"

#include "vediagram/VECanvasCore.h"
#include "vediagram/VEDrawShape.h"
#include "vediagram/VESelectTool.h"

#include "platform/DC.h"

#include <cstdlib>

// Turns a press, drag and release into a box and hands it to the canvas, which creates and inserts
// the shape. Each mouse position is kept twice: raw device pixels decide whether the gesture was a
// drag, snapped logical points give the box. The point action makes its shape on the press.
CVEPBoxTool::CVEPBoxTool(CVEPCanvasCore& canvas, int nAction) : CVEPCanvasTool(canvas), m_nAction(nAction) {}

void CVEPBoxTool::OnPress(UINT /*nFlags*/, CPoint ptDevice)
{
  m_ptDownDevice = m_ptNowDevice = ptDevice;
  m_ptStart = m_ptNow = SnappedPoint(ptDevice);
  if (m_nAction == VEP_ACTION_DRAW_POINT)
    Make();
}

void CVEPBoxTool::OnMove(UINT /*nFlags*/, CPoint ptDevice)
{
  m_ptNowDevice = ptDevice;
  m_ptNow = SnappedPoint(ptDevice);
  m_canvas.UpdateTracking();
}

void CVEPBoxTool::OnRelease(UINT /*nFlags*/, CPoint ptDevice)
{
  m_ptNowDevice = ptDevice;
  m_ptNow = SnappedPoint(ptDevice);
  Make();
}

CRect CVEPBoxTool::Box() const
{
  // Measured in raw pixels, so grid snapping cannot turn a still click into a drag. Passing the
  // threshold on one axis is enough.
  const BOOL bDrag = std::abs(m_ptNowDevice.x - m_ptDownDevice.x) > CVEPSelectTool::kDragThreshold ||
                     std::abs(m_ptNowDevice.y - m_ptDownDevice.y) > CVEPSelectTool::kDragThreshold;
  if (m_nAction == VEP_ACTION_DRAW_POINT || !bDrag)
    return CRect(m_ptStart, m_ptStart);
  CRect r(m_ptStart, m_ptNow);
  // A drag from (50, 40) up to (10, 20) becomes (10, 20, 50, 40).
  r.NormalizeRect();
  return r;
}

void CVEPBoxTool::Make()
{
  m_bRunning = FALSE;
  CVEDrawShape* pShape = m_canvas.CreateShapeByType(m_canvas.m_nCurrentDrawShapeType, Box());
  if (!pShape)
    return;
  m_bMadeShape = m_canvas.InsertNewShape(pShape);
  // Gives up the factory's reference, whether or not the insert succeeded.
  pShape->Release();
}

void CVEPBoxTool::DrawTracking(CDC* pDC)
{
  CRect r(m_ptStart, m_ptNow);
  r.NormalizeRect();
  const int saved = PrepareTrackDC(pDC);
  if (m_nAction == VEP_ACTION_DRAW_ELLIPSE)
    pDC->Ellipse(r);
  else
    pDC->Rectangle(r);
  RestoreTrackDC(pDC, saved);
}

CRect CVEPBoxTool::GetTrackingRect() const { return DeviceBounds({m_ptStart, m_ptNow}); }
