#pragma once
// VECanvasTool.h: CVEPCanvasTool, the small state machine behind one mouse gesture of the canvas
// (selecting, moving, resizing, drawing a shape).

#include "platform/Geometry.h"
#include "platform/GdiObjects.h"
#include "platform/Types.h"

#include <vector>

class CDC;
class CVEPCanvasCore;

/// One gesture of the canvas: the canvas makes the tool when the left button goes down, hands
/// it the mouse and keys while it runs, and drops it once IsRunning turns FALSE. Points are
/// device pixels of the client area; tools map them with the canvas.
class CVEPCanvasTool
{
public:
  explicit CVEPCanvasTool(CVEPCanvasCore& canvas);
  virtual ~CVEPCanvasTool() = default;
  CVEPCanvasTool(const CVEPCanvasTool&) = delete;
  CVEPCanvasTool& operator=(const CVEPCanvasTool&) = delete;

  virtual void OnPress(UINT nFlags, CPoint ptDevice) = 0;
  virtual void OnMove(UINT nFlags, CPoint ptDevice) = 0;
  virtual void OnRelease(UINT nFlags, CPoint ptDevice) = 0;
  /// A double click arrives after its press and release; most gestures treat it as one more
  /// press.
  virtual void OnDoubleClick(UINT nFlags, CPoint ptDevice) { OnPress(nFlags, ptDevice); }
  /// A key while the gesture runs; FALSE when the tool does not use it. Escape cancels.
  virtual BOOL OnKey(UINT nChar, UINT nFlags);
  /// Ends the gesture without a change.
  virtual void Cancel() { m_bRunning = FALSE; }
  /// Ends the gesture as its natural end would (FinishAllBox); the base cancels.
  virtual void Finish() { Cancel(); }

  BOOL IsRunning() const { return m_bRunning; }
  /// TRUE once the gesture made a shape.
  BOOL HasMadeShape() const { return m_bMadeShape; }

  /// Draws the tracking figure; pDC has the canvas's mapping (logical units).
  virtual void DrawTracking(CDC* pDC) = 0;
  /// The device rectangle DrawTracking covers now (empty for none).
  virtual CRect GetTrackingRect() const = 0;
  /// The cursor while the gesture runs.
  virtual int GetCursor() const;

protected:
  /// Selects a dotted one-pixel pen and no brush for tracking figures; RestoreTrackDC undoes it.
  int PrepareTrackDC(CDC* pDC);
  void RestoreTrackDC(CDC* pDC, int nSaved) const;
  /// Device bounds of logical points, widened by a pixel on each side.
  CRect DeviceBounds(const std::vector<CPoint>& logical) const;
  /// The logical point of a device point, snapped to the grid while snapping is on.
  CPoint SnappedPoint(CPoint ptDevice) const;

  CVEPCanvasCore& m_canvas;
  BOOL m_bRunning = TRUE;
  BOOL m_bMadeShape = FALSE;

private:
  CPen m_penTrack;
};
