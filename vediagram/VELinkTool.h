#pragma once
// VELinkTool.h: a connection line dragged from one shape to another.

#include "vediagram/VECanvasTool.h"

class CVEDrawShape;

class CVEPLinkTool : public CVEPCanvasTool
{
public:
  using CVEPCanvasTool::CVEPCanvasTool;
  ~CVEPLinkTool() override;

  /// The press must start on a shape; elsewhere the gesture ends at once.
  void OnPress(UINT nFlags, CPoint ptDevice) override;
  void OnMove(UINT nFlags, CPoint ptDevice) override;
  /// Released on another shape: a link of the canvas's current drawing type from the start
  /// point to the end point (CVEPCanvasCore::MakeLink). Elsewhere nothing is made.
  void OnRelease(UINT nFlags, CPoint ptDevice) override;

  void DrawTracking(CDC* pDC) override;
  CRect GetTrackingRect() const override;

private:
  CVEDrawShape* m_pFrom = nullptr;  ///< a reference
  CPoint m_ptStart;
  CPoint m_ptNow;
};
