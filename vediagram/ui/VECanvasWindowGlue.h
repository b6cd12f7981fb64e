#pragma once
// VECanvasWindowGlue.h: what a drawing view and a drawing window share between their toolkit
// window and their canvas: damage to repaints, timers, scroll bars, cursors, capture, keys.

#include "vediagram/VECanvasCore.h"
#include "vediagram/ui/VEWxTimerSource.h"

#include <memory>

class CDC;
class CWnd;

/// One per window that is a canvas; made with the object, connected while its window lives.
class CVEPCanvasWindowGlue
{
public:
  CVEPCanvasWindowGlue(CWnd& wnd, CVEPCanvasCore& canvas, BOOL bScrollBars);
  ~CVEPCanvasWindowGlue();
  CVEPCanvasWindowGlue(const CVEPCanvasWindowGlue&) = delete;
  CVEPCanvasWindowGlue& operator=(const CVEPCanvasWindowGlue&) = delete;

  /// The window exists: the canvas gets it (pSelf), its timers, its damage and its size.
  void Connect(VEPWND pSelf);
  /// The window goes: timers stop (the canvas keeps their registrations off any source) and
  /// damage is no longer forwarded. Safe to repeat.
  void Disconnect();
  BOOL IsConnected() const { return m_bConnected; }

  void OnSize(int cx, int cy);
  /// Draws the canvas into the paint DC.
  void Paint(CDC* pDC);

  // Input: each call forwards, then brings scroll bars and the cursor up to date.
  void LButtonDown(UINT nFlags, CPoint point);
  void LButtonUp(UINT nFlags, CPoint point);
  void LButtonDblClk(UINT nFlags, CPoint point);
  void RButtonDown(UINT nFlags, CPoint point);
  void RButtonUp(UINT nFlags, CPoint point);
  void MouseMove(UINT nFlags, CPoint point);
  BOOL MouseWheel(UINT nFlags, short zDelta, CPoint ptScreen);
  void KeyDown(UINT nChar, UINT nRepCnt);
  void KeyUp(UINT nChar, UINT nRepCnt);
  void Char(UINT nChar, UINT nRepCnt);
  void Scroll(int nBar, UINT nSBCode, UINT nPos);
  void CancelMode();

  /// The window's scroll bars after the canvas's zoom or page changed.
  void SyncScrollBars();
  /// Shows the canvas's current cursor on the window.
  void SyncCursor();
  /// After a command or any change made from outside the input paths.
  void AfterChange()
  {
    SyncScrollBars();
    SyncCursor();
  }

  CVEPWxTimerSource& Timers() { return m_timers; }

  /// Brings scroll bars and cursor up to date once the toolkit is idle again: changes the
  /// program makes outside the input paths (a zoom from the pan pane, a new page size) show
  /// without waiting for the next input.
  void SyncLater();

  /// MK_SHIFT and MK_CONTROL for the modifier keys held now.
  static UINT ModifierFlags();

private:
  CWnd& m_wnd;
  CVEPCanvasCore& m_canvas;
  BOOL m_bScrollBars;
  BOOL m_bConnected = FALSE;
  BOOL m_bCaptured = FALSE;
  int m_nShownCursor = -1;
  BOOL m_bSyncPending = FALSE;
  /// Lets a deferred sync see that the glue has gone meanwhile.
  std::shared_ptr<CVEPCanvasWindowGlue*> m_pAlive;
  CVEPWxTimerSource m_timers;
};
