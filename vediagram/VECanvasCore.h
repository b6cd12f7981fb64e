#pragma once
// VECanvasCore.h: CVEPCanvasCore, the canvas that shapes are drawn on and that hosts their timers.

#include "platform/Types.h"

class CObject;
class CVEDrawShape;

/// The canvas engine behind a drawing view. Shapes reach it through their parent-canvas
/// member (CVEDrawShape::GetParentWnd) for timers, repaints and button clicks.
///
/// This base is a canvas without a window: it hosts no timers and paints nothing, so the
/// calls below do nothing and timer registration gives 0 (no timer). The canvas that a
/// view embeds derives from it and gives each call its effect.
class CVEPCanvasCore
{
public:
  CVEPCanvasCore() = default;
  CVEPCanvasCore(const CVEPCanvasCore&) = delete;
  CVEPCanvasCore& operator=(const CVEPCanvasCore&) = delete;
  virtual ~CVEPCanvasCore() = default;

  /// Starts a repeating timer of nElapse milliseconds for the shape. Returns an id above 0
  /// that later arrives in pShape->OnTimer(id), or 0 or less when no timer was made (the
  /// base always gives 0).
  virtual int RegisterTimerEvent(CVEDrawShape* pShape, UINT nElapse);
  /// Stops the timer of that id; an id that is not running is ignored.
  virtual void UnregisterTimerEvent(int nTimerID);
  /// Asks for a repaint of the shape's bounds (CVEDrawShape::UpdateControl ends here).
  virtual void InvalidateShape(CVEDrawShape* pShape);
  /// A shape that acts as a button reports a click; nValue is -1 for a plain click.
  virtual void DoButtonClickEvent(CVEDrawShape* pShape, const int& nValue);
  /// The data model this canvas observes changed: pSender is the model, lHint one of the
  /// VEH_ hints of VEDataModel.h and pObject what that hint carries. The base canvas
  /// paints nothing, so it has nothing to bring up to date; TRUE.
  virtual BOOL UpdateObserver(CObject* /*pSender*/, long /*lHint*/, CObject* /*pObject*/) { return TRUE; }
};
