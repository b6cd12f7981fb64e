// VELinkTool.cpp: connection lines between shapes.

#include "vediagram/VELinkTool.h"

#include "vediagram/VECanvasCore.h"
#include "vediagram/VEDrawShape.h"

#include "platform/DC.h"

CVEPLinkTool::~CVEPLinkTool()
{
  if (m_pFrom)
    m_pFrom->Release();
}

void CVEPLinkTool::OnPress(UINT /*nFlags*/, CPoint ptDevice)
{
  m_ptStart = m_ptNow = m_canvas.DPtoLP(ptDevice);
  m_pFrom = m_canvas.ShapeAtPoint(m_ptStart);
  if (!m_pFrom) {
    m_bRunning = FALSE;
    return;
  }
  m_pFrom->AddRef();
}

void CVEPLinkTool::OnMove(UINT /*nFlags*/, CPoint ptDevice)
{
  m_ptNow = m_canvas.DPtoLP(ptDevice);
  m_canvas.UpdateTracking();
}

void CVEPLinkTool::OnRelease(UINT /*nFlags*/, CPoint ptDevice)
{
  m_bRunning = FALSE;
  m_ptNow = m_canvas.DPtoLP(ptDevice);
  CVEDrawShape* pTo = m_canvas.ShapeAtPoint(m_ptNow);
  if (!pTo || pTo == m_pFrom)
    return;
  m_bMadeShape = m_canvas.MakeLink(m_canvas.m_nCurrentDrawShapeType, m_pFrom, m_ptStart, pTo, m_ptNow);
}

void CVEPLinkTool::DrawTracking(CDC* pDC)
{
  const int saved = PrepareTrackDC(pDC);
  pDC->MoveTo(m_ptStart);
  pDC->LineTo(m_ptNow);
  RestoreTrackDC(pDC, saved);
}

CRect CVEPLinkTool::GetTrackingRect() const { return DeviceBounds({m_ptStart, m_ptNow}); }
