// Controls.cpp: the controls on toolkit controls. Each toolkit control is one of our small
// subclasses that keeps the control's state and finds its C++ object through CWnd when it has
// something to report, so a control bound later (DDX_Control) takes over seamlessly.

#include "wexgui/Controls.h"

#include "wexgui/ControlRules.h"
#include "wexgui/PaintDC.h"

#include "platform/DC.h"
#include "platform/Utf8.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/dcscreen.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>
#include <wx/vlbox.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>

namespace {

wxString W(LPCTSTR psz)
{
  return wxString::FromUTF8(psz ? psz : "");
}
CString C(const wxString& s)
{
  return CString(std::string(s.utf8_str()));
}

// Windows whose state our own code is changing: what the toolkit reports meanwhile is the
// echo of that change, not the user.
std::multiset<const wxWindow*>& QuietWindows()
{
  static std::multiset<const wxWindow*> s;
  return s;
}
class Quiet
{
public:
  explicit Quiet(const wxWindow* w) : m_w(w) { QuietWindows().insert(w); }
  ~Quiet() { QuietWindows().erase(QuietWindows().find(m_w)); }
  Quiet(const Quiet&) = delete;
  Quiet& operator=(const Quiet&) = delete;

private:
  const wxWindow* m_w;
};
bool IsQuiet(const wxWindow* w)
{
  return QuietWindows().count(w) != 0;
}

CWexControl* ControlOf(wxWindow* w)
{
  return dynamic_cast<CWexControl*>(CWnd::FromWxWindow(w));
}
void NotifyCommand(wxWindow* w, UINT nCode)
{
  if (IsQuiet(w))
    return;
  if (CWexControl* c = ControlOf(w))
    c->NotifyParentCommand(nCode);
}

wxPoint PosOf(const CREATESTRUCT& cs)
{
  return (cs.cx <= 0 && cs.cy <= 0 && cs.x == 0 && cs.y == 0) ? wxDefaultPosition : wxPoint(cs.x, cs.y);
}
wxSize SizeOf(const CREATESTRUCT& cs)
{
  return wxSize(cs.cx > 0 ? cs.cx : -1, cs.cy > 0 ? cs.cy : -1);
}
wxWindowID IdOf(UINT nID)
{
  return (nID == 0xFFFF || nID == static_cast<UINT>(-1) || nID == 0) ? wxID_ANY : static_cast<wxWindowID>(nID);
}

// Byte offsets of a UTF-8 text and the toolkit's character positions.
long CharPos(const CString& text, int nByte)
{
  if (nByte < 0)
    return -1;
  return Utf8CharCount(text.Left(std::min(nByte, text.GetLength())));
}
int BytePos(const CString& text, long nChar)
{
  if (nChar < 0)
    return -1;
  return Utf8Left(text, static_cast<int>(nChar)).GetLength();
}

// Writes a number into a window as its text, without notifying anybody.
void SetQuietText(wxWindow* w, const CString& text)
{
  if (!w)
    return;
  Quiet q(w);
  // Combo boxes set their text through their own rules (a drop-down list selects the item).
  auto* entry = dynamic_cast<wxTextEntry*>(w);
  if (entry && !dynamic_cast<wxComboBox*>(w))
    entry->ChangeValue(W(text));
  else
    w->SetLabel(W(text));
}
CString TextOf(wxWindow* w)
{
  if (!w)
    return CString();
  if (auto* entry = dynamic_cast<wxTextEntry*>(w))
    return C(entry->GetValue());
  return C(w->GetLabel());
}

} // namespace

LONG GetDialogBaseUnits()
{
  static LONG units = 0;
  if (!units) {
    wxScreenDC dc;
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    wxCoord w = 0, h = 0;
    dc.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", &w, &h);
    const int cx = std::max(1, (w / 26 + 1) / 2), cy = std::max(1, static_cast<int>(dc.GetCharHeight()));
    units = static_cast<LONG>(MAKELONG(static_cast<WORD>(cx), static_cast<WORD>(cy)));
  }
  return units;
}

BOOL CreateWindowFont(CFont& font, const CWnd* pWnd)
{
  wxWindow* w = pWnd ? pWnd->GetWxWindow() : nullptr;
  const wxFont f = w ? w->GetFont() : wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  LOGFONT lf{};
  const int px = f.GetPixelSize().GetHeight();
  lf.lfHeight = -(px > 0 ? px : static_cast<int>(std::lround(f.GetFractionalPointSize() * 96.0 / 72.0)));
  lf.lfWeight = f.GetWeight() >= wxFONTWEIGHT_BOLD ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = f.GetStyle() != wxFONTSTYLE_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  Utf8CopyToField(C(f.GetFaceName()), lf.lfFaceName, LF_FACESIZE);
  return font.CreateFontIndirect(&lf);
}

// ---- CWexControl --------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CWexControl, CWnd)

BOOL CWexControl::CreateControl(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
  m_nCreateID = nID;
  return CWnd::Create(nullptr, lpszText, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

CString CWexControl::GetTextOf(const CWnd* pWnd)
{
  return pWnd ? TextOf(pWnd->GetWxWindow()) : CString();
}

void CWexControl::SetTextOf(CWnd* pWnd, LPCTSTR lpszText)
{
  if (pWnd)
    SetQuietText(pWnd->GetWxWindow(), CString(lpszText));
}

void CWexControl::NotifyParentCommand(UINT nCode)
{
  CWnd* pParent = GetParent();
  if (pParent && m_hWnd)
    pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), static_cast<int>(nCode)),
                         reinterpret_cast<LPARAM>(m_hWnd));
}

LRESULT CWexControl::NotifyParent(UINT nCode, NMHDR* pNotify)
{
  CWnd* pParent = GetParent();
  if (!pParent || !m_hWnd || !pNotify)
    return 0;
  pNotify->hwndFrom = m_hWnd;
  pNotify->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  pNotify->code = nCode;
  return pParent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(pNotify));
}

// ---- CStatic --------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CStatic, CWexControl)

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
  return CreateControl(lpszText, dwStyle, rect, pParentWnd, nID);
}

wxWindow* CStatic::CreateNativeWindow(CREATESTRUCT& cs, wxWindow* pParent)
{
  long flags = (cs.style & SS_RIGHT) ? wxALIGN_RIGHT : (cs.style & SS_CENTER) ? wxALIGN_CENTRE_HORIZONTAL : wxALIGN_LEFT;
  if (cs.style & SS_SUNKEN)
    flags |= wxBORDER_SUNKEN;
  auto* w = new wxStaticText(pParent, IdOf(m_nCreateID), wxEmptyString, PosOf(cs), SizeOf(cs), flags);
  if (cs.style & SS_NOPREFIX)
    w->SetLabelText(W(cs.lpszName));
  else
    w->SetLabel(W(cs.lpszName));
  return w;
}

// ---- CButton --------------------------------------------------------------------------------------

namespace {

// Check boxes remember what they showed, so that a non-automatic one can keep it when clicked.
class WexCheckBox : public wxCheckBox
{
public:
  WexCheckBox(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos, const wxSize& size,
              long style, bool automatic)
    : wxCheckBox(parent, id, label, pos, size, style), m_automatic(automatic)
  {
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      if (IsQuiet(this))
        return;
      if (!m_automatic)
        SetState(m_state);  // the parent decides in its BN_CLICKED handler
      else
        m_state = Is3State() ? static_cast<int>(Get3StateValue()) : (GetValue() ? 1 : 0);
      NotifyCommand(this, BN_CLICKED);
    });
  }
  int State() const { return m_state; }
  void SetState(int n)
  {
    Quiet q(this);
    m_state = n;
    if (Is3State())
      Set3StateValue(n == 2 ? wxCHK_UNDETERMINED : n == 1 ? wxCHK_CHECKED : wxCHK_UNCHECKED);
    else
      SetValue(n != 0);
  }
  // The user's click: the toolkit's own cycle of states, then its event.
  void UserClick()
  {
    {
      Quiet q(this);
      if (Is3State())
        Set3StateValue(m_state == 0 ? wxCHK_CHECKED : m_state == 1 ? wxCHK_UNDETERMINED : wxCHK_UNCHECKED);
      else
        SetValue(m_state == 0);
    }
    wxCommandEvent ev(wxEVT_CHECKBOX, GetId());
    ev.SetEventObject(this);
    ev.SetInt(Is3State() ? static_cast<int>(Get3StateValue()) : GetValue());
    HandleWindowEvent(ev);
  }

private:
  bool m_automatic;
  int m_state = 0;
};

// Radio buttons of the toolkit always keep one of a group checked; Windows can clear them
// all, so a radio cleared from code reads as unchecked until one of its group is checked.
class WexRadio : public wxRadioButton
{
public:
  WexRadio(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos, const wxSize& size, long style)
    : wxRadioButton(parent, id, label, pos, size, style)
  {
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
      if (IsQuiet(this))
        return;
      ForGroup([](WexRadio* r) { r->m_cleared = false; });
      NotifyCommand(this, BN_CLICKED);
    });
  }
  bool Checked() const { return GetValue() && !m_cleared; }
  void Check(bool on)
  {
    Quiet q(this);
    if (on) {
      ForGroup([](WexRadio* r) { r->m_cleared = false; });
      SetValue(true);
    } else if (GetValue()) {
      m_cleared = true;
    }
  }
  // Every radio button of this one's group, this one included.
  template <typename F>
  void ForGroup(F&& f)
  {
    wxWindowList& siblings = GetParent()->GetChildren();
    auto start = siblings.Find(this);
    for (auto node = start; node; node = node->GetPrevious()) {  // back to the group's start
      auto* r = dynamic_cast<WexRadio*>(node->GetData());
      if (!r)
        break;
      start = node;
      if (r->HasFlag(wxRB_GROUP))
        break;
    }
    for (auto node = start; node; node = node->GetNext()) {
      const bool first = node == start;
      auto* r = dynamic_cast<WexRadio*>(node->GetData());
      if (!r || (!first && r->HasFlag(wxRB_GROUP)))
        break;
      f(r);
    }
  }

private:
  bool m_cleared = false;
};

} // namespace

IMPLEMENT_DYNAMIC(CButton, CWexControl)

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
  return CreateControl(lpszCaption, dwStyle, rect, pParentWnd, nID);
}

wxWindow* CButton::CreateNativeWindow(CREATESTRUCT& cs, wxWindow* pParent)
{
  const DWORD type = cs.style & BS_TYPEMASK;
  const wxString label = W(cs.lpszName);
  const wxWindowID id = IdOf(m_nCreateID);
  switch (type) {
  case BS_CHECKBOX:
  case BS_AUTOCHECKBOX:
  case BS_3STATE:
  case BS_AUTO3STATE: {
    long flags = (type == BS_3STATE || type == BS_AUTO3STATE) ? (wxCHK_3STATE | wxCHK_ALLOW_3RD_STATE_FOR_USER) : 0;
    if (cs.style & BS_LEFTTEXT)
      flags |= wxALIGN_RIGHT;
    return new WexCheckBox(pParent, id, label, PosOf(cs), SizeOf(cs), flags,
                           type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE);
  }
  case BS_RADIOBUTTON:
  case BS_AUTORADIOBUTTON: {
    // A group starts at WS_GROUP or after any control that is not a radio button.
    wxWindowList& children = pParent->GetChildren();
    const bool first = (cs.style & WS_GROUP) || children.empty() || !dynamic_cast<wxRadioButton*>(children.GetLast()->GetData());
    return new WexRadio(pParent, id, label, PosOf(cs), SizeOf(cs), first ? wxRB_GROUP : 0);
  }
  case BS_GROUPBOX:
    return new wxStaticBox(pParent, id, label, PosOf(cs), SizeOf(cs));
  default: {
    auto* b = new wxButton(pParent, id, label, PosOf(cs), SizeOf(cs));
    if (type == BS_DEFPUSHBUTTON)
      b->SetDefault();
    b->Bind(wxEVT_BUTTON, [b](wxCommandEvent&) { NotifyCommand(b, BN_CLICKED); });
    return b;
  }
  }
}

int CButton::GetCheck() const
{
  wxWindow* w = GetWxWindow();
  if (auto* c = dynamic_cast<WexCheckBox*>(w))
    return c->State();
  if (auto* r = dynamic_cast<WexRadio*>(w))
    return r->Checked() ? BST_CHECKED : BST_UNCHECKED;
  return BST_UNCHECKED;
}

void CButton::SetCheck(int nCheck)
{
  wxWindow* w = GetWxWindow();
  if (auto* c = dynamic_cast<WexCheckBox*>(w)) {
    c->SetState(c->Is3State() ? std::clamp(nCheck, 0, 2) : (nCheck ? 1 : 0));
  } else if (auto* r = dynamic_cast<WexRadio*>(w)) {
    r->Check(nCheck != 0);
  }
}

BOOL CButton::IsPushButton() const
{
  return dynamic_cast<wxButton*>(GetWxWindow()) != nullptr;
}

void CButton::Click()
{
  wxWindow* w = GetWxWindow();
  if (!w || !w->IsEnabled())
    return;
  if (auto* c = dynamic_cast<WexCheckBox*>(w)) {
    c->UserClick();
  } else if (auto* r = dynamic_cast<WexRadio*>(w)) {
    {
      Quiet q(r);
      r->SetValue(true);
    }
    wxCommandEvent ev(wxEVT_RADIOBUTTON, r->GetId());
    ev.SetEventObject(r);
    ev.SetInt(1);
    r->HandleWindowEvent(ev);
  } else if (auto* b = dynamic_cast<wxButton*>(w)) {
    wxCommandEvent ev(wxEVT_BUTTON, b->GetId());
    ev.SetEventObject(b);
    b->HandleWindowEvent(ev);
  }
}

// ---- CEdit ------------------------------------------------------------------------------------------

namespace {

// An edit whose window text is its value, set quietly.
class WexTextCtrl : public wxTextCtrl
{
public:
  WexTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos, const wxSize& size, long style)
    : wxTextCtrl(parent, id, value, pos, size, style)
  {
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { NotifyCommand(this, EN_CHANGE); });
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
      e.Skip();
      NotifyCommand(this, EN_SETFOCUS);
    });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
      e.Skip();
      KillFocus();
    });
  }
  void SetLabel(const wxString& label) override
  {
    Quiet q(this);
    ChangeValue(label);
  }
  wxString GetLabel() const override { return GetValue(); }
  unsigned long m_limit = 0;  // characters; 0 for none
  void KillFocus()
  {
    if (m_inKillFocus)
      return;
    m_inKillFocus = true;
    NotifyCommand(this, EN_KILLFOCUS);
    m_inKillFocus = false;
  }

private:
  bool m_inKillFocus = false;
};

WexTextCtrl* EditOf(const CWnd* p)
{
  return dynamic_cast<WexTextCtrl*>(p->GetWxWindow());
}

} // namespace

IMPLEMENT_DYNAMIC(CEdit, CWexControl)

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
  return CreateControl(nullptr, dwStyle, rect, pParentWnd, nID);
}

wxWindow* CEdit::CreateNativeWindow(CREATESTRUCT& cs, wxWindow* pParent)
{
  long flags = 0;
  if (cs.style & ES_MULTILINE)
    flags |= wxTE_MULTILINE | ((cs.style & ES_AUTOHSCROLL) ? wxHSCROLL : 0);
  if (cs.style & ES_READONLY)
    flags |= wxTE_READONLY;
  if (cs.style & ES_PASSWORD)
    flags |= wxTE_PASSWORD;
  if (cs.style & ES_RIGHT)
    flags |= wxTE_RIGHT;
  else if (cs.style & ES_CENTER)
    flags |= wxTE_CENTRE;
  if (!(cs.style & WS_BORDER) && !(cs.dwExStyle & WS_EX_CLIENTEDGE))
    flags |= wxBORDER_THEME;
  auto* w = new WexTextCtrl(pParent, IdOf(m_nCreateID), W(cs.lpszName), PosOf(cs), SizeOf(cs), flags);
  if (cs.style & ES_NUMBER)
    w->SetValidator(wxTextValidator(wxFILTER_DIGITS));
  return w;
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
  nStartChar = nEndChar = 0;
  if (WexTextCtrl* e = EditOf(this)) {
    long from = 0, to = 0;
    e->GetSelection(&from, &to);
    const CString text = C(e->GetValue());
    nStartChar = BytePos(text, from);
    nEndChar = BytePos(text, to);
  }
}

DWORD CEdit::GetSel() const
{
  int a = 0, b = 0;
  GetSel(a, b);
  return MAKELONG(static_cast<WORD>(a), static_cast<WORD>(b));
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll)
{
  (void)bNoScroll;
  WexTextCtrl* e = EditOf(this);
  if (!e)
    return;
  const CString text = C(e->GetValue());
  if (nStartChar < 0) {
    e->SelectNone();
    return;
  }
  const long from = CharPos(text, nStartChar);
  const long to = nEndChar < 0 ? e->GetLastPosition() : CharPos(text, nEndChar);
  e->SetSelection(from, to);
}

void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll)
{
  SetSel(static_cast<short>(LOWORD(dwSelection)), static_cast<short>(HIWORD(dwSelection)), bNoScroll);
}

void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo)
{
  (void)bCanUndo;
  if (WexTextCtrl* e = EditOf(this)) {
    Quiet q(e);
    e->WriteText(W(lpszNewText));
  }
}

void CEdit::LimitText(int nChars)
{
  if (WexTextCtrl* e = EditOf(this)) {
    e->m_limit = nChars > 0 ? static_cast<unsigned long>(nChars) : 0;
    e->SetMaxLength(e->m_limit);
  }
}

UINT CEdit::GetLimitText() const
{
  // The toolkit does not tell its limit; Windows' default is 30000 characters.
  return 30000;
}

BOOL CEdit::SetReadOnly(BOOL bReadOnly)
{
  WexTextCtrl* e = EditOf(this);
  if (!e)
    return FALSE;
  e->SetEditable(!bReadOnly);
  return TRUE;
}

int CEdit::GetLineCount() const
{
  WexTextCtrl* e = EditOf(this);
  return e ? std::max(1, e->GetNumberOfLines()) : 0;
}

int CEdit::LineLength(int nLine) const
{
  WexTextCtrl* e = EditOf(this);
  if (!e)
    return 0;
  if (nLine < 0) {
    long x = 0, y = 0;
    e->PositionToXY(e->GetInsertionPoint(), &x, &y);
    nLine = static_cast<int>(y);
  }
  return C(e->GetLineText(nLine)).GetLength();
}

int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const
{
  WexTextCtrl* e = EditOf(this);
  if (!e || !lpszBuffer || nMaxLength <= 0 || nIndex < 0 || nIndex >= e->GetNumberOfLines())
    return 0;
  const CString line = C(e->GetLineText(nIndex));
  const int n = std::min(nMaxLength, line.GetLength());
  std::memcpy(lpszBuffer, line.GetString(), static_cast<size_t>(n));
  return n;
}

BOOL CEdit::GetModify() const
{
  WexTextCtrl* e = EditOf(this);
  return e && e->IsModified();
}

void CEdit::SetModify(BOOL bModified)
{
  if (WexTextCtrl* e = EditOf(this)) {
    if (bModified)
      e->MarkDirty();
    else
      e->DiscardEdits();
  }
}

void CEdit::Clear()
{
  if (WexTextCtrl* e = EditOf(this)) {
    long from = 0, to = 0;
    e->GetSelection(&from, &to);
    Quiet q(e);
    e->Remove(from, to);
  }
}

void CEdit::Copy()
{
  if (WexTextCtrl* e = EditOf(this))
    e->Copy();
}

void CEdit::Cut()
{
  if (WexTextCtrl* e = EditOf(this))
    e->Cut();
}

void CEdit::Paste()
{
  if (WexTextCtrl* e = EditOf(this))
    e->Paste();
}

BOOL CEdit::Undo()
{
  WexTextCtrl* e = EditOf(this);
  if (!e || !e->CanUndo())
    return FALSE;
  e->Undo();
  return TRUE;
}

BOOL CEdit::CanUndo() const
{
  WexTextCtrl* e = EditOf(this);
  return e && e->CanUndo();
}

void CEdit::TypeText(LPCTSTR lpszText)
{
  WexTextCtrl* e = EditOf(this);
  if (!e || !e->IsEditable() || !e->IsEnabled())
    return;
  // As text pasted over the whole edit: what passes the limit is cut off.
  wxString text = W(lpszText);
  if (e->m_limit && text.length() > e->m_limit)
    text.Truncate(e->m_limit);
  e->SetValue(text);  // the toolkit reports the change as the user's
  e->MarkDirty();
}

void CEdit::LoseFocus()
{
  if (WexTextCtrl* e = EditOf(this))
    e->KillFocus();
}

// ---- CListBox -------------------------------------------------------------------------------------

namespace {

COLORREF ToColorRef(const wxColour& c)
{
  return RGB(c.Red(), c.Green(), c.Blue());
}

class WexListBox : public wxVListBox
{
public:
  struct Item
  {
    CString text;
    DWORD_PTR data = 0;
    int height = 0;      // owner-drawn variable lists
    bool selected = false;  // multiple selection
  };

  WexListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, DWORD style)
    : wxVListBox(parent, id, pos, size,
                 ((style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) ? wxLB_MULTIPLE : 0) | wxBORDER_THEME),
      m_style(style)
  {
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX));
    Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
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
  CListBox* Owner() const { return dynamic_cast<CListBox*>(CWnd::FromWxWindow(const_cast<WexListBox*>(this))); }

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

  int Insert(int at, const CString& text)
  {
    const int single = Multi() ? -1 : GetSelection();
    at = (at < 0 || at > Count()) ? Count() : at;
    Item item;
    item.text = text;
    m_items.insert(m_items.begin() + at, item);
    if (Variable())
      Measure(at);
    WriteSelection(single >= at ? single + 1 : single);
    return at;
  }
  int Erase(int at)
  {
    if (!Valid(at))
      return LB_ERR;
    const int single = Multi() ? -1 : GetSelection();
    const Item gone = At(at);
    m_items.erase(m_items.begin() + at);
    WriteSelection(single == at ? -1 : single > at ? single - 1 : single);
    if (OwnerDraw())
      Deleted(at, gone);
    return Count();
  }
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
  int FixedHeight() const
  {
    if (m_fixedHeight > 0)
      return m_fixedHeight;
    int h = LineHeight();
    if (OwnerDraw() && !Variable()) {
      if (CListBox* owner = Owner()) {
        MEASUREITEMSTRUCT mis{ODT_LISTBOX, static_cast<UINT>(GetId()), 0, static_cast<UINT>(GetClientSize().x),
                              static_cast<UINT>(h), Count() ? At(0).data : 0};
        owner->MeasureItem(&mis);
        h = static_cast<int>(mis.itemHeight);
      }
    }
    m_fixedHeight = std::max(1, h);
    return m_fixedHeight;
  }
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
  void SetHeight(int n, int h)
  {
    if (Variable() && Valid(n))
      At(n).height = std::max(1, h);
    else {
      m_fixedHeight = std::max(1, h);
      m_bHeightSet = true;
    }
    RefreshAll();
  }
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
      dc.DrawText(text, rect.x + 2, rect.y + (rect.height - th) / 2);
      return;
    }
    CListBox* owner = Owner();
    if (!owner)
      return;
    CImageDC image(rect.width, rect.height, ToColorRef(GetBackgroundColour()));
    image.SetViewportOrg(-rect.x, -rect.y);
    CFont font;
    CreateWindowFont(font, owner);
    CFont* old = image.SelectObject(&font);
    UINT state = 0;
    if (selected)
      state |= ODS_SELECTED;
    if (HasFocus() && GetCurrent() == static_cast<int>(n))
      state |= ODS_FOCUS;
    if (!IsEnabled())
      state |= ODS_DISABLED;
    DRAWITEMSTRUCT dis{ODT_LISTBOX, static_cast<UINT>(GetId()), static_cast<UINT>(n), ODA_DRAWENTIRE, state,
                       CWnd::HandleOf(const_cast<WexListBox*>(this)), &image,
                       RECT{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height}, item.data};
    owner->DrawItem(&dis);
    image.SelectObject(old);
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
  void SetCurrent(int n) { DoSetCurrent(n); }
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
  mutable int m_fixedHeight = 0;
  bool m_bHeightSet = false;  // SetItemHeight decided, MeasureItem no longer asked
};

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

int CListBox::AddString(LPCTSTR lpszItem)
{
  WexListBox* l = ListOf(this);
  if (!l)
    return LB_ERR;
  const CString text(lpszItem);
  return l->Insert(l->Sorted() ? wexctl::SortedInsertIndex(l->Texts(), text) : -1, text);
}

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

void CListBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
  if (!lpDIS || !lpDIS->hDC || lpDIS->itemID == static_cast<UINT>(-1))
    return;
  CDC* pDC = lpDIS->hDC;
  CString text;
  GetText(static_cast<int>(lpDIS->itemID), text);
  const bool selected = (lpDIS->itemState & ODS_SELECTED) != 0;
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

void CListBox::DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct)
{
  (void)lpDeleteItemStruct;
}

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
      if (sel != wxNOT_FOUND && GetString(static_cast<unsigned>(sel)) == GetValue())
        return;
      NotifyCommand(this, CBN_EDITCHANGE);
    });
  }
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
  size.y = -1;
  return new WexComboBox(pParent, IdOf(m_nCreateID), PosOf(cs), size, static_cast<DWORD>(cs.style));
}

int CComboBox::GetCount() const
{
  WexComboBox* c = ComboOf(this);
  return c ? static_cast<int>(c->GetCount()) : 0;
}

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

int CComboBox::SetCurSel(int nSelect)
{
  WexComboBox* c = ComboOf(this);
  if (!c)
    return CB_ERR;
  Quiet q(c);
  if (!c->Valid(nSelect)) {
    c->SetSelection(wxNOT_FOUND);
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
    c->SetSelection(wxNOT_FOUND);
  }
  c->SetValue(W(lpszText));
}

// ---- CSpinButtonCtrl --------------------------------------------------------------------------------

namespace {

// The toolkit's spin button only gives the arrows; position, range and buddy are ours.
class WexSpin : public wxSpinButton
{
public:
  WexSpin(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, DWORD style, wxWindow* buddy)
    : wxSpinButton(parent, id, pos, size, (style & UDS_HORZ) ? wxSP_HORIZONTAL : wxSP_VERTICAL),
      m_style(style), m_buddy(buddy)
  {
    SetRange(-1, 1);
    SetValue(0);
    Bind(wxEVT_SPIN_UP, [this](wxSpinEvent& e) {
      e.Veto();
      Arrow(+1);
    });
    Bind(wxEVT_SPIN_DOWN, [this](wxSpinEvent& e) {
      e.Veto();
      Arrow(-1);
    });
    if (m_buddy)
      m_buddy->Bind(wxEVT_DESTROY, &WexSpin::OnBuddyGone, this);
  }
  ~WexSpin() override { SetBuddy(nullptr); }

  void OnBuddyGone(wxWindowDestroyEvent& e)
  {
    e.Skip();
    if (e.GetWindow() == m_buddy)
      m_buddy = nullptr;
  }
  void SetBuddy(wxWindow* buddy)
  {
    if (m_buddy)
      m_buddy->Unbind(wxEVT_DESTROY, &WexSpin::OnBuddyGone, this);
    m_buddy = buddy;
    if (m_buddy)
      m_buddy->Bind(wxEVT_DESTROY, &WexSpin::OnBuddyGone, this);
  }
  wxWindow* Buddy() const { return m_buddy; }
  bool BuddyInt() const { return (m_style & UDS_SETBUDDYINT) && m_buddy; }

  CString Format(int n) const
  {
    CString s;
    if (m_base == 16)
      s.Format("0x%X", static_cast<unsigned>(n));
    else
      s.Format("%d", n);
    return s;
  }
  bool Parse(const CString& text, int& n) const
  {
    if (m_base == 16) {
      char* end = nullptr;
      const long v = std::strtol(text, &end, 16);
      if (!end || end == text.GetString() || *end)
        return false;
      n = static_cast<int>(v);
      return true;
    }
    return wexctl::ParseBuddyInt(text, n) != FALSE;
  }
  void WriteBuddy() const
  {
    if (BuddyInt())
      SetQuietText(m_buddy, Format(m_pos));
  }
  // The buddy's number, clamped; false when it holds none.
  bool ReadBuddy()
  {
    if (!BuddyInt())
      return true;
    int v = 0;
    if (!Parse(TextOf(m_buddy), v))
      return false;
    m_pos = wexctl::ClampToRange(v, m_lower, m_upper);
    return true;
  }
  int SetPosition(int n)
  {
    const int old = m_pos;
    m_pos = wexctl::ClampToRange(n, m_lower, m_upper);
    WriteBuddy();
    return old;
  }

  void Arrow(int direction)
  {
    if (!IsEnabled() || m_lower == m_upper)
      return;
    ReadBuddy();
    const int step = (m_upper >= m_lower ? 1 : -1) * direction;
    CWexControl* self = ControlOf(this);
    NMUPDOWN nm{};
    nm.iPos = m_pos;
    nm.iDelta = step;
    if (self && self->NotifyParent(UDN_DELTAPOS, &nm.hdr) != 0)
      return;
    const int lo = std::min(m_lower, m_upper), hi = std::max(m_lower, m_upper);
    long long next = static_cast<long long>(m_pos) + nm.iDelta;
    if (next > hi)
      next = (m_style & UDS_WRAP) ? lo : hi;
    else if (next < lo)
      next = (m_style & UDS_WRAP) ? hi : lo;
    if (next == m_pos)
      return;
    m_pos = static_cast<int>(next);
    if (BuddyInt()) {
      WriteBuddy();
      NotifyCommand(m_buddy, EN_CHANGE);
    }
    if (self) {
      if (CWnd* parent = self->GetParent()) {
        const UINT msg = (m_style & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
        parent->SendMessage(msg, MAKEWPARAM(SB_THUMBPOSITION, m_pos), reinterpret_cast<LPARAM>(self->m_hWnd));
        parent->SendMessage(msg, MAKEWPARAM(SB_ENDSCROLL, m_pos), reinterpret_cast<LPARAM>(self->m_hWnd));
      }
    }
  }

  DWORD m_style;
  int m_lower = 100;  // Windows' default range runs from 100 down to 0
  int m_upper = 0;
  int m_pos = 0;
  int m_base = 10;

private:
  wxWindow* m_buddy;
};

WexSpin* SpinOf(const CWnd* p)
{
  return dynamic_cast<WexSpin*>(p->GetWxWindow());
}

} // namespace

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWexControl)

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
  return CreateControl(nullptr, dwStyle, rect, pParentWnd, nID);
}

wxWindow* CSpinButtonCtrl::CreateNativeWindow(CREATESTRUCT& cs, wxWindow* pParent)
{
  wxWindow* buddy = nullptr;
  if ((cs.style & UDS_AUTOBUDDY) && !pParent->GetChildren().empty())
    buddy = pParent->GetChildren().GetLast()->GetData();
  auto* s = new WexSpin(pParent, IdOf(m_nCreateID), PosOf(cs), SizeOf(cs), static_cast<DWORD>(cs.style), buddy);
  return s;
}

void CSpinButtonCtrl::SetRange32(int nLower, int nUpper)
{
  if (WexSpin* s = SpinOf(this)) {
    s->m_lower = nLower;
    s->m_upper = nUpper;
    s->SetPosition(s->m_pos);
  }
}

void CSpinButtonCtrl::GetRange32(int& nLower, int& nUpper) const
{
  WexSpin* s = SpinOf(this);
  nLower = s ? s->m_lower : 0;
  nUpper = s ? s->m_upper : 0;
}

int CSpinButtonCtrl::SetPos32(int nPos)
{
  WexSpin* s = SpinOf(this);
  return s ? s->SetPosition(nPos) : 0;
}

int CSpinButtonCtrl::GetPos32(BOOL* pbError) const
{
  WexSpin* s = SpinOf(this);
  if (!s) {
    if (pbError)
      *pbError = TRUE;
    return 0;
  }
  const bool ok = s->ReadBuddy();
  if (pbError)
    *pbError = ok ? FALSE : TRUE;
  return s->m_pos;
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy)
{
  WexSpin* s = SpinOf(this);
  if (!s)
    return nullptr;
  CWnd* old = s->Buddy() ? CWnd::FromWxWindow(s->Buddy()) : nullptr;
  s->SetBuddy(pWndBuddy ? pWndBuddy->GetWxWindow() : nullptr);
  s->WriteBuddy();
  return old;
}

CWnd* CSpinButtonCtrl::GetBuddy() const
{
  WexSpin* s = SpinOf(this);
  return (s && s->Buddy()) ? CWnd::FromWxWindow(s->Buddy()) : nullptr;
}

int CSpinButtonCtrl::SetBase(int nBase)
{
  WexSpin* s = SpinOf(this);
  if (!s || (nBase != 10 && nBase != 16))
    return 0;
  const int old = s->m_base;
  s->m_base = nBase;
  s->WriteBuddy();
  return old;
}

int CSpinButtonCtrl::GetBase() const
{
  WexSpin* s = SpinOf(this);
  return s ? s->m_base : 10;
}

void CSpinButtonCtrl::ClickArrow(int nDirection)
{
  if (WexSpin* s = SpinOf(this); s && nDirection)
    s->Arrow(nDirection > 0 ? 1 : -1);
}

// ---- CSliderCtrl ----------------------------------------------------------------------------------

namespace {

class WexSlider : public wxSlider
{
public:
  WexSlider(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, DWORD style)
    : wxSlider(parent, id, 0, 0, 100, pos, size,
               ((style & TBS_VERT) ? wxSL_VERTICAL : wxSL_HORIZONTAL) | ((style & TBS_AUTOTICKS) ? wxSL_AUTOTICKS : 0)),
      m_vertical((style & TBS_VERT) != 0)
  {
    const std::pair<wxEventTypeTag<wxScrollEvent>, UINT> codes[] = {
      {wxEVT_SCROLL_TOP, TB_TOP},           {wxEVT_SCROLL_BOTTOM, TB_BOTTOM},
      {wxEVT_SCROLL_LINEUP, TB_LINEUP},     {wxEVT_SCROLL_LINEDOWN, TB_LINEDOWN},
      {wxEVT_SCROLL_PAGEUP, TB_PAGEUP},     {wxEVT_SCROLL_PAGEDOWN, TB_PAGEDOWN},
      {wxEVT_SCROLL_THUMBTRACK, TB_THUMBTRACK}, {wxEVT_SCROLL_THUMBRELEASE, TB_THUMBPOSITION},
      {wxEVT_SCROLL_CHANGED, TB_ENDTRACK},
    };
    for (const auto& [type, code] : codes) {
      const UINT c = code;
      Bind(type, [this, c](wxScrollEvent&) { Report(c); });
    }
  }
  void Report(UINT code)
  {
    if (IsQuiet(this))
      return;
    CWexControl* self = ControlOf(this);
    CWnd* parent = self ? self->GetParent() : nullptr;
    if (parent)
      parent->SendMessage(m_vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(static_cast<int>(code), Pos()),
                          reinterpret_cast<LPARAM>(self->m_hWnd));
  }
  // The toolkit needs a non-empty range; ours may be empty.
  void ApplyRange()
  {
    Quiet q(this);
    wxSlider::SetRange(m_min, m_max > m_min ? m_max : m_min + 1);
    wxSlider::SetValue(std::clamp(m_pos, m_min, std::max(m_min, m_max)));
  }
  int Pos() const { return std::clamp(GetValue(), m_min, std::max(m_min, m_max)); }
  int m_min = 0, m_max = 100, m_pos = 0;
  int m_page = 20, m_line = 1;
  bool m_vertical;
};

WexSlider* SliderOf(const CWnd* p)
{
  return dynamic_cast<WexSlider*>(p->GetWxWindow());
}

} // namespace

IMPLEMENT_DYNAMIC(CSliderCtrl, CWexControl)

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
  return CreateControl(nullptr, dwStyle, rect, pParentWnd, nID);
}

wxWindow* CSliderCtrl::CreateNativeWindow(CREATESTRUCT& cs, wxWindow* pParent)
{
  return new WexSlider(pParent, IdOf(m_nCreateID), PosOf(cs), SizeOf(cs), static_cast<DWORD>(cs.style));
}

void CSliderCtrl::SetRange(int nMin, int nMax, BOOL bRedraw)
{
  (void)bRedraw;
  if (WexSlider* s = SliderOf(this)) {
    s->m_pos = s->Pos();
    s->m_min = nMin;
    s->m_max = nMax;
    s->ApplyRange();
  }
}

void CSliderCtrl::GetRange(int& nMin, int& nMax) const
{
  nMin = GetRangeMin();
  nMax = GetRangeMax();
}

void CSliderCtrl::SetRangeMin(int nMin, BOOL bRedraw)
{
  SetRange(nMin, GetRangeMax(), bRedraw);
}

void CSliderCtrl::SetRangeMax(int nMax, BOOL bRedraw)
{
  SetRange(GetRangeMin(), nMax, bRedraw);
}

int CSliderCtrl::GetRangeMin() const
{
  WexSlider* s = SliderOf(this);
  return s ? s->m_min : 0;
}

int CSliderCtrl::GetRangeMax() const
{
  WexSlider* s = SliderOf(this);
  return s ? s->m_max : 0;
}

void CSliderCtrl::SetPos(int nPos)
{
  if (WexSlider* s = SliderOf(this)) {
    s->m_pos = std::clamp(nPos, s->m_min, std::max(s->m_min, s->m_max));
    Quiet q(s);
    s->SetValue(s->m_pos);
  }
}

int CSliderCtrl::GetPos() const
{
  WexSlider* s = SliderOf(this);
  return s ? s->Pos() : 0;
}

void CSliderCtrl::SetTicFreq(int nFreq)
{
  if (WexSlider* s = SliderOf(this); s && nFreq > 0)
    s->SetTickFreq(nFreq);
}

int CSliderCtrl::SetPageSize(int nSize)
{
  WexSlider* s = SliderOf(this);
  if (!s)
    return 0;
  const int old = s->m_page;
  s->m_page = nSize;
  s->wxSlider::SetPageSize(std::max(1, nSize));
  return old;
}

int CSliderCtrl::GetPageSize() const
{
  WexSlider* s = SliderOf(this);
  return s ? s->m_page : 0;
}

int CSliderCtrl::SetLineSize(int nSize)
{
  WexSlider* s = SliderOf(this);
  if (!s)
    return 0;
  const int old = s->m_line;
  s->m_line = nSize;
  s->wxSlider::SetLineSize(std::max(1, nSize));
  return old;
}

int CSliderCtrl::GetLineSize() const
{
  WexSlider* s = SliderOf(this);
  return s ? s->m_line : 0;
}

void CSliderCtrl::DragTo(int nPos)
{
  WexSlider* s = SliderOf(this);
  if (!s || !s->IsEnabled())
    return;
  {
    Quiet q(s);
    s->SetValue(std::clamp(nPos, s->m_min, std::max(s->m_min, s->m_max)));
  }
  const wxEventType types[] = {wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED};
  for (wxEventType type : types) {
    wxScrollEvent ev(type, s->GetId(), s->GetValue(), s->m_vertical ? wxVERTICAL : wxHORIZONTAL);
    ev.SetEventObject(s);
    s->HandleWindowEvent(ev);
  }
}

// ---- CProgressCtrl --------------------------------------------------------------------------------

namespace {

class WexGauge : public wxGauge
{
public:
  WexGauge(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, DWORD style)
    : wxGauge(parent, id, 100, pos, size, (style & PBS_VERTICAL) ? wxGA_VERTICAL : wxGA_HORIZONTAL)
  {
  }
  void Show()
  {
    SetRange(m_hi > m_lo ? m_hi - m_lo : 1);
    SetValue(m_hi > m_lo ? m_pos - m_lo : 0);
  }
  int Clamp(long long n) const
  {
    return static_cast<int>(std::clamp<long long>(n, std::min(m_lo, m_hi), std::max(m_lo, m_hi)));
  }
  int m_lo = 0, m_hi = 100, m_pos = 0, m_step = 10;
};

WexGauge* GaugeOf(const CWnd* p)
{
  return dynamic_cast<WexGauge*>(p->GetWxWindow());
}

} // namespace

IMPLEMENT_DYNAMIC(CProgressCtrl, CWexControl)

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
  return CreateControl(nullptr, dwStyle, rect, pParentWnd, nID);
}

wxWindow* CProgressCtrl::CreateNativeWindow(CREATESTRUCT& cs, wxWindow* pParent)
{
  return new WexGauge(pParent, IdOf(m_nCreateID), PosOf(cs), SizeOf(cs), static_cast<DWORD>(cs.style));
}

void CProgressCtrl::SetRange32(int nLower, int nUpper)
{
  if (WexGauge* g = GaugeOf(this)) {
    g->m_lo = nLower;
    g->m_hi = nUpper;
    g->m_pos = g->Clamp(g->m_pos);
    g->Show();
  }
}

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const
{
  WexGauge* g = GaugeOf(this);
  nLower = g ? g->m_lo : 0;
  nUpper = g ? g->m_hi : 0;
}

int CProgressCtrl::SetPos(int nPos)
{
  WexGauge* g = GaugeOf(this);
  if (!g)
    return 0;
  const int old = g->m_pos;
  g->m_pos = g->Clamp(nPos);
  g->Show();
  return old;
}

int CProgressCtrl::GetPos() const
{
  WexGauge* g = GaugeOf(this);
  return g ? g->m_pos : 0;
}

int CProgressCtrl::OffsetPos(int nPos)
{
  WexGauge* g = GaugeOf(this);
  return g ? SetPos(static_cast<int>(std::clamp<long long>(static_cast<long long>(g->m_pos) + nPos, INT_MIN, INT_MAX)))
           : 0;
}

int CProgressCtrl::SetStep(int nStep)
{
  WexGauge* g = GaugeOf(this);
  if (!g)
    return 0;
  const int old = g->m_step;
  g->m_step = nStep;
  return old;
}

int CProgressCtrl::StepIt()
{
  WexGauge* g = GaugeOf(this);
  if (!g)
    return 0;
  // Windows starts again from the bottom when a step passes the top.
  const int old = g->m_pos;
  long long next = static_cast<long long>(g->m_pos) + g->m_step;
  if (next > std::max(g->m_lo, g->m_hi))
    next = std::min(g->m_lo, g->m_hi) + (next - std::max(g->m_lo, g->m_hi)) % std::max(1, std::abs(g->m_hi - g->m_lo));
  g->m_pos = g->Clamp(next);
  g->Show();
  return old;
}

// ---- CListCtrl and CHeaderCtrl --------------------------------------------------------------------

namespace {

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
        nm.iItem = -1;
        nm.iSubItem = e.GetColumn();
        self->NotifyParent(LVN_COLUMNCLICK, &nm.hdr);
      }
    });
  }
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
      nm.lParam = static_cast<LPARAM>(item >= 0 && item < GetItemCount() ? GetItemData(item) : 0);
      self->NotifyParent(LVN_ITEMCHANGED, &nm.hdr);
    }
  }
  bool Valid(long n) const { return n >= 0 && n < GetItemCount(); }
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
  for (int i = 0; i < nIndex; ++i)
    left += l->GetColumnWidth(i);
  *lpRect = RECT{left, 0, left + l->GetColumnWidth(nIndex), l->GetCharHeight() + 8};
  return TRUE;
}

IMPLEMENT_DYNAMIC(CListCtrl, CWexControl)

CListCtrl::CListCtrl()
{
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
  const wxListColumnFormat fmt = (nFormat & LVCFMT_CENTER) ? wxLIST_FORMAT_CENTRE
                                 : (nFormat & LVCFMT_RIGHT) ? wxLIST_FORMAT_RIGHT
                                                            : wxLIST_FORMAT_LEFT;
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
  return l && l->Valid(nItem) && l->SetItemPtrData(nItem, static_cast<wxUIntPtr>(dwData));
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
  WexListCtrl* l = ReportOf(this);
  return (l && l->Valid(nItem)) ? static_cast<DWORD_PTR>(l->GetItemData(nItem)) : 0;
}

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
    wxListEvent ev(wxEVT_LIST_ITEM_ACTIVATED, l->GetId());
    ev.SetEventObject(l);
    ev.m_itemIndex = nItem;
    l->HandleWindowEvent(ev);
  }
}

// ---- CToolTipCtrl ---------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
  (void)dwStyle;
  m_pOwner = pParentWnd;
  return pParentWnd != nullptr;
}

void CToolTipCtrl::Apply(const Tool& tool) const
{
  CWnd* p = CWnd::FromHandle(tool.hWnd);
  wxWindow* w = p ? p->GetWxWindow() : nullptr;
  if (!w)
    return;
  if (m_bActive && !tool.strText.IsEmpty())
    w->SetToolTip(W(tool.strText));
  else
    w->UnsetToolTip();
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
  (void)lpRectTool, (void)nIDTool;
  if (!pWnd || !pWnd->GetSafeHwnd())
    return FALSE;
  DelTool(pWnd);
  m_tools.push_back(Tool{pWnd->GetSafeHwnd(), CString(lpszText)});
  Apply(m_tools.back());
  return TRUE;
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
  (void)nIDTool;
  if (!pWnd)
    return;
  for (auto it = m_tools.begin(); it != m_tools.end(); ++it)
    if (it->hWnd == pWnd->GetSafeHwnd()) {
      Tool gone = *it;
      m_tools.erase(it);
      gone.strText.Empty();
      Apply(gone);
      return;
    }
}

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
  (void)nIDTool;
  for (Tool& t : m_tools)
    if (pWnd && t.hWnd == pWnd->GetSafeHwnd()) {
      t.strText = lpszText;
      Apply(t);
    }
}

void CToolTipCtrl::Activate(BOOL bActivate)
{
  m_bActive = bActivate;
  for (const Tool& t : m_tools)
    Apply(t);
}

CString CToolTipCtrl::GetToolText(CWnd* pWnd) const
{
  for (const Tool& t : m_tools)
    if (pWnd && t.hWnd == pWnd->GetSafeHwnd())
      return t.strText;
  return CString();
}
