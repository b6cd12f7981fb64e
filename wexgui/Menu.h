#pragma once
// Menu.h: CMenu, menus built in code (popup menus, frame menus) on toolkit menus.

#include "platform/CString.h"
#include "platform/Types.h"
#include "wexgui/AfxDefs.h"

#include <vector>

class wxMenu;
class CWnd;

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;

constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;

/// A menu: items with command ids, separators and sub menus. Texts keep "&" mnemonics.
/// The toolkit menu is built when the menu is shown, so a CMenu can be changed freely.
class CMenu
{
public:
  CMenu();
  ~CMenu();
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  /// This menu as a handle (null before CreateMenu/CreatePopupMenu).
  HMENU m_hMenu = nullptr;
  HMENU GetSafeHmenu() const { return m_hMenu; }
  operator HMENU() const { return m_hMenu; }
  static CMenu* FromHandle(HMENU hMenu);

  BOOL CreateMenu();
  BOOL CreatePopupMenu();
  BOOL DestroyMenu();
  /// Builds the menu from the program's menu resource nIDResource (resource type "menu", a
  /// text file in the form of a resource script's menu; see ParseMenuResource). FALSE, with
  /// the menu left unmade, when the resource is missing or does not parse, or the menu is
  /// made already.
  BOOL LoadMenu(UINT nIDResource);
  /// Reads a menu resource text into this new menu: one statement a line,
  ///   POPUP "text"            a sub menu, up to its END
  ///   MENUITEM "text", id     a command
  ///   MENUITEM SEPARATOR
  ///   END
  /// with "#" lines and blank lines skipped and \t, \" and \\ in the texts. FALSE for
  /// anything else (the menu then stays unmade).
  BOOL ParseMenuResource(const CString& strText);

  /// nIDNewItem is the command id, or for MF_POPUP the HMENU of the sub menu (which this
  /// menu then owns).
  BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
  BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
  BOOL DeleteMenu(UINT nPosition, UINT nFlags);
  BOOL RemoveMenu(UINT nPosition, UINT nFlags) { return DeleteMenu(nPosition, nFlags); }
  BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
  /// Returns the previous state (MF_CHECKED or MF_UNCHECKED), or (UINT)-1 when missing.
  UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
  /// Returns the previous state (MF_GRAYED or MF_ENABLED), or (UINT)-1 when missing.
  UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
  UINT GetMenuState(UINT nID, UINT nFlags) const;
  int GetMenuItemCount() const;
  UINT GetMenuItemID(int nPos) const;
  int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
  CMenu* GetSubMenu(int nPos) const;

  /// Shows the menu at screen point (x, y) for pWnd and waits for the choice. With
  /// TPM_RETURNCMD the chosen id is returned (0 for none) and nothing is sent; otherwise the
  /// choice goes to pWnd as WM_COMMAND and the result is TRUE when an item was chosen.
  /// When pWnd is a frame, its update handlers set the items' states first.
  BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);

  /// Builds the toolkit menu for the items (the caller owns it). The toolkit items get ids
  /// of their own (commands may be 32767 and above, which the toolkit refuses); ids
  /// receives each item's command in toolkit order, see the source for the numbering.
  wxMenu* BuildWxMenu(std::vector<UINT>& ids) const;

  /// Test seam: TrackPopupMenu returns this id instead of showing the menu (0 cancels).
  /// A negative value turns the seam off.
  static void SetTrackPopupChoiceForTesting(int nID);

  struct Item
  {
    UINT nFlags = 0;
    UINT nID = 0;
    CString strText;
    CMenu* pSubMenu = nullptr;  ///< owned
  };
  const std::vector<Item>& Items() const { return m_items; }

private:
  Item* FindItem(UINT nItem, UINT nFlags);
  const Item* FindItem(UINT nItem, UINT nFlags) const;
  std::vector<Item> m_items;
};
