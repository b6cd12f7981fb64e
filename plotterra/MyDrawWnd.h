#pragma once
// MyDrawWnd.h: CMyDrawWnd, the full-screen run-mode window that shows a document's own model
// out of design mode and asks its shapes to animate every 250 ms.

#include "vediagram/ui/VEDrawWnd.h"

#include "platform/Types.h"

#include <functional>

class CVEDataModel;

/// The run-mode window. The view makes it (and owns it) for its command 32813; it binds to
/// the document's model without a copy. ESC, Alt+F4, a close request of the window system
/// and the popup menu's command 32824 leave run mode: the model goes back to design mode and
/// its observers hear VEH_RUN_MODE_ENDED once, before the window closes. The object stays
/// with the view afterwards; leaving again does nothing. Deleting a window that still runs
/// (the view closing, or a new run replacing it) leaves run mode first.
class CMyDrawWnd : public CVEPDrawWnd
{
  DECLARE_DYNCREATE(CMyDrawWnd)

public:
  /// The tick's timer id and period.
  static constexpr UINT kTickTimer = 1123;
  static constexpr UINT kTickPeriod = 250;

  CMyDrawWnd();
  /// Leaves run mode when it still runs.
  ~CMyDrawWnd() override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  /// The library's handling; TRUE.
  BOOL UpdateObserver(CObject* pSender, long lHint, CObject* pObject) override;

  /// One tick: DoAnimate on every top-level shape of the model (children of composites are
  /// not asked; the count is read again at every step), then one UpdateVisibleShapes with
  /// the shapes that reported a change. Nothing once run mode has ended.
  void DoTick();
  /// Leaving run mode, in this order: the window hidden, the model in design mode, its
  /// observers told VEH_RUN_MODE_ENDED, this canvas detached from it, WM_KILLFOCUS,
  /// WM_DESTROY and WM_CLOSE sent (the last closes the window and its timer), and the
  /// canvas's resources given up. Nothing when run mode has ended.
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

  // ---- test seams -----------------------------------------------------------------------------
  /// The key state OnSysKeyDown reads for Alt (GetKeyState's form); null reads the toolkit's.
  using KeyStateFn = short (*)(int nVirtKey);
  static void SetKeyStateForTesting(KeyStateFn pfn);
  /// Called at the end of every construction (bConstructed TRUE) and at the start of every
  /// destruction (FALSE); null for none.
  using LifetimeHook = std::function<void(CMyDrawWnd* pWnd, BOOL bConstructed)>;
  static void SetLifetimeHookForTesting(LifetimeHook hook);

protected:
  int m_nScreenWidth = 0;
  int m_nScreenHeight = 0;
  BOOL m_bRunning = FALSE;
  BOOL m_bClosing = FALSE;

  DECLARE_MESSAGE_MAP()
};
