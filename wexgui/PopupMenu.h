#pragma once
// PopupMenu.h: CWEXPPopupMenu, the framework's context menu: a CMenu shown at a screen point
// whose chosen command goes through the owner's frame (so the owner, when it is the active
// view, gets it first).

#include "wexgui/Menu.h"
#include "wexgui/Wnd.h"

#include <functional>

/// The screen point a context menu opens at for WM_CONTEXTMENU's point: the menu key's
/// (-1, -1) becomes the window's client point (1, 1).
CPoint WEXPContextMenuPoint(const CWnd& wnd, CPoint pos);

class CWEXPPopupMenu
{
public:
  CWEXPPopupMenu() = default;
  virtual ~CWEXPPopupMenu();
  CWEXPPopupMenu(const CWEXPPopupMenu&) = delete;
  CWEXPPopupMenu& operator=(const CWEXPPopupMenu&) = delete;

  /// The popup menu that is open, or null.
  static CWEXPPopupMenu* GetSafeActivePopupMenu();

  /// Shows hMenu (which stays the caller's) at screen point (x, y) for pWndOwner and waits
  /// for the user. The items take the update handlers first. The chosen command goes as
  /// WM_COMMAND to the owner's top-level frame (with bOwnMessage, to the owner itself).
  /// bLocked is the framework's and unused. Made with new, the popup deletes itself when it
  /// closes, whether or not it could be shown; FALSE when there was nothing to show.
  BOOL Create(CWnd* pWndOwner, int x, int y, HMENU hMenu, BOOL bLocked = FALSE, BOOL bOwnMessage = FALSE);

  CWnd* GetOwner() const { return m_pOwner; }
  CMenu* GetMenu() const { return m_pMenu; }
  CPoint GetPosition() const { return m_pos; }

  /// Test seam: instead of showing the menu, chooser gets the open popup and returns the
  /// chosen command id (0: none); a disabled item cannot be chosen. Null shows menus again.
  using Chooser = std::function<UINT(CWEXPPopupMenu& popup)>;
  static void SetChooserForTesting(Chooser chooser);

private:
  CWnd* m_pOwner = nullptr;
  CMenu* m_pMenu = nullptr;
  CPoint m_pos;
};
