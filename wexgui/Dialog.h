#pragma once
// Dialog.h: CDialog, dialogs whose controls are built in code with the ids of their templates;
// data exchange (DDX_, DDV_); a layout helper over the toolkit's sizers, so dialog code needs
// no toolkit header; and the test seam that runs modal dialogs without a blocking loop.

#include "wexgui/Controls.h"

#include <functional>
#include <memory>
#include <vector>

class wxSizer;
class CDialog;

/// One exchange between a dialog's controls and its members (UpdateData). A failed
/// conversion or range check shows its message, puts the focus on the control and ends the
/// exchange: UpdateData then returns FALSE and the members after it keep their values.
class CDataExchange
{
public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

  BOOL m_bSaveAndValidate;  ///< TRUE: controls to members (and checks); FALSE: members to controls
  CWnd* m_pDlgWnd;
  int m_idLastControl = 0;
  BOOL m_bEditLastControl = FALSE;

  /// The control nIDC, remembered for Fail; a missing control fails the exchange.
  CWnd* PrepareCtrl(int nIDC);
  CWnd* PrepareEditCtrl(int nIDC);
  /// Ends the exchange as failed: the focus goes to the last prepared control (an edit's
  /// text is selected). Does not return.
  [[noreturn]] void Fail();
};

// ---- data exchange -----------------------------------------------------------------------------
// Numbers are read and written without regard to the locale; a number must fill the whole text
// (blanks around it allowed) and fit its type, otherwise "Please enter an integer." (or "a
// number.", "a positive integer.") is shown and the exchange fails.

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
/// Shown with up to 15 significant digits; non-finite input is refused.
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
/// Shown with up to 6 significant digits.
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
/// 0 unchecked, 1 checked, 2 indeterminate.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
/// nIDC is the first radio button of a group: value is the index of the checked one in the
/// group, -1 when none is.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
/// Binds rControl to control nIDC once: from then on the control is rControl (its virtuals
/// and message map); what the control held stays.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
/// Saving: the edit text (a drop-down list's selected item). Loading: selects the entry as
/// SelectString does; an editable combo box not finding it shows the text.
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
/// Saving: the selected entry's text, empty without a selection. Loading: SelectString, and
/// no selection when it finds nothing.
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
/// The position of a trackbar.
void DDX_Slider(CDataExchange* pDX, int nIDC, int& value);

/// Range checks, after the DDX_ call of the same member; they check only when saving.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal);
void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal);

// ---- layout ------------------------------------------------------------------------------------

/// Rows, columns and grids of controls, as the toolkit's sizers lay them out. Build one in
/// CreateControls and give it to CDialog::SetLayout.
class CDlgLayout
{
public:
  enum : UINT
  {
    expand = 0x01,       ///< fill the cell across the line's direction
    alignRight = 0x02,   ///< in a column: to the right; in a row: to the bottom
    alignCenter = 0x04,  ///< centred across the line's direction
    noGap = 0x08,        ///< no gap around this item
  };

  static CDlgLayout Row();
  static CDlgLayout Column();
  /// A grid filled row by row; columns given a share of extra width grow with it.
  static CDlgLayout Grid(int nColumns, const std::vector<int>& growingColumns = {});
  /// A group box around a column (or a row) of items.
  static CDlgLayout Group(CWnd* pGroupBox, BOOL bRow = FALSE);

  CDlgLayout(CDlgLayout&& other) noexcept;
  CDlgLayout& operator=(CDlgLayout&& other) noexcept;
  ~CDlgLayout();

  /// nStretch > 0 shares the extra room along the line; minSize (pixels) is the least size.
  CDlgLayout& Add(CWnd* pWnd, int nStretch = 0, UINT nFlags = 0, CSize minSize = CSize());
  CDlgLayout& Add(CDlgLayout&& inner, int nStretch = 0, UINT nFlags = 0);
  CDlgLayout& AddSpace(int nPixels);
  CDlgLayout& AddStretch();

  /// The sizer, given away (the caller owns it).
  wxSizer* Release();

private:
  enum Kind
  {
    column,
    row,
    grid
  };
  CDlgLayout(wxSizer* pSizer, Kind kind) : m_pSizer(pSizer), m_kind(kind) {}
  int ItemFlags(UINT nFlags) const;
  wxSizer* m_pSizer = nullptr;
  Kind m_kind = column;
};

// ---- the dialog ----------------------------------------------------------------------------------

/// A dialog of the program: CreateControls builds its controls with the ids the template
/// gives them, OnInitDialog fills them, and OK (IDOK) and Cancel (IDCANCEL) end it through
/// OnOK and OnCancel. Escape and the window's close box are Cancel; Enter is the default
/// button (BS_DEFPUSHBUTTON, else IDOK) unless a button or a multi-line edit has the focus.
class CDialog : public CWnd
{
  DECLARE_DYNAMIC(CDialog)

public:
  CDialog();
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  /// Runs the dialog modally; returns what EndDialog was given (IDOK, IDCANCEL ...), or -1
  /// when the dialog could not be made. A dialog that ends in OnInitDialog is never shown.
  virtual INT_PTR DoModal();
  /// A modeless dialog, shown at once; it lives until DestroyWindow.
  BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  /// The base fills the controls (UpdateData(FALSE)) and returns TRUE (focus to the first
  /// control).
  virtual BOOL OnInitDialog();
  /// UpdateData(TRUE), and when it succeeds EndDialog(IDOK).
  virtual void OnOK();
  /// EndDialog(IDCANCEL).
  virtual void OnCancel();
  /// Ends a modal dialog with nResult once its handler returns; a modeless one is hidden.
  void EndDialog(int nResult);
  /// DoDataExchange in a CDataExchange; FALSE when a conversion or check failed.
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

  UINT GetTemplateID() const { return m_nIDTemplate; }
  /// Whether EndDialog was called since the dialog started, and with what.
  BOOL IsEnded() const { return m_bEnded; }
  int GetResult() const { return m_nResult; }

  // ---- controls by id -----------------------------------------------------------------------------
  void SetDlgItemText(int nID, LPCTSTR lpszString);
  int GetDlgItemText(int nID, CString& rString) const;
  int GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const;
  void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
  UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
  void CheckDlgButton(int nIDButton, UINT nCheck);
  UINT IsDlgButtonChecked(int nIDButton) const;
  /// Checks nIDCheckButton and clears the others from nIDFirstButton to nIDLastButton.
  void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
  /// The checked id from nIDFirstButton to nIDLastButton, 0 when none is.
  int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const;
  void GotoDlgCtrl(CWnd* pWndCtrl);
  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void SetDefID(UINT nID);
  /// The default button's id (DC_HASDEFID in the high word), as DM_GETDEFID gives it.
  DWORD GetDefID() const;
  /// Dialog units to pixels (a quarter of the average character width, an eighth of its
  /// height).
  void MapDialogRect(LPRECT lpRect) const;

  /// Test seam: when set, DoModal shows the dialog without a modal loop and calls hook with
  /// it (also for dialogs opened from inside the hook). The hook drives the dialog (clicking,
  /// typing, EndDialog); when the dialog is still open afterwards it ends with the hook's
  /// result. Null restores modal loops.
  using ModalHook = std::function<int(CDialog& dlg)>;
  static void SetModalHookForTesting(ModalHook hook);

  static constexpr DWORD DC_HASDEFID = 0x534B;

protected:
  /// Builds the controls of the template (ids, texts, styles) and the layout, and sets the
  /// caption; the base makes none.
  virtual void CreateControls();
  virtual void DoDataExchange(CDataExchange* pDX);

  // Building controls in CreateControls. Each is created visible under the dialog and kept
  // by the dialog until it goes, unless a member takes it over (DDX_Control).
  CStatic* AddStatic(int nID, LPCTSTR lpszText, DWORD dwStyle = SS_LEFT);
  /// Push button, check box, radio button or group box by the BS_ type.
  CButton* AddButton(int nID, LPCTSTR lpszText, DWORD dwStyle = BS_PUSHBUTTON);
  CEdit* AddEdit(int nID, DWORD dwStyle = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP);
  CListBox* AddListBox(int nID, DWORD dwStyle = LBS_STANDARD | WS_TABSTOP);
  CComboBox* AddComboBox(int nID, DWORD dwStyle = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
  /// Any control class of Controls.h (or a program's subclass of one).
  template <class T>
  T* AddControl(int nID, DWORD dwStyle, LPCTSTR lpszText = nullptr)
  {
    auto p = std::make_unique<T>();
    T* raw = p.get();
    if (!raw->CreateControl(lpszText, dwStyle | WS_CHILD | WS_VISIBLE, CRect(), this, static_cast<UINT>(nID)))
      return nullptr;
    m_owned.push_back(std::move(p));
    return raw;
  }
  /// Makes a member control (owned by the caller) as control nID.
  BOOL AddControl(CWexControl& control, int nID, DWORD dwStyle, LPCTSTR lpszText = nullptr);
  /// Lays the controls out (with a margin around them) and sizes the dialog to fit.
  void SetLayout(CDlgLayout&& layout);

  wxWindow* CreateNativeWindow(CREATESTRUCT& cs, wxWindow* pParent) override;
  /// WM_CLOSE (the close box) sends IDCANCEL.
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  UINT m_nIDTemplate = 0;
  CWnd* m_pParentWnd = nullptr;

  DECLARE_MESSAGE_MAP()

private:
  friend void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
  BOOL MakeWindow(CWnd* pParent);
  void OnKey(int nKey, bool& bHandled);
  void ReleaseOwned(CWnd* pWnd);

  std::vector<std::unique_ptr<CWnd>> m_owned;
  wxSizer* m_pLayout = nullptr;
  UINT m_nDefID = 0;
  int m_nResult = -1;
  BOOL m_bEnded = FALSE;
  BOOL m_bModalLoop = FALSE;
  BOOL m_bModeless = FALSE;
};
