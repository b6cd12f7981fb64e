#pragma once
// DockingControlBar.h: CWEXPDockingControlBar, a docking pane with a caption on the MDI
// frame's layout manager. Panes paint with DoPaint into a back buffer (CPaintDC).

#include "wexgui/FrameWnd.h"

class CWEXPDockingControlBar : public CControlBar
{
  DECLARE_DYNAMIC(CWEXPDockingControlBar)

public:
  CWEXPDockingControlBar();
  ~CWEXPDockingControlBar() override;

  /// Makes the pane on pParentWnd (a CWEXPMDIFrameWnd) with its caption; the width and
  /// height of rect are its first size, dwStyle gives visibility (WS_VISIBLE) and side
  /// (CBRS_ALIGN_...). bHasGripper, dwTabbedStyle, dwControlBarStyle and pContext are the
  /// framework's words and change nothing. FALSE when the parent is no such frame or the
  /// window could not be made.
  virtual BOOL Create(LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, BOOL bHasGripper, UINT nID,
                      DWORD dwStyle, DWORD dwTabbedStyle = 32, DWORD dwControlBarStyle = 15,
                      CCreateContext* pContext = nullptr);
  /// Docks this pane beside pTargetBar: CBRS_ALIGN_BOTTOM below it, CBRS_ALIGN_TOP above,
  /// LEFT and RIGHT beside it. lpRect is ignored.
  BOOL DockToWindow(CWEXPDockingControlBar* pTargetBar, DWORD dwAlignment, LPCRECT lpRect = nullptr);
  BOOL IsVisible() const override;
  BOOL IsFloating() const override;
  CString GetCaption() const { return m_strCaption; }
  /// Where the pane sits: CBRS_ALIGN_LEFT, _RIGHT, _TOP or _BOTTOM.
  DWORD GetCurrentAlignment() const;

  /// Paints the pane's background; panes override it to draw their part.
  virtual void DoPaint(CDC* pDC);

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnPaint();

protected:
  /// Makes pWnd the window that fills the client area: each WM_SIZE moves it over the whole
  /// client rectangle (no z-order change, no activation). Null: none.
  void SetFillWindow(CWnd* pWnd) { m_pFillWnd = pWnd; }

  CString m_strCaption;

private:
  CWnd* m_pFillWnd = nullptr;

  DECLARE_MESSAGE_MAP()
};
