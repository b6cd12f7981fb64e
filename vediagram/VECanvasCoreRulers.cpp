// VECanvasCoreRulers.cpp: the canvas's rulers, grid and snapping.

#include "vediagram/VECanvasCore.h"

#include "vediagram/VEDataModel.h"
#include "vediagram/VEGlobal.h"

#include <algorithm>

// ======================================================================== rulers and grid

void CVEPCanvasCore::SetRulerUnit(int nUnit)
{
  // The unit is never below 1; zero and negative values are raised to it.
  m_rulers.nUnit = std::max(1, nUnit);
  UpdateRulerMap();
}

void CVEPCanvasCore::ShowRulers(BOOL bShow)
{
  // Reduced to TRUE or FALSE first, because a BOOL may carry any nonzero value: 2 would otherwise
  // look like a change while the rulers are already visible.
  const BOOL b = bShow ? TRUE : FALSE;
  if (b == m_rulers.bVisible)
    return;
  m_rulers.bVisible = b;
  UpdateOrigin();
  InvalidateAll();
}

void CVEPCanvasCore::UpdateScrollBarSize()
{
  if (m_pModel)
    m_map.SetPageSize(m_pModel->GetCanvasSize());
  UpdateOrigin();
}

void CVEPCanvasCore::UpdateRulerMap() { DoUpdateRuler(); }

void CVEPCanvasCore::DoUpdateRuler()
{
  // Hidden rulers need no repaint. Otherwise the top and left strips are marked, both including
  // the corner they share.
  if (!m_rulers.bVisible)
    return;
  const CSize client = m_map.GetClientSize();
  InvalidateDeviceRect(CRect(0, 0, client.cx, m_rulers.nThickness));
  InvalidateDeviceRect(CRect(0, 0, m_rulers.nThickness, client.cy));
}

// Returns 1 for the top ruler, 2 for the left, 3 for their corner and 0 for none, which HitTest
// reads as a miss. With a thickness of 20, (50,10) gives 1, (5,50) gives 2 and (5,10) gives 3.
int CVEPCanvasCore::HitTestRuler(CPoint ptDevice) const
{
  if (!m_rulers.bVisible)
    return 0;
  const BOOL bTop = ptDevice.y >= 0 && ptDevice.y < m_rulers.nThickness;
  const BOOL bLeft = ptDevice.x >= 0 && ptDevice.x < m_rulers.nThickness;
  if (bTop && bLeft)
    return 3;
  return bTop ? 1 : bLeft ? 2 : 0;
}

// Snapping needs both this canvas's grid setting and the global switch; either one turns it off.
BOOL CVEPCanvasCore::IsSnapOn() const { return m_grid.bSnap && gfxData.m_bSnapSwitch; }

CPoint CVEPCanvasCore::SnapPoint(CPoint ptLogical) const { return IsSnapOn() ? m_grid.Snap(ptLogical) : ptLogical; }
