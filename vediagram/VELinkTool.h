#pragma once
// VELinkTool.h: a connection line dragged from one shape, or port, to another.

#include "vediagram/VECanvasTool.h"

class CVEDrawShape;
class CVEPortShape;

class CVEPLinkTool : public CVEPCanvasTool
{
public:
  using CVEPCanvasTool::CVEPCanvasTool;
  ~CVEPLinkTool() override;

  /// The press must start on a port (CVEPCanvasCore::HitTestPort) or a shape; elsewhere the
  /// gesture ends at once. On a port the link starts at the port point.
  void OnPress(UINT nFlags, CPoint ptDevice) override;
  void OnMove(UINT nFlags, CPoint ptDevice) override;
  /// Released on a port or a shape other than the start's (for ports: a port of another
  /// shape, so two children of one composite may be joined): a link of the canvas's current
  /// drawing type from the start to the end (CVEPCanvasCore::MakeLink), each end joined to
  /// the port it lies on. Elsewhere nothing is made.
  void OnRelease(UINT nFlags, CPoint ptDevice) override;

  void DrawTracking(CDC* pDC) override;
  CRect GetTrackingRect() const override;

private:
  /// What an end lies on: a port (and its top-level shape) or a shape; FALSE for neither.
  BOOL Pick(CPoint ptDevice, CVEDrawShape*& pShape, CVEPortShape*& pPort, CPoint& pt) const;

  CVEDrawShape* m_pFrom = nullptr;      ///< a reference
  CVEPortShape* m_pFromPort = nullptr;  ///< a reference, or null
  CPoint m_ptStart;
  CPoint m_ptNow;
};
