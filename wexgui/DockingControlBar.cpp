// DockingControlBar.cpp: docking panes on the MDI frame's layout manager.

#include "wexgui/DockingControlBar.h"

#include "platform/DC.h"
#include "wexgui/PaintDC.h"

#include <wx/aui/aui.h>
#include <wx/settings.h>
#include <wx/window.h>

// Puts a window under the control of the MDI frame's wxAuiManager and lets it paint itself. The
// manager's pane record, not the window, decides where the pane sits and whether it shows, so the
// queries read that record and fall back to the window or the creation style when there is none.
// Create must have succeeded on a CWEXPMDIFrameWnd before a pane can be docked beside another.
// Painting goes from OnPaint to the virtual DoPaint, with background erasing switched off.
IMPLEMENT_DYNAMIC(CWEXPDockingControlBar, CControlBar)

BEGIN_MESSAGE_MAP(CWEXPDockingControlBar, CControlBar)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_TIMER()
  ON_WM_PAINT()
END_MESSAGE_MAP()

CWEXPDockingControlBar::CWEXPDockingControlBar() = default;

CWEXPDockingControlBar::~CWEXPDockingControlBar()
{
  // A pane that goes before its frame leaves the layout.
  if (auto* pFrame = dynamic_cast<CWEXPMDIFrameWnd*>(m_pDockSite))
    if (GetSafeHwnd())
      pFrame->RemovePane(this);
}

BOOL CWEXPDockingControlBar::Create(LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, BOOL bHasGripper,
                                    UINT nID, DWORD dwStyle, DWORD dwTabbedStyle, DWORD dwControlBarStyle,
                                    CCreateContext* pContext)
{
  (void)bHasGripper, (void)dwTabbedStyle, (void)dwControlBarStyle, (void)pContext;
  auto* pFrame = dynamic_cast<CWEXPMDIFrameWnd*>(pParentWnd);
  // Needs a frame with a layout manager, and refuses a second call once the window exists.
  if (!pFrame || !pFrame->GetDockManager() || m_hWnd)
    return FALSE;
  m_strCaption = lpszCaption ? lpszCaption : "";
  // Keeps only the docking and tooltip bits; the alignment among them later picks the side of the
  // frame.
  m_dwBarStyle = dwStyle & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY | CBRS_FLOAT_MULTI | CBRS_TOOLTIPS | CBRS_FLYBY);
  const BOOL bVisible = (dwStyle & WS_VISIBLE) != 0;
  // The layout manager shows the pane; the window itself starts hidden.
  const DWORD dwWndStyle = (dwStyle & ~(WS_VISIBLE | CBRS_ALIGN_ANY | CBRS_BORDER_ANY | CBRS_FLOAT_MULTI)) | WS_CHILD;
  if (!CreateEx(0, nullptr, lpszCaption, dwWndStyle, rect, pParentWnd, nID))
    return FALSE;
  const CSize size(rect.right - rect.left, rect.bottom - rect.top);
  // If the frame does not accept the pane, the window is destroyed again, so a failed Create
  // leaves none behind.
  if (!pFrame->AddDockingPane(this, lpszCaption, size, m_dwBarStyle & CBRS_ALIGN_ANY)) {
    DestroyWindow();
    return FALSE;
  }
  if (bVisible) {
    // WS_VISIBLE was taken out for the creation and is put back in the stored style before the
    // frame shows the pane.
    m_dwStyle |= WS_VISIBLE;
    pFrame->ShowControlBar(this, TRUE, TRUE);
  }
  return TRUE;
}

BOOL CWEXPDockingControlBar::DockToWindow(CWEXPDockingControlBar* pTargetBar, DWORD dwAlignment, LPCRECT lpRect)
{
  (void)lpRect;
  auto* pFrame = dynamic_cast<CWEXPMDIFrameWnd*>(m_pDockSite);
  wxAuiManager* pManager = pFrame ? pFrame->GetDockManager() : nullptr;
  if (!pManager || !pTargetBar || !GetWxWindow() || !pTargetBar->GetWxWindow())
    return FALSE;
  // GetPane returns references into the manager's own records, so the edits below change the
  // layout data directly; Update at the end applies them.
  wxAuiPaneInfo& me = pManager->GetPane(GetWxWindow());
  wxAuiPaneInfo& target = pManager->GetPane(pTargetBar->GetWxWindow());
  // For a window it does not manage, the manager hands back an invalid record, which must not be
  // edited.
  if (!me.IsOk() || !target.IsOk())
    return FALSE;
  // In a left or right dock the positions within a row run from top to bottom; in a top or bottom
  // dock they run from left to right. An alignment along that direction shares the target's row,
  // any other takes a new row.
  const bool bVerticalDock = target.dock_direction == wxAUI_DOCK_LEFT || target.dock_direction == wxAUI_DOCK_RIGHT;
  me.Dock().Direction(target.dock_direction).Layer(target.dock_layer);
  const bool bAlong = bVerticalDock ? (dwAlignment & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0
                                    : (dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) != 0;
  if (bAlong) {
    // Stacked in the same row: after the target for bottom and right, before it otherwise.
    me.Row(target.dock_row);
    if (dwAlignment & (CBRS_ALIGN_BOTTOM | CBRS_ALIGN_RIGHT)) {
      // With the target at position 1 of a left dock, CBRS_ALIGN_BOTTOM puts this pane at 2.
      // CBRS_ALIGN_TOP gives it 1 and moves the target to 2.
      me.Position(target.dock_pos + 1);
    } else {
      me.Position(target.dock_pos);
      target.Position(target.dock_pos + 1);
    }
  } else {
    // Across the dock the pane opens the next row: a target in row 0 puts it in row 1, position 0.
    me.Row(target.dock_row + 1).Position(0);
  }
  pManager->Update();
  return TRUE;
}

BOOL CWEXPDockingControlBar::IsVisible() const
{
  auto* pFrame = dynamic_cast<CWEXPMDIFrameWnd*>(m_pDockSite);
  wxAuiManager* pManager = pFrame ? pFrame->GetDockManager() : nullptr;
  if (!pManager || !GetWxWindow())
    return IsWindowVisible();
  const wxAuiPaneInfo& info = pManager->GetPane(GetWxWindow());
  // A window without a valid pane record counts as not visible, whatever its own state is.
  return info.IsOk() && info.IsShown();
}

BOOL CWEXPDockingControlBar::IsFloating() const
{
  auto* pFrame = dynamic_cast<CWEXPMDIFrameWnd*>(m_pDockSite);
  wxAuiManager* pManager = pFrame ? pFrame->GetDockManager() : nullptr;
  if (!pManager || !GetWxWindow())
    return FALSE;
  const wxAuiPaneInfo& info = pManager->GetPane(GetWxWindow());
  return info.IsOk() && info.IsFloating();
}

DWORD CWEXPDockingControlBar::GetCurrentAlignment() const
{
  auto* pFrame = dynamic_cast<CWEXPMDIFrameWnd*>(m_pDockSite);
  wxAuiManager* pManager = pFrame ? pFrame->GetDockManager() : nullptr;
  // Before the pane has a window or a manager, the answer is the side asked for in Create, or 0
  // when none was given.
  if (!pManager || !GetWxWindow())
    return m_dwBarStyle & CBRS_ALIGN_ANY;
  switch (pManager->GetPane(GetWxWindow()).dock_direction) {
  case wxAUI_DOCK_RIGHT:
    return CBRS_ALIGN_RIGHT;
  case wxAUI_DOCK_TOP:
    return CBRS_ALIGN_TOP;
  case wxAUI_DOCK_BOTTOM:
    return CBRS_ALIGN_BOTTOM;
  // Covers the left dock and every direction without a case above.
  default:
    return CBRS_ALIGN_LEFT;
  }
}

// The colour is read at each call, so a changed system theme shows at the next paint. An override
// has to cover the whole client area or call this one, since nothing else erases the background.
void CWEXPDockingControlBar::DoPaint(CDC* pDC)
{
  CRect rc;
  GetClientRect(&rc);
  const wxColour c = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  pDC->FillSolidRect(&rc, RGB(c.Red(), c.Green(), c.Blue()));
}

int CWEXPDockingControlBar::OnCreate(LPCREATESTRUCT lpCreateStruct) { return CControlBar::OnCreate(lpCreateStruct); }

void CWEXPDockingControlBar::OnSize(UINT nType, int cx, int cy)
{
  CControlBar::OnSize(nType, cx, cy);
  // The fill window may be null or not yet created; it is then skipped, and takes its size at the
  // first WM_SIZE after it exists.
  if (m_pFillWnd && m_pFillWnd->GetSafeHwnd()) {
    CRect rc;
    GetClientRect(&rc);
    m_pFillWnd->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

BOOL CWEXPDockingControlBar::OnEraseBkgnd(CDC* pDC)
{
  // DoPaint covers the whole pane.
  (void)pDC;
  // TRUE tells the window system that the background is dealt with, which avoids a flash before
  // DoPaint draws.
  return TRUE;
}

void CWEXPDockingControlBar::OnTimer(UINT_PTR nIDEvent) { CControlBar::OnTimer(nIDEvent); }

void CWEXPDockingControlBar::OnPaint()
{
  CPaintDC dc(this);
  // The call is virtual, so a derived pane draws its own contents through the same paint DC.
  DoPaint(&dc);
}
