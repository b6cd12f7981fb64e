// Controls.cpp: the shared parts of the controls, statics, buttons, edits and tooltips. Each
// toolkit control is one of our small subclasses that keeps the control's state and finds its
// C++ object through CWnd when it has something to report, so a control bound later
// (DDX_Control) takes over seamlessly.

#include "wexgui/ControlSupport.h"

#include "platform/DC.h"
#include "platform/Utf8.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dcscreen.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

using namespace wexctl;

namespace wexctl {

namespace {
// Connects the MFC-style control classes to toolkit widgets: CreateNativeWindow turns style bits
// into a widget, and the widget's events go back to the parent window as WM_COMMAND codes. A
// shared set of quiet windows separates the two directions, because NotifyCommand drops what a
// window reports while a Quiet mark on it is alive. Code that changes a widget silently holds such
// a mark, and code that imitates the user must let it end before sending the event. The set has no
// lock, so all of this belongs on one thread.
std::multiset<const wxWindow*>& QuietWindows()
{
  // A multiset, because marks on one window may nest and the window stays quiet until the last one
  // ends.
  static std::multiset<const wxWindow*> s;
  return s;
}
} // namespace

Quiet::Quiet(const wxWindow* w) : m_w(w)
{
  QuietWindows().insert(w);
}

Quiet::~Quiet()
{
  // Erasing through the iterator removes one mark; erasing by value would remove every mark on the
  // window.
  QuietWindows().erase(QuietWindows().find(m_w));
}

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
  // Only an entirely empty rectangle at the origin means "no position given"; a control with a
  // size placed at (0, 0) keeps that position.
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
  // In "aéb" the é takes two bytes, so byte offset 3 is character position 2. Offsets past the end
  // count as the end.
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
  // ChangeValue replaces the text without raising wxEVT_TEXT, which SetValue would raise.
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

} // namespace wexctl

LONG GetDialogBaseUnits()
{
  static LONG units = 0;
  // Zero marks "not measured yet"; a measured value cannot be zero, since both halves are at least
  // 1.
  if (!units) {
    wxScreenDC dc;
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    wxCoord w = 0, h = 0;
    dc.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", &w, &h);
    // The average width of the 52 letters, rounded: a text 390 wide gives 390 / 26 = 15, then (15
    // + 1) / 2 = 8 for the true 7.5. The width goes into the low word and the height into the high
    // word.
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
  // A negative lfHeight asks for the character height without the internal leading. When the font
  // reports no pixel size, points are converted at 96 dpi: 9 points give 12 pixels, so -12.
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
  // The CreateNativeWindow methods read the id from this member, so it has to be set before the
  // window is created.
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
  // wParam carries the control id in its low word and the notification code in its high word;
  // lParam carries the control's handle.
  if (pParent && m_hWnd)
    pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), static_cast<int>(nCode)),
                         reinterpret_cast<LPARAM>(m_hWnd));
}

LRESULT CWexControl::NotifyParent(UINT nCode, NMHDR* pNotify)
{
  CWnd* pParent = GetParent();
  if (!pParent || !m_hWnd || !pNotify)
    return 0;
  // The caller owns the structure and may have a larger one behind this header; only the three
  // header fields are filled in here.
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
  // Created without text because the two setters below treat "&" differently: SetLabelText shows
  // it as it is, SetLabel takes it as the mark of an access key.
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
      // The toolkit has already changed the box when this event arrives, while m_state still holds
      // the old state, so setting m_state again undoes the click.
      if (!m_automatic)
        SetState(m_state);  // the parent decides in its BN_CLICKED handler
      else
        m_state = Is3State() ? static_cast<int>(Get3StateValue()) : (GetValue() ? 1 : 0);
      // Sent last, so that GetCheck in the parent's handler sees the new state of an automatic box
      // and the unchanged state of any other.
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
      // The inner block ends the mark before the event is sent. Were it still alive, the handler
      // bound in the constructor would return at once and the parent would get no BN_CLICKED.
      Quiet q(this);
      // With three states the order is 0, 1, 2, 0; with two it is 0, 1, 0.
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
  // 0 unchecked, 1 checked, 2 undetermined, the same numbers as the toolkit's wxCHK_ values.
  // GetCheck reads this, not the widget.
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
      // Once the user has chosen, the toolkit's values are true again for the whole group, so no
      // button may keep an old cleared mark.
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
      // The toolkit's value stays set; only what Checked() reports changes. A button that is not
      // checked needs no mark.
      m_cleared = true;
    }
  }
  // Every radio button of this one's group, this one included.
  template <typename F>
  void ForGroup(F&& f)
  {
    wxWindowList& siblings = GetParent()->GetChildren();
    auto start = siblings.Find(this);
    // Siblings stand in the parent's child list in order. For a label, A (wxRB_GROUP), B, C
    // (wxRB_GROUP), a call on B goes back to A, then visits A and B and stops at C.
    for (auto node = start; node; node = node->GetPrevious()) {  // back to the group's start
      auto* r = dynamic_cast<WexRadio*>(node->GetData());
      if (!r)
        break;
      start = node;
      if (r->HasFlag(wxRB_GROUP))
        break;
    }
    for (auto node = start; node; node = node->GetNext()) {
      // The start may carry wxRB_GROUP itself; only on a later button does the flag mean that the
      // next group begins.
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
  // The low style bits hold one button kind as a number, not as separate flags, so they are masked
  // and compared whole.
  const DWORD type = cs.style & BS_TYPEMASK;
  const wxString label = W(cs.lpszName);
  const wxWindowID id = IdOf(m_nCreateID);
  switch (type) {
  case BS_CHECKBOX:
  case BS_AUTOCHECKBOX:
  case BS_3STATE:
  case BS_AUTO3STATE: {
    // Without wxCHK_ALLOW_3RD_STATE_FOR_USER only code could set the third state, not a click.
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
    // The new button is not in the list yet, so GetLast is the control created just before it. The
    // empty() test must come first, as an empty list has no last node.
    const bool first = (cs.style & WS_GROUP) || children.empty() || !dynamic_cast<wxRadioButton*>(children.GetLast()->GetData());
    return new WexRadio(pParent, id, label, PosOf(cs), SizeOf(cs), first ? wxRB_GROUP : 0);
  }
  case BS_GROUPBOX:
    return new wxStaticBox(pParent, id, label, PosOf(cs), SizeOf(cs));
  // Push buttons and every kind not listed above become a plain wxButton.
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
    // A three-state box limits the value, so 5 becomes 2; a two-state box takes anything but 0 as
    // checked.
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
  // A disabled control ignores the click, as it would ignore the user's.
  if (!w || !w->IsEnabled())
    return;
  if (auto* c = dynamic_cast<WexCheckBox*>(w)) {
    c->UserClick();
  } else if (auto* r = dynamic_cast<WexRadio*>(w)) {
    {
      // SetValue runs under the mark and the event is sent after it has ended; the event's handler
      // then clears the group's marks and notifies the parent.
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
  // The first text is set by the base constructor, before the handlers are bound, so it is not
  // reported as EN_CHANGE.
  WexTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos, const wxSize& size, long style)
    : wxTextCtrl(parent, id, value, pos, size, style)
  {
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { NotifyCommand(this, EN_CHANGE); });
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
      // Skip lets the toolkit do its own focus handling as well; without it the caret may not work
      // properly.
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
  // Kept here besides being passed to SetMaxLength, because TypeText cuts its text by it.
  unsigned long m_limit = 0;  // characters; 0 for none
  void KillFocus()
  {
    // An EN_KILLFOCUS handler may move the focus itself, for example by showing a message box; the
    // flag stops that from notifying the parent a second time.
    if (m_inKillFocus)
      return;
    m_inKillFocus = true;
    NotifyCommand(this, EN_KILLFOCUS);
    m_inKillFocus = false;
  }

private:
  bool m_inKillFocus = false;
};

// Null while the object has no window or is bound to a different kind of widget, so callers must
// test the result. p itself must not be null.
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
  // Without ES_AUTOHSCROLL a multi-line edit gets no wxHSCROLL and wraps its lines.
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
  // The filter acts on typed characters; text set from code does not pass through it. SetValidator
  // keeps its own copy, so a temporary will do.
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
    // The toolkit counts characters and callers count bytes: with é selected in "aéb" the
    // toolkit's 1 to 2 becomes 1 to 3.
    const CString text = C(e->GetValue());
    nStartChar = BytePos(text, from);
    nEndChar = BytePos(text, to);
  }
}

DWORD CEdit::GetSel() const
{
  int a = 0, b = 0;
  GetSel(a, b);
  // Each half has 16 bits, so offsets above 65535 need the overload with two ints.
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
  // A negative end means the end of the text, so SetSel(0, -1) selects everything; a negative
  // start has already removed the selection above.
  const long to = nEndChar < 0 ? e->GetLastPosition() : CharPos(text, nEndChar);
  e->SetSelection(from, to);
}

void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll)
{
  // The casts to short turn a half of 0xFFFF back into -1, which keeps its special meaning in the
  // other overload.
  SetSel(static_cast<short>(LOWORD(dwSelection)), static_cast<short>(HIWORD(dwSelection)), bNoScroll);
}

void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo)
{
  (void)bCanUndo;
  if (WexTextCtrl* e = EditOf(this)) {
    // WriteText raises wxEVT_TEXT, unlike ChangeValue, so the mark is what keeps EN_CHANGE from
    // the parent.
    Quiet q(e);
    e->WriteText(W(lpszNewText));
  }
}

void CEdit::LimitText(int nChars)
{
  if (WexTextCtrl* e = EditOf(this)) {
    // Zero or a negative count removes the limit.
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
  // A negative line number stands for the line with the caret; y receives the line, x the column.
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
  // No terminating zero is written, so the caller must go by the returned number of bytes.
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
    // Both calls change only the modified flag; DiscardEdits leaves the text as it is.
    if (bModified)
      e->MarkDirty();
    else
      e->DiscardEdits();
  }
}

void CEdit::Clear()
{
  if (WexTextCtrl* e = EditOf(this)) {
    // Only the selection is removed, and quietly; with nothing selected from equals to and the
    // text stays.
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
  // No Quiet mark here or in Paste and Undo: the change they make reaches the parent as EN_CHANGE,
  // as if the user had made it.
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
  // Text is refused wherever the user could not type either.
  if (!e || !e->IsEditable() || !e->IsEnabled())
    return;
  // As text pasted over the whole edit: what passes the limit is cut off.
  wxString text = W(lpszText);
  if (e->m_limit && text.length() > e->m_limit)
    text.Truncate(e->m_limit);
  e->SetValue(text);  // the toolkit reports the change as the user's
  // This has to follow SetValue, which resets the modified flag.
  e->MarkDirty();
}

void CEdit::LoseFocus()
{
  // Sends EN_KILLFOCUS without moving the real focus, under the same guard against repeats.
  if (WexTextCtrl* e = EditOf(this))
    e->KillFocus();
}

// ---- CToolTipCtrl ---------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
  (void)dwStyle;
  // No native window is made; the tips belong to the tool windows themselves, and Apply sets them
  // there.
  m_pOwner = pParentWnd;
  return pParentWnd != nullptr;
}

void CToolTipCtrl::Apply(const Tool& tool) const
{
  CWnd* p = CWnd::FromHandle(tool.hWnd);
  wxWindow* w = p ? p->GetWxWindow() : nullptr;
  if (!w)
    return;
  // An inactive control or an empty text takes the tip off the window, which DelTool and Activate
  // rely on.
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
  // Removing an earlier entry first keeps one entry per window, so DelTool can stop at its first
  // match.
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
      // Copied because erase destroys the entry; the copy, with its text emptied, makes Apply take
      // the tip off.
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
  // The texts stay in m_tools while inactive, so activating again brings every tip back.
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
