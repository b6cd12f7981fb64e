// VERenameDlg.cpp: the name prompt.

#include "vediagram/ui/VERenameDlg.h"

// Builds its controls in code and moves the text through DDX, so m_strName and the edit box meet
// only in DoDataExchange. OnOK lets the dialog close only when the trimmed text is not empty.
IMPLEMENT_DYNAMIC(CVERenameDlg, CDialog)

CVERenameDlg::CVERenameDlg(CWnd* pParent) : CDialog(IDD_VE_RENAME, pParent) {}

void CVERenameDlg::CreateControls()
{
  SetWindowText("重命名");
  CStatic* pLabel = AddStatic(-1, "名称(&N):");
  CEdit* pEdit = AddEdit(IDC_VE_RENAME_EDIT);
  CButton* pOK = AddButton(IDOK, "确定", BS_DEFPUSHBUTTON);
  CButton* pCancel = AddButton(IDCANCEL, "取消");
  SetLayout(std::move(CDlgLayout::Column()
                        .Add(std::move(CDlgLayout::Row().Add(pLabel, 0, CDlgLayout::alignCenter)
                                         .Add(pEdit, 1, CDlgLayout::expand, CSize(220, 0))),
                             0, CDlgLayout::expand)
                        .Add(std::move(CDlgLayout::Row().AddStretch().Add(pOK).Add(pCancel)), 0,
                             CDlgLayout::expand)));
}

void CVERenameDlg::DoDataExchange(CDataExchange* pDX)
{
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_VE_RENAME_EDIT, m_strName);
}

void CVERenameDlg::OnOK()
{
  // UpdateData overwrites m_strName with the typed text before the blank test can run, so the old
  // name is kept here and put back when the text is only spaces. Trimming affects the test alone:
  // " a " is accepted and returned with its spaces.
  const CString strBefore = m_strName;
  if (!UpdateData(TRUE))
    return;
  CString strTrimmed = m_strName;
  strTrimmed.Trim();
  if (strTrimmed.IsEmpty()) {
    // A page or file needs a name; the dialog stays for the user to type one.
    m_strName = strBefore;
    if (CWnd* pEdit = GetDlgItem(IDC_VE_RENAME_EDIT))
      GotoDlgCtrl(pEdit);
    return;
  }
  EndDialog(IDOK);
}
