#pragma once
// Controls.h: the dialog controls with MFC's names (CStatic, CButton, CEdit, CListBox, CComboBox,
// CSpinButtonCtrl, CSliderCtrl, CProgressCtrl, CListCtrl, CHeaderCtrl, CToolTipCtrl) on toolkit
// controls.
//
// Rules every control keeps:
// - Only the user's actions notify the parent (BN_CLICKED, EN_CHANGE, LBN_SELCHANGE,
//   CBN_SELCHANGE, LVN_ITEMCHANGED, WM_HSCROLL ...). Selecting, checking or setting a text from
//   code notifies nobody.
// - A control's items and state live with its toolkit window, not with the C++ object, so a
//   member bound later with DDX_Control (or Attach) sees what was put in before, and its
//   virtuals (DrawItem, MeasureItem ...) are the ones called from then on.
// - Texts are UTF-8; indexes into texts (SetSel, GetSel) count bytes, as CString does.
// - Sorted lists (LBS_SORT, CBS_SORT) insert before the first entry that compares greater
//   without ASCII case, then by bytes; SelectString prefers an equal entry to a prefix match.

#include "wexgui/Wnd.h"

#include "platform/DC.h"
#include "platform/Gdi.h"

#include <vector>

using DWORD_PTR = std::uintptr_t;
using INT_PTR = std::intptr_t;

// ---- styles -----------------------------------------------------------------------------------

constexpr DWORD SS_LEFT = 0x0000, SS_CENTER = 0x0001, SS_RIGHT = 0x0002, SS_NOPREFIX = 0x0080,
                SS_NOTIFY = 0x0100, SS_CENTERIMAGE = 0x0200, SS_SUNKEN = 0x1000;

constexpr DWORD BS_PUSHBUTTON = 0x0000, BS_DEFPUSHBUTTON = 0x0001, BS_CHECKBOX = 0x0002,
                BS_AUTOCHECKBOX = 0x0003, BS_RADIOBUTTON = 0x0004, BS_3STATE = 0x0005, BS_AUTO3STATE = 0x0006,
                BS_GROUPBOX = 0x0007, BS_AUTORADIOBUTTON = 0x0009, BS_TYPEMASK = 0x000F, BS_LEFTTEXT = 0x0020,
                BS_PUSHLIKE = 0x1000, BS_MULTILINE = 0x2000, BS_NOTIFY = 0x4000;
constexpr int BST_UNCHECKED = 0, BST_CHECKED = 1, BST_INDETERMINATE = 2;

constexpr DWORD ES_LEFT = 0x0000, ES_CENTER = 0x0001, ES_RIGHT = 0x0002, ES_MULTILINE = 0x0004,
                ES_UPPERCASE = 0x0008, ES_LOWERCASE = 0x0010, ES_PASSWORD = 0x0020, ES_AUTOVSCROLL = 0x0040,
                ES_AUTOHSCROLL = 0x0080, ES_NOHIDESEL = 0x0100, ES_READONLY = 0x0800, ES_WANTRETURN = 0x1000,
                ES_NUMBER = 0x2000;

constexpr DWORD LBS_NOTIFY = 0x0001, LBS_SORT = 0x0002, LBS_NOREDRAW = 0x0004, LBS_MULTIPLESEL = 0x0008,
                LBS_OWNERDRAWFIXED = 0x0010, LBS_OWNERDRAWVARIABLE = 0x0020, LBS_HASSTRINGS = 0x0040,
                LBS_USETABSTOPS = 0x0080, LBS_NOINTEGRALHEIGHT = 0x0100, LBS_EXTENDEDSEL = 0x0800,
                LBS_DISABLENOSCROLL = 0x1000, LBS_NOSEL = 0x4000,
                LBS_STANDARD = LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER;
constexpr int LB_OKAY = 0, LB_ERR = -1, LB_ERRSPACE = -2;

constexpr DWORD CBS_SIMPLE = 0x0001, CBS_DROPDOWN = 0x0002, CBS_DROPDOWNLIST = 0x0003, CBS_TYPEMASK = 0x0003,
                CBS_OWNERDRAWFIXED = 0x0010, CBS_OWNERDRAWVARIABLE = 0x0020, CBS_AUTOHSCROLL = 0x0040,
                CBS_SORT = 0x0100, CBS_HASSTRINGS = 0x0200, CBS_NOINTEGRALHEIGHT = 0x0400;
constexpr int CB_OKAY = 0, CB_ERR = -1, CB_ERRSPACE = -2;

constexpr DWORD UDS_WRAP = 0x0001, UDS_SETBUDDYINT = 0x0002, UDS_ALIGNRIGHT = 0x0004, UDS_ALIGNLEFT = 0x0008,
                UDS_AUTOBUDDY = 0x0010, UDS_ARROWKEYS = 0x0020, UDS_HORZ = 0x0040, UDS_NOTHOUSANDS = 0x0080;
constexpr int UD_MAXVAL = 0x7FFF, UD_MINVAL = -UD_MAXVAL;

constexpr DWORD TBS_AUTOTICKS = 0x0001, TBS_VERT = 0x0002, TBS_HORZ = 0x0000, TBS_TOP = 0x0004,
                TBS_BOTTOM = 0x0000, TBS_LEFT = 0x0004, TBS_RIGHT = 0x0000, TBS_BOTH = 0x0008,
                TBS_NOTICKS = 0x0010, TBS_ENABLESELRANGE = 0x0020, TBS_NOTHUMB = 0x0080;
// Trackbar codes of WM_HSCROLL and WM_VSCROLL (the low word of wParam).
constexpr UINT TB_LINEUP = 0, TB_LINEDOWN = 1, TB_PAGEUP = 2, TB_PAGEDOWN = 3, TB_THUMBPOSITION = 4,
               TB_THUMBTRACK = 5, TB_TOP = 6, TB_BOTTOM = 7, TB_ENDTRACK = 8;

constexpr DWORD PBS_SMOOTH = 0x01, PBS_VERTICAL = 0x04;

constexpr DWORD LVS_ICON = 0x0000, LVS_REPORT = 0x0001, LVS_SMALLICON = 0x0002, LVS_LIST = 0x0003,
                LVS_TYPEMASK = 0x0003, LVS_SINGLESEL = 0x0004, LVS_SHOWSELALWAYS = 0x0008,
                LVS_SORTASCENDING = 0x0010, LVS_SORTDESCENDING = 0x0020, LVS_NOLABELWRAP = 0x0080,
                LVS_EDITLABELS = 0x0200, LVS_OWNERDRAWFIXED = 0x0400, LVS_NOCOLUMNHEADER = 0x4000,
                LVS_NOSORTHEADER = 0x8000;
constexpr DWORD LVS_EX_GRIDLINES = 0x0001, LVS_EX_CHECKBOXES = 0x0004, LVS_EX_FULLROWSELECT = 0x0020,
                LVS_EX_REGIONAL = 0x0200;
constexpr UINT LVIF_TEXT = 0x0001, LVIF_IMAGE = 0x0002, LVIF_PARAM = 0x0004, LVIF_STATE = 0x0008;
constexpr UINT LVIS_FOCUSED = 0x0001, LVIS_SELECTED = 0x0002;
constexpr UINT LVNI_ALL = 0x0000, LVNI_FOCUSED = 0x0001, LVNI_SELECTED = 0x0002;
constexpr int LVCFMT_LEFT = 0x0000, LVCFMT_RIGHT = 0x0001, LVCFMT_CENTER = 0x0002;
constexpr int LVSCW_AUTOSIZE = -1, LVSCW_AUTOSIZE_USEHEADER = -2;

// ---- notifications (WM_NOTIFY codes) --------------------------------------------------------------

constexpr UINT NM_FIRST = 0u;
constexpr UINT NM_CLICK = NM_FIRST - 2, NM_DBLCLK = NM_FIRST - 3, NM_RCLICK = NM_FIRST - 5;
constexpr UINT LVN_FIRST = 0u - 100u;
constexpr UINT LVN_ITEMCHANGED = LVN_FIRST - 1, LVN_COLUMNCLICK = LVN_FIRST - 8;
constexpr UINT UDN_FIRST = 0u - 721u;
constexpr UINT UDN_DELTAPOS = UDN_FIRST - 1;
constexpr UINT TTN_FIRST = 0u - 520u;

struct NMUPDOWN
{
  NMHDR hdr;
  int iPos;    ///< the position before the change
  int iDelta;  ///< the proposed change; a handler may change it, or return nonzero to refuse
};
using LPNMUPDOWN = NMUPDOWN*;

struct NMLISTVIEW
{
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
};
using LPNMLISTVIEW = NMLISTVIEW*;

struct NMITEMACTIVATE
{
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
  UINT uKeyFlags;
};
using LPNMITEMACTIVATE = NMITEMACTIVATE*;

// ---- owner drawing ----------------------------------------------------------------------------------

constexpr UINT ODT_LISTBOX = 2, ODT_COMBOBOX = 3, ODT_LISTVIEW = 102;
constexpr UINT ODA_DRAWENTIRE = 0x0001, ODA_SELECT = 0x0002, ODA_FOCUS = 0x0004;
constexpr UINT ODS_SELECTED = 0x0001, ODS_GRAYED = 0x0002, ODS_DISABLED = 0x0004, ODS_CHECKED = 0x0008,
               ODS_FOCUS = 0x0010;

struct DRAWITEMSTRUCT
{
  UINT CtlType;
  UINT CtlID;
  UINT itemID;  ///< (UINT)-1 for an empty list that has the focus
  UINT itemAction;
  UINT itemState;
  HWND hwndItem;
  HDC hDC;      ///< a platform CDC on the item's part of the window, in client coordinates
  RECT rcItem;
  DWORD_PTR itemData;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

struct MEASUREITEMSTRUCT
{
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemWidth;
  UINT itemHeight;
  DWORD_PTR itemData;
};
using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;

struct DELETEITEMSTRUCT
{
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  HWND hwndItem;
  DWORD_PTR itemData;
};
using LPDELETEITEMSTRUCT = DELETEITEMSTRUCT*;

/// Low word: the average character width of the dialog font; high word: its height.
LONG GetDialogBaseUnits();

/// Makes font the platform font that matches pWnd's toolkit font (the toolkit's default font
/// without a window), for drawing the window on the platform CDC.
BOOL CreateWindowFont(CFont& font, const CWnd* pWnd);

// ---- base of the controls ---------------------------------------------------------------------------

/// What the controls share: creation of their toolkit control with an id under a parent, and
/// the notifications to that parent.
class CWexControl : public CWnd
{
  DECLARE_DYNAMIC(CWexControl)

public:
  /// Sends the parent WM_COMMAND with this control's id and nCode (what a user action does).
  void NotifyParentCommand(UINT nCode);
  /// Sends the parent WM_NOTIFY with this control's id, handle and nCode in the header of
  /// pNotify (which holds at least an NMHDR); returns the parent's answer.
  LRESULT NotifyParent(UINT nCode, NMHDR* pNotify);
  /// Makes the control with its text under pParentWnd; every class's Create comes here.
  BOOL CreateControl(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  /// A window's text as the user sees it: an edit's or combo box's value, a caption.
  static CString GetTextOf(const CWnd* pWnd);
  /// Sets that text without notifying anybody.
  static void SetTextOf(CWnd* pWnd, LPCTSTR lpszText);

protected:
  CWexControl() = default;
  UINT m_nCreateID = 0;
};

class CStatic : public CWexControl
{
  DECLARE_DYNAMIC(CStatic)

public:
  CStatic() = default;
  /// A text: "&" marks a mnemonic unless SS_NOPREFIX.
  BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF);
  wxWindow* CreateNativeWindow(CREATESTRUCT& cs, wxWindow* pParent) override;
};

/// Push buttons, check boxes, radio buttons and group boxes, by the BS_ type of the style.
/// Non-automatic check boxes and radio buttons (BS_CHECKBOX, BS_RADIOBUTTON, BS_3STATE) keep
/// their state when clicked: the parent sets it in its BN_CLICKED handler.
class CButton : public CWexControl
{
  DECLARE_DYNAMIC(CButton)

public:
  CButton() = default;
  BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  wxWindow* CreateNativeWindow(CREATESTRUCT& cs, wxWindow* pParent) override;

  /// BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE; 0 for push buttons and group boxes.
  int GetCheck() const;
  void SetCheck(int nCheck);
  UINT GetButtonStyle() const { return GetStyle() & 0xFFFF; }
  BOOL IsPushButton() const;
  /// The user's click, as the toolkit would deliver it: toggles automatic buttons and sends
  /// BN_CLICKED. Tests press buttons through this.
  void Click();
};

/// A single- or multi-line edit. SetWindowText and the other setters change the text quietly;
/// typing sends EN_CHANGE. EN_KILLFOCUS is not sent again while its handler runs, so a
/// message box shown by a validation does not start it once more.
class CEdit : public CWexControl
{
  DECLARE_DYNAMIC(CEdit)

public:
  CEdit() = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  wxWindow* CreateNativeWindow(CREATESTRUCT& cs, wxWindow* pParent) override;

  /// Byte offsets of the selection.
  void GetSel(int& nStartChar, int& nEndChar) const;
  DWORD GetSel() const;
  /// -1 as the start removes the selection; an end of -1 selects to the end.
  void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
  void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE);
  /// Replaces the selection from code (no EN_CHANGE).
  void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
  /// At most nChars characters can be typed; 0 removes the limit.
  void LimitText(int nChars = 0);
  void SetLimitText(UINT nMax) { LimitText(static_cast<int>(nMax)); }
  UINT GetLimitText() const;
  BOOL SetReadOnly(BOOL bReadOnly = TRUE);
  int GetLineCount() const;
  int LineLength(int nLine = -1) const;
  int GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const;
  BOOL GetModify() const;
  void SetModify(BOOL bModified = TRUE);
  void Clear();
  void Copy();
  void Cut();
  void Paste();
  BOOL Undo();
  BOOL CanUndo() const;
  /// The user pasting text over the whole edit, as the toolkit would deliver it: replaces the
  /// text (cut at the limit) and sends EN_CHANGE. Tests type through this.
  void TypeText(LPCTSTR lpszText);
  /// The focus leaving the edit as the user would move it: sends EN_KILLFOCUS.
  void LoseFocus();
};

/// A list box drawn by us, so that owner-drawn list boxes (LBS_OWNERDRAWFIXED or VARIABLE)
/// get DrawItem, MeasureItem and DeleteItem calls as MFC gives them. The item DC of DrawItem
/// is a platform CDC with the list box's font selected. User choices notify the parent
/// (LBN_SELCHANGE, LBN_DBLCLK) with or without LBS_NOTIFY.
class CListBox : public CWexControl
{
  DECLARE_DYNAMIC(CListBox)

public:
  CListBox() = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  wxWindow* CreateNativeWindow(CREATESTRUCT& cs, wxWindow* pParent) override;

  int GetCount() const;
  /// Appends, or with LBS_SORT inserts in order; returns the index or LB_ERR.
  int AddString(LPCTSTR lpszItem);
  /// At nIndex (-1: the end), never sorted.
  int InsertString(int nIndex, LPCTSTR lpszItem);
  /// Returns the number of items left, or LB_ERR.
  int DeleteString(UINT nIndex);
  void ResetContent();
  int GetText(int nIndex, LPTSTR lpszBuffer) const;
  void GetText(int nIndex, CString& rString) const;
  int GetTextLen(int nIndex) const;
  DWORD_PTR GetItemData(int nIndex) const;
  int SetItemData(int nIndex, DWORD_PTR dwItemData);
  void* GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
  int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData)); }

  /// Single selection: the selected item or LB_ERR. Multiple selection: the caret item.
  int GetCurSel() const;
  /// Single selection only; -1 clears it. Returns LB_ERR for -1 or a bad index.
  int SetCurSel(int nSelect);
  /// Select-string search from after nStartAfter (see ControlRules.h); selects the match and
  /// returns its index, or LB_ERR.
  int SelectString(int nStartAfter, LPCTSTR lpszItem);
  int FindString(int nStartAfter, LPCTSTR lpszItem) const;
  int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;
  // multiple selection
  int GetSel(int nIndex) const;
  int SetSel(int nIndex, BOOL bSelect = TRUE);
  int GetSelCount() const;
  int GetSelItems(int nMaxItems, LPINT rgIndex) const;
  int GetCaretIndex() const;
  int SetCaretIndex(int nIndex, BOOL bScroll = TRUE);

  int GetTopIndex() const;
  int SetTopIndex(int nIndex);
  int GetItemHeight(int nIndex) const;
  int SetItemHeight(int nIndex, UINT cyItemHeight);
  int GetItemRect(int nIndex, LPRECT lpRect) const;
  /// The nearest item; bOutside TRUE when the point is not on it.
  UINT ItemFromPoint(CPoint pt, BOOL& bOutside) const;
  void SetHorizontalExtent(int cxExtent) { (void)cxExtent; }

  // owner drawing
  /// Draws one item of an owner-drawn list; the base draws the item's text with the system's
  /// selection colours.
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  /// Called once for LBS_OWNERDRAWFIXED (item 0, when the list first lays out) and for each
  /// new item with LBS_OWNERDRAWVARIABLE; itemHeight comes in as the font's line height.
  virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
  /// Called for each item of an owner-drawn list that is deleted; the base does nothing,
  /// as the items' data belong to the caller.
  virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);

  /// The user's choice of an item, as a click would make it: selects it and sends
  /// LBN_SELCHANGE (and LBN_DBLCLK when bDouble). Tests choose through this.
  void ClickItem(int nIndex, BOOL bDouble = FALSE);
  /// Asks MeasureItem again for the item heights not set with SetItemHeight; DDX_Control
  /// calls it when a member takes the list over, so that the member's MeasureItem counts.
  void RemeasureItems();
};

/// Drop-down lists (CBS_DROPDOWNLIST) and editable combo boxes (CBS_DROPDOWN, CBS_SIMPLE).
class CComboBox : public CWexControl
{
  DECLARE_DYNAMIC(CComboBox)

public:
  CComboBox() = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  wxWindow* CreateNativeWindow(CREATESTRUCT& cs, wxWindow* pParent) override;

  int GetCount() const;
  int AddString(LPCTSTR lpszString);
  int InsertString(int nIndex, LPCTSTR lpszString);
  int DeleteString(UINT nIndex);
  void ResetContent();
  int GetLBText(int nIndex, LPTSTR lpszText) const;
  void GetLBText(int nIndex, CString& rString) const;
  int GetLBTextLen(int nIndex) const;
  DWORD_PTR GetItemData(int nIndex) const;
  int SetItemData(int nIndex, DWORD_PTR dwItemData);
  void* GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
  int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData)); }
  int GetCurSel() const;
  /// -1 clears the selection (and the edit text).
  int SetCurSel(int nSelect);
  int SelectString(int nStartAfter, LPCTSTR lpszString);
  int FindString(int nStartAfter, LPCTSTR lpszString) const;
  int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;
  BOOL LimitText(int nMaxChars);
  void ShowDropDown(BOOL bShowIt = TRUE);
  BOOL GetDroppedState() const;
  int SetDroppedWidth(UINT nWidth) { return static_cast<int>(nWidth); }

  /// The user's choice from the list: selects it and sends CBN_SELCHANGE.
  void ChooseItem(int nIndex);
  /// The user's typing into the edit part: sends CBN_EDITCHANGE.
  void TypeText(LPCTSTR lpszText);
};

/// An up-down control. With UDS_SETBUDDYINT, every position set (from code or by the arrows)
/// is clamped to the range and written into the buddy window. The arrows read the buddy's
/// number first, ask the parent with UDN_DELTAPOS (nonzero refuses), move the position and
/// send WM_VSCROLL (WM_HSCROLL with UDS_HORZ) with SB_THUMBPOSITION.
class CSpinButtonCtrl : public CWexControl
{
  DECLARE_DYNAMIC(CSpinButtonCtrl)

public:
  CSpinButtonCtrl() = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  wxWindow* CreateNativeWindow(CREATESTRUCT& cs, wxWindow* pParent) override;

  /// Either way round; the up arrow moves towards nUpper.
  void SetRange(short nLower, short nUpper) { SetRange32(nLower, nUpper); }
  void SetRange32(int nLower, int nUpper);
  void GetRange(int& nLower, int& nUpper) const { GetRange32(nLower, nUpper); }
  void GetRange32(int& nLower, int& nUpper) const;
  /// Returns the previous position.
  int SetPos(int nPos) { return SetPos32(nPos); }
  int SetPos32(int nPos);
  /// The position; with a buddy number, the buddy's text read again and clamped. *pbError
  /// is set when the buddy holds no number (the last position is returned then). Buddy
  /// numbers are written without thousands separators.
  int GetPos() const { return GetPos32(); }
  int GetPos32(BOOL* pbError = nullptr) const;
  CWnd* SetBuddy(CWnd* pWndBuddy);
  CWnd* GetBuddy() const;
  int SetBase(int nBase);
  int GetBase() const;
  BOOL SetAccel(int nAccel, const void* pAccel) { (void)nAccel, (void)pAccel; return TRUE; }

  /// The user pressing an arrow (+1 up, -1 down) as described above.
  void ClickArrow(int nDirection);
};

/// A trackbar. Dragging and the keys send WM_HSCROLL (WM_VSCROLL with TBS_VERT) with the TB_
/// codes to the parent; SetPos from code sends nothing.
class CSliderCtrl : public CWexControl
{
  DECLARE_DYNAMIC(CSliderCtrl)

public:
  CSliderCtrl() = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  wxWindow* CreateNativeWindow(CREATESTRUCT& cs, wxWindow* pParent) override;

  void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
  void GetRange(int& nMin, int& nMax) const;
  void SetRangeMin(int nMin, BOOL bRedraw = FALSE);
  void SetRangeMax(int nMax, BOOL bRedraw = FALSE);
  int GetRangeMin() const;
  int GetRangeMax() const;
  /// Clamped to the range.
  void SetPos(int nPos);
  int GetPos() const;
  void SetTicFreq(int nFreq);
  int SetPageSize(int nSize);
  int GetPageSize() const;
  int SetLineSize(int nSize);
  int GetLineSize() const;

  /// The user moving the thumb to nPos: TB_THUMBTRACK, then TB_THUMBPOSITION and TB_ENDTRACK.
  void DragTo(int nPos);
};

class CProgressCtrl : public CWexControl
{
  DECLARE_DYNAMIC(CProgressCtrl)

public:
  CProgressCtrl() = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  wxWindow* CreateNativeWindow(CREATESTRUCT& cs, wxWindow* pParent) override;

  void SetRange(short nLower, short nUpper) { SetRange32(nLower, nUpper); }
  void SetRange32(int nLower, int nUpper);
  void GetRange(int& nLower, int& nUpper) const;
  /// Each returns the previous position; positions stay within the range.
  int SetPos(int nPos);
  int GetPos() const;
  int OffsetPos(int nPos);
  int SetStep(int nStep);
  int StepIt();
};

class CListCtrl;

/// The column header of a report list (CListCtrl::GetHeaderCtrl).
class CHeaderCtrl : public CWnd
{
  DECLARE_DYNAMIC(CHeaderCtrl)

public:
  CHeaderCtrl() = default;
  int GetItemCount() const;
  /// The title of column nPos, or an empty text.
  CString GetItemText(int nPos) const;
  BOOL GetItemRect(int nIndex, LPRECT lpRect) const;

private:
  friend class CListCtrl;
  const CListCtrl* m_pList = nullptr;
};

/// A report-style list (LVS_REPORT): rows of texts with item data. User selection sends
/// LVN_ITEMCHANGED, a double click or Enter NM_DBLCLK, a column click LVN_COLUMNCLICK;
/// selecting from code sends nothing.
class CListCtrl : public CWexControl
{
  DECLARE_DYNAMIC(CListCtrl)

public:
  CListCtrl();
  ~CListCtrl() override;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  wxWindow* CreateNativeWindow(CREATESTRUCT& cs, wxWindow* pParent) override;

  DWORD SetExtendedStyle(DWORD dwNewStyle);
  DWORD GetExtendedStyle() const;
  int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                   int nSubItem = -1);
  BOOL DeleteColumn(int nCol);
  int GetColumnCount() const;
  int GetColumnWidth(int nCol) const;
  BOOL SetColumnWidth(int nCol, int cx);
  CHeaderCtrl* GetHeaderCtrl();

  int GetItemCount() const;
  int InsertItem(int nItem, LPCTSTR lpszItem);
  int InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
  int InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage, LPARAM lParam);
  BOOL DeleteItem(int nItem);
  BOOL DeleteAllItems();
  BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
  CString GetItemText(int nItem, int nSubItem) const;
  BOOL SetItemData(int nItem, DWORD_PTR dwData);
  DWORD_PTR GetItemData(int nItem) const;
  /// LVIS_SELECTED and LVIS_FOCUSED.
  BOOL SetItemState(int nItem, UINT nState, UINT nMask);
  UINT GetItemState(int nItem, UINT nMask) const;
  int GetSelectedCount() const;
  /// The next item after nItem (-1: from the top) with the LVNI_ flags, or -1.
  int GetNextItem(int nItem, int nFlags) const;
  int GetSelectionMark() const;
  BOOL EnsureVisible(int nItem, BOOL bPartialOK);
  BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;

  /// The user clicking row nItem (double click when bDouble), as the toolkit would deliver it.
  void ClickItem(int nItem, BOOL bDouble = FALSE);

private:
  CHeaderCtrl m_header;
};

/// Tooltips of windows: each tool's text shows when the mouse rests on its window.
class CToolTipCtrl : public CWnd
{
  DECLARE_DYNAMIC(CToolTipCtrl)

public:
  CToolTipCtrl() = default;
  /// Remembers the owner; there is no window of its own.
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
  BOOL AddTool(CWnd* pWnd, LPCTSTR lpszText = nullptr, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
  void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
  void UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
  void Activate(BOOL bActivate);
  void RelayEvent(LPMSG lpMsg) { (void)lpMsg; }
  void SetMaxTipWidth(int nWidth) { (void)nWidth; }
  /// The text of pWnd's tool, or an empty text.
  CString GetToolText(CWnd* pWnd) const;
  int GetToolCount() const { return static_cast<int>(m_tools.size()); }

private:
  struct Tool
  {
    HWND hWnd;
    CString strText;
  };
  void Apply(const Tool& tool) const;
  std::vector<Tool> m_tools;
  BOOL m_bActive = TRUE;
  CWnd* m_pOwner = nullptr;
};
