// Dialog.cpp: CDialog on the toolkit's dialog, data exchange and the layout helper.

#include "wexgui/Dialog.h"

#include "wexgui/WinApp.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Thrown by CDataExchange::Fail, caught by UpdateData.
struct DataExchangeFailed
{
};

CDialog::ModalHook& Hook()
{
  static CDialog::ModalHook hook;
  return hook;
}

/// Keeps a modal dialog above its owner while it runs. A window manager may map the owner
/// after the dialog (a frame's first show can wait for the manager's frame extents) and then
/// focus and raise the owner over it; each time the owner becomes active the innermost modal
/// dialog is brought forward again, as an owned modal dialog comes forward on Windows.
class ModalOwnerWatch
{
public:
  ModalOwnerWatch(wxDialog* pDialog, CWnd* pOwner) : m_pDialog(pDialog)
  {
    wxWindow* w = pOwner ? pOwner->GetWxWindow() : nullptr;
    m_pOwner = w ? wxGetTopLevelParent(w) : nullptr;
    if (m_pOwner)
      m_pOwner->Bind(wxEVT_ACTIVATE, &ModalOwnerWatch::OnOwnerActivate, this);
    Open().push_back(this);
  }
  ~ModalOwnerWatch()
  {
    if (m_pOwner)
      m_pOwner->Unbind(wxEVT_ACTIVATE, &ModalOwnerWatch::OnOwnerActivate, this);
    std::vector<ModalOwnerWatch*>& open = Open();
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
  }
  ModalOwnerWatch(const ModalOwnerWatch&) = delete;
  ModalOwnerWatch& operator=(const ModalOwnerWatch&) = delete;

private:
  static std::vector<ModalOwnerWatch*>& Open()
  {
    static std::vector<ModalOwnerWatch*> open;
    return open;
  }

  void OnOwnerActivate(wxActivateEvent& e)
  {
    e.Skip();
    if (!e.GetActive() || Open().empty())
      return;
    // Later: the manager is still handing the focus to the owner.
    wxDialog* pInnermost = Open().back()->m_pDialog;
    pInnermost->CallAfter([pInnermost] {
      if (pInnermost->IsModal())
        pInnermost->Raise();
    });
  }

  wxDialog* m_pDialog;
  wxWindow* m_pOwner = nullptr;
};

CString Trimmed(const CString& s)
{
  CString t(s);
  t.Trim();
  return t;
}

// Whole-text numbers in the C locale; false when the text is not one number of type T.
template <typename T>
bool ParseNumber(const CString& text, T& value)
{
  const CString t = Trimmed(text);
  const char* first = t.GetString();
  const char* last = first + t.GetLength();
  if (first != last && *first == '+')
    ++first;
  if (first == last)
    return false;
  T v{};
  const auto [ptr, ec] = std::from_chars(first, last, v);
  if (ec != std::errc() || ptr != last)
    return false;
  if constexpr (std::is_floating_point_v<T>)
    if (!std::isfinite(v))
      return false;
  value = v;
  return true;
}

template <typename T>
CString FormatNumber(T value, int nDigits = 0)
{
  char buf[64];
  std::to_chars_result r;
  if constexpr (std::is_floating_point_v<T>)
    r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, nDigits);
  else
    r = std::to_chars(buf, buf + sizeof buf, value);
  return CString(buf, static_cast<int>(r.ptr - buf));
}

CString Replace12(const char* pattern, const CString& a, const CString& b)
{
  CString s(pattern);
  s.Replace("%1", a);
  s.Replace("%2", b);
  return s;
}

void FailWith(CDataExchange* pDX, const CString& message)
{
  AfxMessageBox(message, MB_ICONEXCLAMATION);
  pDX->Fail();
}

CString ControlText(CDataExchange* pDX, int nIDC, bool edit)
{
  CWnd* p = edit ? pDX->PrepareEditCtrl(nIDC) : pDX->PrepareCtrl(nIDC);
  return CWexControl::GetTextOf(p);
}

template <typename T>
void TextNumber(CDataExchange* pDX, int nIDC, T& value, const char* message, int nDigits = 0)
{
  if (pDX->m_bSaveAndValidate) {
    T v{};
    if (!ParseNumber(ControlText(pDX, nIDC, true), v))
      FailWith(pDX, message);
    value = v;
  } else {
    CWexControl::SetTextOf(pDX->PrepareEditCtrl(nIDC), FormatNumber(value, nDigits));
  }
}

template <typename T>
void CheckRange(CDataExchange* pDX, T value, T minVal, T maxVal, const char* message, int nDigits = 0)
{
  if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
    return;
  FailWith(pDX, Replace12(message, FormatNumber(minVal, nDigits), FormatNumber(maxVal, nDigits)));
}

wxDialog* DialogOf(const CWnd* p)
{
  return dynamic_cast<wxDialog*>(p->GetWxWindow());
}

} // namespace

// ---- CDataExchange ------------------------------------------------------------------------------

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
  : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

CWnd* CDataExchange::PrepareCtrl(int nIDC)
{
  CWnd* p = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(nIDC) : nullptr;
  m_idLastControl = nIDC;
  m_bEditLastControl = FALSE;
  if (!p)
    throw DataExchangeFailed{};
  return p;
}

CWnd* CDataExchange::PrepareEditCtrl(int nIDC)
{
  CWnd* p = PrepareCtrl(nIDC);
  m_bEditLastControl = TRUE;
  return p;
}

void CDataExchange::Fail()
{
  if (m_bSaveAndValidate && m_pDlgWnd) {
    if (CWnd* p = m_pDlgWnd->GetDlgItem(m_idLastControl)) {
      p->SetFocus();
      if (m_bEditLastControl)
        if (auto* e = dynamic_cast<CEdit*>(p))
          e->SetSel(0, -1);
    }
  }
  throw DataExchangeFailed{};
}

// ---- DDX and DDV ----------------------------------------------------------------------------------

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
  if (pDX->m_bSaveAndValidate)
    value = ControlText(pDX, nIDC, true);
  else
    CWexControl::SetTextOf(pDX->PrepareEditCtrl(nIDC), value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
  TextNumber(pDX, nIDC, value, "Please enter an integer.");
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
  TextNumber(pDX, nIDC, value, "Please enter a positive integer.");
}

void DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
  TextNumber(pDX, nIDC, value, "Please enter an integer.");
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
  TextNumber(pDX, nIDC, value, "Please enter a number.", std::numeric_limits<double>::digits10);
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
  TextNumber(pDX, nIDC, value, "Please enter a number.", std::numeric_limits<float>::digits10);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
  auto* b = dynamic_cast<CButton*>(pDX->PrepareCtrl(nIDC));
  if (!b)
    pDX->Fail();
  if (pDX->m_bSaveAndValidate)
    value = b->GetCheck();
  else
    b->SetCheck(value);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
  CWnd* first = pDX->PrepareCtrl(nIDC);
  wxWindow* w = first->GetWxWindow();
  if (!w || !dynamic_cast<wxRadioButton*>(w))
    pDX->Fail();
  // The group: this radio button and the ones after it up to the next group start.
  std::vector<CButton*> group;
  wxWindowList& siblings = w->GetParent()->GetChildren();
  for (auto node = siblings.Find(w); node; node = node->GetNext()) {
    wxWindow* s = node->GetData();
    if (!dynamic_cast<wxRadioButton*>(s) || (s != w && s->HasFlag(wxRB_GROUP)))
      break;
    if (auto* b = dynamic_cast<CButton*>(CWnd::FromWxWindow(s)))
      group.push_back(b);
  }
  if (pDX->m_bSaveAndValidate) {
    value = -1;
    for (size_t i = 0; i < group.size(); ++i)
      if (group[i]->GetCheck()) {
        value = static_cast<int>(i);
        break;
      }
  } else {
    for (size_t i = 0; i < group.size(); ++i)
      if (static_cast<int>(i) != value)
        group[i]->SetCheck(BST_UNCHECKED);
    if (value >= 0 && value < static_cast<int>(group.size()))
      group[static_cast<size_t>(value)]->SetCheck(BST_CHECKED);
  }
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
  if (rControl.GetSafeHwnd())
    return;
  CWnd* existing = pDX->PrepareCtrl(nIDC);
  if (existing == &rControl)
    return;
  const DWORD style = existing->GetStyle();
  wxWindow* w = existing->Detach();
  if (!w || !rControl.Attach(w))
    pDX->Fail();
  rControl.ModifyStyle(0, style);
  if (auto* dlg = dynamic_cast<CDialog*>(pDX->m_pDlgWnd))
    dlg->ReleaseOwned(existing);
  if (auto* list = dynamic_cast<CListBox*>(&rControl))
    list->RemeasureItems();
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
  auto* c = dynamic_cast<CComboBox*>(pDX->PrepareCtrl(nIDC));
  if (!c)
    pDX->Fail();
  if (pDX->m_bSaveAndValidate)
    index = c->GetCurSel();
  else
    c->SetCurSel(index);
}

namespace {

void ComboString(CDataExchange* pDX, int nIDC, CString& value, bool exact)
{
  auto* c = dynamic_cast<CComboBox*>(pDX->PrepareEditCtrl(nIDC));
  if (!c)
    pDX->Fail();
  if (pDX->m_bSaveAndValidate) {
    value = CWexControl::GetTextOf(c);
    return;
  }
  const int n = exact ? c->FindStringExact(-1, value) : c->SelectString(-1, value);
  if (exact && n >= 0)
    c->SetCurSel(n);
  if (n < 0) {
    if ((c->GetStyle() & CBS_TYPEMASK) == CBS_DROPDOWNLIST)
      c->SetCurSel(-1);
    else
      CWexControl::SetTextOf(c, value);
  }
}

} // namespace

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
  ComboString(pDX, nIDC, value, false);
}

void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
  ComboString(pDX, nIDC, value, true);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
  auto* l = dynamic_cast<CListBox*>(pDX->PrepareCtrl(nIDC));
  if (!l)
    pDX->Fail();
  if (pDX->m_bSaveAndValidate)
    index = l->GetCurSel();
  else
    l->SetCurSel(index);
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value)
{
  auto* l = dynamic_cast<CListBox*>(pDX->PrepareCtrl(nIDC));
  if (!l)
    pDX->Fail();
  if (pDX->m_bSaveAndValidate) {
    const int sel = l->GetCurSel();
    if (sel >= 0)
      l->GetText(sel, value);
    else
      value.Empty();
  } else if (value.IsEmpty() || l->SelectString(-1, value) == LB_ERR) {
    l->SetCurSel(-1);
  }
}

void DDX_Slider(CDataExchange* pDX, int nIDC, int& value)
{
  auto* s = dynamic_cast<CSliderCtrl*>(pDX->PrepareCtrl(nIDC));
  if (!s)
    pDX->Fail();
  if (pDX->m_bSaveAndValidate)
    value = s->GetPos();
  else
    s->SetPos(value);
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
  if (pDX->m_bSaveAndValidate) {
    if (value.GetLength() > nChars)
      FailWith(pDX, Replace12("Please enter no more than %1 characters.", FormatNumber(nChars), CString()));
  } else if (pDX->m_idLastControl && pDX->m_bEditLastControl && pDX->m_pDlgWnd) {
    if (auto* e = dynamic_cast<CEdit*>(pDX->m_pDlgWnd->GetDlgItem(pDX->m_idLastControl)))
      e->LimitText(nChars);
  }
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
  CheckRange(pDX, value, minVal, maxVal, "Please enter an integer between %1 and %2.");
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
  CheckRange(pDX, value, minVal, maxVal, "Please enter an integer between %1 and %2.");
}

void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
  CheckRange(pDX, value, minVal, maxVal, "Please enter an integer between %1 and %2.");
}

void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal)
{
  CheckRange(pDX, value, minVal, maxVal, "Please enter a number between %1 and %2.",
             std::numeric_limits<double>::digits10);
}

void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal)
{
  CheckRange(pDX, value, minVal, maxVal, "Please enter a number between %1 and %2.",
             std::numeric_limits<float>::digits10);
}

// ---- CDlgLayout -----------------------------------------------------------------------------------

namespace {
constexpr int kGap = 4;     // around each item
constexpr int kMargin = 8;  // around the whole dialog
} // namespace

CDlgLayout CDlgLayout::Row()
{
  return CDlgLayout(new wxBoxSizer(wxHORIZONTAL), row);
}

CDlgLayout CDlgLayout::Column()
{
  return CDlgLayout(new wxBoxSizer(wxVERTICAL), column);
}

CDlgLayout CDlgLayout::Grid(int nColumns, const std::vector<int>& growingColumns)
{
  auto* g = new wxFlexGridSizer(std::max(1, nColumns), 0, 0);
  for (int c : growingColumns)
    if (c >= 0 && c < std::max(1, nColumns))
      g->AddGrowableCol(static_cast<size_t>(c), 1);
  return CDlgLayout(g, grid);
}

CDlgLayout CDlgLayout::Group(CWnd* pGroupBox, BOOL bRow)
{
  auto* box = pGroupBox ? dynamic_cast<wxStaticBox*>(pGroupBox->GetWxWindow()) : nullptr;
  const int orient = bRow ? wxHORIZONTAL : wxVERTICAL;
  wxSizer* s = box ? static_cast<wxSizer*>(new wxStaticBoxSizer(box, orient)) : new wxBoxSizer(orient);
  return CDlgLayout(s, bRow ? row : column);
}

CDlgLayout::CDlgLayout(CDlgLayout&& other) noexcept : m_pSizer(other.m_pSizer), m_kind(other.m_kind)
{
  other.m_pSizer = nullptr;
}

CDlgLayout& CDlgLayout::operator=(CDlgLayout&& other) noexcept
{
  if (this != &other) {
    delete m_pSizer;
    m_pSizer = other.m_pSizer;
    m_kind = other.m_kind;
    other.m_pSizer = nullptr;
  }
  return *this;
}

CDlgLayout::~CDlgLayout()
{
  delete m_pSizer;  // never given to a window
}

int CDlgLayout::ItemFlags(UINT nFlags) const
{
  int f = (nFlags & noGap) ? 0 : wxALL;
  if (nFlags & expand)
    return f | wxEXPAND;  // the toolkit refuses alignment together with expansion
  switch (m_kind) {
  case column:
    if (nFlags & alignRight)
      f |= wxALIGN_RIGHT;
    else if (nFlags & alignCenter)
      f |= wxALIGN_CENTER_HORIZONTAL;
    break;
  case row:
    f |= (nFlags & alignRight) ? wxALIGN_BOTTOM : wxALIGN_CENTER_VERTICAL;
    break;
  case grid:
    f |= wxALIGN_CENTER_VERTICAL;
    if (nFlags & alignRight)
      f |= wxALIGN_RIGHT;
    else if (nFlags & alignCenter)
      f |= wxALIGN_CENTER_HORIZONTAL;
    break;
  }
  return f;
}

CDlgLayout& CDlgLayout::Add(CWnd* pWnd, int nStretch, UINT nFlags, CSize minSize)
{
  wxWindow* w = pWnd ? pWnd->GetWxWindow() : nullptr;
  if (!m_pSizer || !w)
    return *this;
  if (minSize.cx > 0 || minSize.cy > 0)
    w->SetMinSize(wxSize(minSize.cx > 0 ? minSize.cx : -1, minSize.cy > 0 ? minSize.cy : -1));
  m_pSizer->Add(w, nStretch, ItemFlags(nFlags), kGap);
  return *this;
}

CDlgLayout& CDlgLayout::Add(CDlgLayout&& inner, int nStretch, UINT nFlags)
{
  if (m_pSizer && inner.m_pSizer)
    m_pSizer->Add(inner.Release(), nStretch, ItemFlags(nFlags | noGap));
  return *this;
}

CDlgLayout& CDlgLayout::AddSpace(int nPixels)
{
  if (m_pSizer)
    m_pSizer->AddSpacer(nPixels);
  return *this;
}

CDlgLayout& CDlgLayout::AddStretch()
{
  if (m_pSizer)
    m_pSizer->AddStretchSpacer();
  return *this;
}

wxSizer* CDlgLayout::Release()
{
  wxSizer* s = m_pSizer;
  m_pSizer = nullptr;
  return s;
}

// ---- CDialog ---------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

CDialog::~CDialog()
{
  if (GetSafeHwnd())
    DestroyWindow();
  m_owned.clear();
}

void CDialog::SetModalHookForTesting(ModalHook hook)
{
  Hook() = std::move(hook);
}

wxWindow* CDialog::CreateNativeWindow(CREATESTRUCT& cs, wxWindow* pParent)
{
  auto* d = new wxDialog(pParent, wxID_ANY, wxString::FromUTF8(cs.lpszName ? cs.lpszName : ""), wxDefaultPosition,
                         wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
  // Escape and Enter go through the dialog's commands, as in Windows.
  d->SetEscapeId(wxID_NONE);
  d->SetAffirmativeId(wxID_NONE);
  d->Bind(wxEVT_CHAR_HOOK, [d](wxKeyEvent& e) {
    bool handled = false;
    if (auto* dlg = dynamic_cast<CDialog*>(CWnd::FromWxWindow(d)))
      dlg->OnKey(e.GetKeyCode(), handled);
    if (!handled)
      e.Skip();
  });
  return d;
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // The close box is Cancel, as the dialog manager has it.
  if (message == WM_CLOSE) {
    SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return 0;
  }
  return CWnd::DefWindowProc(message, wParam, lParam);
}

void CDialog::OnKey(int nKey, bool& bHandled)
{
  bHandled = false;
  if (nKey == WXK_ESCAPE) {
    bHandled = true;
    CWnd* cancel = GetDlgItem(IDCANCEL);
    if (cancel && !cancel->IsWindowEnabled())
      return;
    SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel ? cancel->GetSafeHwnd() : nullptr));
    return;
  }
  if (nKey != WXK_RETURN && nKey != WXK_NUMPAD_ENTER)
    return;
  wxWindow* focus = wxWindow::FindFocus();
  if (dynamic_cast<wxButton*>(focus))
    return;  // the focused button takes Enter itself
  if (auto* t = dynamic_cast<wxTextCtrl*>(focus); t && t->IsMultiLine())
    return;
  bHandled = true;
  const int id = static_cast<int>(LOWORD(GetDefID()));
  CWnd* button = GetDlgItem(id);
  if (button && !button->IsWindowEnabled())
    return;
  SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button ? button->GetSafeHwnd() : nullptr));
}

BOOL CDialog::MakeWindow(CWnd* pParent)
{
  m_owned.clear();
  m_nResult = -1;
  m_bEnded = FALSE;
  if (!CreateEx(0, nullptr, "", WS_POPUP | WS_CAPTION | WS_SYSMENU, CRect(0, 0, 0, 0), pParent, 0))
    return FALSE;
  CreateControls();
  if (wxWindow* w = GetWxWindow()) {
    if (!w->GetSizer())
      w->Fit();
    if (pParent && pParent->GetWxWindow())
      w->CentreOnParent();
    else
      w->Centre();
  }
  OnInitDialog();
  return TRUE;
}

INT_PTR CDialog::DoModal()
{
  m_bModeless = FALSE;
  CWnd* pParent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
  if (pParent && !pParent->GetSafeHwnd())
    pParent = nullptr;
  if (!MakeWindow(pParent))
    return -1;
  if (!m_bEnded) {
    wxDialog* d = DialogOf(this);
    if (ModalHook hook = Hook()) {  // a copy: the hook may replace itself
      d->Show();
      const int result = hook(*this);
      if (!m_bEnded)
        EndDialog(result);
    } else {
      ModalOwnerWatch watch(d, pParent);
      m_bModalLoop = TRUE;
      d->ShowModal();
      m_bModalLoop = FALSE;
    }
  }
  const int result = m_nResult;
  if (GetSafeHwnd())
    DestroyWindow();
  return result;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
  m_nIDTemplate = nIDTemplate;
  m_pParentWnd = pParentWnd;
  m_bModeless = TRUE;
  CWnd* pParent = pParentWnd ? pParentWnd : AfxGetMainWnd();
  if (pParent && !pParent->GetSafeHwnd())
    pParent = nullptr;
  if (!MakeWindow(pParent))
    return FALSE;
  if (!m_bEnded)
    GetWxWindow()->Show();
  return TRUE;
}

BOOL CDialog::OnInitDialog()
{
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK()
{
  if (!UpdateData(TRUE))
    return;
  EndDialog(IDOK);
}

void CDialog::OnCancel()
{
  EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int nResult)
{
  m_nResult = nResult;
  m_bEnded = TRUE;
  wxDialog* d = DialogOf(this);
  if (!d)
    return;
  if (m_bModalLoop && d->IsModal())
    d->EndModal(nResult);
  else if (m_bModeless)
    d->Hide();
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
  if (!GetSafeHwnd())
    return FALSE;
  CDataExchange dx(this, bSaveAndValidate);
  try {
    DoDataExchange(&dx);
  } catch (const DataExchangeFailed&) {
    return FALSE;
  }
  return TRUE;
}

void CDialog::CreateControls()
{
}

void CDialog::DoDataExchange(CDataExchange* pDX)
{
  (void)pDX;  // a dialog without members to exchange
}

CStatic* CDialog::AddStatic(int nID, LPCTSTR lpszText, DWORD dwStyle)
{
  return AddControl<CStatic>(nID, dwStyle, lpszText);
}

CButton* CDialog::AddButton(int nID, LPCTSTR lpszText, DWORD dwStyle)
{
  return AddControl<CButton>(nID, dwStyle, lpszText);
}

CEdit* CDialog::AddEdit(int nID, DWORD dwStyle)
{
  return AddControl<CEdit>(nID, dwStyle);
}

CListBox* CDialog::AddListBox(int nID, DWORD dwStyle)
{
  return AddControl<CListBox>(nID, dwStyle);
}

CComboBox* CDialog::AddComboBox(int nID, DWORD dwStyle)
{
  return AddControl<CComboBox>(nID, dwStyle);
}

BOOL CDialog::AddControl(CWexControl& control, int nID, DWORD dwStyle, LPCTSTR lpszText)
{
  if (control.GetSafeHwnd())
    control.DestroyWindow();
  return control.CreateControl(lpszText, dwStyle | WS_CHILD | WS_VISIBLE, CRect(), this, static_cast<UINT>(nID));
}

void CDialog::ReleaseOwned(CWnd* pWnd)
{
  for (auto it = m_owned.begin(); it != m_owned.end(); ++it)
    if (it->get() == pWnd) {
      m_owned.erase(it);
      return;
    }
}

void CDialog::SetLayout(CDlgLayout&& layout)
{
  wxWindow* w = GetWxWindow();
  wxSizer* inner = layout.Release();
  if (!w || !inner) {
    delete inner;
    return;
  }
  auto* outer = new wxBoxSizer(wxVERTICAL);
  outer->Add(inner, 1, wxEXPAND | wxALL, kMargin);
  w->SetSizerAndFit(outer);
}

void CDialog::SetDlgItemText(int nID, LPCTSTR lpszString)
{
  if (CWnd* p = GetDlgItem(nID))
    CWexControl::SetTextOf(p, lpszString);
}

int CDialog::GetDlgItemText(int nID, CString& rString) const
{
  CWnd* p = GetDlgItem(nID);
  rString = p ? CWexControl::GetTextOf(p) : CString();
  return rString.GetLength();
}

int CDialog::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const
{
  if (!lpStr || nMaxCount <= 0)
    return 0;
  CString s;
  GetDlgItemText(nID, s);
  const int n = std::min(s.GetLength(), nMaxCount - 1);
  std::memcpy(lpStr, s.GetString(), static_cast<size_t>(n));
  lpStr[n] = '\0';
  return n;
}

void CDialog::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned)
{
  SetDlgItemText(nID, bSigned ? FormatNumber(static_cast<int>(nValue)) : FormatNumber(nValue));
}

UINT CDialog::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
  CString s;
  GetDlgItemText(nID, s);
  bool ok = false;
  UINT result = 0;
  if (bSigned) {
    int v = 0;
    ok = ParseNumber(s, v);
    result = static_cast<UINT>(v);
  } else {
    UINT v = 0;
    ok = ParseNumber(s, v);
    result = v;
  }
  if (lpTrans)
    *lpTrans = ok ? TRUE : FALSE;
  return ok ? result : 0;
}

void CDialog::CheckDlgButton(int nIDButton, UINT nCheck)
{
  if (auto* b = dynamic_cast<CButton*>(GetDlgItem(nIDButton)))
    b->SetCheck(static_cast<int>(nCheck));
}

UINT CDialog::IsDlgButtonChecked(int nIDButton) const
{
  auto* b = dynamic_cast<CButton*>(GetDlgItem(nIDButton));
  return b ? static_cast<UINT>(b->GetCheck()) : 0;
}

void CDialog::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
  for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
    if (id != nIDCheckButton)
      CheckDlgButton(id, BST_UNCHECKED);
  if (nIDCheckButton >= nIDFirstButton && nIDCheckButton <= nIDLastButton)
    CheckDlgButton(nIDCheckButton, BST_CHECKED);
}

int CDialog::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const
{
  for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
    if (IsDlgButtonChecked(id))
      return id;
  return 0;
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
  if (!pWndCtrl)
    return;
  pWndCtrl->SetFocus();
  if (auto* e = dynamic_cast<CEdit*>(pWndCtrl))
    e->SetSel(0, -1);
}

void CDialog::NextDlgCtrl() const
{
  if (wxWindow* f = wxWindow::FindFocus())
    f->Navigate(wxNavigationKeyEvent::IsForward);
}

void CDialog::PrevDlgCtrl() const
{
  if (wxWindow* f = wxWindow::FindFocus())
    f->Navigate(wxNavigationKeyEvent::IsBackward);
}

void CDialog::SetDefID(UINT nID)
{
  m_nDefID = nID;
  if (CWnd* p = GetDlgItem(static_cast<int>(nID)))
    if (auto* b = dynamic_cast<wxButton*>(p->GetWxWindow()))
      b->SetDefault();
}

DWORD CDialog::GetDefID() const
{
  UINT id = m_nDefID;
  if (!id)
    if (wxWindow* w = GetWxWindow())
      for (wxWindow* child : w->GetChildren())
        if (auto* b = dynamic_cast<CButton*>(CWnd::FromWxWindow(child));
            b && (b->GetStyle() & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
          id = static_cast<UINT>(b->GetDlgCtrlID());
          break;
        }
  return MAKELONG(static_cast<WORD>(id ? id : static_cast<UINT>(IDOK)), static_cast<WORD>(DC_HASDEFID));
}

void CDialog::MapDialogRect(LPRECT lpRect) const
{
  if (!lpRect)
    return;
  const LONG units = GetDialogBaseUnits();
  const int cx = LOWORD(static_cast<DWORD>(units)), cy = HIWORD(static_cast<DWORD>(units));
  lpRect->left = lpRect->left * cx / 4;
  lpRect->right = lpRect->right * cx / 4;
  lpRect->top = lpRect->top * cy / 8;
  lpRect->bottom = lpRect->bottom * cy / 8;
}
