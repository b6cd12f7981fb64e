#pragma once
// VERenameDlg.h: CVERenameDlg, the library's modal prompt for a name.

#include "platform/CString.h"
#include "wexgui/Dialog.h"

inline constexpr UINT IDD_VE_RENAME = 28050;
inline constexpr int IDC_VE_RENAME_EDIT = 28051;

/// Asks for a name: m_strName is shown when the dialog starts and holds the typed text after
/// OK. OK with a blank name keeps the dialog open; Cancel leaves m_strName as it was.
class CVERenameDlg : public CDialog
{
  DECLARE_DYNAMIC(CVERenameDlg)

public:
  explicit CVERenameDlg(CWnd* pParent = nullptr);

  /// The text, preset by the caller and typed by the user.
  CString m_strName;

  void OnOK() override;

protected:
  void CreateControls() override;
  void DoDataExchange(CDataExchange* pDX) override;
};
