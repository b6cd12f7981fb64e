// VELinkTool.cpp: connection lines between shapes and their ports.

#include "vediagram/VELinkTool.h"

#include "vediagram/VECanvasCore.h"
#include "vediagram/VEDrawShape.h"
#include "vediagram/VEPortShapes.h"

#include "platform/DC.h"

// Links two shapes or ports by a drag: the press picks the start, the release picks the end and
// asks the canvas for the link. Both go through Pick, which tries ports before shapes. The tool
// holds a reference to the start shape and port until it is destroyed; what the release picks is
// used at once and not counted.
CVEPLinkTool::~CVEPLinkTool()
{
  if (m_pFrom)
    m_pFrom->Release();
  if (m_pFromPort)
    m_pFromPort->Release();
}

BOOL CVEPLinkTool::Pick(CPoint ptDevice, CVEDrawShape*& pShape, CVEPortShape*& pPort, CPoint& pt) const
{
  pPort = m_canvas.HitTestPort(ptDevice, &pShape);
  if (pPort) {
    pt = pPort->GetPortPoint();
    return TRUE;
  }
  pt = m_canvas.DPtoLP(ptDevice);
  pShape = m_canvas.ShapeAtPoint(pt);
  return pShape != nullptr;
}

void CVEPLinkTool::OnPress(UINT /*nFlags*/, CPoint ptDevice)
{
  CVEDrawShape* pShape = nullptr;
  CVEPortShape* pPort = nullptr;
  if (!Pick(ptDevice, pShape, pPort, m_ptStart)) {
    // m_pFrom and m_pFromPort stay null on this path, so the destructor has nothing to release.
    m_bRunning = FALSE;
    return;
  }
  m_ptNow = m_ptStart;
  m_pFrom = pShape;
  m_pFrom->AddRef();
  m_pFromPort = pPort;
  if (m_pFromPort)
    m_pFromPort->AddRef();
}

void CVEPLinkTool::OnMove(UINT /*nFlags*/, CPoint ptDevice)
{
  m_ptNow = m_canvas.DPtoLP(ptDevice);
  m_canvas.UpdateTracking();
}

void CVEPLinkTool::OnRelease(UINT /*nFlags*/, CPoint ptDevice)
{
  m_bRunning = FALSE;
  CVEDrawShape* pTo = nullptr;
  CVEPortShape* pToPort = nullptr;
  if (!Pick(ptDevice, pTo, pToPort, m_ptNow))
    return;
  // The shapes the two ends belong to: a port's owner, or the shape itself.
  auto endShape = [](CVEDrawShape* pShape, CVEPortShape* pPort) -> const CVEDrawShape* {
    if (!pPort)
      return pShape;
    return pPort->GetOwner() ? static_cast<const CVEDrawShape*>(pPort->GetOwner()) : pPort;
  };
  // Ports are compared by owner because HitTestPort may report the same outer shape for both:
  // ports of children A and B can be joined, two ports of A cannot.
  if (endShape(pTo, pToPort) == endShape(m_pFrom, m_pFromPort) || (!pToPort && !m_pFromPort && pTo == m_pFrom))
    return;
  m_bMadeShape = m_canvas.MakeLink(m_canvas.m_nCurrentDrawShapeType, m_pFrom, m_ptStart, pTo, m_ptNow, m_pFromPort, pToPort);
}

void CVEPLinkTool::DrawTracking(CDC* pDC)
{
  const int saved = PrepareTrackDC(pDC);
  pDC->MoveTo(m_ptStart);
  pDC->LineTo(m_ptNow);
  RestoreTrackDC(pDC, saved);
}

CRect CVEPLinkTool::GetTrackingRect() const { return DeviceBounds({m_ptStart, m_ptNow}); }
