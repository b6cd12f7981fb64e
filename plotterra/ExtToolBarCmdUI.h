#pragma once
// ExtToolBarCmdUI.h: the update rules of the drawing toolbar's items (enable and check
// marks), for the drawing toolbar pane to run over the items of its toolbar window.

#include "wexgui/CmdTarget.h"

#include <functional>

/// What the update rules change in one toolbar item.
struct CExtToolBarItemState
{
  UINT nID = 0;           ///< the item's command id
  BOOL bDisabled = FALSE; ///< drawn and clicked as disabled
  int nCheck = 0;         ///< the check mark: 0 or 1
};

/// The update interface for one toolbar item, built on the stack for each item. Enable sets
/// the item's disabled flag to the opposite of its argument; SetCheck sets the mark to 0 for
/// an argument below 1 and to 1 for 1 or 2, and leaves it for larger values; each repaints
/// the item when its flag changed. SetRadio is the base's (a check of 1 or 0); SetText does
/// nothing.
class CExtToolBarCmdUI : public CCmdUI
{
public:
  /// repaint (may be empty) is called when a flag of the item changed.
  CExtToolBarCmdUI(CExtToolBarItemState& item, std::function<void()> repaint);

  void Enable(BOOL bOn = TRUE) override;
  void SetCheck(int nCheck = 1) override;
  void SetText(LPCTSTR lpszText) override;

private:
  CExtToolBarItemState& m_item;
  std::function<void()> m_repaint;
};

/// Runs the update handlers of pTarget for the item at nIndex of its toolbar (pOther the
/// pane): an enabled item with the caller's bDisableIfNoHndler, a disabled one with FALSE, so
/// a disabled item is enabled again only by an update handler.
void UpdateExtToolBarItem(CExtToolBarItemState& item, UINT nIndex, CWnd* pOther, CCmdTarget* pTarget,
                          BOOL bDisableIfNoHndler, std::function<void()> repaint);
