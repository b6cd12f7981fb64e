// Menu.cpp: CMenu items and popup menus on toolkit menus.

#include "wexgui/Menu.h"

#include "wexgui/FrameWnd.h"
#include "wexgui/Wnd.h"

#include "platform/Resources.h"

#include <wx/menu.h>
#include <wx/window.h>

#include <algorithm>
#include <memory>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {
// Keeps menus as plain trees of items and turns them into toolkit menus at the moment they are
// shown. A menu is filled by code or by parsing a resource text, and may first get its item states
// from a frame's update handlers; the user's choice is then mapped back to a command id. A handle
// is the CMenu's own address, and g_menus holds the addresses of the menus that are currently
// made, so a handle can be checked without touching the memory behind it. Nothing can be inserted
// before CreateMenu, and a parent menu owns its sub menus.
std::set<const CMenu*> g_menus;
int g_forcedChoice = -1;

/// An update handler's answers written into a menu item.
class CMenuItemCmdUI : public CCmdUI
{
public:
  explicit CMenuItemCmdUI(CMenu::Item& item) : m_item(item) {}
  void Enable(BOOL bOn) override
  {
    CCmdUI::Enable(bOn);
    // Enabling clears both the grayed and the disabled bit, while disabling sets just the grayed
    // one; TrackPopupMenu and BuildWxMenu treat either bit as disabled.
    m_item.nFlags = bOn ? (m_item.nFlags & ~(MF_GRAYED | MF_DISABLED)) : (m_item.nFlags | MF_GRAYED);
  }
  void SetCheck(int nCheck) override
  {
    CCmdUI::SetCheck(nCheck);
    m_item.nFlags = nCheck ? (m_item.nFlags | MF_CHECKED) : (m_item.nFlags & ~MF_CHECKED);
  }
  void SetText(LPCTSTR lpszText) override
  {
    CCmdUI::SetText(lpszText);
    m_item.strText = lpszText;
  }

private:
  CMenu::Item& m_item;
};

// Gives every command in the tree to the frame's update handlers, going down into sub menus. The
// handlers' answers land directly in the stored items, so they are still there after the menu
// closes.
void UpdateItems(std::vector<CMenu::Item>& items, CFrameWnd* pFrame)
{
  for (CMenu::Item& item : const_cast<std::vector<CMenu::Item>&>(items)) {
    if (item.nFlags & MF_SEPARATOR)
      continue;
    if (item.pSubMenu) {
      UpdateItems(const_cast<std::vector<CMenu::Item>&>(item.pSubMenu->Items()), pFrame);
      continue;
    }
    CMenuItemCmdUI ui(item);
    ui.m_nID = item.nID;
    ui.DoUpdate(pFrame, pFrame->m_bAutoMenuEnable);
  }
}
}  // namespace

CMenu::CMenu() = default;

CMenu::~CMenu() { DestroyMenu(); }

// The pointer is compared with the registered addresses before it is used, so the handle of a
// destroyed menu gives null and is never dereferenced.
CMenu* CMenu::FromHandle(HMENU hMenu)
{
  auto* p = reinterpret_cast<CMenu*>(hMenu);
  return g_menus.count(p) ? p : nullptr;
}

BOOL CMenu::CreateMenu()
{
  if (m_hMenu)
    return FALSE;
  m_hMenu = reinterpret_cast<HMENU>(this);
  g_menus.insert(this);
  return TRUE;
}

BOOL CMenu::CreatePopupMenu() { return CreateMenu(); }

namespace {

/// Reads a quoted text at s[i] (i on the opening quote); FALSE when it is not closed.
bool ReadQuoted(const std::string& s, size_t& i, std::string& out)
{
  out.clear();
  for (++i; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '"') {
      ++i;
      return true;
    }
    if (c == '\\' && i + 1 < s.size()) {
      const char n = s[++i];
      out += n == 't' ? '\t' : n;
    } else {
      out += c;
    }
  }
  return false;
}

void SkipBlanks(const std::string& s, size_t& i)
{
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
    ++i;
}

// The word must end at the end of the text, a blank or a quote: POPUP"File" matches POPUP, but
// MENUITEMS does not match MENUITEM. The index i may equal s.size() but must not exceed it, or
// compare throws.
bool StartsWord(const std::string& s, size_t i, const char* pszWord)
{
  const std::string w(pszWord);
  return s.compare(i, w.size(), w) == 0 && (i + w.size() == s.size() || s[i + w.size()] == ' ' ||
                                             s[i + w.size()] == '\t' || s[i + w.size()] == '"');
}

}  // namespace

BOOL CMenu::LoadMenu(UINT nIDResource)
{
  if (m_hMenu)
    return FALSE;
  const ResourceEntry* pEntry = FindResourceEntry("menu", nIDResource);
  if (!pEntry)
    return FALSE;
  // The resource bytes need no closing zero, because the string is built from pointer and size.
  // Going through c_str() cuts the text at its first zero byte.
  return ParseMenuResource(CString(std::string(reinterpret_cast<const char*>(pEntry->data), pEntry->size).c_str()));
}

BOOL CMenu::ParseMenuResource(const CString& strText)
{
  if (m_hMenu)
    return FALSE;
  // Everything is built in a local menu first. An early return destroys it together with the sub
  // menus attached so far, and this menu stays unmade.
  CMenu parsed;
  parsed.CreateMenu();
  // The open menus, outermost first; new items go to the last one. The local root must stay at the
  // bottom, so an END with one entry left is an error, as is a text that ends with a popup still
  // open.
  std::vector<CMenu*> stack{&parsed};
  const std::string text(strText.GetString());
  size_t lineStart = 0;
  while (lineStart <= text.size()) {
    size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string::npos)
      lineEnd = text.size();
    std::string line = text.substr(lineStart, lineEnd - lineStart);
    lineStart = lineEnd + 1;
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    size_t i = 0;
    SkipBlanks(line, i);
    if (i == line.size() || line[i] == '#')
      continue;
    if (StartsWord(line, i, "END")) {
      if (stack.size() < 2)
        return FALSE;
      stack.pop_back();
      i += 3;
    } else if (StartsWord(line, i, "POPUP")) {
      i += 5;
      SkipBlanks(line, i);
      std::string caption;
      if (i >= line.size() || line[i] != '"' || !ReadQuoted(line, i, caption))
        return FALSE;
      auto* pSub = new CMenu;
      pSub->CreatePopupMenu();
      // The sub menu is attached before its own items are read. Its parent owns it from here on,
      // so a later syntax error does not leak it.
      stack.back()->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(pSub->GetSafeHmenu()), caption.c_str());
      stack.push_back(pSub);
    } else if (StartsWord(line, i, "MENUITEM")) {
      i += 8;
      SkipBlanks(line, i);
      if (StartsWord(line, i, "SEPARATOR")) {
        stack.back()->AppendMenu(MF_SEPARATOR);
        i += 9;
      } else {
        std::string caption;
        if (i >= line.size() || line[i] != '"' || !ReadQuoted(line, i, caption))
          return FALSE;
        SkipBlanks(line, i);
        if (i >= line.size() || line[i] != ',')
          return FALSE;
        ++i;
        SkipBlanks(line, i);
        char* pEnd = nullptr;
        // Ids from 1 to 65535 are accepted. A number too large for long comes back from strtol as
        // the largest long and fails the same range test.
        const long nID = std::strtol(line.c_str() + i, &pEnd, 10);
        if (pEnd == line.c_str() + i || nID <= 0 || nID > 0xFFFF)
          return FALSE;
        i = static_cast<size_t>(pEnd - line.c_str());
        stack.back()->AppendMenu(MF_STRING, static_cast<UINT_PTR>(nID), caption.c_str());
      }
    } else {
      return FALSE;
    }
    SkipBlanks(line, i);
    if (i != line.size() && line[i] != '#')
      return FALSE;
  }
  if (stack.size() != 1)
    return FALSE;
  // The items (and the sub menus they own) move into this menu.
  CreateMenu();
  // The clear after the move matters: if the local menu kept any items, its destructor would
  // delete sub menus that now belong to this menu.
  m_items = std::move(parsed.m_items);
  parsed.m_items.clear();
  return TRUE;
}

BOOL CMenu::DestroyMenu()
{
  if (!m_hMenu)
    return FALSE;
  // Deleting a sub menu runs its destructor, which destroys its own sub menus in turn. A CMenu
  // pointer got from GetSubMenu is therefore dead after this.
  for (Item& item : m_items)
    delete item.pSubMenu;
  m_items.clear();
  g_menus.erase(this);
  m_hMenu = nullptr;
  return TRUE;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
  return InsertMenu(static_cast<UINT>(m_items.size()), nFlags | MF_BYPOSITION, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
  if (!m_hMenu)
    return FALSE;
  Item item;
  item.nFlags = nFlags & ~MF_BYPOSITION;
  item.strText = lpszNewItem ? lpszNewItem : "";
  if (nFlags & MF_POPUP) {
    // The handle must belong to a made menu. A menu inside itself is refused, since destruction
    // would then delete it again. On FALSE the caller still owns the sub menu.
    item.pSubMenu = FromHandle(reinterpret_cast<HMENU>(nIDNewItem));
    if (!item.pSubMenu || item.pSubMenu == this)
      return FALSE;
  } else {
    item.nID = static_cast<UINT>(nIDNewItem);
  }
  size_t at = m_items.size();
  if (nFlags & MF_BYPOSITION) {
    // A position past the end appends: position 9 in a menu of 3 items gives index 3.
    at = std::min<size_t>(nPosition, m_items.size());
  } else {
    // By command, the new item goes before the first match among this menu's own items; sub menus
    // are not searched, and without a match the item is appended.
    for (size_t i = 0; i < m_items.size(); ++i)
      if (!m_items[i].pSubMenu && m_items[i].nID == nPosition) {
        at = i;
        break;
      }
  }
  m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), item);
  return TRUE;
}

CMenu::Item* CMenu::FindItem(UINT nItem, UINT nFlags)
{
  if (nFlags & MF_BYPOSITION)
    return nItem < m_items.size() ? &m_items[nItem] : nullptr;
  // The search by command goes depth first and returns the first match in item order. Popup
  // entries and separators are never matched themselves. The pointer is good until the items of
  // the menu that holds it change.
  for (Item& item : m_items) {
    if (item.pSubMenu) {
      if (Item* p = item.pSubMenu->FindItem(nItem, nFlags))
        return p;
    } else if (!(item.nFlags & MF_SEPARATOR) && item.nID == nItem) {
      return &item;
    }
  }
  return nullptr;
}

const CMenu::Item* CMenu::FindItem(UINT nItem, UINT nFlags) const
{
  return const_cast<CMenu*>(this)->FindItem(nItem, nFlags);
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
  for (size_t i = 0; i < m_items.size(); ++i) {
    const bool hit = (nFlags & MF_BYPOSITION) ? i == nPosition : (!m_items[i].pSubMenu && m_items[i].nID == nPosition);
    if (hit) {
      delete m_items[i].pSubMenu;
      m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
  Item* p = FindItem(nPosition, nFlags);
  if (!p)
    return FALSE;
  // The flags are replaced as a whole, so an earlier check mark or grayed state is lost unless the
  // caller passes it again.
  p->nFlags = nFlags & ~MF_BYPOSITION;
  p->nID = static_cast<UINT>(nIDNewItem);
  p->strText = lpszNewItem ? lpszNewItem : "";
  return TRUE;
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
  Item* p = FindItem(nIDCheckItem, nCheck & MF_BYPOSITION);
  if (!p)
    return static_cast<UINT>(-1);
  const UINT old = p->nFlags & MF_CHECKED;
  p->nFlags = (nCheck & MF_CHECKED) ? (p->nFlags | MF_CHECKED) : (p->nFlags & ~MF_CHECKED);
  return old;
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
  Item* p = FindItem(nIDEnableItem, nEnable & MF_BYPOSITION);
  if (!p)
    return static_cast<UINT>(-1);
  const UINT old = p->nFlags & (MF_GRAYED | MF_DISABLED);
  // Replaces just the two enable bits. An item with flags 0x0009 (checked, grayed) set to
  // MF_DISABLED becomes 0x000A, and 0x0001 is returned.
  p->nFlags = (p->nFlags & ~(MF_GRAYED | MF_DISABLED)) | (nEnable & (MF_GRAYED | MF_DISABLED));
  return old;
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
  const Item* p = FindItem(nID, nFlags);
  return p ? (p->nFlags | (p->pSubMenu ? MF_POPUP : 0)) : static_cast<UINT>(-1);
}

int CMenu::GetMenuItemCount() const { return m_hMenu ? static_cast<int>(m_items.size()) : -1; }

UINT CMenu::GetMenuItemID(int nPos) const
{
  if (nPos < 0 || static_cast<size_t>(nPos) >= m_items.size())
    return 0;
  const Item& item = m_items[static_cast<size_t>(nPos)];
  // Three kinds of answer: (UINT)-1 for a sub menu, 0 for a separator, else the command id. A
  // position out of range gives 0 as well.
  return item.pSubMenu ? static_cast<UINT>(-1) : (item.nFlags & MF_SEPARATOR) ? 0 : item.nID;
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
  const Item* p = FindItem(nIDItem, nFlags);
  rString = p ? p->strText : CString();
  return rString.GetLength();
}

CMenu* CMenu::GetSubMenu(int nPos) const
{
  if (nPos < 0 || static_cast<size_t>(nPos) >= m_items.size())
    return nullptr;
  return m_items[static_cast<size_t>(nPos)].pSubMenu;
}

// The toolkit refuses item ids of 32767 and above, and gives stock looks to its own
// range near 5000, so items get ids of their own from kFirstWxItemId on; ids[i] is the
// command of item kFirstWxItemId + i.
static constexpr int kFirstWxItemId = 20000;

wxMenu* CMenu::BuildWxMenu(std::vector<UINT>& ids) const
{
  auto* pMenu = new wxMenu;
  for (const Item& item : m_items) {
    const wxString text = wxString::FromUTF8(item.strText.GetString());
    if (item.nFlags & MF_SEPARATOR) {
      pMenu->AppendSeparator();
    } else if (item.pSubMenu) {
      pMenu->AppendSubMenu(item.pSubMenu->BuildWxMenu(ids), text);
    } else {
      // The size of ids gives the next toolkit id, and the recursion shares that vector, so
      // numbers stay unique across the tree. Commands 100, a popup with 200 and 201, then 300
      // become 20000 to 20003.
      const int wxId = kFirstWxItemId + static_cast<int>(ids.size());
      ids.push_back(item.nID);
      // The toolkit lets an item be checked only when it was made as a check item, so the kind
      // must be chosen here.
      wxMenuItem* pItem = pMenu->Append(wxId, text, wxString(),
                                        (item.nFlags & MF_CHECKED) ? wxITEM_CHECK : wxITEM_NORMAL);
      if (item.nFlags & MF_CHECKED)
        pItem->Check(true);
      if (item.nFlags & (MF_GRAYED | MF_DISABLED))
        pItem->Enable(false);
    }
  }
  return pMenu;
}

void CMenu::SetTrackPopupChoiceForTesting(int nID) { g_forcedChoice = nID; }

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
  (void)lpRect;
  if (!m_hMenu || !pWnd || !pWnd->GetSafeHwnd())
    return FALSE;
  // States are refreshed before either path below, so a forced choice sees the same disabled items
  // as a user would.
  if (pWnd->IsFrameWnd())
    UpdateItems(m_items, static_cast<CFrameWnd*>(pWnd));
  int nChoice = 0;
  if (g_forcedChoice >= 0) {
    nChoice = g_forcedChoice;
    // A disabled item cannot be chosen.
    const Item* p = FindItem(static_cast<UINT>(nChoice), MF_BYCOMMAND);
    if (!p || (p->nFlags & (MF_GRAYED | MF_DISABLED)))
      nChoice = 0;
  } else {
    wxWindow* w = pWnd->GetWxWindow();
    std::vector<UINT> ids;
    std::unique_ptr<wxMenu> pMenu(BuildWxMenu(ids));
    const int id = w->GetPopupMenuSelectionFromUser(*pMenu, w->ScreenToClient(wxPoint(x, y)));
    // Turns the toolkit id back into an index: 20002 gives ids[2]. A cancelled menu or an id
    // outside the list counts as no choice, 0.
    const int index = id - kFirstWxItemId;
    nChoice = (id == wxID_NONE || index < 0 || index >= static_cast<int>(ids.size())) ? 0 : static_cast<int>(ids[static_cast<size_t>(index)]);
  }
  if (nFlags & TPM_RETURNCMD)
    return nChoice;
  if (nChoice == 0)
    return FALSE;
  // Sent last, when the toolkit menu is already gone. No member is used after the call, so the
  // handler may destroy this CMenu.
  if (!(nFlags & TPM_NONOTIFY))
    pWnd->SendMessage(WM_COMMAND, static_cast<WPARAM>(nChoice), 0);
  return TRUE;
}
