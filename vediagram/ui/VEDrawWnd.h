#pragma once
// VEDrawWnd.h: CVEPDrawWnd, a drawing window of its own (a popup, full screen for run mode)
// with an embedded canvas.

#include "vediagram/VECanvasCore.h"
#include "wexgui/Wnd.h"

#include <memory>

class CDC;
class CScrollBar;
struct CPrintInfo;
class CVEPCanvasWindowGlue;

/// A window that is a canvas (CWnd first, CVEPCanvasCore second, as CVEDrawView): it paints
/// the bound model, forwards mouse and keys to the canvas and runs the shapes' timers on
/// toolkit timers. CreateEx with WS_POPUP and no parent makes a borderless top-level window;
/// MoveWindow to the screen size makes it full screen.
///
/// Teardown: ReleaseDrawWndResources gives up the canvas's resources and the window's own
/// objects; it is safe to run again, after the window has closed, and the window may bind a
/// model and be created again afterwards.
class CVEPDrawWnd : public CWnd, public CVEPCanvasCore
{
  DECLARE_DYNCREATE(CVEPDrawWnd)

public:
  CVEPDrawWnd();
  ~CVEPDrawWnd() override;

  using CWnd::GetWindow;
  using CVEPCanvasCore::GetWindow;
  using CWnd::SetScrollPos;
  using CVEPCanvasCore::SetScrollPos;
  using CWnd::GetScrollPos;
  using CVEPCanvasCore::GetScrollPos;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  /// Gives a DC the canvas's mapping.
  virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
  /// The canvas's observer operation (repaints what the model changed).
  BOOL UpdateObserver(CObject* pSender, long lHint, CObject* pObject) override;
  /// Draws the bound model (the canvas's Draw).
  void Draw(CDC* pDC);
  /// Shows or hides the rulers and repaints.
  void ShowRulers(BOOL bShow);

  /// The window's own scroll bar controls; the drawing window scrolls without any, so null.
  CScrollBar* GetHScrollBar() const { return nullptr; }
  CScrollBar* GetVScrollBar() const { return nullptr; }

  /// The teardown of a closed window (see the class comment).
  void ReleaseDrawWndResources();

  /// The toolkit timers the shapes' timers run on.
  CVEPTimerSource* GetWxTimerSource() const;

  // ---------------------------------------------------------------- message handlers

  /// Connects the canvas to the window (timers, damage, client size).
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  /// Window timers of derived windows; the base does nothing with them.
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  /// System keys reach the toolkit's default handling.
  afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnKillFocus(CWnd* pNewWnd);

  DECLARE_MESSAGE_MAP()

private:
  std::unique_ptr<CVEPCanvasWindowGlue> m_pGlue;
};
