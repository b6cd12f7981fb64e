#pragma once
// MyDrawWnd.h: CMyDrawWnd, the full-screen run-mode window that shows a document's own model
// out of design mode and asks its shapes to animate every 250 ms.

#include "vediagram/ui/VEDrawWnd.h"

#include "platform/Types.h"

class CVEDataModel;

/// The run-mode window. The view makes it (and owns it) for its command 32813; it binds to
/// the document's model without a copy. ESC, Alt+F4, a close request of the window system
/// and the popup menu's command 32824 leave run mode: the model goes back to design mode and
/// its observers hear VEH_RUN_MODE_ENDED once, before the window closes. The object stays
/// with the view afterwards; leaving again does nothing.
class CMyDrawWnd : public CVEPDrawWnd
{
  DECLARE_DYNCREATE(CMyDrawWnd)

public:
  /// The tick's timer id and period.
  static constexpr UINT kTickTimer = 1123;
  static constexpr UINT kTickPeriod = 250;

  CMyDrawWnd();
  ~CMyDrawWnd() override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  /// The library's handling; TRUE.
  BOOL UpdateObserver(CObject* pSender, long lHint, CObject* pObject) override;

  /// One tick: DoAnimate on every top-level shape of the model (children of composites are
  /// not asked), then one repaint of the shapes that reported a change.
  void DoTick();
  /// The steps of leaving run mode (see the class comment); nothing when it has ended.
  void LeaveRunMode();
  /// TRUE from creation until run mode is left.
  BOOL IsRunning() const { return m_bRunning; }

  int GetScreenWidth() const { return m_nScreenWidth; }
  int GetScreenHeight() const { return m_nScreenHeight; }

  /// The hint drawn over the diagram.
  static constexpr const char* kHintText = "Press ESC Key to back to design mode.";

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnPaint();
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  /// A close request of the window system leaves run mode like Alt+F4.
  afx_msg void OnClose();
  afx_msg void OnCloseRunMode();
  afx_msg void OnUpdateCloseRunMode(CCmdUI* pCmdUI);

protected:
  int m_nScreenWidth = 0;
  int m_nScreenHeight = 0;
  BOOL m_bRunning = FALSE;
  BOOL m_bClosing = FALSE;

  DECLARE_MESSAGE_MAP()
};
