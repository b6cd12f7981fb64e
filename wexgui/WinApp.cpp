// WinApp.cpp: the application object on the toolkit's application, message boxes, the wait
// cursor, profile values, the recent-file list and the command line.

#include "wexgui/WinApp.h"

#include "platform/Registry.h"
#include "platform/Resources.h"
#include "wexgui/DocManager.h"
#include "wexgui/DocTemplate.h"
#include "wexgui/Document.h"
#include "wexgui/FrameWnd.h"
#include "wexgui/View.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace {

// Runs a program on the wxWidgets application and gives it message boxes, profile values, recent
// files and command-line handling. AfxWinMain hands the arguments to the CWinApp object, then
// wxEntry drives CWexApp, whose OnInit calls InitInstance and whose OnRun calls Run, which ends in
// ExitInstance. The rest finds the program through g_pApp, set by the CWinApp constructor, so that
// object has to exist before AfxWinMain for its program to run. Settings live in the registry
// below GetProfileKeyPath, and ExitInstance writes the recent-file list there. Document work is
// passed to m_pDocManager, which is made with the first template.
CWinApp* g_pApp = nullptr;
CWinApp::MessageBoxHandler g_messageBoxHandler;
CWinApp::PrintSetupHook g_printSetupHook = nullptr;

// The copy comes from malloc, so it is released with free, not delete. Null stays null.
char* Dup(const char* psz) { return psz ? strdup(psz) : nullptr; }

void Replace(LPCTSTR& target, const char* psz)
{
  // psz must not point into the old value, which is freed before psz is read.
  free(const_cast<char*>(target));
  target = Dup(psz);
}

CString ProgramStem()
{
  std::error_code ec;
  // The link names the running binary: /opt/tool/editor.bin gives "editor". When it cannot be
  // read, the name is "program".
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? CString("program") : CString(exe.stem().string());
}

/// The toolkit's application: hands start-up, the event loop and idle time to CWinApp.
class CWexApp : public wxApp
{
public:
  explicit CWexApp(bool bTesting) : m_bTesting(bTesting)
  {
    Bind(wxEVT_IDLE, &CWexApp::OnIdleEvent, this);
  }

  bool OnInit() override
  {
    // Update events go only to windows that ask for them (frames and tool bars).
    wxUpdateUIEvent::SetMode(wxUPDATE_UI_PROCESS_SPECIFIED);
    AfxWatchModalDialogs();
    // In a test, or without a program object, the toolkit comes up alone: InitInstance is not
    // called and OnRun uses the toolkit's own loop.
    if (m_bTesting || !g_pApp)
      return true;
    // On failure Run is not reached, so a main window that was already made is destroyed and
    // ExitInstance is called here.
    if (!g_pApp->InitApplication() || !g_pApp->InitInstance()) {
      if (CWnd* pMain = g_pApp->m_pMainWnd)
        pMain->DestroyWindow();
      m_nExitCode = g_pApp->ExitInstance();
      return false;
    }
    return true;
  }

  int OnRun() override
  {
    if (m_bTesting || !g_pApp)
      return wxApp::OnRun();
    // Without a main window there is nothing to wait for.
    if (!g_pApp->m_pMainWnd) {
      m_nExitCode = g_pApp->ExitInstance();
      return m_nExitCode;
    }
    return g_pApp->Run();
  }

  // Reaches the toolkit's loop directly. Calling OnRun from CWinApp::Run would lead back to Run
  // without end.
  int BaseRun() { return wxApp::OnRun(); }
  int m_nExitCode = 0;

private:
  void OnIdleEvent(wxIdleEvent& e)
  {
    // Skip lets the toolkit's own idle handling run as well.
    e.Skip();
    if (g_pApp && g_pApp->OnIdle(0))
      e.RequestMore();
  }
  bool m_bTesting;
};

// Null when there is no toolkit application or it is of another class.
CWexApp* WexApp() { return dynamic_cast<CWexApp*>(wxTheApp); }

bool g_bTestInit = false;

}  // namespace

// ---- CCommandLineInfo ---------------------------------------------------------------------------

CCommandLineInfo::CCommandLineInfo() = default;
CCommandLineInfo::~CCommandLineInfo() = default;

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast)
{
  if (bFlag)
    ParseParamFlag(pszParam ? pszParam : "");
  else
    ParseParamNotFlag(pszParam ? pszParam : "");
  // Called after every parameter, but ParseLast acts only on the last.
  ParseLast(bLast);
}

void CCommandLineInfo::ParseParamFlag(const char* pszParam)
{
  const CString s(pszParam);
  // The switches pt, p and dde match by exact case, the others in any case. An unknown switch is
  // ignored.
  if (s == "pt")
    m_nShellCommand = FilePrintTo;
  else if (s == "p")
    m_nShellCommand = FilePrint;
  else if (s.CompareNoCase("Register") == 0 || s.CompareNoCase("Regserver") == 0)
    m_nShellCommand = AppRegister;
  else if (s.CompareNoCase("Unregister") == 0 || s.CompareNoCase("Unregserver") == 0)
    m_nShellCommand = AppUnregister;
  else if (s == "dde")
    m_nShellCommand = FileDDE;
  else if (s.CompareNoCase("Embedding") == 0)
    m_bRunEmbedded = TRUE;
  else if (s.CompareNoCase("Automation") == 0)
    m_bRunAutomated = TRUE;
}

void CCommandLineInfo::ParseParamNotFlag(const char* pszParam)
{
  // Fills the first free field in the order file, printer, driver, port. The last three are taken
  // only once -pt has been seen: "-pt a.txt lp" gives file a.txt and printer lp, while "a.txt lp
  // -pt" drops lp.
  if (m_strFileName.IsEmpty())
    m_strFileName = pszParam;
  else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty())
    m_strPrinterName = pszParam;
  else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty())
    m_strDriverName = pszParam;
  else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty())
    m_strPortName = pszParam;
}

void CCommandLineInfo::ParseLast(BOOL bLast)
{
  if (!bLast)
    return;
  // Decided after the last parameter, because a later switch can still change the command: "a.txt
  // -p" has to end as FilePrint, not FileOpen.
  if (m_nShellCommand == FileNew && !m_strFileName.IsEmpty())
    m_nShellCommand = FileOpen;
  m_bShowSplash = !m_bRunEmbedded && !m_bRunAutomated;
}

// ---- CRecentFileList ----------------------------------------------------------------------------

CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize, int nMaxDispLen)
  : m_nStart(nStart), m_strSectionName(lpszSection), m_strEntryFormat(lpszEntryFormat), m_nSize(std::max(0, nSize)),
    m_nMaxDisplayLength(nMaxDispLen), m_arrNames(static_cast<size_t>(std::max(0, nSize)))
{
}

void CRecentFileList::Add(LPCTSTR lpszPathName)
{
  if (!lpszPathName || !*lpszPathName || m_nSize == 0)
    return;
  // Copied first, since the caller may pass a pointer into an entry that the shift below
  // overwrites.
  const CString path(lpszPathName);
  // Paths are case-sensitive here: only the same text is the same file.
  int nAt = m_nSize - 1;
  for (int i = 0; i < m_nSize; ++i)
    if (m_arrNames[static_cast<size_t>(i)] == path) {
      nAt = i;
      break;
    }
  // Entries before nAt move down one and slot nAt is overwritten. With four slots a, b, c, d,
  // adding c gives nAt 2 and the list c, a, b, d; adding e keeps nAt at 3 and gives e, a, b, c, so
  // the oldest is lost.
  for (int i = nAt; i > 0; --i)
    m_arrNames[static_cast<size_t>(i)] = m_arrNames[static_cast<size_t>(i - 1)];
  m_arrNames[0] = path;
}

void CRecentFileList::Remove(int nIndex)
{
  if (nIndex < 0 || nIndex >= m_nSize)
    return;
  // Later entries move up, so the filled ones stay together at the front.
  for (int i = nIndex; i < m_nSize - 1; ++i)
    m_arrNames[static_cast<size_t>(i)] = m_arrNames[static_cast<size_t>(i + 1)];
  m_arrNames[static_cast<size_t>(m_nSize - 1)].Empty();
}

int CRecentFileList::GetCount() const
{
  // The array keeps its m_nSize slots whatever they hold, so the filled ones have to be counted.
  int n = 0;
  for (const CString& s : m_arrNames)
    if (!s.IsEmpty())
      ++n;
  return n;
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex) const
{
  // strName is left as it was when the result is FALSE.
  if (nIndex < 0 || nIndex >= m_nSize || m_arrNames[static_cast<size_t>(nIndex)].IsEmpty())
    return FALSE;
  strName = AfxAbbreviatePath(m_arrNames[static_cast<size_t>(nIndex)], m_nMaxDisplayLength);
  return TRUE;
}

CString AfxAbbreviatePath(const CString& strPath, int nMaxLength)
{
  // Counted in characters, so that a cut never splits one.
  const wxString path = wxString::FromUTF8(strPath.GetString());
  // At least 8, so that beside the three dots 5 characters of the name remain.
  const size_t nMax = static_cast<size_t>(std::max(nMaxLength, 8));
  if (path.length() <= nMax)
    return strPath;
  const wxString ellipsis("...");
  const size_t nSlash = path.rfind('/');
  const wxString name = nSlash == wxString::npos ? path : path.substr(nSlash + 1);
  const wxString root = path.StartsWith("/") ? wxString("/") : wxString();
  // The longest tail of whole folders (at least the file name) that fits after root + ".../".
  size_t nBest = wxString::npos;
  // Goes through the slashes from the left, so the first tail that fits is the longest. With nMax
  // 20, /home/user/docs/report.txt (26 characters) tries the tail from /user, 1 + 3 + 21 = 25,
  // then the one from /docs, 1 + 3 + 16 = 20, and becomes /.../docs/report.txt.
  for (size_t at = path.find('/', root.length()); at != wxString::npos && at < nSlash + 1; at = path.find('/', at + 1)) {
    if (root.length() + ellipsis.length() + (path.length() - at) <= nMax) {
      nBest = at;
      break;
    }
  }
  if (nBest != wxString::npos && nSlash != wxString::npos)
    return CString((root + ellipsis + path.substr(nBest)).utf8_str().data());
  // The name alone is too long: its start and its end (with the extension) around "...".
  const size_t nKeep = nMax - ellipsis.length();
  // Root and folders are dropped here. With nMax 15, nKeep is 12, split into 6 and 6, and
  // abcdefghijklmnopqrst.txt becomes abcdef...st.txt. An odd nKeep gives the tail the extra
  // character.
  const size_t nTail = (nKeep + 1) / 2;
  const size_t nHead = nKeep - nTail;
  return CString((name.substr(0, nHead) + ellipsis + name.substr(name.length() - nTail)).utf8_str().data());
}

void CRecentFileList::ReadList()
{
  CWinApp* pApp = AfxGetApp();
  if (!pApp)
    return;
  int n = 0;
  for (int i = 0; i < m_nSize; ++i) {
    CString entry;
    // Entry numbers start at 1: slot 0 is File1 in the standard list.
    entry.Format(m_strEntryFormat, i + 1);
    CString path = pApp->GetProfileString(m_strSectionName, entry, "");
    // Gaps in a damaged list close up.
    if (!path.IsEmpty())
      m_arrNames[static_cast<size_t>(n++)] = path;
  }
  // n is now the number of entries read, so the slots after them lose whatever they held before.
  for (; n < m_nSize; ++n)
    m_arrNames[static_cast<size_t>(n)].Empty();
}

void CRecentFileList::WriteList()
{
  CWinApp* pApp = AfxGetApp();
  if (!pApp)
    return;
  // The old section goes first; otherwise entries left by a longer list would remain and come back
  // with the next ReadList.
  pApp->WriteProfileString(m_strSectionName, nullptr, nullptr);
  for (int i = 0; i < m_nSize; ++i) {
    if (m_arrNames[static_cast<size_t>(i)].IsEmpty())
      continue;
    CString entry;
    entry.Format(m_strEntryFormat, i + 1);
    pApp->WriteProfileString(m_strSectionName, entry, m_arrNames[static_cast<size_t>(i)]);
  }
}

// ---- CWinApp ------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
  ON_COMMAND(ID_APP_EXIT, OnAppExit)
  ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
  ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR lpszAppName)
{
  const CString stem = ProgramStem();
  m_pszExeName = Dup(stem);
  m_pszAppName = Dup(lpszAppName ? lpszAppName : stem.GetString());
  m_lpCmdLine = m_strCmdLine.GetBuffer(1);
  // The newest application object is the one AfxGetApp returns.
  g_pApp = this;
}

CWinApp::~CWinApp()
{
  // g_pApp stays set while the document manager is deleted, so code that runs then can still reach
  // the application.
  delete m_pDocManager;
  m_pDocManager = nullptr;
  delete m_pRecentFileList;
  m_pRecentFileList = nullptr;
  free(const_cast<char*>(m_pszAppName));
  free(const_cast<char*>(m_pszRegistryKey));
  free(const_cast<char*>(m_pszProfileName));
  free(const_cast<char*>(m_pszExeName));
  // Another application object may have taken over g_pApp since, and that must not be cleared.
  if (g_pApp == this)
    g_pApp = nullptr;
}

void CWinApp::SetAppName(LPCTSTR lpszAppName) { Replace(m_pszAppName, lpszAppName); }

void CWinApp::SetPrintSetupHook(PrintSetupHook hook) { g_printSetupHook = hook; }

BOOL CWinApp::InitApplication() { return TRUE; }

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run()
{
  // When a loop is already active no second one is started, and Run goes straight to ExitInstance.
  if (CWexApp* pApp = WexApp())
    if (!wxEventLoopBase::GetActive())
      pApp->BaseRun();
  return ExitInstance();
}

int CWinApp::ExitInstance()
{
  // Made before the save and destroyed after it, so it spans the whole write of the recent-file
  // list.
  CRegistryBatch settings;
  SaveStdProfileSettings();
  return 0;
}

BOOL CWinApp::OnIdle(LONG lCount)
{
  // Only the first idle round updates the command states, and only for a visible frame; dead
  // windows are freed in every round.
  if (lCount <= 0)
    if (auto* pFrame = dynamic_cast<CFrameWnd*>(m_pMainWnd))
      if (pFrame->GetSafeHwnd() && pFrame->IsWindowVisible())
        pFrame->OnIdleUpdateCmdUI();
  AfxFreeDeadWindows();
  return FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg)
{
  (void)pMsg;
  return FALSE;
}

BOOL CWinApp::PumpMessage()
{
  AfxPumpPendingMessages();
  // FALSE once a quit has been posted, which tells a caller's loop to end.
  return !AfxQuitPosted();
}

void CWinApp::SetCommandLine(int argc, char** argv)
{
  CStringArray args;
  for (int i = 0; i < argc; ++i)
    args.Add(argv[i] ? argv[i] : "");
  SetCommandLine(args);
}

void CWinApp::SetCommandLine(const CStringArray& args)
{
  m_args.RemoveAll();
  for (int i = 0; i < args.GetSize(); ++i)
    m_args.Add(args[i]);
  // Argument 0, the program, stays in m_args but is not in the line. An argument with a space is
  // quoted unless it already holds a quote: prog, my file.txt and -p give "my file.txt" -p.
  CString line;
  for (int i = 1; i < args.GetSize(); ++i) {
    if (i > 1)
      line += ' ';
    if (args[i].Find(' ') >= 0 && args[i].Find('"') < 0)
      line += "\"" + args[i] + "\"";
    else
      line += args[i];
  }
  m_strCmdLine = line;
  // The pointer goes into the string's own buffer, which the assignment may have replaced, so it
  // is taken anew.
  m_lpCmdLine = m_strCmdLine.GetBuffer(1);
}

// ---- message boxes ------------------------------------------------------------------------------

void CWinApp::SetMessageBoxHandlerForTesting(MessageBoxHandler handler) { g_messageBoxHandler = std::move(handler); }

namespace {
int ShowMessageBox(LPCTSTR lpszPrompt, UINT nType, LPCTSTR lpszCaption, CWnd* pOwner)
{
  const CString text(lpszPrompt ? lpszPrompt : "");
  // Asked before the toolkit is looked at, so an installed handler also answers when no toolkit is
  // running.
  if (g_messageBoxHandler)
    return g_messageBoxHandler(text, nType);
  if (!wxTheApp)
    return IDCANCEL;
  long style = 0;
  // These bits form a number, not separate flags, so they are masked out and compared as a whole.
  const UINT kind = nType & MB_TYPEMASK;
  switch (kind) {
  // Retry/Cancel borrows the toolkit's OK/Cancel box, and Abort/Retry/Ignore borrows
  // Yes/No/Cancel. The labels and the returned ids are changed to match further down, so the three
  // places must agree.
  case MB_OKCANCEL:
  case MB_RETRYCANCEL:
    style = wxOK | wxCANCEL;
    break;
  case MB_YESNO:
    style = wxYES_NO;
    break;
  case MB_YESNOCANCEL:
  case MB_ABORTRETRYIGNORE:
    style = wxYES_NO | wxCANCEL;
    break;
  default:
    style = wxOK;
    break;
  }
  switch (nType & MB_ICONMASK) {
  case MB_ICONHAND:
    style |= wxICON_ERROR;
    break;
  case MB_ICONQUESTION:
    style |= wxICON_QUESTION;
    break;
  case MB_ICONEXCLAMATION:
    style |= wxICON_WARNING;
    break;
  case MB_ICONASTERISK:
    style |= wxICON_INFORMATION;
    break;
  default:
    break;
  }
  // The second button is No where there is a Yes, otherwise Cancel. For Abort/Retry/Ignore the
  // borrowed No button makes Retry the default.
  if ((nType & MB_DEFBUTTON2) && (style & wxYES_NO))
    style |= wxNO_DEFAULT;
  else if ((nType & MB_DEFBUTTON2) && (style & wxCANCEL))
    style |= wxCANCEL_DEFAULT;
  wxWindow* pParent = pOwner ? pOwner->GetWxWindow() : nullptr;
  wxMessageDialog dlg(pParent, wxString::FromUTF8(text.GetString()),
                      wxString::FromUTF8(lpszCaption ? lpszCaption : ""), style);
  if (kind == MB_RETRYCANCEL)
    dlg.SetOKCancelLabels("&Retry", "Cancel");
  else if (kind == MB_ABORTRETRYIGNORE)
    dlg.SetYesNoCancelLabels("&Abort", "&Retry", "&Ignore");
  // Gives the user a normal pointer while the box is open and the busy one back afterwards.
  std::unique_ptr<wxBusyCursorSuspender> suspend(wxIsBusy() ? new wxBusyCursorSuspender : nullptr);
  const int r = dlg.ShowModal();
  if (kind == MB_RETRYCANCEL)
    return r == wxID_OK ? IDRETRY : IDCANCEL;
  // Every answer but Yes or No, so also closing the box, counts as Ignore.
  if (kind == MB_ABORTRETRYIGNORE)
    return r == wxID_YES ? IDABORT : r == wxID_NO ? IDRETRY : IDIGNORE;
  switch (r) {
  case wxID_OK:
    return IDOK;
  case wxID_YES:
    return IDYES;
  case wxID_NO:
    return IDNO;
  default:
    return IDCANCEL;
  }
}
}  // namespace

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt)
{
  (void)nIDPrompt;
  // The application's name is the caption and the main window the owner; before there is a main
  // window the box has no parent.
  return ShowMessageBox(lpszPrompt, nType, m_pszAppName, m_pMainWnd);
}

// ---- wait cursor --------------------------------------------------------------------------------

void CWinApp::DoWaitCursor(int nCode)
{
  if (nCode > 0) {
    // A begin raises this count and, when the toolkit is up, the toolkit's own, so nested waits
    // stay busy until the outermost one ends.
    ++m_nWaitCursorCount;
    if (wxTheApp)
      wxBeginBusyCursor();
  } else if (nCode < 0) {
    // An end without a begin changes nothing.
    if (m_nWaitCursorCount == 0)
      return;
    --m_nWaitCursorCount;
    // wxIsBusy is asked because a begin made before the toolkit was up raised only the count.
    if (wxTheApp && wxIsBusy())
      wxEndBusyCursor();
  }
}

// ---- profile ------------------------------------------------------------------------------------

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
  Replace(m_pszRegistryKey, lpszRegistryKey);
  // The profile name becomes a copy of the present application name, so a later SetAppName does
  // not move the settings to another key. A name meant for the path has to be set before this
  // call.
  Replace(m_pszProfileName, m_pszAppName);
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
  const char* psz = FindResourceString(nIDRegistryKey);
  SetRegistryKey(psz ? psz : "");
}

CString CWinApp::GetProfileKeyPath() const
{
  CString path("Software\\");
  // With registry key Maker and profile name Editor the path is Software\Maker\Editor. Without a
  // key, or with an empty one, an application named Editor gets Software\Editor.
  if (m_pszRegistryKey && *m_pszRegistryKey) {
    path += m_pszRegistryKey;
    path += "\\";
    path += m_pszProfileName ? m_pszProfileName : m_pszAppName;
  } else {
    path += m_pszAppName ? m_pszAppName : "";
  }
  return path;
}

namespace {
CString SectionPath(const CWinApp& app, LPCTSTR lpszSection)
{
  CString path = app.GetProfileKeyPath();
  // A null or empty section means the profile key itself.
  if (lpszSection && *lpszSection) {
    path += "\\";
    path += lpszSection;
  }
  return path;
}
}  // namespace

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
  HKEY hKey = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, SectionPath(*this, lpszSection), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
    return static_cast<UINT>(nDefault);
  DWORD type = 0, value = 0, size = sizeof(value);
  const LONG r = RegQueryValueExA(hKey, lpszEntry, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(hKey);
  // The default also stands in for a value of another type or size, such as a number stored as
  // text.
  if (r != ERROR_SUCCESS || type != REG_DWORD || size != sizeof(value))
    return static_cast<UINT>(nDefault);
  return value;
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
  HKEY hKey = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, SectionPath(*this, lpszSection), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_WRITE, nullptr, &hKey, nullptr) != ERROR_SUCCESS)
    return FALSE;
  // A negative number keeps its bits: -1 is stored as 4294967295, and casting GetProfileInt's
  // result to int gives -1 again.
  const DWORD value = static_cast<DWORD>(nValue);
  const LONG r = RegSetValueExA(hKey, lpszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
  RegCloseKey(hKey);
  return r == ERROR_SUCCESS;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
  const CString def(lpszDefault ? lpszDefault : "");
  HKEY hKey = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, SectionPath(*this, lpszSection), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
    return def;
  DWORD type = 0, size = 0;
  CString result = def;
  // The first query has no buffer and only learns the type and size; the second fetches the text.
  // If either fails, the default stays.
  if (RegQueryValueExA(hKey, lpszEntry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
      (type == REG_SZ || type == REG_EXPAND_SZ)) {
    // The extra byte keeps the text terminated even when the stored value has no final zero.
    std::string buf(size + 1, '\0');
    DWORD cb = size;
    if (RegQueryValueExA(hKey, lpszEntry, nullptr, &type, reinterpret_cast<BYTE*>(buf.data()), &cb) == ERROR_SUCCESS)
      result = CString(buf.c_str());
  }
  RegCloseKey(hKey);
  return result;
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
  // A null entry deletes the section and a null value just that entry. Neither creates a missing
  // key; the result is then FALSE.
  if (!lpszEntry) {
    // The whole section goes.
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, GetProfileKeyPath(), 0, KEY_READ | KEY_WRITE, &hKey) != ERROR_SUCCESS)
      return FALSE;
    const LONG r = RegDeleteKeyA(hKey, lpszSection);
    RegCloseKey(hKey);
    return r == ERROR_SUCCESS;
  }
  HKEY hKey = nullptr;
  if (!lpszValue) {
    if (RegOpenKeyExA(HKEY_CURRENT_USER, SectionPath(*this, lpszSection), 0, KEY_WRITE, &hKey) != ERROR_SUCCESS)
      return FALSE;
    const LONG r = RegDeleteValueA(hKey, lpszEntry);
    RegCloseKey(hKey);
    return r == ERROR_SUCCESS;
  }
  if (RegCreateKeyExA(HKEY_CURRENT_USER, SectionPath(*this, lpszSection), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_WRITE, nullptr, &hKey, nullptr) != ERROR_SUCCESS)
    return FALSE;
  // The length includes the terminating zero, as REG_SZ expects.
  const LONG r = RegSetValueExA(hKey, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                                static_cast<DWORD>(strlen(lpszValue) + 1));
  RegCloseKey(hKey);
  return r == ERROR_SUCCESS;
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
  // A second call starts afresh and drops the old list without saving it. With 0 there is no list,
  // and adding and saving then do nothing.
  delete m_pRecentFileList;
  m_pRecentFileList = nullptr;
  if (nMaxMRU == 0)
    return;
  // The message map has commands for 16 recent files, so further entries could not be opened from
  // the menu.
  m_pRecentFileList = new CRecentFileList(0, "Recent File List", "File%d", static_cast<int>(std::min(nMaxMRU, 16u)));
  m_pRecentFileList->ReadList();
}

void CWinApp::SaveStdProfileSettings()
{
  if (m_pRecentFileList)
    m_pRecentFileList->WriteList();
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
  if (m_pRecentFileList)
    m_pRecentFileList->Add(lpszPathName);
}

// ---- documents ----------------------------------------------------------------------------------

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
  // Until the first template is added, opening returns null, the document count is 0 and
  // SaveAllModified says TRUE.
  if (!m_pDocManager)
    m_pDocManager = new CDocManager;
  m_pDocManager->AddDocTemplate(pTemplate);
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
  return m_pDocManager ? m_pDocManager->OpenDocumentFile(lpszFileName) : nullptr;
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName, BOOL bAddToMRU)
{
  return m_pDocManager ? m_pDocManager->OpenDocumentFile(lpszFileName, bAddToMRU) : nullptr;
}

BOOL CWinApp::SaveAllModified() { return m_pDocManager ? m_pDocManager->SaveAllModified() : TRUE; }

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
  if (m_pDocManager)
    m_pDocManager->CloseAllDocuments(bEndSession);
}

int CWinApp::GetOpenDocumentCount() { return m_pDocManager ? m_pDocManager->GetOpenDocumentCount() : 0; }

void CWinApp::EnableShellOpen() { m_bShellOpen = TRUE; }

namespace {
/// Splits "[name("arg", "arg")]" into the name and its arguments; FALSE when malformed.
bool ParseDdeCommand(const std::string& text, std::string& name, std::vector<std::string>& args)
{
  // For [open("a.txt", "b")] name becomes open and args a.txt and b. args is appended to, so the
  // caller passes it empty; after a false result it may hold some arguments already.
  size_t i = 0;
  auto skip = [&] {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
      ++i;
  };
  skip();
  if (i >= text.size() || text[i] != '[')
    return false;
  ++i;
  const size_t nameStart = i;
  while (i < text.size() && text[i] != '(' && text[i] != ']')
    ++i;
  name = text.substr(nameStart, i - nameStart);
  if (i >= text.size() || text[i] != '(')
    return false;
  ++i;
  // Each round takes one quoted argument and then a comma or the closing parenthesis. An empty
  // list is accepted here, but OnDDECommand turns it down.
  for (;;) {
    skip();
    if (i < text.size() && text[i] == ')')
      break;
    if (i >= text.size() || text[i] != '"')
      return false;
    // The next quote ends the argument. There is no escape, so an argument cannot contain a quote.
    const size_t end = text.find('"', i + 1);
    if (end == std::string::npos)
      return false;
    args.push_back(text.substr(i + 1, end - i - 1));
    i = end + 1;
    skip();
    if (i < text.size() && text[i] == ',') {
      ++i;
      continue;
    }
    if (i < text.size() && text[i] == ')')
      break;
    return false;
  }
  ++i;
  skip();
  return i < text.size() && text[i] == ']';
}
}  // namespace

BOOL CWinApp::OnDDECommand(LPTSTR lpszCommand)
{
  if (!lpszCommand)
    return FALSE;
  std::string name;
  std::vector<std::string> args;
  if (!ParseDdeCommand(lpszCommand, name, args) || args.empty())
    return FALSE;
  const CString strName(name);
  // TRUE means that the command was understood, even when the file does not open; an unknown name
  // gives FALSE.
  if (strName.CompareNoCase("open") == 0) {
    OpenDocumentFile(args[0].c_str());
    return TRUE;
  }
  if (strName.CompareNoCase("print") == 0) {
    // Taken before opening, because the document returned may be one that was already open, and
    // that one must stay open after printing.
    std::vector<CDocument*> before = m_pDocManager ? m_pDocManager->GetDocuments() : std::vector<CDocument*>();
    CDocument* pDoc = OpenDocumentFile(args[0].c_str());
    if (!pDoc)
      return TRUE;
    const bool bWasOpen = std::find(before.begin(), before.end(), pDoc) != before.end();
    // The command goes to the frame of the first view; a document without views is not printed.
    if (!pDoc->GetViews().empty())
      if (CFrameWnd* pFrame = pDoc->GetViews().front()->GetParentFrame())
        pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT, 0);
    // A document opened only to be printed closes again.
    if (!bWasOpen && m_pDocManager) {
      // Handling the print command may already have closed the document. So the list is read
      // again, and pDoc is only compared until it is found there.
      std::vector<CDocument*> now = m_pDocManager->GetDocuments();
      if (std::find(now.begin(), now.end(), pDoc) != now.end())
        pDoc->OnCloseDocument();
    }
    return TRUE;
  }
  return FALSE;
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
  const int argc = m_args.GetSize();
  // Argument 0 is the program itself. Without further arguments ParseParam is not called and
  // rCmdInfo keeps its initial values.
  for (int i = 1; i < argc; ++i) {
    const CString& arg = m_args[i];
    // Only "-" starts a switch; "/" starts a path.
    const BOOL bFlag = arg.GetLength() > 0 && arg[0] == '-';
    const CString param = bFlag ? arg.Mid(1) : arg;
    rCmdInfo.ParseParam(param, bFlag, i == argc - 1);
  }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
  switch (rCmdInfo.m_nShellCommand) {
  case CCommandLineInfo::FileNew:
    // The message map is tried first, so a program's own ID_FILE_NEW handler replaces the base
    // action.
    if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr))
      OnFileNew();
    // Judged by the main window, since neither call above reports whether a document was made.
    return m_pMainWnd != nullptr;
  case CCommandLineInfo::FileOpen:
    return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
  case CCommandLineInfo::FilePrint:
  case CCommandLineInfo::FilePrintTo: {
    CDocument* pDoc = OpenDocumentFile(rCmdInfo.m_strFileName);
    if (!pDoc)
      return FALSE;
    if (m_pMainWnd) {
      // The print command is sent but the close is posted, so the window closes only after the
      // command has been handled.
      m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT, 0);
      m_pMainWnd->PostMessage(WM_CLOSE);
    }
    return TRUE;
  }
  default:
    return TRUE;
  }
}

void CWinApp::OnFileNew()
{
  if (m_pDocManager)
    m_pDocManager->OnFileNew();
}

void CWinApp::OnFileOpen()
{
  if (m_pDocManager)
    m_pDocManager->OnFileOpen();
}

void CWinApp::OnFilePrintSetup()
{
  if (g_printSetupHook)
    g_printSetupHook(this);
}

void CWinApp::OnAppExit()
{
  // The window is asked to close, not destroyed, so its own WM_CLOSE handling decides.
  if (m_pMainWnd)
    m_pMainWnd->SendMessage(WM_CLOSE);
}

BOOL CWinApp::OnOpenRecentFile(UINT nID)
{
  if (!m_pRecentFileList)
    return FALSE;
  // ID_FILE_MRU_FILE1 is index 0. FALSE for an empty slot or one outside the list leaves the
  // command to other handlers.
  const int nIndex = static_cast<int>(nID - ID_FILE_MRU_FILE1);
  if (nIndex < 0 || nIndex >= m_pRecentFileList->GetSize() || (*m_pRecentFileList)[nIndex].IsEmpty())
    return FALSE;
  // A copy, because opening a file may reorder the list. For the same reason a failed entry is
  // looked up by its text and not removed by nIndex.
  const CString path = (*m_pRecentFileList)[nIndex];
  // An entry that no longer opens leaves the list.
  if (!OpenDocumentFile(path)) {
    for (int i = 0; i < m_pRecentFileList->GetSize(); ++i)
      if ((*m_pRecentFileList)[i] == path) {
        m_pRecentFileList->Remove(i);
        break;
      }
  }
  return TRUE;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
  pCmdUI->Enable(m_pRecentFileList && m_pRecentFileList->GetCount() > 0);
}

BOOL CWinApp::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
  return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- CWEXPWinApp --------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CWEXPWinApp, CWinApp)

CWEXPWinApp::CWEXPWinApp(int nFlags) : m_nFlags(nFlags) {}

CWEXPWinApp::~CWEXPWinApp() = default;

void CWEXPWinApp::AddVisualTheme(int nTheme, UINT nResourceID, int nFlags, CRuntimeClass* pThemeClass)
{
  // A theme number added again replaces its entry and leaves the current theme as it is.
  for (Theme& t : m_themes)
    if (t.nTheme == nTheme) {
      t = Theme{nTheme, nResourceID, nFlags, pThemeClass};
      return;
    }
  m_themes.push_back(Theme{nTheme, nResourceID, nFlags, pThemeClass});
  // The first theme added becomes the current one.
  if (m_themes.size() == 1)
    m_nTheme = nTheme;
}

void CWEXPWinApp::SetVisualTheme(int nTheme, CRuntimeClass* pThemeClass)
{
  (void)pThemeClass;
  m_nTheme = nTheme;
  // The look is the toolkit's; the frames repaint in it.
  if (m_pMainWnd)
    m_pMainWnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

int CWEXPWinApp::ExitInstance() { return CWinApp::ExitInstance(); }

// ---- globals ------------------------------------------------------------------------------------

CWinApp* AfxGetApp() { return g_pApp; }

CWnd* AfxGetMainWnd() { return g_pApp ? g_pApp->m_pMainWnd : nullptr; }

// The result is never null, so callers can use it as text directly.
LPCTSTR AfxGetAppName() { return g_pApp && g_pApp->m_pszAppName ? g_pApp->m_pszAppName : ""; }

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
  if (g_pApp)
    return g_pApp->DoMessageBox(lpszText, nType, nIDHelp);
  return ShowMessageBox(lpszText, nType, "", nullptr);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
  (void)nIDHelp;
  // The program's own strings come before the framework's, so a program can replace a framework
  // message by using its id.
  const char* psz = FindResourceString(nIDPrompt);
  const CString text = psz ? CString(psz) : AfxFrameworkString(nIDPrompt);
  if (g_pApp)
    return g_pApp->DoMessageBox(text, nType, nIDPrompt);
  return ShowMessageBox(text, nType, "", nullptr);
}

int MessageBox(HWND hWnd, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType)
{
  (void)lpCaption;
  if (g_pApp)
    return g_pApp->DoMessageBox(lpText, uType, 0);
  return ShowMessageBox(lpText, uType, lpCaption, CWnd::FromHandle(hWnd));
}

CWaitCursor::CWaitCursor()
{
  // The wait lasts as long as this object: the destructor ends what is begun here, also when the
  // scope is left early.
  if (CWinApp* pApp = AfxGetApp())
    pApp->DoWaitCursor(1);
}

CWaitCursor::~CWaitCursor()
{
  if (CWinApp* pApp = AfxGetApp())
    pApp->DoWaitCursor(-1);
}

void CWaitCursor::Restore()
{
  if (CWinApp* pApp = AfxGetApp())
    pApp->DoWaitCursor(0);
}

int AfxWinMain(int argc, char** argv)
{
  // Has to come before wxEntry, which runs InitInstance through CWexApp::OnInit; a command line
  // parsed there is read from m_args.
  if (g_pApp)
    g_pApp->SetCommandLine(argc, argv);
  // The toolkit owns the object after SetInstance and deletes it in its cleanup, so it is made
  // with new and not deleted here.
  auto* pApp = new CWexApp(false);
  wxApp::SetInstance(pApp);
  const int r = wxEntry(argc, argv);
  return r != 0 ? r : 0;
}

BOOL AfxWinInitForTesting(int argc, char** argv)
{
  if (g_bTestInit)
    return TRUE;
  // Static, because the toolkit may still use the argument array after this function has returned.
  static char name[] = "wexgui-test";
  static char* defaultArgv[] = {name, nullptr};
  if (argc <= 0 || !argv) {
    argc = 1;
    argv = defaultArgv;
  }
  wxApp::SetInstance(new CWexApp(true));
  if (!wxEntryStart(argc, argv))
    return FALSE;
  // Calls CWexApp::OnInit, which in test mode stops before InitInstance.
  if (!wxTheApp->CallOnInit())
    return FALSE;
  // Set only after both steps succeeded; a repeated call then returns TRUE at once instead of
  // starting the toolkit twice.
  g_bTestInit = true;
  return TRUE;
}

void AfxWinTermForTesting()
{
  if (!g_bTestInit)
    return;
  // Windows are freed while the toolkit is still up, because wxEntryCleanup takes it down.
  AfxFreeDeadWindows();
  wxEntryCleanup();
  g_bTestInit = false;
}
