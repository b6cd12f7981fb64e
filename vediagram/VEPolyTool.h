#pragma once
// VEPolyTool.h: polylines and polygons clicked point by point.

#include "vediagram/VECanvasTool.h"

#include <vector>

class CVEPPolyTool : public CVEPCanvasTool
{
public:
  /// bClosed: a polygon (VEP_ACTION_DRAW_POLYGON), else a polyline (VEP_ACTION_DRAW_POLYLINE).
  CVEPPolyTool(CVEPCanvasCore& canvas, BOOL bClosed);

  /// Each press adds a snapped point (a point equal to the last one is not added again).
  void OnPress(UINT nFlags, CPoint ptDevice) override;
  /// The segment to the mouse follows it.
  void OnMove(UINT nFlags, CPoint ptDevice) override;
  void OnRelease(UINT nFlags, CPoint ptDevice) override;
  /// A double click ends the figure.
  void OnDoubleClick(UINT nFlags, CPoint ptDevice) override;
  /// Return ends the figure, Backspace takes the last point back, Escape cancels.
  BOOL OnKey(UINT nChar, UINT nFlags) override;
  /// Makes the figure when it has enough points (two for a polyline, three for a polygon);
  /// otherwise ends without a shape.
  void Finish() override;

  void DrawTracking(CDC* pDC) override;
  CRect GetTrackingRect() const override;

  int GetPointCount() const { return static_cast<int>(m_points.size()); }

private:
  void AddPoint(CPoint pt);

  BOOL m_bClosed;
  std::vector<CPoint> m_points;
  CPoint m_ptNow;
};
