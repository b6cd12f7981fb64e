#pragma once
// VESelectTool.h: the select-mode gesture: click and shift-click selection, the rubber band,
// moving the selection and resizing a shape by its handles, with tracking outlines.

#include "vediagram/VECanvasTool.h"

#include <vector>

class CVEDrawShape;

class CVEPSelectTool : public CVEPCanvasTool
{
public:
  using CVEPCanvasTool::CVEPCanvasTool;
  ~CVEPSelectTool() override;

  void OnPress(UINT nFlags, CPoint ptDevice) override;
  void OnMove(UINT nFlags, CPoint ptDevice) override;
  void OnRelease(UINT nFlags, CPoint ptDevice) override;
  /// A double click on a shape asks for its event properties.
  void OnDoubleClick(UINT nFlags, CPoint ptDevice) override;
  void Cancel() override;

  void DrawTracking(CDC* pDC) override;
  CRect GetTrackingRect() const override;
  int GetCursor() const override;

  /// A press moves this many device pixels before it becomes a move or a rubber band.
  static constexpr int kDragThreshold = 3;

private:
  enum Mode
  {
    modeNone,
    modePressed,   ///< down on a selected shape; a drag moves the selection
    modeMoving,
    modeResizing,
    modeRubber,
  };
  void Finish(CPoint ptDevice);
  CPoint MoveOffset(CPoint ptDevice) const;
  CRect ResizedRect(CPoint ptDevice) const;
  /// The points of a shape as the tracking shows them now.
  std::vector<CPoint> TrackedPoints(CVEDrawShape* pShape) const;
  void ReleaseShape();

  Mode m_mode = modeNone;
  CPoint m_ptDown;          ///< device
  CPoint m_ptNow;           ///< device
  CVEDrawShape* m_pShape = nullptr;  ///< the resized or the clicked shape (a reference)
  int m_nHandle = 0;
  CRect m_rcStart;          ///< the resized shape's snap rectangle, or the selection's bounds
};
