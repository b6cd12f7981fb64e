#pragma once
// FileDialog.h: CFileDialog and CFolderPickerDialog (the stand-in for the shell's folder
// browser) on the toolkit's file and folder dialogs, each with a test seam for the choice.

#include "wexgui/Wnd.h"

#include "platform/CString.h"

#include <functional>
#include <vector>

using INT_PTR = std::intptr_t;

constexpr DWORD OFN_READONLY = 0x00000001, OFN_OVERWRITEPROMPT = 0x00000002, OFN_HIDEREADONLY = 0x00000004,
                OFN_NOCHANGEDIR = 0x00000008, OFN_ALLOWMULTISELECT = 0x00000200, OFN_PATHMUSTEXIST = 0x00000800,
                OFN_FILEMUSTEXIST = 0x00001000, OFN_EXPLORER = 0x00080000;

/// MFC's CFileDialog on the toolkit's file dialog. The filter is MFC's ("Text (*.txt)|*.txt|
/// All Files (*.*)|*.*||"); a chosen name without an extension gets the default extension, and
/// a save dialog with OFN_OVERWRITEPROMPT asks before an existing file is replaced.
class CFileDialog
{
public:
  CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
              DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr, CWnd* pParentWnd = nullptr);
  virtual ~CFileDialog() = default;

  /// IDOK or IDCANCEL.
  virtual INT_PTR DoModal();
  CString GetPathName() const;
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;
  CString GetFolderPath() const;
  /// With OFN_ALLOWMULTISELECT: every chosen path.
  const std::vector<CString>& GetPathNames() const { return m_paths; }

  /// What the dialog starts with (OPENFILENAME's members as far as they mean anything here).
  struct OPENFILENAME
  {
    DWORD Flags = 0;
    DWORD nFilterIndex = 1;       ///< 1 is the filter's first pair
    CString strInitialDir;
    CString strTitle;
  } m_ofn;

  /// Test seam: instead of showing the dialog, the chooser gets it and returns the chosen
  /// paths (none: Cancel). Null shows the dialog again.
  using Chooser = std::function<std::vector<CString>(const CFileDialog& dlg)>;
  static void SetChooserForTesting(Chooser chooser);

  BOOL IsOpenDialog() const { return m_bOpen; }
  const CString& GetFilter() const { return m_strFilter; }
  const CString& GetDefExt() const { return m_strDefExt; }
  const CString& GetInitialFileName() const { return m_strFileName; }

private:
  BOOL m_bOpen;
  CString m_strDefExt;
  CString m_strFileName;
  CString m_strFilter;
  CWnd* m_pParent;
  std::vector<CString> m_paths;
};

/// The folder picker that stands in for the shell's folder browser (SHBrowseForFolder).
class CFolderPickerDialog
{
public:
  explicit CFolderPickerDialog(LPCTSTR lpszFolder = nullptr, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
  virtual ~CFolderPickerDialog() = default;

  void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }
  const CString& GetTitle() const { return m_strTitle; }
  const CString& GetInitialFolder() const { return m_strFolder; }
  /// IDOK or IDCANCEL.
  virtual INT_PTR DoModal();
  /// The chosen folder, without a trailing separator (except the root).
  CString GetPathName() const { return m_strChosen; }
  CString GetFolderPath() const { return m_strChosen; }

  /// Test seam: instead of showing the picker, the chooser gets it and returns the chosen
  /// folder (empty: Cancel). Null shows the picker again.
  using Chooser = std::function<CString(const CFolderPickerDialog& dlg)>;
  static void SetChooserForTesting(Chooser chooser);

private:
  CString m_strFolder;
  CString m_strTitle;
  CString m_strChosen;
  CWnd* m_pParent;
};
