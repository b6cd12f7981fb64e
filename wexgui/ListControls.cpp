// ListControls.cpp: list boxes (drawn by us, owner drawing included), combo boxes and
// report lists with their header.

#include "wexgui/ControlSupport.h"

#include "wexgui/ControlRules.h"
#include "wexgui/PaintDC.h"

#include "platform/DC.h"

#include <wx/combobox.h>
#include <wx/dc.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/vlbox.h>

#include <algorithm>
#include <cstring>

using namespace wexctl;

// ---- CListBox -------------------------------------------------------------------------------------

namespace {

COLORREF ToColorRef(const wxColour& c)
{
  return RGB(c.Red(), c.Green(), c.Blue());
}

// Keeps the rows itself in m_items; the toolkit's base class knows only a row count, the selection
// and the current row. Changes to the rows go through Insert, Erase or Clear, which alter m_items
// first and then call WriteSelection to bring the toolkit back in step. User actions travel the
// other way, through the events bound in the constructor. CListBox forwards its calls here and is
// called back for measuring, drawing and deleting when the style asks for owner drawing.
class WexListBox : public wxVListBox
{
public:
  struct Item
  {
    CString text;
    DWORD_PTR data = 0;
    // Stays 0 until Measure or SetHeight fills it. Height treats 0 as not measured and falls back
    // to the common height.
    int height = 0;      // owner-drawn variable lists
    // A copy of the toolkit's selection that moves with its item when rows are inserted or erased.
    // Code that selects a row in a multiple selection list has to set this too, or the next
    // WriteSelection undoes the change.
    bool selected = false;  // multiple selection
  };

  WexListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, DWORD style)
    : wxVListBox(parent, id, pos, size,
                 ((style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) ? wxLB_MULTIPLE : 0) | wxBORDER_THEME),
      m_style(style)
  {
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX));
    Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
      // A change made by code runs under a Quiet and must not reach the parent as a user's choice.
      // ReadSelection comes before the notification so that a handler which inserts or deletes
      // rows at once works from current flags.
      if (IsQuiet(this))
        return;
      ReadSelection();
      NotifyCommand(this, LBN_SELCHANGE);
    });
    Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { NotifyCommand(this, LBN_DBLCLK); });
  }

  bool Multi() const { return HasMultipleSelection(); }
  bool OwnerDraw() const { return (m_style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
  bool Variable() const { return (m_style & LBS_OWNERDRAWVARIABLE) != 0; }
  bool Sorted() const { return (m_style & LBS_SORT) != 0; }
  // Null when no CListBox is attached to this window, so the callers test it. The const_cast is
  // there because the const measuring and drawing overrides need the owner as well.
  CListBox* Owner() const { return dynamic_cast<CListBox*>(CWnd::FromWxWindow(const_cast<WexListBox*>(this))); }

  // Copies every row's text for the search and sort helpers, so each sorted add or search costs
  // time in proportion to the list's length.
  std::vector<CString> Texts() const
  {
    std::vector<CString> t;
    t.reserve(m_items.size());
    for (const Item& i : m_items)
      t.push_back(i.text);
    return t;
  }
  int Count() const { return static_cast<int>(m_items.size()); }
  bool Valid(int n) const { return n >= 0 && n < Count(); }
  Item& At(int n) { return m_items[static_cast<size_t>(n)]; }
  const Item& At(int n) const { return m_items[static_cast<size_t>(n)]; }

  // The selection of the toolkit read into the items (multiple selection only).
  void ReadSelection()
  {
    if (!Multi())
      return;
    for (int i = 0; i < Count(); ++i)
      At(i).selected = IsSelected(static_cast<size_t>(i));
  }
  // The items' selection shown again after the rows moved.
  void WriteSelection(int single)
  {
    Quiet q(this);
    SetItemCount(m_items.size());
    if (Multi()) {
      for (int i = 0; i < Count(); ++i)
        Select(static_cast<size_t>(i), At(i).selected);
    } else {
      SetSelection(Valid(single) ? single : wxNOT_FOUND);
    }
    Refresh();
  }

  // A position below 0 or past the end means append. In a single selection list the selected row
  // keeps its selection although its number changes: with row 2 selected, an insert at 1 or at 2
  // makes it row 3, while an insert at 3 leaves it at 2. Returns the position really used.
  int Insert(int at, const CString& text)
  {
    // Must be read before m_items changes, because the number refers to the old rows. With
    // multiple selection the items' flags carry the selection, so -1 is just a filler.
    const int single = Multi() ? -1 : GetSelection();
    at = (at < 0 || at > Count()) ? Count() : at;
    Item item;
    item.text = text;
    m_items.insert(m_items.begin() + at, item);
    // The height has to be known before WriteSelection makes the toolkit lay out the rows. The
    // item's data is still 0 at this point, so a MeasureItem that depends on it needs a later
    // RemeasureItems.
    if (Variable())
      Measure(at);
    WriteSelection(single >= at ? single + 1 : single);
    return at;
  }
  // Returns the number of rows left, or LB_ERR for a bad index. With row 3 selected, erasing row 1
  // moves the selection to 2; erasing row 3 itself leaves nothing selected.
  int Erase(int at)
  {
    if (!Valid(at))
      return LB_ERR;
    const int single = Multi() ? -1 : GetSelection();
    // A copy, because DeleteItem is told about the row after it has left m_items and still needs
    // its data.
    const Item gone = At(at);
    m_items.erase(m_items.begin() + at);
    WriteSelection(single == at ? -1 : single > at ? single - 1 : single);
    if (OwnerDraw())
      Deleted(at, gone);
    return Count();
  }
  // The rows are swapped out first, so the list is already empty when the owner gets DeleteItem
  // for each old row, in order and with its old index.
  void Clear()
  {
    std::vector<Item> gone;
    gone.swap(m_items);
    WriteSelection(-1);
    if (OwnerDraw())
      for (size_t i = 0; i < gone.size(); ++i)
        Deleted(static_cast<int>(i), gone[i]);
  }
  void Deleted(int at, const Item& item)
  {
    if (CListBox* owner = Owner()) {
      DELETEITEMSTRUCT dis{ODT_LISTBOX, static_cast<UINT>(GetId()), static_cast<UINT>(at), CWnd::HandleOf(this),
                           item.data};
      owner->DeleteItem(&dis);
    }
  }

  int LineHeight() const { return GetCharHeight() + 4; }
  // Common row height, worked out on first use and then cached; 0 in m_fixedHeight means not yet
  // known. Fixed owner-drawn lists ask MeasureItem once for all rows, with the first row's data or
  // 0 when the list is empty. In variable lists this is only the fallback and the owner isn't
  // asked.
  int FixedHeight() const
  {
    if (m_fixedHeight > 0)
      return m_fixedHeight;
    int h = LineHeight();
    if (OwnerDraw() && !Variable()) {
      if (CListBox* owner = Owner()) {
        // itemHeight goes in holding the line height, so an owner that leaves the structure alone
        // gets normal text rows.
        MEASUREITEMSTRUCT mis{ODT_LISTBOX, static_cast<UINT>(GetId()), 0, static_cast<UINT>(GetClientSize().x),
                              static_cast<UINT>(h), Count() ? At(0).data : 0};
        owner->MeasureItem(&mis);
        h = static_cast<int>(mis.itemHeight);
      }
    }
    // At least 1, since a height of 0 would be taken for not known and asked for again on each
    // call.
    m_fixedHeight = std::max(1, h);
    return m_fixedHeight;
  }
  // Asks the owner for the height of one row in a variable list and stores it in the item. The
  // item must already be in m_items, as its data is passed along.
  void Measure(int n)
  {
    int h = LineHeight();
    if (CListBox* owner = Owner()) {
      MEASUREITEMSTRUCT mis{ODT_LISTBOX, static_cast<UINT>(GetId()), static_cast<UINT>(n),
                            static_cast<UINT>(GetClientSize().x), static_cast<UINT>(h), At(n).data};
      owner->MeasureItem(&mis);
      h = static_cast<int>(mis.itemHeight);
    }
    At(n).height = std::max(1, h);
  }
  // Sets one row in a variable list. In all other cases, including a bad index in a variable list,
  // it sets the common height and marks it as decided, so that Remeasure won't replace it.
  void SetHeight(int n, int h)
  {
    if (Variable() && Valid(n))
      At(n).height = std::max(1, h);
    else {
      m_fixedHeight = std::max(1, h);
      m_bHeightSet = true;
    }
    // The toolkit has to ask for the row heights again, otherwise scrolling and hit tests would go
    // on using the old layout.
    RefreshAll();
  }
  // Variable lists ask the owner about each row straight away. Fixed ones only drop the cached
  // height, and the next FixedHeight asks again. A list that isn't owner drawn has nothing to ask.
  void Remeasure()
  {
    if (!OwnerDraw())
      return;
    if (Variable()) {
      for (int i = 0; i < Count(); ++i)
        Measure(i);
    } else if (!m_bHeightSet) {
      m_fixedHeight = 0;
    }
    RefreshAll();
  }
  int Height(int n) const
  {
    if (Variable() && Valid(n) && At(n).height > 0)
      return At(n).height;
    return FixedHeight();
  }

  wxCoord OnMeasureItem(size_t n) const override { return Height(static_cast<int>(n)); }

  void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const override
  {
    // Owner-drawn rows are painted whole, background included, in OnDrawItem, so the toolkit's own
    // selection background is left out for them.
    if (!OwnerDraw())
      wxVListBox::OnDrawBackground(dc, rect, n);
  }

  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override
  {
    if (!Valid(static_cast<int>(n)) || rect.width <= 0 || rect.height <= 0)
      return;
    const Item& item = At(static_cast<int>(n));
    const bool selected = IsSelected(n);
    if (!OwnerDraw()) {
      dc.SetFont(GetFont());
      dc.SetTextForeground(selected ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT)
                                    : wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOXTEXT));
      const wxString text = W(item.text);
      wxCoord tw = 0, th = 0;
      dc.GetTextExtent(text, &tw, &th);
      // Centres the text in the row: a row 20 high with text 16 high starts it 2 pixels down.
      dc.DrawText(text, rect.x + 2, rect.y + (rect.height - th) / 2);
      return;
    }
    CListBox* owner = Owner();
    if (!owner)
      return;
    // The owner draws into an image of the row's size, which is then copied to the screen in one
    // go. This gives DrawItem a CDC to work with and clips it to its own row.
    CImageDC image(rect.width, rect.height, ToColorRef(GetBackgroundColour()));
    image.SetViewportOrg(-rect.x, -rect.y);
    CFont font;
    CreateWindowFont(font, owner);
    CFont* old = image.SelectObject(&font);
    UINT state = 0;
    if (selected)
      state |= ODS_SELECTED;
    // The focus test comes first because GetCurrent walks through the rows; without the focus that
    // search is skipped for each painted row.
    if (HasFocus() && GetCurrent() == static_cast<int>(n))
      state |= ODS_FOCUS;
    if (!IsEnabled())
      state |= ODS_DISABLED;
    DRAWITEMSTRUCT dis{ODT_LISTBOX, static_cast<UINT>(GetId()), static_cast<UINT>(n), ODA_DRAWENTIRE, state,
                       CWnd::HandleOf(const_cast<WexListBox*>(this)), &image,
                       RECT{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height}, item.data};
    owner->DrawItem(&dis);
    // The font must be out of the image before it goes out of scope, and it is destroyed before
    // the image because it was declared later.
    image.SelectObject(old);
    // The shift was meant for the owner only; the copy below places the image by rect.x and
    // rect.y.
    image.SetViewportOrg(0, 0);
    PaintImageDC(dc, image, rect.x, rect.y);
  }

  // The user's choice of row n.
  void UserSelect(int n, bool dbl)
  {
    if (!Valid(n))
      return;
    {
      Quiet q(this);
      // In a multiple selection list a click flips the row and leaves the others alone, so a
      // second click on the same row deselects it.
      if (Multi())
        Toggle(static_cast<size_t>(n));
      else
        SetSelection(n);
      SetCurrent(n);
    }
    wxCommandEvent ev(wxEVT_LISTBOX, GetId());
    ev.SetEventObject(this);
    ev.SetInt(n);
    HandleWindowEvent(ev);
    if (dbl) {
      wxCommandEvent dev(wxEVT_LISTBOX_DCLICK, GetId());
      dev.SetEventObject(this);
      dev.SetInt(n);
      HandleWindowEvent(dev);
    }
  }
  // Makes the base class's protected DoSetCurrent available to CListBox.
  void SetCurrent(int n) { DoSetCurrent(n); }
  // The base class can only be asked whether a given row is current, hence the search. Returns -1
  // when no row is.
  int GetCurrent() const
  {
    for (int i = 0; i < Count(); ++i)
      if (IsCurrent(static_cast<size_t>(i)))
        return i;
    return -1;
  }

private:
  std::vector<Item> m_items;
  DWORD m_style;
  // Mutable because the toolkit asks for heights through the const OnMeasureItem, which may be the
  // first to need the value.
  mutable int m_fixedHeight = 0;
  bool m_bHeightSet = false;  // SetItemHeight decided, MeasureItem no longer asked
};

// Null as long as the control has no window, or when its window is of another type. Each CListBox
// method tests for this and then returns its error value or does nothing.
WexListBox* ListOf(const CWnd* p)
{
  return dynamic_cast<WexListBox*>(p->GetWxWindow());
}

} // namespace

IMPLEMENT_DYNAMIC(CListBox, CWexControl)

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
  return CreateControl(nullptr, dwStyle, rect, pParentWnd, nID);
}

wxWindow* CListBox::CreateNativeWindow(CREATESTRUCT& cs, wxWindow* pParent)
{
  return new WexListBox(pParent, IdOf(m_nCreateID), PosOf(cs), SizeOf(cs), static_cast<DWORD>(cs.style));
}

int CListBox::GetCount() const
{
  WexListBox* l = ListOf(this);
  return l ? l->Count() : 0;
}

// Sorting happens here, by choosing the insert position; the toolkit's list knows nothing of
// LBS_SORT. Without that style, -1 makes Insert append.
int CListBox::AddString(LPCTSTR lpszItem)
{
  WexListBox* l = ListOf(this);
  if (!l)
    return LB_ERR;
  const CString text(lpszItem);
  return l->Insert(l->Sorted() ? wexctl::SortedInsertIndex(l->Texts(), text) : -1, text);
}

// Inserts exactly where told, even in a sorted list. A negative index appends, an index equal to
// the count does too, and a larger one is an error.
int CListBox::InsertString(int nIndex, LPCTSTR lpszItem)
{
  WexListBox* l = ListOf(this);
  if (!l || nIndex > l->Count())
    return LB_ERR;
  return l->Insert(nIndex, CString(lpszItem));
}

int CListBox::DeleteString(UINT nIndex)
{
  WexListBox* l = ListOf(this);
  return l ? l->Erase(static_cast<int>(nIndex)) : LB_ERR;
}

void CListBox::ResetContent()
{
  if (WexListBox* l = ListOf(this))
    l->Clear();
}

// The terminating zero is copied as well, so the buffer must hold GetTextLen + 1 characters: for
// "abc" 4 are written and 3 is returned. With a null buffer only the length is returned.
int CListBox::GetText(int nIndex, LPTSTR lpszBuffer) const
{
  WexListBox* l = ListOf(this);
  if (!l || !l->Valid(nIndex))
    return LB_ERR;
  const CString& t = l->At(nIndex).text;
  if (lpszBuffer)
    std::memcpy(lpszBuffer, t.GetString(), static_cast<size_t>(t.GetLength()) + 1);
  return t.GetLength();
}

void CListBox::GetText(int nIndex, CString& rString) const
{
  WexListBox* l = ListOf(this);
  rString = (l && l->Valid(nIndex)) ? l->At(nIndex).text : CString();
}

int CListBox::GetTextLen(int nIndex) const
{
  WexListBox* l = ListOf(this);
  return (l && l->Valid(nIndex)) ? l->At(nIndex).text.GetLength() : LB_ERR;
}

// A bad index gives LB_ERR converted to DWORD_PTR, which can't be told apart from a row that
// stores this same value.
DWORD_PTR CListBox::GetItemData(int nIndex) const
{
  WexListBox* l = ListOf(this);
  return (l && l->Valid(nIndex)) ? l->At(nIndex).data : static_cast<DWORD_PTR>(LB_ERR);
}

int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
  WexListBox* l = ListOf(this);
  if (!l || !l->Valid(nIndex))
    return LB_ERR;
  l->At(nIndex).data = dwItemData;
  return LB_OKAY;
}

// With multiple selection this is the current row, whether or not it is selected; use GetSel or
// GetSelItems for the selection itself.
int CListBox::GetCurSel() const
{
  WexListBox* l = ListOf(this);
  if (!l)
    return LB_ERR;
  if (l->Multi())
    return l->GetCurrent() >= 0 ? l->GetCurrent() : LB_ERR;
  const int sel = l->GetSelection();
  return sel >= 0 ? sel : LB_ERR;
}

// An index outside the list, such as -1, clears the selection and still returns LB_ERR, so that
// result doesn't always mean that nothing was done. Multiple selection lists are refused
// untouched.
int CListBox::SetCurSel(int nSelect)
{
  WexListBox* l = ListOf(this);
  if (!l || l->Multi())
    return LB_ERR;
  Quiet q(l);
  if (!l->Valid(nSelect)) {
    l->SetSelection(wxNOT_FOUND);
    return LB_ERR;
  }
  l->SetSelection(nSelect);
  return nSelect;
}

int CListBox::SelectString(int nStartAfter, LPCTSTR lpszItem)
{
  WexListBox* l = ListOf(this);
  if (!l)
    return LB_ERR;
  const int n = wexctl::FindSelectString(l->Texts(), nStartAfter, CString(lpszItem));
  if (n < 0)
    return LB_ERR;
  Quiet q(l);
  // With multiple selection the found row is added to those already selected. Item flag and
  // toolkit are set together so that a later insert or delete keeps the row selected.
  if (l->Multi()) {
    l->At(n).selected = true;
    l->Select(static_cast<size_t>(n), true);
    l->SetCurrent(n);
  } else {
    l->SetSelection(n);
  }
  return n;
}

int CListBox::FindString(int nStartAfter, LPCTSTR lpszItem) const
{
  WexListBox* l = ListOf(this);
  return l ? wexctl::FindPrefix(l->Texts(), nStartAfter, CString(lpszItem)) : LB_ERR;
}

int CListBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
  WexListBox* l = ListOf(this);
  return l ? wexctl::FindExact(l->Texts(), nIndexStart, CString(lpszFind)) : LB_ERR;
}

int CListBox::GetSel(int nIndex) const
{
  WexListBox* l = ListOf(this);
  if (!l || !l->Valid(nIndex))
    return LB_ERR;
  return l->IsSelected(static_cast<size_t>(nIndex)) ? 1 : 0;
}

// For multiple selection lists only. An index of -1 stands for all rows: with 3 rows the loop runs
// over 0 to 2, while index 1 runs over row 1 alone.
int CListBox::SetSel(int nIndex, BOOL bSelect)
{
  WexListBox* l = ListOf(this);
  if (!l || !l->Multi() || nIndex < -1 || nIndex >= l->Count())
    return LB_ERR;
  Quiet q(l);
  for (int i = (nIndex < 0 ? 0 : nIndex); i < (nIndex < 0 ? l->Count() : nIndex + 1); ++i) {
    l->At(i).selected = bSelect != FALSE;
    l->Select(static_cast<size_t>(i), bSelect != FALSE);
  }
  return LB_OKAY;
}

int CListBox::GetSelCount() const
{
  WexListBox* l = ListOf(this);
  if (!l || !l->Multi())
    return LB_ERR;
  return static_cast<int>(l->GetSelectedCount());
}

// Writes the selected rows in ascending order and stops at nMaxItems. rgIndex must have room for
// that many; the result is the number written.
int CListBox::GetSelItems(int nMaxItems, LPINT rgIndex) const
{
  WexListBox* l = ListOf(this);
  if (!l || !l->Multi())
    return LB_ERR;
  int n = 0;
  for (int i = 0; i < l->Count() && n < nMaxItems; ++i)
    if (l->IsSelected(static_cast<size_t>(i)))
      rgIndex[n++] = i;
  return n;
}

// Row 0 is reported when there is no current row, so the result alone doesn't show that one
// exists.
int CListBox::GetCaretIndex() const
{
  WexListBox* l = ListOf(this);
  return l ? std::max(l->GetCurrent(), 0) : LB_ERR;
}

int CListBox::SetCaretIndex(int nIndex, BOOL bScroll)
{
  WexListBox* l = ListOf(this);
  if (!l || !l->Valid(nIndex))
    return LB_ERR;
  Quiet q(l);
  l->SetCurrent(nIndex);
  if (bScroll)
    l->ScrollToRow(static_cast<size_t>(nIndex));
  return LB_OKAY;
}

int CListBox::GetTopIndex() const
{
  WexListBox* l = ListOf(this);
  return l ? static_cast<int>(l->GetVisibleRowsBegin()) : LB_ERR;
}

int CListBox::SetTopIndex(int nIndex)
{
  WexListBox* l = ListOf(this);
  if (!l || !l->Valid(nIndex))
    return LB_ERR;
  l->ScrollToRow(static_cast<size_t>(nIndex));
  return LB_OKAY;
}

// The index matters only in variable lists. Elsewhere, and for a bad index, the common height is
// returned instead of an error.
int CListBox::GetItemHeight(int nIndex) const
{
  WexListBox* l = ListOf(this);
  return l ? l->Height(nIndex) : LB_ERR;
}

int CListBox::SetItemHeight(int nIndex, UINT cyItemHeight)
{
  WexListBox* l = ListOf(this);
  if (!l || cyItemHeight == 0 || cyItemHeight > 255)
    return LB_ERR;
  l->SetHeight(nIndex, static_cast<int>(cyItemHeight));
  return LB_OKAY;
}

int CListBox::GetItemRect(int nIndex, LPRECT lpRect) const
{
  WexListBox* l = ListOf(this);
  if (!l || !lpRect || !l->Valid(nIndex))
    return LB_ERR;
  // Rows above the first visible one have negative tops, as in Windows.
  int top = 0;
  // Heights are summed between the first visible row and the wanted one. With rows 20 high and row
  // 2 at the top, row 4 starts at 40 and row 1 at -20.
  const int first = static_cast<int>(l->GetVisibleRowsBegin());
  if (nIndex >= first)
    for (int i = first; i < nIndex; ++i)
      top += l->Height(i);
  else
    for (int i = nIndex; i < first; ++i)
      top -= l->Height(i);
  *lpRect = RECT{0, top, l->GetClientSize().x, top + l->Height(nIndex)};
  return LB_OKAY;
}

// bOutside starts as TRUE and is cleared only for a real hit. When the point lies above the list
// the result is the first visible row; below the last row it is the last one. An empty list gives
// 0 with bOutside TRUE.
UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const
{
  WexListBox* l = ListOf(this);
  bOutside = TRUE;
  if (!l || l->Count() == 0)
    return 0;
  const int hit = l->VirtualHitTest(pt.y);
  if (hit != wxNOT_FOUND && pt.x >= 0 && pt.x < l->GetClientSize().x) {
    bOutside = FALSE;
    return static_cast<UINT>(hit);
  }
  return static_cast<UINT>(pt.y < 0 ? static_cast<int>(l->GetVisibleRowsBegin()) : l->Count() - 1);
}

// Default drawing for an owner-drawn list whose class doesn't override it: one line of text on the
// background that suits the state. An itemID of -1 means there is no row to draw. hDC is a CDC
// pointer here, not a Windows handle.
void CListBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
  if (!lpDIS || !lpDIS->hDC || lpDIS->itemID == static_cast<UINT>(-1))
    return;
  CDC* pDC = lpDIS->hDC;
  CString text;
  GetText(static_cast<int>(lpDIS->itemID), text);
  const bool selected = (lpDIS->itemState & ODS_SELECTED) != 0;
  // The opaque ExtTextOut below fills the whole row with the background colour, so the colours
  // have to be set first. Both old ones are put back before the focus rectangle is drawn.
  const COLORREF oldBk = pDC->SetBkColor(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  const COLORREF oldText = pDC->SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  CRect r(lpDIS->rcItem);
  pDC->ExtTextOut(r.left + 2, r.top, ETO_OPAQUE | ETO_CLIPPED, &r, text, nullptr);
  pDC->SetBkColor(oldBk);
  pDC->SetTextColor(oldText);
  if (lpDIS->itemState & ODS_FOCUS)
    pDC->DrawFocusRect(&r);
}

void CListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
  (void)lpMeasureItemStruct;  // the font's line height stays
}

// Called after the row has gone from the list. An override must take what it needs from itemData,
// because itemID may by then name a different row or none.
void CListBox::DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct)
{
  (void)lpDeleteItemStruct;
}

// For use when something that MeasureItem depends on has changed, such as the items' data. A fixed
// height given through SetItemHeight stays.
void CListBox::RemeasureItems()
{
  if (WexListBox* l = ListOf(this))
    l->Remeasure();
}

void CListBox::ClickItem(int nIndex, BOOL bDouble)
{
  if (WexListBox* l = ListOf(this); l && l->IsEnabled())
    l->UserSelect(nIndex, bDouble != FALSE);
}

// ---- CComboBox ------------------------------------------------------------------------------------

namespace {

// Here the toolkit holds the rows, their data and the selection; this class adds the style bits
// and the translation of events into CBN_ notifications. Sorting is not passed on to the toolkit
// but done in CComboBox::AddString.
class WexComboBox : public wxComboBox
{
public:
  WexComboBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, DWORD style)
    : wxComboBox(parent, id, wxEmptyString, pos, size, 0, nullptr,
                 (style & CBS_TYPEMASK) == CBS_DROPDOWNLIST ? wxCB_READONLY : wxCB_DROPDOWN),
      m_style(style)
  {
    Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { NotifyCommand(this, CBN_SELCHANGE); });
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      // Choosing from the list also changes the text; only typing is an edit change.
      const int sel = GetSelection();
      // With "two" selected and "two" in the field, the text came from the list and is not
      // reported. Once the user makes it "twox" the two differ and CBN_EDITCHANGE goes out.
      if (sel != wxNOT_FOUND && GetString(static_cast<unsigned>(sel)) == GetValue())
        return;
      NotifyCommand(this, CBN_EDITCHANGE);
    });
  }
  // CBS_DROPDOWNLIST shares its bits with the other combo types, so the masked value must be
  // compared as a whole; testing a single bit would also match those types.
  bool ReadOnly() const { return (m_style & CBS_TYPEMASK) == CBS_DROPDOWNLIST; }
  bool Sorted() const { return (m_style & CBS_SORT) != 0; }
  std::vector<CString> Texts() const
  {
    std::vector<CString> t;
    for (unsigned i = 0; i < GetCount(); ++i)
      t.push_back(C(GetString(i)));
    return t;
  }
  bool Valid(int n) const { return n >= 0 && n < static_cast<int>(GetCount()); }
  // Setting the window text of a combo box ends up here. Without an edit field it selects the row
  // with exactly this text, or none if there is no such row. With one it uses ChangeValue, which
  // unlike SetValue sends no text event.
  void SetLabel(const wxString& label) override
  {
    Quiet q(this);
    if (ReadOnly()) {
      const int n = wexctl::FindExact(Texts(), -1, C(label));
      SetSelection(n >= 0 ? n : wxNOT_FOUND);
    } else {
      ChangeValue(label);
    }
  }
  wxString GetLabel() const override { return GetValue(); }

private:
  DWORD m_style;
};

WexComboBox* ComboOf(const CWnd* p)
{
  return dynamic_cast<WexComboBox*>(p->GetWxWindow());
}

} // namespace

IMPLEMENT_DYNAMIC(CComboBox, CWexControl)

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
  return CreateControl(nullptr, dwStyle, rect, pParentWnd, nID);
}

wxWindow* CComboBox::CreateNativeWindow(CREATESTRUCT& cs, wxWindow* pParent)
{
  // The drop-down height of the template is not the control's height.
  wxSize size = SizeOf(cs);
  // -1 lets the toolkit choose its default height.
  size.y = -1;
  return new WexComboBox(pParent, IdOf(m_nCreateID), PosOf(cs), size, static_cast<DWORD>(cs.style));
}

int CComboBox::GetCount() const
{
  WexComboBox* c = ComboOf(this);
  return c ? static_cast<int>(c->GetCount()) : 0;
}

// The unsorted case passes -1, which InsertString takes as append; otherwise the sorted position
// is found first among copies of all the texts.
int CComboBox::AddString(LPCTSTR lpszString)
{
  WexComboBox* c = ComboOf(this);
  if (!c)
    return CB_ERR;
  if (!c->Sorted())
    return InsertString(-1, lpszString);
  return InsertString(wexctl::SortedInsertIndex(c->Texts(), CString(lpszString)), lpszString);
}

int CComboBox::InsertString(int nIndex, LPCTSTR lpszString)
{
  WexComboBox* c = ComboOf(this);
  if (!c || nIndex > static_cast<int>(c->GetCount()))
    return CB_ERR;
  Quiet q(c);
  const int at = nIndex < 0 ? static_cast<int>(c->GetCount()) : nIndex;
  // The cast picks the overload for untyped client data. GetItemData and SetItemData use that same
  // kind, and the toolkit doesn't allow the two kinds to be mixed in one control. A new row's data
  // is therefore 0.
  c->Insert(W(lpszString), static_cast<unsigned>(at), static_cast<void*>(nullptr));
  return at;
}

int CComboBox::DeleteString(UINT nIndex)
{
  WexComboBox* c = ComboOf(this);
  if (!c || !c->Valid(static_cast<int>(nIndex)))
    return CB_ERR;
  Quiet q(c);
  c->Delete(nIndex);
  return static_cast<int>(c->GetCount());
}

void CComboBox::ResetContent()
{
  if (WexComboBox* c = ComboOf(this)) {
    Quiet q(c);
    c->Clear();
  }
}

// As with CListBox::GetText, the buffer needs GetLBTextLen + 1 characters because the terminating
// zero is copied too. A null buffer only asks for the length.
int CComboBox::GetLBText(int nIndex, LPTSTR lpszText) const
{
  WexComboBox* c = ComboOf(this);
  if (!c || !c->Valid(nIndex))
    return CB_ERR;
  const CString t = C(c->GetString(static_cast<unsigned>(nIndex)));
  if (lpszText)
    std::memcpy(lpszText, t.GetString(), static_cast<size_t>(t.GetLength()) + 1);
  return t.GetLength();
}

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
  WexComboBox* c = ComboOf(this);
  rString = (c && c->Valid(nIndex)) ? C(c->GetString(static_cast<unsigned>(nIndex))) : CString();
}

int CComboBox::GetLBTextLen(int nIndex) const
{
  WexComboBox* c = ComboOf(this);
  return (c && c->Valid(nIndex)) ? C(c->GetString(static_cast<unsigned>(nIndex))).GetLength() : CB_ERR;
}

DWORD_PTR CComboBox::GetItemData(int nIndex) const
{
  WexComboBox* c = ComboOf(this);
  if (!c || !c->Valid(nIndex))
    return static_cast<DWORD_PTR>(CB_ERR);
  return reinterpret_cast<DWORD_PTR>(c->GetClientData(static_cast<unsigned>(nIndex)));
}

int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
  WexComboBox* c = ComboOf(this);
  if (!c || !c->Valid(nIndex))
    return CB_ERR;
  c->SetClientData(static_cast<unsigned>(nIndex), reinterpret_cast<void*>(dwItemData));
  return CB_OKAY;
}

int CComboBox::GetCurSel() const
{
  WexComboBox* c = ComboOf(this);
  if (!c)
    return CB_ERR;
  const int sel = c->GetSelection();
  return sel >= 0 ? sel : CB_ERR;
}

// An invalid index such as -1 clears the selection and returns CB_ERR although the call had its
// effect.
int CComboBox::SetCurSel(int nSelect)
{
  WexComboBox* c = ComboOf(this);
  if (!c)
    return CB_ERR;
  Quiet q(c);
  if (!c->Valid(nSelect)) {
    c->SetSelection(wxNOT_FOUND);
    // In an editable combo box the text is separate from the selection, so it has to be emptied as
    // well.
    if (!c->ReadOnly())
      c->ChangeValue(wxEmptyString);
    return CB_ERR;
  }
  c->SetSelection(nSelect);
  return nSelect;
}

int CComboBox::SelectString(int nStartAfter, LPCTSTR lpszString)
{
  WexComboBox* c = ComboOf(this);
  if (!c)
    return CB_ERR;
  const int n = wexctl::FindSelectString(c->Texts(), nStartAfter, CString(lpszString));
  if (n < 0)
    return CB_ERR;
  Quiet q(c);
  c->SetSelection(n);
  return n;
}

int CComboBox::FindString(int nStartAfter, LPCTSTR lpszString) const
{
  WexComboBox* c = ComboOf(this);
  return c ? wexctl::FindPrefix(c->Texts(), nStartAfter, CString(lpszString)) : CB_ERR;
}

int CComboBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
  WexComboBox* c = ComboOf(this);
  return c ? wexctl::FindExact(c->Texts(), nIndexStart, CString(lpszFind)) : CB_ERR;
}

BOOL CComboBox::LimitText(int nMaxChars)
{
  WexComboBox* c = ComboOf(this);
  if (!c || c->ReadOnly())
    return FALSE;
  // For the toolkit a maximum of 0 means no limit, and a zero or negative nMaxChars is turned into
  // that.
  c->SetMaxLength(nMaxChars > 0 ? static_cast<unsigned long>(nMaxChars) : 0);
  return TRUE;
}

void CComboBox::ShowDropDown(BOOL bShowIt)
{
  if (WexComboBox* c = ComboOf(this)) {
    if (bShowIt)
      c->Popup();
    else
      c->Dismiss();
  }
}

BOOL CComboBox::GetDroppedState() const
{
  return FALSE;  // the toolkit's list is modal while it is open
}

// Plays the user's choice of a row. The selection is set under a Quiet, and the event sent
// afterwards leads to a single CBN_SELCHANGE through the handler in WexComboBox. Disabled controls
// and bad indexes are ignored.
void CComboBox::ChooseItem(int nIndex)
{
  WexComboBox* c = ComboOf(this);
  if (!c || !c->Valid(nIndex) || !c->IsEnabled())
    return;
  {
    Quiet q(c);
    c->SetSelection(nIndex);
  }
  wxCommandEvent ev(wxEVT_COMBOBOX, c->GetId());
  ev.SetEventObject(c);
  ev.SetInt(nIndex);
  ev.SetString(c->GetString(static_cast<unsigned>(nIndex)));
  c->HandleWindowEvent(ev);
}

void CComboBox::TypeText(LPCTSTR lpszText)
{
  WexComboBox* c = ComboOf(this);
  if (!c || c->ReadOnly() || !c->IsEnabled())
    return;
  {
    Quiet q(c);
    // Without a selected row the text handler has nothing to compare with, so typed text that
    // happens to equal the old row still counts as an edit.
    c->SetSelection(wxNOT_FOUND);
  }
  // SetValue rather than ChangeValue, because the text event it sends is what produces
  // CBN_EDITCHANGE. It must stay outside the Quiet above.
  c->SetValue(W(lpszText));
}

// ---- CListCtrl and CHeaderCtrl --------------------------------------------------------------------

namespace {

// Always a report list. The rows live in the toolkit; this class turns its events into the LVN_
// and NM_ messages that a parent of a Windows list control expects. ControlOf finds the control
// that sends them, and nothing is sent when there is none.
class WexListCtrl : public wxListCtrl
{
public:
  WexListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, DWORD style)
    : wxListCtrl(parent, id, pos, size,
                 wxLC_REPORT | ((style & LVS_SINGLESEL) ? wxLC_SINGLE_SEL : 0) |
                   ((style & LVS_NOCOLUMNHEADER) ? wxLC_NO_HEADER : 0) | ((style & WS_BORDER) ? wxBORDER_THEME : 0))
  {
    Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) { Changed(e.GetIndex(), LVIS_SELECTED, 0); });
    Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent& e) { Changed(e.GetIndex(), 0, LVIS_SELECTED); });
    // The toolkit reports activation for the Enter key as well as for a double click, so both
    // arrive at the parent as NM_DBLCLK.
    Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& e) {
      if (IsQuiet(this))
        return;
      if (CWexControl* self = ControlOf(this)) {
        NMITEMACTIVATE nm{};
        nm.iItem = static_cast<int>(e.GetIndex());
        nm.lParam = static_cast<LPARAM>(e.GetIndex() >= 0 ? GetItemData(e.GetIndex()) : 0);
        self->NotifyParent(NM_DBLCLK, &nm.hdr);
      }
    });
    Bind(wxEVT_LIST_COL_CLICK, [this](wxListEvent& e) {
      if (CWexControl* self = ControlOf(this)) {
        NMLISTVIEW nm{};
        // A column click belongs to no row, hence -1; the column travels in iSubItem.
        nm.iItem = -1;
        nm.iSubItem = e.GetColumn();
        self->NotifyParent(LVN_COLUMNCLICK, &nm.hdr);
      }
    });
  }
  // Reports one row's change of selection. Moving the selection from row 2 to row 5 thus takes two
  // calls: row 2 with LVIS_SELECTED as old state, and row 5 with it as new state. The structure
  // lives on the stack, so the parent may use it only during the call.
  void Changed(long item, UINT newState, UINT oldState)
  {
    if (IsQuiet(this))
      return;
    if (CWexControl* self = ControlOf(this)) {
      NMLISTVIEW nm{};
      nm.iItem = static_cast<int>(item);
      nm.uNewState = newState;
      nm.uOldState = oldState;
      nm.uChanged = LVIF_STATE;
      // The event may carry a row that isn't in the list, and asking the toolkit for such a row's
      // data must be avoided; 0 is passed instead.
      nm.lParam = static_cast<LPARAM>(item >= 0 && item < GetItemCount() ? GetItemData(item) : 0);
      self->NotifyParent(LVN_ITEMCHANGED, &nm.hdr);
    }
  }
  bool Valid(long n) const { return n >= 0 && n < GetItemCount(); }
  // All extended style bits as last set, kept so that GetExtendedStyle can return them. Only
  // LVS_EX_GRIDLINES has an effect on the toolkit's window.
  DWORD m_exStyle = 0;
};

WexListCtrl* ReportOf(const CWnd* p)
{
  return dynamic_cast<WexListCtrl*>(p->GetWxWindow());
}

} // namespace

IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)

int CHeaderCtrl::GetItemCount() const
{
  return m_pList ? m_pList->GetColumnCount() : -1;
}

CString CHeaderCtrl::GetItemText(int nPos) const
{
  WexListCtrl* l = m_pList ? ReportOf(m_pList) : nullptr;
  if (!l || nPos < 0 || nPos >= l->GetColumnCount())
    return CString();
  wxListItem col;
  // The mask tells GetColumn which fields to fill in; the text is fetched only if it is asked for.
  col.SetMask(wxLIST_MASK_TEXT);
  l->GetColumn(nPos, col);
  return C(col.GetText());
}

BOOL CHeaderCtrl::GetItemRect(int nIndex, LPRECT lpRect) const
{
  WexListCtrl* l = m_pList ? ReportOf(m_pList) : nullptr;
  if (!l || !lpRect || nIndex < 0 || nIndex >= l->GetColumnCount())
    return FALSE;
  int left = 0;
  // The left edge is the sum of the widths before it: with widths 50, 80 and 60, column 2 runs
  // from 130 to 190. The height is derived from the character height, not read from the header.
  for (int i = 0; i < nIndex; ++i)
    left += l->GetColumnWidth(i);
  *lpRect = RECT{left, 0, left + l->GetColumnWidth(nIndex), l->GetCharHeight() + 8};
  return TRUE;
}

IMPLEMENT_DYNAMIC(CListCtrl, CWexControl)

CListCtrl::CListCtrl()
{
  // The header has no rows or columns of its own and asks this list for everything. As a member it
  // lives exactly as long as the list does, so the pointer stays valid.
  m_header.m_pList = this;
}

CListCtrl::~CListCtrl() = default;

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
  return CreateControl(nullptr, dwStyle, rect, pParentWnd, nID);
}

wxWindow* CListCtrl::CreateNativeWindow(CREATESTRUCT& cs, wxWindow* pParent)
{
  return new WexListCtrl(pParent, IdOf(m_nCreateID), PosOf(cs), SizeOf(cs), static_cast<DWORD>(cs.style));
}

// Replaces the whole set of extended styles, so a caller who wants to add one must combine it with
// GetExtendedStyle. Returns the previous set.
DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle)
{
  WexListCtrl* l = ReportOf(this);
  if (!l)
    return 0;
  const DWORD old = l->m_exStyle;
  l->m_exStyle = dwNewStyle;
  const bool grid = (dwNewStyle & LVS_EX_GRIDLINES) != 0;
  const long style = l->GetWindowStyleFlag();
  const long rules = wxLC_HRULES | wxLC_VRULES;
  // The window style is touched only when the grid really has to appear or disappear. Grid lines
  // here are the horizontal and vertical rules together.
  if (grid != ((style & rules) == rules))
    l->SetWindowStyleFlag(grid ? (style | rules) : (style & ~rules));
  return old;
}

DWORD CListCtrl::GetExtendedStyle() const
{
  WexListCtrl* l = ReportOf(this);
  return l ? l->m_exStyle : 0;
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
  (void)nSubItem;
  WexListCtrl* l = ReportOf(this);
  if (!l || nCol < 0)
    return -1;
  // Left alignment has no bit of its own in LVCFMT, so it is what remains when neither of the
  // other two is set.
  const wxListColumnFormat fmt = (nFormat & LVCFMT_CENTER) ? wxLIST_FORMAT_CENTRE
                                 : (nFormat & LVCFMT_RIGHT) ? wxLIST_FORMAT_RIGHT
                                                            : wxLIST_FORMAT_LEFT;
  // A position past the end appends: asking for 9 in a list with 2 columns gives column 2. A
  // negative width fits the column to its heading.
  const long at = l->InsertColumn(std::min<long>(nCol, l->GetColumnCount()), W(lpszColumnHeading), fmt,
                                  nWidth < 0 ? wxLIST_AUTOSIZE_USEHEADER : nWidth);
  return static_cast<int>(at);
}

BOOL CListCtrl::DeleteColumn(int nCol)
{
  WexListCtrl* l = ReportOf(this);
  return l && nCol >= 0 && nCol < l->GetColumnCount() && l->DeleteColumn(nCol);
}

int CListCtrl::GetColumnCount() const
{
  WexListCtrl* l = ReportOf(this);
  return l ? l->GetColumnCount() : 0;
}

int CListCtrl::GetColumnWidth(int nCol) const
{
  WexListCtrl* l = ReportOf(this);
  return (l && nCol >= 0 && nCol < l->GetColumnCount()) ? l->GetColumnWidth(nCol) : 0;
}

BOOL CListCtrl::SetColumnWidth(int nCol, int cx)
{
  WexListCtrl* l = ReportOf(this);
  if (!l || nCol < 0 || nCol >= l->GetColumnCount())
    return FALSE;
  // The two Windows codes for automatic width are translated by name; any other value goes through
  // as a width in pixels.
  return l->SetColumnWidth(nCol, cx == LVSCW_AUTOSIZE ? wxLIST_AUTOSIZE
                                  : cx == LVSCW_AUTOSIZE_USEHEADER ? wxLIST_AUTOSIZE_USEHEADER
                                                                   : cx);
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl()
{
  return &m_header;
}

int CListCtrl::GetItemCount() const
{
  WexListCtrl* l = ReportOf(this);
  return l ? l->GetItemCount() : 0;
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
  return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, 0, 0);
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
  return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, lpszItem, 0, 0, nImage, 0);
}

// The other two overloads end up here. Only the parts named in nMask are used: without LVIF_TEXT
// the text is empty, and without LVIF_PARAM the data is 0. The returned row can be smaller than
// nItem, since a position past the end appends.
int CListCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage,
                          LPARAM lParam)
{
  (void)nImage;  // the lists here show no images
  WexListCtrl* l = ReportOf(this);
  if (!l || nItem < 0)
    return -1;
  Quiet q(l);
  const long at = l->InsertItem(std::min<long>(nItem, l->GetItemCount()), (nMask & LVIF_TEXT) ? W(lpszItem) : wxString());
  if (at < 0)
    return -1;
  // The state is set last, as it needs the row number that the toolkit returned.
  l->SetItemPtrData(at, (nMask & LVIF_PARAM) ? static_cast<wxUIntPtr>(lParam) : 0);
  if (nMask & LVIF_STATE)
    SetItemState(static_cast<int>(at), nState, nStateMask);
  return static_cast<int>(at);
}

BOOL CListCtrl::DeleteItem(int nItem)
{
  WexListCtrl* l = ReportOf(this);
  if (!l || !l->Valid(nItem))
    return FALSE;
  Quiet q(l);
  return l->DeleteItem(nItem);
}

BOOL CListCtrl::DeleteAllItems()
{
  WexListCtrl* l = ReportOf(this);
  if (!l)
    return FALSE;
  Quiet q(l);
  return l->DeleteAllItems();
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
  WexListCtrl* l = ReportOf(this);
  // Column 0 is accepted even before a column exists, so the item's own text can be set at that
  // stage.
  if (!l || !l->Valid(nItem) || nSubItem < 0 || nSubItem >= std::max(1, l->GetColumnCount()))
    return FALSE;
  Quiet q(l);
  l->SetItem(nItem, nSubItem, W(lpszText));
  return TRUE;
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
  WexListCtrl* l = ReportOf(this);
  if (!l || !l->Valid(nItem) || nSubItem < 0)
    return CString();
  return C(l->GetItemText(nItem, nSubItem));
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
  WexListCtrl* l = ReportOf(this);
  // SetItemPtrData takes a value as wide as a pointer. The toolkit's SetItemData takes a long,
  // which would cut pointers short on 64-bit Windows.
  return l && l->Valid(nItem) && l->SetItemPtrData(nItem, static_cast<wxUIntPtr>(dwData));
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
  WexListCtrl* l = ReportOf(this);
  return (l && l->Valid(nItem)) ? static_cast<DWORD_PTR>(l->GetItemData(nItem)) : 0;
}

// nMask says which bits to change and nState what they become: LVIS_SELECTED in the mask with a
// state of 0 deselects. Bits other than selected and focused are ignored. Row -1 means every row,
// and the change is made under a Quiet.
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
  WexListCtrl* l = ReportOf(this);
  if (!l || nItem < -1 || nItem >= l->GetItemCount())
    return FALSE;
  long wxState = 0, wxMask = 0;
  if (nMask & LVIS_SELECTED) {
    wxMask |= wxLIST_STATE_SELECTED;
    if (nState & LVIS_SELECTED)
      wxState |= wxLIST_STATE_SELECTED;
  }
  if (nMask & LVIS_FOCUSED) {
    wxMask |= wxLIST_STATE_FOCUSED;
    if (nState & LVIS_FOCUSED)
      wxState |= wxLIST_STATE_FOCUSED;
  }
  Quiet q(l);
  for (long i = (nItem < 0 ? 0 : nItem); i < (nItem < 0 ? l->GetItemCount() : nItem + 1); ++i)
    l->SetItemState(i, wxState, wxMask);
  return TRUE;
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const
{
  WexListCtrl* l = ReportOf(this);
  if (!l || !l->Valid(nItem))
    return 0;
  const long s = l->GetItemState(nItem, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  UINT r = 0;
  if (s & wxLIST_STATE_SELECTED)
    r |= LVIS_SELECTED;
  if (s & wxLIST_STATE_FOCUSED)
    r |= LVIS_FOCUSED;
  return r & nMask;
}

int CListCtrl::GetSelectedCount() const
{
  WexListCtrl* l = ReportOf(this);
  return l ? l->GetSelectedItemCount() : 0;
}

// Looks at the rows after nItem, so a search starts with -1 and continues with the last result
// until -1 comes back. If both flags are given, LVNI_SELECTED wins; with neither, the next row of
// any state is returned.
int CListCtrl::GetNextItem(int nItem, int nFlags) const
{
  WexListCtrl* l = ReportOf(this);
  if (!l)
    return -1;
  long state = wxLIST_STATE_DONTCARE;
  if (nFlags & LVNI_SELECTED)
    state = wxLIST_STATE_SELECTED;
  else if (nFlags & LVNI_FOCUSED)
    state = wxLIST_STATE_FOCUSED;
  return static_cast<int>(l->GetNextItem(nItem, wxLIST_NEXT_ALL, state));
}

// Gives the first selected row, found by a search from the top, or -1 if nothing is selected.
int CListCtrl::GetSelectionMark() const
{
  return GetNextItem(-1, LVNI_SELECTED);
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK)
{
  (void)bPartialOK;
  WexListCtrl* l = ReportOf(this);
  return l && l->Valid(nItem) && l->EnsureVisible(nItem);
}

// Always the rectangle of the whole row, whatever nCode asks for. Width and height become right
// and bottom edges, which lie just outside the row.
BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
  (void)nCode;
  WexListCtrl* l = ReportOf(this);
  wxRect r;
  if (!l || !lpRect || !l->Valid(nItem) || !l->GetItemRect(nItem, r))
    return FALSE;
  *lpRect = RECT{r.x, r.y, r.x + r.width, r.y + r.height};
  return TRUE;
}

// No Quiet here, unlike in the other methods that change rows: the parent is meant to hear of each
// change through WexListCtrl::Changed. Other rows are deselected first, then the clicked one is
// selected. A row that is already selected causes no new message.
void CListCtrl::ClickItem(int nItem, BOOL bDouble)
{
  WexListCtrl* l = ReportOf(this);
  if (!l || !l->Valid(nItem) || !l->IsEnabled())
    return;
  // A plain click selects only that row; the toolkit reports each change.
  for (long i = 0; i < l->GetItemCount(); ++i)
    if (i != nItem && (l->GetItemState(i, wxLIST_STATE_SELECTED) & wxLIST_STATE_SELECTED))
      l->SetItemState(i, 0, wxLIST_STATE_SELECTED);
  if (!(l->GetItemState(nItem, wxLIST_STATE_SELECTED) & wxLIST_STATE_SELECTED))
    l->SetItemState(nItem, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  if (bDouble) {
    // The event goes through the same handler as a real activation, so the parent gets NM_DBLCLK
    // after the selection messages.
    wxListEvent ev(wxEVT_LIST_ITEM_ACTIVATED, l->GetId());
    ev.SetEventObject(l);
    ev.m_itemIndex = nItem;
    l->HandleWindowEvent(ev);
  }
}
