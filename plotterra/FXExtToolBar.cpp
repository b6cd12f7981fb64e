// FXExtToolBar.cpp: the drawing toolbar pane.

#include "plotterra/FXExtToolBar.h"

#include "plotterra/ExtToolBarCmdUI.h"

IMPLEMENT_DYNCREATE(CFXExtToolBar, CWEXPDockingControlBar)

BEGIN_MESSAGE_MAP(CFXExtToolBar, CWEXPDockingControlBar)
  ON_WM_CREATE()
END_MESSAGE_MAP()

CFXExtToolBar::~CFXExtToolBar()
{
  // The toolbar window goes first: it is a child of this pane's window.
  if (m_wndToolBar.GetSafeHwnd())
    m_wndToolBar.DestroyWindow();
}

BOOL CFXExtToolBar::LoadToolBar(UINT nIDResource) { return m_wndToolBar.LoadToolBar(nIDResource); }

BOOL CFXExtToolBar::AddToolBar(UINT nIDResource, LPCTSTR lpszCaption)
{
  return m_wndToolBar.AddToolBar(nIDResource, lpszCaption);
}

int CFXExtToolBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
  if (CWEXPDockingControlBar::OnCreate(lpCreateStruct) == -1)
    return -1;
  m_wndToolBar.Create(WS_CHILD | WS_VISIBLE | CBRS_BORDER_TOP, CRect(0, 0, 100, 100), this, IDC_EXTTOOLBAR_WND);
  SetFillWindow(&m_wndToolBar);
  m_wndToolBar.SetTitleText("控制");
  m_bUpdateCmdUI = TRUE;
  return 0;
}

void CFXExtToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
  if (!m_bUpdateCmdUI)
    return;
  for (int i = 0; i < m_wndToolBar.GetSize(); ++i) {
    CVEPExtToolBarItem* pItem = m_wndToolBar.GetItemAt(i);
    if (!pItem)
      break;
    CExtToolBarItemState state{pItem->m_nID, pItem->m_bDisabled, pItem->m_nCheck};
    // The rules repaint as soon as a flag changed, so the item takes the new flags first.
    auto repaint = [&] {
      pItem->m_bDisabled = state.bDisabled;
      pItem->m_nCheck = state.nCheck;
      m_wndToolBar.InvalItem(i);
    };
    UpdateExtToolBarItem(state, static_cast<UINT>(i), this, pTarget, bDisableIfNoHndler, repaint);
    pItem->m_bDisabled = state.bDisabled;
    pItem->m_nCheck = state.nCheck;
  }
}
