// FileDialog.cpp: the file and folder dialogs on the toolkit's.

#include "wexgui/FileDialog.h"

#include "wexgui/WinApp.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>

namespace {

wxString W(const CString& s)
{
  return wxString::FromUTF8(s.GetString());
}
// The bytes are passed on as UTF-8, so a path with non-ASCII letters survives the way from CString
// to the toolkit and back through this pair.
CString C(const wxString& s)
{
  return CString(std::string(s.utf8_str()));
}

// The installed chooser lives in a function-local static, so it is shared by all CFileDialog
// objects and stays in force until SetChooserForTesting replaces it with another or with null.
CFileDialog::Chooser& FileChooser()
{
  static CFileDialog::Chooser chooser;
  return chooser;
}
CFolderPickerDialog::Chooser& FolderChooser()
{
  static CFolderPickerDialog::Chooser chooser;
  return chooser;
}

// Without a parent the application's main window is used. A null result is possible, when there is
// no main window either, and leaves the dialog without an owner.
wxWindow* ParentOf(CWnd* pParent)
{
  if (!pParent)
    pParent = AfxGetMainWnd();
  return pParent ? pParent->GetWxWindow() : nullptr;
}

// Index of the first character after the last slash. A path without a slash gives -1 + 1 = 0, so
// the whole string counts as the name.
int NameStart(const CString& path)
{
  return path.ReverseFind('/') + 1;
}

// MFC's "Text (*.txt)|*.txt|All Files (*.*)|*.*||" as the toolkit wants it: no closing bars,
// and "*.*" (which on Linux needs a dot) as "*".
wxString Wildcard(const CString& filter)
{
  CString f(filter);
  while (f.GetLength() && f[f.GetLength() - 1] == '|')
    f = f.Left(f.GetLength() - 1);
  int i = 0;
  CString out;
  int field = 0;
  // Using <= lets the last field through: its end is taken as the string's length, and i then
  // becomes length + 1, which ends the loop.
  while (i <= f.GetLength()) {
    int bar = f.Find('|', i);
    if (bar < 0)
      bar = f.GetLength();
    CString part = f.Mid(i, bar - i);
    // Fields alternate between description (even) and patterns (odd), so only patterns are
    // rewritten. "All Files (*.*)|*.*" becomes "All Files (*.*)|*", with the description's own
    // "*.*" kept.
    if (field % 2 == 1) {
      CString patterns;
      int j = 0;
      while (j <= part.GetLength()) {
        int semi = part.Find(';', j);
        if (semi < 0)
          semi = part.GetLength();
        CString p = part.Mid(j, semi - j);
        p.Trim();
        if (p == "*.*")
          p = "*";
        if (!p.IsEmpty())
          patterns += (patterns.IsEmpty() ? "" : ";") + p;
        j = semi + 1;
      }
      part = patterns;
    }
    out += (field ? "|" : "") + part;
    ++field;
    i = bar + 1;
  }
  if (field % 2 == 1)  // a description without patterns
    out += "|*";
  return W(out);
}

} // namespace

// ---- CFileDialog --------------------------------------------------------------------------------

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
  : m_bOpen(bOpenFileDialog), m_strDefExt(lpszDefExt), m_strFileName(lpszFileName), m_strFilter(lpszFilter),
    m_pParent(pParentWnd)
{
  m_ofn.Flags = dwFlags;
  if (m_strDefExt.GetLength() && m_strDefExt[0] == '.')
    m_strDefExt = m_strDefExt.Mid(1);
}

void CFileDialog::SetChooserForTesting(Chooser chooser)
{
  FileChooser() = std::move(chooser);
}

// An installed chooser replaces the dialog, but its paths still pass through the clean-up below,
// so empty entries and missing extensions are treated alike in both cases.
INT_PTR CFileDialog::DoModal()
{
  std::vector<CString> chosen;
  if (Chooser chooser = FileChooser()) {
    chosen = chooser(*this);
  } else {
    long style = m_bOpen ? wxFD_OPEN : wxFD_SAVE;
    if (m_bOpen && (m_ofn.Flags & OFN_FILEMUSTEXIST))
      style |= wxFD_FILE_MUST_EXIST;
    if (!m_bOpen && (m_ofn.Flags & OFN_OVERWRITEPROMPT))
      style |= wxFD_OVERWRITE_PROMPT;
    if (m_ofn.Flags & OFN_ALLOWMULTISELECT)
      style |= wxFD_MULTIPLE;
    const int nameAt = NameStart(m_strFileName);
    CString dir = m_ofn.strInitialDir;
    // A file name given with a folder supplies the starting folder unless one was set:
    // "/home/a.txt" opens in "/home/" with "a.txt" as the name.
    if (dir.IsEmpty() && nameAt > 0)
      dir = m_strFileName.Left(nameAt);
    wxFileDialog dlg(ParentOf(m_pParent), W(m_ofn.strTitle), W(dir), W(m_strFileName.Mid(nameAt)),
                     m_strFilter.IsEmpty() ? wxString(wxFileSelectorDefaultWildcardStr) : Wildcard(m_strFilter),
                     style);
    // The filter index counts from 1 and the toolkit's from 0, hence the shift here and the shift
    // back after the dialog closes. Zero leaves the toolkit's own choice.
    if (m_ofn.nFilterIndex > 0)
      dlg.SetFilterIndex(static_cast<int>(m_ofn.nFilterIndex) - 1);
    if (dlg.ShowModal() != wxID_OK)
      return IDCANCEL;
    m_ofn.nFilterIndex = static_cast<DWORD>(dlg.GetFilterIndex() + 1);
    wxArrayString paths;
    if (style & wxFD_MULTIPLE)
      dlg.GetPaths(paths);
    else
      paths.Add(dlg.GetPath());
    for (const wxString& p : paths)
      chosen.push_back(C(p));
  }
  m_paths.clear();
  for (CString p : chosen) {
    if (p.IsEmpty())
      continue;
    // A name typed without an extension gets the default one, as Windows gives it.
    if (!m_strDefExt.IsEmpty() && p.Mid(NameStart(p)).Find('.') < 0)
      p += "." + m_strDefExt;
    m_paths.push_back(p);
  }
  return m_paths.empty() ? IDCANCEL : IDOK;
}

CString CFileDialog::GetPathName() const
{
  return m_paths.empty() ? CString() : m_paths.front();
}

CString CFileDialog::GetFileName() const
{
  const CString p = GetPathName();
  return p.Mid(NameStart(p));
}

// The extension comes without its dot, and the last dot counts: "a.tar.gz" gives "gz" here and
// "a.tar" from GetFileTitle.
CString CFileDialog::GetFileExt() const
{
  const CString name = GetFileName();
  const int dot = name.ReverseFind('.');
  return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const
{
  const CString name = GetFileName();
  const int dot = name.ReverseFind('.');
  return dot < 0 ? name : name.Left(dot);
}

// The slash before the name is dropped except for the root: "/home/a.txt" gives "/home", "/a.txt"
// gives "/", and a bare name gives an empty string.
CString CFileDialog::GetFolderPath() const
{
  const CString p = GetPathName();
  const int at = NameStart(p);
  return at > 1 ? p.Left(at - 1) : p.Left(at);
}

// ---- CFolderPickerDialog ---------------------------------------------------------------------------

CFolderPickerDialog::CFolderPickerDialog(LPCTSTR lpszFolder, DWORD dwFlags, CWnd* pParentWnd)
  : m_strFolder(lpszFolder), m_pParent(pParentWnd)
{
  (void)dwFlags;
}

void CFolderPickerDialog::SetChooserForTesting(Chooser chooser)
{
  FolderChooser() = std::move(chooser);
}

INT_PTR CFolderPickerDialog::DoModal()
{
  CString chosen;
  if (Chooser chooser = FolderChooser()) {
    chosen = chooser(*this);
  } else {
    wxDirDialog dlg(ParentOf(m_pParent), m_strTitle.IsEmpty() ? wxString(wxDirSelectorPromptStr) : W(m_strTitle),
                    W(m_strFolder), wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    if (dlg.ShowModal() != wxID_OK)
      return IDCANCEL;
    chosen = C(dlg.GetPath());
  }
  // Trailing slashes go one by one, but the last remaining character stays, so "/tmp//" becomes
  // "/tmp" and "/" remains the root.
  while (chosen.GetLength() > 1 && chosen[chosen.GetLength() - 1] == '/')
    chosen = chosen.Left(chosen.GetLength() - 1);
  if (chosen.IsEmpty())
    return IDCANCEL;
  m_strChosen = chosen;
  return IDOK;
}
