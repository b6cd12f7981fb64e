// OfficeElements.cpp: the ribbon's elements; the drop-down of galleries is in OfficePalette.cpp.

#include "wexgui/OfficeElements.h"

#include "platform/DC.h"
#include "platform/Utf8.h"
#include "wexgui/FrameWnd.h"
#include "wexgui/Menu.h"
#include "wexgui/OfficeBar.h"
#include "wexgui/OfficeLayout.h"
#include "wexgui/WexUtils.h"
#include "wexgui/WinApp.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/settings.h>
#include <wx/stattext.h>

#include <pango/pangocairo.h>

#include <algorithm>
#include <cstring>

// Implements the items a ribbon is built from, keeping each item's state in the element and
// treating the wx control as an optional mirror of it. AddToLayout creates the controls and
// AddToMenu offers the same items as menu entries. A click ends in NotifyCommand, which sends
// WM_COMMAND to the window found by GetCommandTarget. In the other direction, OnUpdateCmdUI asks
// that window for the state, and the CWEXPOfficeCmdUI setters store the answer and push it to the
// control through ApplyState. Buttons and groups own their children, delete them, and hand the
// bar, category and panel pointers down to them.
IMPLEMENT_DYNAMIC(CWEXPOfficeBaseElement, CObject)
IMPLEMENT_DYNCREATE(CWEXPOfficeSeparator, CWEXPOfficeBaseElement)
IMPLEMENT_DYNCREATE(CWEXPOfficeButton, CWEXPOfficeBaseElement)
IMPLEMENT_DYNCREATE(CWEXPOfficeMainButton, CWEXPOfficeButton)
IMPLEMENT_DYNCREATE(CWEXPOfficeMainPanelButton, CWEXPOfficeButton)
IMPLEMENT_DYNCREATE(CWEXPOfficeLabel, CWEXPOfficeBaseElement)
IMPLEMENT_DYNCREATE(CWEXPOfficeCheckBox, CWEXPOfficeBaseElement)
IMPLEMENT_DYNCREATE(CWEXPOfficeButtonsGroup, CWEXPOfficeBaseElement)
IMPLEMENT_DYNCREATE(CWEXPOfficeComboBox, CWEXPOfficeBaseElement)
IMPLEMENT_DYNCREATE(CWEXPOfficeFontComboBox, CWEXPOfficeComboBox)

namespace {

/// "label\nkeys" split at the first line end.
void SplitText(LPCTSTR lpszText, CString& label, CString& keys)
{
  // A null text counts as empty. Only the first line end splits: "Save\nS" gives label "Save" and
  // keys "S", while "A\nB\nC" gives label "A" and keys "B\nC".
  CString text(lpszText ? lpszText : "");
  int nl = text.Find('\n');
  if (nl < 0) {
    label = text;
    keys.Empty();
  } else {
    label = text.Left(nl);
    keys = text.Mid(nl + 1);
  }
}

bool EqualNoCase(const CString& a, const CString& b)
{
  return a.CompareNoCase(b) == 0;
}

} // namespace

// The number comes from the system at run time, so handlers must compare against this function's
// result and cannot use it as a case label. The static keeps the registration to one call.
UINT WEXPGetBeforeShowRibbonItemMenuMessage()
{
  static const UINT nMessage = RegisterWindowMessage("WEXP_WM_ON_BEFORE_SHOW_RIBBON_ITEM_MENU");
  return nMessage;
}

// ---------------------------------------------------------------------------------------------
// CWEXPOfficeCmdUI

void CWEXPOfficeCmdUI::Enable(BOOL bOn)
{
  // The base class records the answer first; the element is then told, provided OnUpdateCmdUI has
  // set m_pUpdated for this round. Outside such a round the pointer is null and only the base part
  // runs.
  CCmdUI::Enable(bOn);
  if (m_pUpdated)
    m_pUpdated->SetEnabledState(bOn);
}

void CWEXPOfficeCmdUI::SetCheck(int nCheck)
{
  // The element knows just on and off, so any non-zero check value, such as 2 for an undetermined
  // state, shows as checked.
  CCmdUI::SetCheck(nCheck);
  if (m_pUpdated)
    m_pUpdated->SetCheckedState(nCheck != 0);
}

void CWEXPOfficeCmdUI::SetRadio(BOOL bOn)
{
  // A radio mark is stored in the same flag as a check mark, so the element does not remember
  // which kind the handler asked for.
  CCmdUI::SetRadio(bOn);
  if (m_pUpdated)
    m_pUpdated->SetCheckedState(bOn);
}

void CWEXPOfficeCmdUI::SetText(LPCTSTR lpszText)
{
  CCmdUI::SetText(lpszText);
  if (m_pUpdated)
    m_pUpdated->SetTextFromUpdate(lpszText);
}

// ---------------------------------------------------------------------------------------------
// CWEXPOfficeBaseElement

CWEXPOfficeBaseElement::CWEXPOfficeBaseElement() = default;
CWEXPOfficeBaseElement::~CWEXPOfficeBaseElement() = default;

// Keys are replaced only when the text has a line end. "Save" keeps the keys set earlier,
// "Save\nS" sets "S", and "Save\n" clears them, which is why the line end is looked for even when
// the keys come out empty.
void CWEXPOfficeBaseElement::SetText(LPCTSTR lpszText)
{
  CString keys;
  SplitText(lpszText, m_strText, keys);
  if (!keys.IsEmpty() || (lpszText && std::strchr(lpszText, '\n')))
    m_strKeys = keys;
}

void CWEXPOfficeBaseElement::SetKeys(LPCTSTR lpszKeys, LPCTSTR lpszMenuKeys)
{
  m_strKeys = lpszKeys ? lpszKeys : "";
  m_strMenuKeys = lpszMenuKeys ? lpszMenuKeys : "";
}

// Update rounds repeat often and mostly bring the same answer, so the control is touched only on a
// real change. The negation also turns any non-zero BOOL into one value before the comparison.
void CWEXPOfficeBaseElement::SetEnabledState(BOOL bEnabled)
{
  if (m_bIsDisabled == !bEnabled)
    return;
  m_bIsDisabled = !bEnabled;
  ApplyState();
}

void CWEXPOfficeBaseElement::SetCheckedState(BOOL bChecked)
{
  // Compared as a plain truth value, so a handler passing 2 after 1 causes no redraw.
  if (m_bIsChecked == (bChecked != FALSE))
    return;
  m_bIsChecked = bChecked != FALSE;
  ApplyState();
}

// Unlike SetText, this pushes the new label to the control and drops the keys: an update handler's
// "Undo\tX\nU" changes the label alone. An unchanged label returns early, which spares the control
// a needless relabelling.
void CWEXPOfficeBaseElement::SetTextFromUpdate(LPCTSTR lpszText)
{
  CString label, keys;
  SplitText(lpszText, label, keys);
  if (label == m_strText)
    return;
  m_strText = label;
  ApplyState();
}

CWEXPOfficeBar* CWEXPOfficeBaseElement::GetTopLevelRibbonBar() const
{
  return m_pRibbonBar;
}

// The pointers are borrowed, not owned. Containers override this to pass the values on to their
// children, so a whole subtree is rehomed by one call on its root.
void CWEXPOfficeBaseElement::SetParents(CWEXPOfficeBar* pBar, CWEXPOfficeCategory* pCategory, CWEXPOfficePanel* pPanel,
                                        CWEXPOfficeBaseElement* pParent)
{
  m_pRibbonBar = pBar;
  m_pParentCategory = pCategory;
  m_pParentPanel = pPanel;
  m_pParent = pParent;
}

// The nearest owner wins: the element's own window, then that of the closest ancestor having one,
// then the bar's target, and last the application's main window. The result can still be null, so
// callers test it.
CWnd* CWEXPOfficeBaseElement::GetCommandTarget() const
{
  if (m_pOwnerWnd)
    return m_pOwnerWnd;
  for (const CWEXPOfficeBaseElement* p = m_pParent; p; p = p->m_pParent) {
    if (p->m_pOwnerWnd)
      return p->m_pOwnerWnd;
  }
  if (m_pRibbonBar)
    return m_pRibbonBar->GetCommandTarget();
  return AfxGetMainWnd();
}

// A group with its own images overrides the category's for everything nested inside it, the
// innermost such group first. The walk starts at the parent, so an element's own images play no
// part. Null means that there is neither such a group nor a category.
CWEXPBarImages* CWEXPOfficeBaseElement::GetSmallImages() const
{
  for (const CWEXPOfficeBaseElement* p = m_pParent; p; p = p->m_pParent) {
    if (p->IsKindOf(RUNTIME_CLASS(CWEXPOfficeButtonsGroup))) {
      if (CWEXPBarImages* pImages = const_cast<CWEXPOfficeButtonsGroup*>(static_cast<const CWEXPOfficeButtonsGroup*>(p))->GetImages())
        return pImages;
    }
  }
  return m_pParentCategory ? &m_pParentCategory->GetSmallImages() : nullptr;
}

CWEXPBarImages* CWEXPOfficeBaseElement::GetLargeImages() const
{
  return m_pParentCategory ? &m_pParentCategory->GetLargeImages() : nullptr;
}

// The element returned stays owned by its container. Containers override this to search their
// children too, and the first match wins.
CWEXPOfficeBaseElement* CWEXPOfficeBaseElement::FindByID(UINT uiCmdID)
{
  return m_nID == uiCmdID ? this : nullptr;
}

void CWEXPOfficeBaseElement::GetElementsByID(UINT uiCmdID, CWEXPOfficeElementArray& arElements)
{
  if (m_nID == uiCmdID)
    arElements.Add(this);
}

void CWEXPOfficeBaseElement::GetSubElements(std::vector<CWEXPOfficeBaseElement*>&) const {}

// Elements without a command, and separators, have no handler to ask. For the others the handler
// runs inside DoUpdate and its answers come back through m_pUpdated.
void CWEXPOfficeBaseElement::OnUpdateCmdUI(CWEXPOfficeCmdUI* pCmdUI, CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
  if (!pCmdUI || !pTarget || m_nID == 0 || m_nID == WEXP_NO_COMMAND || IsSeparator())
    return;
  pCmdUI->m_pUpdated = this;
  pCmdUI->m_nID = m_nID;
  // Cleared for each element because one pCmdUI object serves many in turn; leftovers from the
  // previous element would otherwise look like this one's answer.
  pCmdUI->m_bEnableChanged = FALSE;
  pCmdUI->m_bContinueRouting = FALSE;
  pCmdUI->DoUpdate(pTarget, bDisableIfNoHndler);
  // Unhooked at once, so a later call on the same pCmdUI object cannot change this element.
  pCmdUI->m_pUpdated = nullptr;
}

// Returns FALSE when there is no command, the element is disabled or no live window takes it. With
// a delay the message is posted and the handler runs later from the message loop; without one the
// handler has finished before this returns.
BOOL CWEXPOfficeBaseElement::NotifyCommand(BOOL bWithDelay)
{
  if (m_nID == 0 || m_nID == WEXP_NO_COMMAND || m_bIsDisabled)
    return FALSE;
  CWnd* pTarget = GetCommandTarget();
  if (!pTarget || !pTarget->GetSafeHwnd())
    return FALSE;
  const WPARAM wParam = MAKEWPARAM(static_cast<int>(m_nID), 0);
  if (bWithDelay)
    return pTarget->PostMessage(WM_COMMAND, wParam, 0);
  // The handler may rebuild the ribbon, so nothing of this element is read after the send.
  pTarget->SendMessage(WM_COMMAND, wParam, 0);
  return TRUE;
}

// Sent, not posted, so the receiver can still change the element before the menu is built from it.
// The element itself travels in WPARAM and is to be used only during the call.
void CWEXPOfficeBaseElement::OnShowPopupMenu()
{
  CWnd* pTarget = GetCommandTarget();
  if (pTarget && pTarget->GetSafeHwnd())
    pTarget->SendMessage(WEXPGetBeforeShowRibbonItemMenuMessage(), reinterpret_cast<WPARAM>(this), 0);
}

// Copies what the element says and shows, but not its place: parents, owner window and attached
// controls stay as they are in the target. ApplyState is not called here, so a control that is
// already attached keeps its old look until the next state change.
void CWEXPOfficeBaseElement::CopyFrom(const CWEXPOfficeBaseElement& src)
{
  m_nID = src.m_nID;
  m_strText = src.m_strText;
  m_strKeys = src.m_strKeys;
  m_strMenuKeys = src.m_strMenuKeys;
  m_strToolTip = src.m_strToolTip;
  m_strDescription = src.m_strDescription;
  m_nSmallImageIndex = src.m_nSmallImageIndex;
  m_nLargeImageIndex = src.m_nLargeImageIndex;
  m_bIsDisabled = src.m_bIsDisabled;
  m_bIsChecked = src.m_bIsChecked;
  m_bIsVisible = src.m_bIsVisible;
}

void CWEXPOfficeBaseElement::AddToLayout(CWEXPOfficeLayout&) {}

void CWEXPOfficeBaseElement::AddToMenu(CMenu& menu)
{
  if (m_nID == 0 || m_nID == WEXP_NO_COMMAND)
    return;
  menu.AppendMenu(MF_STRING | (m_bIsDisabled ? MF_GRAYED : 0) | (m_bIsChecked ? MF_CHECKED : 0), m_nID, m_strText);
}

// Only forgets the controls; it destroys none. Afterwards ApplyState changes nothing on screen,
// while the stored state lives on for the next controls to be attached.
void CWEXPOfficeBaseElement::DetachControls()
{
  m_pWxButtonBar = nullptr;
  m_pWxButton = nullptr;
  m_nWxButtonId = 0;
  m_pWxToolBar = nullptr;
  m_nWxToolId = 0;
  m_pWxWindow = nullptr;
}

// Pushes the stored state into whichever kinds of control are attached, so it may be called at any
// time, even with none. Overrides set their own content and then call this for the enabled state.
void CWEXPOfficeBaseElement::ApplyState()
{
  if (m_pWxButtonBar) {
    m_pWxButtonBar->EnableButton(m_nWxButtonId, !m_bIsDisabled);
    m_pWxButtonBar->ToggleButton(m_nWxButtonId, m_bIsChecked != FALSE);
  }
  if (m_pWxToolBar) {
    m_pWxToolBar->EnableTool(m_nWxToolId, !m_bIsDisabled);
    m_pWxToolBar->ToggleTool(m_nWxToolId, m_bIsChecked != FALSE);
  }
  if (m_pWxWindow) {
    m_pWxWindow->Enable(!m_bIsDisabled);
    m_pWxWindow->Refresh();
  }
}

// Neither the bar nor the button becomes the element's property. Once the bar goes away,
// DetachControls has to be called, or ApplyState would use a dead pointer.
void CWEXPOfficeBaseElement::AttachButtonBar(wxRibbonButtonBar* pBar, wxRibbonButtonBarButtonBase* pButton, int nInternalId)
{
  m_pWxButtonBar = pBar;
  m_pWxButton = pButton;
  m_nWxButtonId = nInternalId;
}

void CWEXPOfficeBaseElement::AttachToolBar(wxRibbonToolBar* pBar, int nToolId)
{
  m_pWxToolBar = pBar;
  m_nWxToolId = nToolId;
}

void CWEXPOfficeBaseElement::SetImageIndex(int nIndex, BOOL bLargeImage)
{
  (bLargeImage ? m_nLargeImageIndex : m_nSmallImageIndex) = nIndex;
}

// ---------------------------------------------------------------------------------------------
// CWEXPOfficeSeparator

void CWEXPOfficeSeparator::AddToLayout(CWEXPOfficeLayout& layout)
{
  layout.AddSeparator();
}

// The count is tested before back(), which is undefined on an empty list. Adding A, separator,
// separator, B to an empty menu gives A, separator, B; a separator at the very end stays.
void CWEXPOfficeSeparator::AddToMenu(CMenu& menu)
{
  // No separator at the top or twice in a row.
  if (menu.GetMenuItemCount() > 0 && !(menu.Items().back().nFlags & MF_SEPARATOR))
    menu.AppendMenu(MF_SEPARATOR);
}

// ---------------------------------------------------------------------------------------------
// CWEXPOfficeButton

namespace {

/// Deep copy of a menu's items into an empty popup menu.
void CopyMenuItems(const CMenu& src, CMenu& dst)
{
  // Submenus are copied level by level, so dst shares no submenu with src. A popup entry without a
  // menu object becomes an empty popup and does not end the copy.
  for (const CMenu::Item& item : src.Items()) {
    if (item.nFlags & MF_POPUP) {
      auto* pSub = new CMenu;
      pSub->CreatePopupMenu();
      if (item.pSubMenu)
        CopyMenuItems(*item.pSubMenu, *pSub);
      dst.AppendMenu(item.nFlags, reinterpret_cast<UINT_PTR>(pSub->GetSafeHmenu()), item.strText);
    } else {
      dst.AppendMenu(item.nFlags, item.nID, item.strText);
    }
  }
}

} // namespace

CWEXPOfficeButton::CWEXPOfficeButton() = default;

CWEXPOfficeButton::CWEXPOfficeButton(UINT nID, LPCTSTR lpszText, int nSmallImageIndex, int nLargeImageIndex,
                                     BOOL bAlwaysShowDescription)
{
  m_nID = nID;
  SetText(lpszText);
  m_nSmallImageIndex = nSmallImageIndex;
  m_nLargeImageIndex = nLargeImageIndex;
  m_bAlwaysShowDescription = bAlwaysShowDescription;
}

CWEXPOfficeButton::CWEXPOfficeButton(UINT nID, LPCTSTR lpszText, HICON hIcon, BOOL bAlwaysShowDescription,
                                     HICON hIconSmall, BOOL bAutoDestroyIcon, BOOL)
{
  m_nID = nID;
  SetText(lpszText);
  m_hIcon = hIcon;
  m_hIconSmall = hIconSmall;
  m_bAutoDestroyIcon = bAutoDestroyIcon;
  m_bAlwaysShowDescription = bAlwaysShowDescription;
}

// The two icon handles may be the same one, and then it must be destroyed once only. Icons are
// left alone unless the button was told to destroy them.
CWEXPOfficeButton::~CWEXPOfficeButton()
{
  RemoveAllSubItems();
  if (m_bAutoDestroyIcon) {
    WEXPDestroyIcon(m_hIcon);
    if (m_hIconSmall != m_hIcon)
      WEXPDestroyIcon(m_hIconSmall);
  }
}

// The button keeps its own copy, so the caller may change or destroy hMenu afterwards without
// effect here. A handle that resolves to no menu leaves the button without one, though the two
// flags are still taken over.
void CWEXPOfficeButton::SetMenu(HMENU hMenu, BOOL bIsDefaultCommand, BOOL bRightAlign)
{
  m_pMenu.reset();
  m_bIsDefaultCommand = bIsDefaultCommand;
  m_bRightAlign = bRightAlign;
  CMenu* pSrc = CMenu::FromHandle(hMenu);
  if (!pSrc)
    return;
  m_pMenu = std::make_unique<CMenu>();
  m_pMenu->CreatePopupMenu();
  CopyMenuItems(*pSrc, *m_pMenu);
}

// Tells whether a click sends the command or opens the menu. ID 100 without a menu: command. ID
// 100 with a menu: command only if bIsDefaultCommand was set. No ID: never a command, whatever the
// menu.
BOOL CWEXPOfficeButton::IsClickCommand() const
{
  if (m_nID == 0 || m_nID == WEXP_NO_COMMAND)
    return FALSE;
  return !HasMenu() || m_bIsDefaultCommand;
}

// Takes ownership: pSubItem must come from new and belong to no other container. With three items,
// index 1 inserts before the second, while -1, 3 or more append.
void CWEXPOfficeButton::AddSubItem(CWEXPOfficeBaseElement* pSubItem, int nIndex)
{
  if (!pSubItem)
    return;
  pSubItem->SetParents(m_pRibbonBar, m_pParentCategory, m_pParentPanel, this);
  if (nIndex < 0 || nIndex >= static_cast<int>(m_arSubItems.size()))
    m_arSubItems.push_back(pSubItem);
  else
    m_arSubItems.insert(m_arSubItems.begin() + nIndex, pSubItem);
  // The controls on show were made from the old set of items, so the bar is told that its layout
  // is out of date.
  if (m_pRibbonBar)
    m_pRibbonBar->SetDirty();
}

// Pointers handed out by GetSubItem, FindByID or GetElementsByID are invalid after this.
void CWEXPOfficeButton::RemoveAllSubItems()
{
  for (CWEXPOfficeBaseElement* p : m_arSubItems)
    delete p;
  m_arSubItems.clear();
}

CWEXPOfficeBaseElement* CWEXPOfficeButton::GetSubItem(int i) const
{
  return i >= 0 && i < GetSubItemCount() ? m_arSubItems[static_cast<size_t>(i)] : nullptr;
}

BOOL CWEXPOfficeButton::IsLarge() const
{
  return m_nLargeImageIndex >= 0 || m_hIcon != nullptr;
}

BOOL CWEXPOfficeButton::GetPicture(BOOL bLarge, CBitmap& picture) const
{
  // Emptied first, so a failed call does not leave the caller with the previous picture.
  picture.DeleteObject();
  // A small picture falls back to the large icon, but a large one does not fall back to the small
  // icon. Icons given as handles win over the image lists, which are looked up by index only when
  // there is no icon.
  HICON hIcon = bLarge ? m_hIcon : (m_hIconSmall ? m_hIconSmall : m_hIcon);
  if (const CBitmap* pIcon = WEXPIconBitmap(hIcon)) {
    picture.AttachData(pIcon->Data());
    return picture.GetSurface() != nullptr;
  }
  CWEXPBarImages* pImages = bLarge ? GetLargeImages() : GetSmallImages();
  int nIndex = bLarge ? m_nLargeImageIndex : m_nSmallImageIndex;
  return pImages && pImages->GetImage(nIndex, picture);
}

void CWEXPOfficeButton::OnClick()
{
  if (IsClickCommand())
    NotifyCommand();
  else if (HasMenu())
    OnDropDown();
}

// The attached menu comes first and the sub-items follow below it. The menu is filled anew for
// each use, so it shows their current state.
void CWEXPOfficeButton::BuildDropDownMenu(CMenu& menu)
{
  if (m_pMenu)
    CopyMenuItems(*m_pMenu, menu);
  for (CWEXPOfficeBaseElement* p : m_arSubItems)
    p->AddToMenu(menu);
}

void CWEXPOfficeButton::OnDropDown()
{
  if (!HasMenu())
    return;
  // The owner is told before the menu is built, so sub-items it adds or removes in its handler are
  // already reflected. It may also leave nothing to show, hence the count test below.
  CWEXPOfficeBaseElement::OnShowPopupMenu();
  CMenu menu;
  menu.CreatePopupMenu();
  BuildDropDownMenu(menu);
  if (menu.GetMenuItemCount() == 0)
    return;
  // Under the button when it shows, else at the pointer.
  CPoint pt;
  // The pointer position is only the default. It is replaced by the button's lower left corner on
  // screen, or the lower right one when the menu is right aligned, once a control is attached.
  wxPoint mouse = wxGetMousePosition();
  pt = CPoint(mouse.x, mouse.y);
  if (m_pWxButtonBar) {
    wxRect r = m_pWxButtonBar->GetItemRect(m_nWxButtonId);
    wxPoint corner = m_pWxButtonBar->ClientToScreen(m_bRightAlign ? r.GetBottomRight() : r.GetBottomLeft());
    pt = CPoint(corner.x, corner.y);
  } else if (m_pWxWindow) {
    wxSize sz = m_pWxWindow->GetSize();
    wxPoint corner = m_pWxWindow->ClientToScreen(wxPoint(m_bRightAlign ? sz.x : 0, sz.y));
    pt = CPoint(corner.x, corner.y);
  }
  CWnd* pTarget = GetCommandTarget();
  if (pTarget)
    menu.TrackPopupMenu((m_bRightAlign ? TPM_RIGHTALIGN : TPM_LEFTALIGN) | TPM_LEFTBUTTON, pt.x, pt.y, pTarget);
}

// Depth first with the button itself before its sub-items, so a button whose menu repeats its own
// ID is found as the button.
CWEXPOfficeBaseElement* CWEXPOfficeButton::FindByID(UINT uiCmdID)
{
  if (m_nID == uiCmdID)
    return this;
  for (CWEXPOfficeBaseElement* p : m_arSubItems) {
    if (CWEXPOfficeBaseElement* pFound = p->FindByID(uiCmdID))
      return pFound;
  }
  return nullptr;
}

void CWEXPOfficeButton::GetElementsByID(UINT uiCmdID, CWEXPOfficeElementArray& arElements)
{
  CWEXPOfficeBaseElement::GetElementsByID(uiCmdID, arElements);
  for (CWEXPOfficeBaseElement* p : m_arSubItems)
    p->GetElementsByID(uiCmdID, arElements);
}

void CWEXPOfficeButton::GetSubElements(std::vector<CWEXPOfficeBaseElement*>& arElements) const
{
  arElements.insert(arElements.end(), m_arSubItems.begin(), m_arSubItems.end());
}

// Sub-items get this button as their parent, not pParent, because GetCommandTarget and
// GetSmallImages climb that chain.
void CWEXPOfficeButton::SetParents(CWEXPOfficeBar* pBar, CWEXPOfficeCategory* pCategory, CWEXPOfficePanel* pPanel,
                                   CWEXPOfficeBaseElement* pParent)
{
  CWEXPOfficeBaseElement::SetParents(pBar, pCategory, pPanel, pParent);
  for (CWEXPOfficeBaseElement* p : m_arSubItems)
    p->SetParents(pBar, pCategory, pPanel, this);
}

void CWEXPOfficeButton::CopyFrom(const CWEXPOfficeBaseElement& src)
{
  CWEXPOfficeBaseElement::CopyFrom(src);
  // The common part is copied already, so a source of another class still passes on its text, ID
  // and state, and the button-specific members keep their values.
  const auto* pSrc = WEXP_KIND_OF(CWEXPOfficeButton, src);
  if (!pSrc)
    return;
  m_bIsDefaultCommand = pSrc->m_bIsDefaultCommand;
  m_bRightAlign = pSrc->m_bRightAlign;
  m_bAlwaysShowDescription = pSrc->m_bAlwaysShowDescription;
  m_bBackstageViewMode = pSrc->m_bBackstageViewMode;
  m_pMenu.reset();
  if (pSrc->m_pMenu) {
    m_pMenu = std::make_unique<CMenu>();
    m_pMenu->CreatePopupMenu();
    CopyMenuItems(*pSrc->m_pMenu, *m_pMenu);
  }
  // Icons stay with their owner: the copy draws the source's pictures.
  if (m_bAutoDestroyIcon) {
    WEXPDestroyIcon(m_hIcon);
    if (m_hIconSmall != m_hIcon)
      WEXPDestroyIcon(m_hIconSmall);
  }
  m_hIcon = pSrc->m_hIcon;
  m_hIconSmall = pSrc->m_hIconSmall;
  // The handles are now borrowed, so the destructor must not destroy them, and the source has to
  // outlive the copy's use of them.
  m_bAutoDestroyIcon = FALSE;
  RemoveAllSubItems();
  for (CWEXPOfficeBaseElement* pSub : pSrc->m_arSubItems) {
    // Each sub-item is rebuilt as its own runtime class. A class that cannot be created
    // dynamically yields null and is left out of the copy. The copy is filled before AddSubItem
    // gives it its parents.
    auto* pCopy = static_cast<CWEXPOfficeBaseElement*>(pSub->GetRuntimeClass()->CreateObject());
    if (!pCopy)
      continue;
    pCopy->CopyFrom(*pSub);
    AddSubItem(pCopy);
  }
}

void CWEXPOfficeButton::AddToLayout(CWEXPOfficeLayout& layout)
{
  layout.AddButton(this);
}

// A button with a menu becomes a popup entry with the same content as its drop-down, and nested
// buttons recurse through BuildDropDownMenu. Such an entry carries a submenu in place of the
// command ID.
void CWEXPOfficeButton::AddToMenu(CMenu& menu)
{
  if (m_arSubItems.empty() && !m_pMenu) {
    CWEXPOfficeBaseElement::AddToMenu(menu);
    return;
  }
  auto* pSub = new CMenu;
  pSub->CreatePopupMenu();
  BuildDropDownMenu(*pSub);
  menu.AppendMenu(MF_POPUP | (m_bIsDisabled ? MF_GRAYED : 0), reinterpret_cast<UINT_PTR>(pSub->GetSafeHmenu()),
                  m_strText);
}

void CWEXPOfficeButton::ApplyState()
{
  if (m_pWxButtonBar)
    m_pWxButtonBar->SetButtonText(m_nWxButtonId, WEXPButtonLabel(m_strText));
  CWEXPOfficeBaseElement::ApplyState();
}

// ---------------------------------------------------------------------------------------------
// CWEXPOfficeMainButton

CWEXPOfficeMainButton::CWEXPOfficeMainButton() = default;

// The index is reset first, so after a failed load no image is selected. An index outside the
// loaded strip falls back to the first: with three images, 5 or -1 becomes 0.
BOOL CWEXPOfficeMainButton::SetImage(UINT nResID, int nIndex)
{
  m_nImage = -1;
  if (!m_image.Load(nResID))
    return FALSE;
  m_nImage = nIndex >= 0 && nIndex < m_image.GetCount() ? nIndex : 0;
  return TRUE;
}

void CWEXPOfficeMainButton::SetScenicText(LPCTSTR lpszText)
{
  CString keys;
  SplitText(lpszText, m_strScenicText, keys);
}

BOOL CWEXPOfficeMainButton::GetPicture(BOOL, CBitmap& picture) const
{
  return m_image.GetImage(m_nImage, picture);
}

// No command is sent, unlike an ordinary button; the bar decides how its main menu appears.
// Without a bar the click does nothing.
void CWEXPOfficeMainButton::OnClick()
{
  if (m_pRibbonBar)
    m_pRibbonBar->ShowMainMenu();
}

// ---------------------------------------------------------------------------------------------
// CWEXPOfficeLabel

CWEXPOfficeLabel::CWEXPOfficeLabel(LPCTSTR lpszText, BOOL bIsMultiLine) : m_bIsMultiLine(bIsMultiLine)
{
  SetText(lpszText);
}

void CWEXPOfficeLabel::CopyFrom(const CWEXPOfficeBaseElement& src)
{
  CWEXPOfficeBaseElement::CopyFrom(src);
  if (const auto* p = WEXP_KIND_OF(CWEXPOfficeLabel, src))
    m_bIsMultiLine = p->m_bIsMultiLine;
}

// The static text belongs to its wx parent window, as child windows do in wxWidgets; the element
// keeps only a pointer to it.
void CWEXPOfficeLabel::AddToLayout(CWEXPOfficeLayout& layout)
{
  auto* pText = new wxStaticText(layout.GetParentWindow(), wxID_ANY, WEXPButtonLabel(m_strText));
  AttachWindow(pText);
  layout.AddStackedRow(pText);
}

// The base version skips elements without a command, which would lose the heading, so the entry is
// added here directly with ID 0.
void CWEXPOfficeLabel::AddToMenu(CMenu& menu)
{
  // A heading: shown, never chosen.
  menu.AppendMenu(MF_STRING | MF_GRAYED, 0, m_strText);
}

// ---------------------------------------------------------------------------------------------
// CWEXPOfficeCheckBox

CWEXPOfficeCheckBox::CWEXPOfficeCheckBox(UINT nID, LPCTSTR lpszText, int nCheck, BOOL bTextOnRight)
    : m_bTextOnRight(bTextOnRight)
{
  m_nID = nID;
  SetText(lpszText);
  // A third state such as 2 is stored as checked.
  m_bIsChecked = nCheck != 0;
}

// The toolkit has already flipped the box when the event arrives. ApplyState puts the stored mark
// back, and the command handler together with the next update round decides whether it changes.
// Setting the value in code raises no event, so this does not loop.
void CWEXPOfficeCheckBox::OnClick()
{
  // The mark belongs to the update handler: show the old one until it answers.
  ApplyState();
  NotifyCommand();
}

void CWEXPOfficeCheckBox::CopyFrom(const CWEXPOfficeBaseElement& src)
{
  CWEXPOfficeBaseElement::CopyFrom(src);
  if (const auto* p = WEXP_KIND_OF(CWEXPOfficeCheckBox, src))
    m_bTextOnRight = p->m_bTextOnRight;
}

void CWEXPOfficeCheckBox::AddToLayout(CWEXPOfficeLayout& layout)
{
  auto* pBox = new wxCheckBox(layout.GetParentWindow(), wxID_ANY, WEXPButtonLabel(m_strText), wxDefaultPosition,
                              wxDefaultSize, m_bTextOnRight ? 0 : wxALIGN_RIGHT);
  // The handler holds a plain pointer to this element, which must therefore live as long as the
  // box can be clicked.
  pBox->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnClick(); });
  AttachWindow(pBox);
  layout.AddStackedRow(pBox);
  ApplyState();
}

void CWEXPOfficeCheckBox::AddToMenu(CMenu& menu)
{
  menu.AppendMenu(MF_STRING | (m_bIsChecked ? MF_CHECKED : 0) | (m_bIsDisabled ? MF_GRAYED : 0), m_nID, m_strText);
}

void CWEXPOfficeCheckBox::ApplyState()
{
  if (auto* pBox = dynamic_cast<wxCheckBox*>(m_pWxWindow)) {
    // Set from the stored flag, which is also how a click gets undone until the update handler
    // agrees.
    pBox->SetValue(m_bIsChecked != FALSE);
    pBox->SetLabel(WEXPButtonLabel(m_strText));
  }
  CWEXPOfficeBaseElement::ApplyState();
}

// ---------------------------------------------------------------------------------------------
// CWEXPOfficeButtonsGroup

CWEXPOfficeButtonsGroup::CWEXPOfficeButtonsGroup(CWEXPOfficeBaseElement* pButton)
{
  AddButton(pButton);
}

CWEXPOfficeButtonsGroup::~CWEXPOfficeButtonsGroup()
{
  RemoveAll();
}

// Ownership passes to the group, and RemoveAll deletes the button. An index below 0 or past the
// last member appends.
void CWEXPOfficeButtonsGroup::AddButton(CWEXPOfficeBaseElement* pButton, int nIndex)
{
  if (!pButton)
    return;
  pButton->SetParents(m_pRibbonBar, m_pParentCategory, m_pParentPanel, this);
  if (nIndex < 0 || nIndex >= GetCount())
    m_arButtons.push_back(pButton);
  else
    m_arButtons.insert(m_arButtons.begin() + nIndex, pButton);
  if (m_pRibbonBar)
    m_pRibbonBar->SetDirty();
}

void CWEXPOfficeButtonsGroup::RemoveAll()
{
  for (CWEXPOfficeBaseElement* p : m_arButtons)
    delete p;
  m_arButtons.clear();
}

CWEXPOfficeBaseElement* CWEXPOfficeButtonsGroup::GetButton(int i) const
{
  return i >= 0 && i < GetCount() ? m_arButtons[static_cast<size_t>(i)] : nullptr;
}

// The images are copied, so the caller keeps its own. Only the first set is used, and null clears
// it, after which members fall back to an outer group's images or the category's.
void CWEXPOfficeButtonsGroup::SetImages(CWEXPBarImages* pImages, CWEXPBarImages*, CWEXPBarImages*)
{
  if (pImages)
    pImages->CopyTo(m_images);
  else
    m_images.Clear();
}

// Groups often have no ID, so a search for 0 must not stop at the group itself; the members are
// still asked.
CWEXPOfficeBaseElement* CWEXPOfficeButtonsGroup::FindByID(UINT uiCmdID)
{
  if (m_nID == uiCmdID && m_nID != 0)
    return this;
  for (CWEXPOfficeBaseElement* p : m_arButtons) {
    if (CWEXPOfficeBaseElement* pFound = p->FindByID(uiCmdID))
      return pFound;
  }
  return nullptr;
}

// Collects matches from the members only; the group itself is not added even if it has the ID.
void CWEXPOfficeButtonsGroup::GetElementsByID(UINT uiCmdID, CWEXPOfficeElementArray& arElements)
{
  for (CWEXPOfficeBaseElement* p : m_arButtons)
    p->GetElementsByID(uiCmdID, arElements);
}

void CWEXPOfficeButtonsGroup::GetSubElements(std::vector<CWEXPOfficeBaseElement*>& arElements) const
{
  arElements.insert(arElements.end(), m_arButtons.begin(), m_arButtons.end());
}

void CWEXPOfficeButtonsGroup::SetParents(CWEXPOfficeBar* pBar, CWEXPOfficeCategory* pCategory, CWEXPOfficePanel* pPanel,
                                         CWEXPOfficeBaseElement* pParent)
{
  CWEXPOfficeBaseElement::SetParents(pBar, pCategory, pPanel, pParent);
  for (CWEXPOfficeBaseElement* p : m_arButtons)
    p->SetParents(pBar, pCategory, pPanel, this);
}

// The group has no command state of its own to ask for. One pCmdUI can serve all members because
// each call sets the ID and flags afresh.
void CWEXPOfficeButtonsGroup::OnUpdateCmdUI(CWEXPOfficeCmdUI* pCmdUI, CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
  for (CWEXPOfficeBaseElement* p : m_arButtons)
    p->OnUpdateCmdUI(pCmdUI, pTarget, bDisableIfNoHndler);
}

void CWEXPOfficeButtonsGroup::AddToLayout(CWEXPOfficeLayout& layout)
{
  // One row: runs of buttons become a tool row, other members their own controls.
  auto* pRow = new wxBoxSizer(wxHORIZONTAL);
  std::vector<CWEXPOfficeBaseElement*> tools;
  // Turns the buttons gathered so far into one tool row and starts a new run. An empty run adds
  // nothing, so two combo boxes side by side get no blank row between them.
  auto flushTools = [&] {
    if (tools.empty())
      return;
    pRow->Add(layout.MakeToolRow(layout.GetParentWindow(), tools), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
    tools.clear();
  };
  for (CWEXPOfficeBaseElement* p : m_arButtons) {
    if (p->IsKindOf(RUNTIME_CLASS(CWEXPOfficeButton)) || p->IsSeparator()) {
      tools.push_back(p);
      continue;
    }
    // The pending buttons must go in before this member or the order would change: button, button,
    // combo, button gives a row of two, the combo, then a row of one.
    flushTools();
    if (auto* pCombo = DYNAMIC_DOWNCAST(CWEXPOfficeComboBox, p)) {
      if (!pCombo->GetText().IsEmpty())
        pRow->Add(new wxStaticText(layout.GetParentWindow(), wxID_ANY, WEXPButtonLabel(pCombo->GetText())), 0,
                  wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
      pRow->Add(pCombo->CreateWxControl(layout.GetParentWindow()), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
    }
  }
  // Buttons after the last combo box are still waiting here and would be missing without this
  // call.
  flushTools();
  layout.AddStackedRow(pRow);
}

void CWEXPOfficeButtonsGroup::AddToMenu(CMenu& menu)
{
  for (CWEXPOfficeBaseElement* p : m_arButtons)
    p->AddToMenu(menu);
}

// The members' controls go away with the group's row, so their pointers have to be dropped as
// well.
void CWEXPOfficeButtonsGroup::DetachControls()
{
  CWEXPOfficeBaseElement::DetachControls();
  for (CWEXPOfficeBaseElement* p : m_arButtons)
    p->DetachControls();
}

// ---------------------------------------------------------------------------------------------
// CWEXPOfficeComboBox

CWEXPOfficeComboBox::CWEXPOfficeComboBox(UINT nID, BOOL bHasEditBox, int nWidth, LPCTSTR lpszLabel, int, DWORD)
    : m_bHasEditBox(bHasEditBox), m_nWidth(nWidth)
{
  m_nID = nID;
  SplitText(lpszLabel, m_strText, m_strKeys);
}

// Returns the index of the new item. Equal texts are not merged; a lookup by text then finds the
// first of them.
int CWEXPOfficeComboBox::AddItem(LPCTSTR lpszItem, DWORD_PTR dwData)
{
  m_items.push_back(Item{CString(lpszItem ? lpszItem : ""), dwData});
  OnItemsChanged();
  return GetCount() - 1;
}

// Index -1 asks for the current text: the selected item's, or the edit text when nothing is
// selected. The pointer leads into the stored strings, so copy it before the items or the edit
// text change. Other indexes out of range give null.
LPCTSTR CWEXPOfficeComboBox::GetItem(int iIndex) const
{
  if (iIndex == -1) {
    if (m_iSelIndex >= 0)
      return m_items[static_cast<size_t>(m_iSelIndex)].text;
    return m_strEdit;
  }
  if (iIndex < 0 || iIndex >= GetCount())
    return nullptr;
  return m_items[static_cast<size_t>(iIndex)].text;
}

// Index -1 means the selection. Without one, or out of range, the result is 0, which looks the
// same as an item whose data is 0.
DWORD_PTR CWEXPOfficeComboBox::GetItemData(int iIndex) const
{
  if (iIndex == -1)
    iIndex = m_iSelIndex;
  return iIndex >= 0 && iIndex < GetCount() ? m_items[static_cast<size_t>(iIndex)].data : 0;
}

// Selects without sending the command, as opposed to OnSelectItem, which handles the user's
// choice. Passing -1 clears both the selection and the edit text.
BOOL CWEXPOfficeComboBox::SelectItem(int iIndex)
{
  if (iIndex < -1 || iIndex >= GetCount())
    return FALSE;
  m_iSelIndex = iIndex;
  m_strEdit = iIndex >= 0 ? m_items[static_cast<size_t>(iIndex)].text : CString();
  ApplyState();
  return TRUE;
}

// An exact match anywhere beats one that differs in case: with items "ARIAL" and "Arial", the text
// "Arial" gives 1, but "arial" gives 0, the first match of the second pass.
int CWEXPOfficeComboBox::FindItem(LPCTSTR lpszText) const
{
  CString text(lpszText ? lpszText : "");
  for (int i = 0; i < GetCount(); ++i) {
    if (m_items[static_cast<size_t>(i)].text == text)
      return i;
  }
  for (int i = 0; i < GetCount(); ++i) {
    if (EqualNoCase(m_items[static_cast<size_t>(i)].text, text))
      return i;
  }
  return -1;
}

BOOL CWEXPOfficeComboBox::SelectItem(LPCTSTR lpszText)
{
  int i = FindItem(lpszText);
  return i >= 0 ? SelectItem(i) : FALSE;
}

// The first item with this data wins, so data values should differ if items are selected by them.
BOOL CWEXPOfficeComboBox::SelectItem(DWORD_PTR dwData)
{
  for (int i = 0; i < GetCount(); ++i) {
    if (m_items[static_cast<size_t>(i)].data == dwData)
      return SelectItem(i);
  }
  return FALSE;
}

BOOL CWEXPOfficeComboBox::DeleteItem(int iIndex)
{
  if (iIndex < 0 || iIndex >= GetCount())
    return FALSE;
  // The selection is an index and has to follow its item: with item 4 selected, deleting 2 makes
  // it 3, deleting 4 makes it -1, and deleting 6 leaves it. The edit text is not touched.
  m_items.erase(m_items.begin() + iIndex);
  if (m_iSelIndex == iIndex)
    m_iSelIndex = -1;
  else if (m_iSelIndex > iIndex)
    --m_iSelIndex;
  OnItemsChanged();
  return TRUE;
}

void CWEXPOfficeComboBox::RemoveAllItems()
{
  m_items.clear();
  m_iSelIndex = -1;
  OnItemsChanged();
}

// The text becomes visible only while no item is selected, because ApplyState and GetItem(-1)
// prefer the selection.
void CWEXPOfficeComboBox::SetEditText(LPCTSTR lpszText)
{
  m_strEdit = lpszText ? lpszText : "";
  ApplyState();
}

void CWEXPOfficeComboBox::OnSelectItem(int iIndex)
{
  if (iIndex < 0 || iIndex >= GetCount())
    return;
  // The selection is stored before the command goes out, so that its handler can read the new
  // choice from the element.
  SelectItem(iIndex);
  NotifyCommand();
}

// A typed name that matches an item, case aside, selects that item and takes its spelling; other
// text is kept as free text with no selection. Either way the command is sent.
void CWEXPOfficeComboBox::OnEditEnter(LPCTSTR lpszText)
{
  CString text(lpszText ? lpszText : "");
  int i = FindItem(text);
  if (i >= 0) {
    SelectItem(i);
  } else {
    m_iSelIndex = -1;
    m_strEdit = text;
  }
  NotifyCommand();
}

// Without a control the flag just stays set and the list is filled when one exists. With a control
// the refill happens at once.
void CWEXPOfficeComboBox::OnItemsChanged()
{
  m_bItemsChanged = TRUE;
  ApplyState();
}

// Item data is copied as a bare value, so if it holds pointers, both boxes refer to the same
// objects.
void CWEXPOfficeComboBox::CopyFrom(const CWEXPOfficeBaseElement& src)
{
  CWEXPOfficeBaseElement::CopyFrom(src);
  const auto* p = WEXP_KIND_OF(CWEXPOfficeComboBox, src);
  if (!p)
    return;
  m_items = p->m_items;
  m_iSelIndex = p->m_iSelIndex;
  m_strEdit = p->m_strEdit;
  m_bHasEditBox = p->m_bHasEditBox;
  m_nWidth = p->m_nWidth;
  OnItemsChanged();
}

wxWindow* CWEXPOfficeComboBox::CreateWxControl(wxWindow* pParent)
{
  // Without wxTE_PROCESS_ENTER the box would not raise the enter event bound below.
  long style = (m_bHasEditBox ? wxCB_DROPDOWN : wxCB_READONLY) | wxTE_PROCESS_ENTER;
  auto* pBox = new wxComboBox(pParent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr, style);
  // The width given is the text part's; the toolkit adds its frame and arrow.
  wxSize size = pBox->GetSizeFromTextSize(wexUtils.ScaleByDPI(m_nWidth > 0 ? m_nWidth : 108));
  pBox->SetMinSize(size);
  pBox->SetSize(size);
  pBox->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) { OnSelectItem(e.GetSelection()); });
  pBox->Bind(wxEVT_TEXT_ENTER, [this, pBox](wxCommandEvent&) { OnEditEnter(pBox->GetValue().utf8_str()); });
  AttachWindow(pBox);
  // A new control starts with an empty list, even if an earlier one had been filled, so a refill
  // is forced before the state is applied.
  m_bItemsChanged = TRUE;
  ApplyState();
  return pBox;
}

void CWEXPOfficeComboBox::AddToLayout(CWEXPOfficeLayout& layout)
{
  wxWindow* pParent = layout.GetParentWindow();
  wxWindow* pBox = CreateWxControl(pParent);
  if (!m_strText.IsEmpty()) {
    auto* pRow = new wxBoxSizer(wxHORIZONTAL);
    pRow->Add(new wxStaticText(pParent, wxID_ANY, WEXPButtonLabel(m_strText)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    pRow->Add(pBox, 0, wxALIGN_CENTER_VERTICAL);
    layout.AddStackedRow(pRow);
  } else {
    layout.AddStackedRow(pBox);
  }
}

void CWEXPOfficeComboBox::ApplyState()
{
  if (auto* pBox = dynamic_cast<wxComboBox*>(m_pWxWindow)) {
    // The list is refilled only after a change, since rebuilding it on each state update would be
    // wasted work. Set drops the control's selection, so the selection or text must be restored
    // after it.
    if (m_bItemsChanged) {
      wxArrayString items;
      for (const Item& item : m_items)
        items.Add(WEXPToWx(item.text));
      pBox->Set(items);
      m_bItemsChanged = FALSE;
    }
    // Neither call raises a selection event.
    if (m_iSelIndex >= 0)
      pBox->SetSelection(m_iSelIndex);
    else
      pBox->ChangeValue(WEXPToWx(m_strEdit));
  }
  CWEXPOfficeBaseElement::ApplyState();
}

// ---------------------------------------------------------------------------------------------
// CWEXPOfficeFontComboBox

namespace {

// One installed family as the list needs it, copied so that it does not depend on the font map's
// objects.
struct FontFace
{
  CString name;
  bool monospace;
};

/// The system's font families, sorted by name without ASCII case, then by bytes.
const std::vector<FontFace>& SystemFontFaces()
{
  // Built on first use and kept for the life of the process, so fonts installed later do not
  // appear, not even after RebuildFonts.
  static const std::vector<FontFace> faces = [] {
    std::vector<FontFace> v;
    PangoFontMap* pMap = pango_cairo_font_map_get_default();
    PangoFontFamily** ppFamilies = nullptr;
    int n = 0;
    pango_font_map_list_families(pMap, &ppFamilies, &n);
    for (int i = 0; i < n; ++i)
      v.push_back(FontFace{CString(pango_font_family_get_name(ppFamilies[i])), pango_font_family_is_monospace(ppFamilies[i]) != 0});
    // Pango hands over the array but keeps the families, so only the array is freed.
    g_free(ppFamilies);
    std::sort(v.begin(), v.end(), [](const FontFace& a, const FontFace& b) {
      int c = a.name.CompareNoCase(b.name);
      // The byte comparison settles names that differ only in case, which gives a fixed order:
      // "Arial" comes before "arial", as 'A' is 0x41 and 'a' is 0x61.
      return c != 0 ? c < 0 : a.name.Str() < b.name.Str();
    });
    return v;
  }();
  return faces;
}

} // namespace

CWEXPOfficeFontComboBox::CWEXPOfficeFontComboBox() = default;

CWEXPOfficeFontComboBox::CWEXPOfficeFontComboBox(UINT nID, int nFontType, BYTE nCharSet, BYTE nPitchAndFamily, int nWidth)
    : CWEXPOfficeComboBox(nID, TRUE, nWidth), m_nFontType(nFontType), m_nCharSet(nCharSet),
      m_nPitchAndFamily(nPitchAndFamily)
{
  RebuildFonts();
}

CWEXPOfficeFontComboBox::~CWEXPOfficeFontComboBox() = default;

// Refills the list from the system fonts, narrowed by the pitch, and selects the earlier font
// again by name if it is still listed. Descriptions returned earlier by GetFontDesc are destroyed
// here.
void CWEXPOfficeFontComboBox::RebuildFonts()
{
  // Copied into a string of its own, because GetItem points into m_items, which is cleared next.
  CString selected = m_iSelIndex >= 0 ? CString(GetItem(m_iSelIndex)) : CString();
  m_items.clear();
  m_fonts.clear();
  m_iSelIndex = -1;
  // Only the low two bits count here: 0x31 & 0x03 is 1 and keeps just the monospaced families,
  // while 0x22 & 0x03 is 2 and keeps them all.
  const bool bFixedOnly = (m_nPitchAndFamily & 0x03) == 1;
  for (const FontFace& face : SystemFontFaces()) {
    if (bFixedOnly && !face.monospace)
      continue;
    auto pDesc = std::make_unique<CWEXPFontDesc>();
    pDesc->m_strName = face.name;
    pDesc->m_nType = m_nFontType;
    pDesc->m_nCharSet = m_nCharSet;
    pDesc->m_nPitchAndFamily = static_cast<BYTE>(face.monospace ? 1 : 2);
    // The item's data is a bare pointer to the description that m_fonts owns. It stays valid while
    // m_fonts grows, since moving a unique_ptr does not move its object, but the two lists must be
    // cleared together.
    m_items.push_back(Item{face.name, reinterpret_cast<DWORD_PTR>(pDesc.get())});
    m_fonts.push_back(std::move(pDesc));
  }
  if (!selected.IsEmpty())
    CWEXPOfficeComboBox::SelectItem(static_cast<LPCTSTR>(selected));
  OnItemsChanged();
}

// FALSE means that no listed font matched, yet the box does change: it shows the wanted name as
// free text. The selection is dropped first, because a selected item would hide the edit text.
BOOL CWEXPOfficeFontComboBox::SelectItem(LPCTSTR lpszText)
{
  if (CWEXPOfficeComboBox::SelectItem(lpszText))
    return TRUE;
  // Not installed: the box reads the name, as the user asked for it.
  m_iSelIndex = -1;
  SetEditText(lpszText);
  return FALSE;
}

const CWEXPFontDesc* CWEXPOfficeFontComboBox::GetFontDesc(int iItem) const
{
  if (iItem == -1)
    iItem = m_iSelIndex;
  if (iItem < 0 || iItem >= GetCount())
    return nullptr;
  // The cast holds only as long as each item's data is a font description, as RebuildFonts makes
  // it. An item added through AddItem with other data would break it.
  return reinterpret_cast<const CWEXPFontDesc*>(m_items[static_cast<size_t>(iItem)].data);
}

void CWEXPOfficeFontComboBox::CopyFrom(const CWEXPOfficeBaseElement& src)
{
  // Goes to the base element directly and skips the combo box's copy, whose item data would point
  // to descriptions owned by the source. The common combo members are therefore copied by hand and
  // the list is built anew.
  CWEXPOfficeBaseElement::CopyFrom(src);
  const auto* p = WEXP_KIND_OF(CWEXPOfficeFontComboBox, src);
  if (!p)
    return;
  m_nFontType = p->m_nFontType;
  m_nCharSet = p->m_nCharSet;
  m_nPitchAndFamily = p->m_nPitchAndFamily;
  m_bHasEditBox = p->m_bHasEditBox;
  m_nWidth = p->m_nWidth;
  m_iSelIndex = -1;
  // Needs the type, character set and pitch copied above, since they decide which fonts are listed
  // and what their descriptions say. The source's selection is then found by name, not by index,
  // because the two lists may differ.
  RebuildFonts();
  if (p->m_iSelIndex >= 0)
    CWEXPOfficeComboBox::SelectItem(p->GetItem(p->m_iSelIndex));
  else
    m_strEdit = p->m_strEdit;
}
