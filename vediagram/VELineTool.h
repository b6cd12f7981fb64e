#pragma once
// VELineTool.h: a straight line drawn from its start to its end point.

#include "vediagram/VECanvasTool.h"

class CVEPLineTool : public CVEPCanvasTool
{
public:
  using CVEPCanvasTool::CVEPCanvasTool;

  void OnPress(UINT nFlags, CPoint ptDevice) override;
  void OnMove(UINT nFlags, CPoint ptDevice) override;
  /// Makes a line of the canvas's current drawing type through the two snapped points; a
  /// drag shorter than the drag threshold makes nothing.
  void OnRelease(UINT nFlags, CPoint ptDevice) override;

  void DrawTracking(CDC* pDC) override;
  CRect GetTrackingRect() const override;

private:
  CPoint m_ptDownDevice;
  CPoint m_ptStart;
  CPoint m_ptNow;
};
