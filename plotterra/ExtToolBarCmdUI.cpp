// ExtToolBarCmdUI.cpp: the drawing toolbar's update rules.

#include "plotterra/ExtToolBarCmdUI.h"

#include <utility>

// Adapts the command-update mechanism to one toolbar item: handlers call Enable and SetCheck,
// which change the item state and repaint only on a real change. The object holds a reference, so
// the item must outlive it.
CExtToolBarCmdUI::CExtToolBarCmdUI(CExtToolBarItemState& item, std::function<void()> repaint)
    : m_item(item), m_repaint(std::move(repaint))
{
  m_nID = item.nID;
}

void CExtToolBarCmdUI::Enable(BOOL bOn)
{
  // Set even when the flag stays the same: it tells DoUpdate that a handler has decided, so the
  // item is not disabled automatically.
  m_bEnableChanged = TRUE;
  const BOOL bDisabled = bOn ? FALSE : TRUE;
  if (m_item.bDisabled == bDisabled)
    return;
  // Stored before the callback, which may read the new flag from the item.
  m_item.bDisabled = bDisabled;
  if (m_repaint)
    m_repaint();
}

void CExtToolBarCmdUI::SetCheck(int nCheck)
{
  int nMark = m_item.nCheck;
  if (nCheck < 1)
    nMark = 0;
  else if (nCheck <= 2)
    nMark = 1;
  if (nMark == m_item.nCheck)
    return;
  m_item.nCheck = nMark;
  if (m_repaint)
    m_repaint();
}

void CExtToolBarCmdUI::SetText(LPCTSTR) {}

void UpdateExtToolBarItem(CExtToolBarItemState& item, UINT nIndex, CWnd* pOther, CCmdTarget* pTarget,
                          BOOL bDisableIfNoHndler, std::function<void()> repaint)
{
  CExtToolBarCmdUI ui(item, std::move(repaint));
  ui.m_nIndex = nIndex;
  ui.m_pOther = pOther;
  ui.DoUpdate(pTarget, item.bDisabled ? FALSE : bDisableIfNoHndler);
}
