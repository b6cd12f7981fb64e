#pragma once
// VEBoxTool.h: the drawing gestures that make a shape from a box: rectangles, ellipses, text
// boxes, and shapes placed by a single click.

#include "vediagram/VECanvasTool.h"

class CVEPBoxTool : public CVEPCanvasTool
{
public:
  /// nAction is VEP_ACTION_DRAW_BOX, VEP_ACTION_DRAW_ELLIPSE, VEP_ACTION_DRAW_TEXT (a drag) or
  /// VEP_ACTION_DRAW_POINT (a click). The shape type is the canvas's current drawing type.
  CVEPBoxTool(CVEPCanvasCore& canvas, int nAction);

  void OnPress(UINT nFlags, CPoint ptDevice) override;
  void OnMove(UINT nFlags, CPoint ptDevice) override;
  /// Makes the shape in the dragged box, snapped to the grid. A drag shorter than the drag
  /// threshold gives the factory an empty box at the press point, so that it uses its
  /// default size.
  void OnRelease(UINT nFlags, CPoint ptDevice) override;

  void DrawTracking(CDC* pDC) override;
  CRect GetTrackingRect() const override;

private:
  void Make();
  CRect Box() const;

  int m_nAction;
  CPoint m_ptDownDevice;
  CPoint m_ptNowDevice;
  CPoint m_ptStart;  ///< logical, snapped
  CPoint m_ptNow;    ///< logical, snapped
};
