#pragma once
// WinApp.h: the application: CWinApp and the framework's CWEXPWinApp on the toolkit's
// application object, with message boxes, the wait cursor, profile values in the registry
// store, the recent-file list, the command line and the framework's file commands.
//
// Profile values live in the registry store at
//   HKEY_CURRENT_USER\Software\<registry key>\<profile name>\<section>
// the registry key being what SetRegistryKey was given ("quintora\Plotterra") and the
// profile name the application name. Before SetRegistryKey the key is
// Software\<application name>.

#include "platform/Collections.h"
#include "platform/CString.h"
#include "wexgui/CmdTarget.h"
#include "wexgui/Wnd.h"

#include <functional>
#include <memory>
#include <vector>

class CDocument;
class CDocTemplate;
class CDocManager;
class CRecentFileList;

/// The command line as the framework reads it. Only "-" introduces a switch; "/" begins a
/// path.
class CCommandLineInfo : public CObject
{
public:
  enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister, FileNothing = -1 };

  CCommandLineInfo();
  ~CCommandLineInfo() override;

  /// One argument: pszParam without its "-" when bFlag. The framework's switches are
  /// "-p" (print), "-pt" (print to, with printer, driver and port after it), "-dde",
  /// "-Embedding", "-Automation", "-Register"/"-Regserver", "-Unregister"/"-Unregserver";
  /// the first plain argument is the file name. bLast turns FileNew into FileOpen when a
  /// file was named.
  virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);

  BOOL m_bShowSplash = TRUE;
  BOOL m_bRunEmbedded = FALSE;
  BOOL m_bRunAutomated = FALSE;
  int m_nShellCommand = FileNew;
  CString m_strFileName;
  CString m_strPrinterName;
  CString m_strDriverName;
  CString m_strPortName;

protected:
  void ParseParamFlag(const char* pszParam);
  void ParseParamNotFlag(const char* pszParam);
  void ParseLast(BOOL bLast);
};

/// Most-recently-used files, newest first, kept in the profile section "Recent File List"
/// as "File1", "File2", ...
class CRecentFileList
{
public:
  /// nStart: the first entry's offset from ID_FILE_MRU_FILE1; nMaxDispLen: the length (in
  /// characters) that displayed paths are shortened to.
  CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize,
                  int nMaxDispLen = kDefaultDisplayLength);
  virtual ~CRecentFileList() = default;

  int GetSize() const { return m_nSize; }
  /// Entry nIndex (0 newest), empty past the used ones.
  const CString& operator[](int nIndex) const { return m_arrNames[nIndex]; }
  /// Puts the path first; an equal path already listed moves up, the oldest drops off.
  virtual void Add(LPCTSTR lpszPathName);
  virtual void Remove(int nIndex);
  /// The number of entries in use.
  int GetCount() const;
  /// Entry nIndex's path shortened to the display length (AfxAbbreviatePath); FALSE when it
  /// is empty.
  BOOL GetDisplayName(CString& strName, int nIndex) const;
  /// The menu command of entry nIndex.
  UINT GetCommandID(int nIndex) const { return ID_FILE_MRU_FILE1 + m_nStart + static_cast<UINT>(nIndex); }

  static constexpr int kDefaultDisplayLength = 60;
  virtual void ReadList();
  virtual void WriteList();

  UINT m_nStart;
  CString m_strSectionName;
  CString m_strEntryFormat;

private:
  int m_nSize;
  int m_nMaxDisplayLength;
  std::vector<CString> m_arrNames;
};

/// A path of at most nMaxLength characters for a menu: the root, "...", and as many of the
/// last folders as fit before the file name ("/.../lines/boiler.jmg"); a file name that alone
/// is too long keeps its start and end around "..." ("boiler-fe...overview.jmg").
CString AfxAbbreviatePath(const CString& strPath, int nMaxLength);

class CWinApp : public CCmdTarget
{
  DECLARE_DYNAMIC(CWinApp)

public:
  /// The one application of the process; AfxGetApp returns it until it is destroyed.
  explicit CWinApp(LPCTSTR lpszAppName = nullptr);
  ~CWinApp() override;

  // ---- life ---------------------------------------------------------------------------------------------
  virtual BOOL InitApplication();
  virtual BOOL InitInstance();
  /// Runs the toolkit's event loop until the main window is gone; returns ExitInstance's.
  virtual int Run();
  /// Saves the profile settings (the recent-file list); returns the exit code.
  virtual int ExitInstance();
  /// Idle time: updates the main frame's bars and title. TRUE asks for more idle time.
  virtual BOOL OnIdle(LONG lCount);
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  /// Handles waiting events without blocking; FALSE after a quit.
  virtual BOOL PumpMessage();
  /// Gives the arguments the framework parses (argv[0] is the program).
  void SetCommandLine(int argc, char** argv);
  void SetCommandLine(const CStringArray& args);

  // ---- message boxes ----------------------------------------------------------------------------------
  /// Every message box of the program goes through here: a modal box captioned with the
  /// application name; returns IDOK, IDCANCEL, IDYES, IDNO ...
  virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);
  /// Test seam: answers message boxes without showing them. The handler gets the text and
  /// the MB_ kind and returns the result. Null shows them again.
  using MessageBoxHandler = std::function<int(const CString& text, UINT nType)>;
  static void SetMessageBoxHandlerForTesting(MessageBoxHandler handler);

  // ---- wait cursor -----------------------------------------------------------------------------------
  /// nCode 1 begins, -1 ends, 0 restores; ends never go below zero.
  virtual void DoWaitCursor(int nCode);
  int GetWaitCursorCount() const { return m_nWaitCursorCount; }

  // ---- themes -------------------------------------------------------------------------------------------
  // (CWEXPWinApp adds the framework's themes.)

  // ---- profile --------------------------------------------------------------------------------------------
  void SetRegistryKey(LPCTSTR lpszRegistryKey);
  void SetRegistryKey(UINT nIDRegistryKey);
  UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
  BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
  CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
  /// A null lpszValue deletes the entry; a null lpszEntry deletes the whole section.
  BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
  /// Reads the recent-file list of nMaxMRU entries (0: none).
  void LoadStdProfileSettings(UINT nMaxMRU = 4);
  void SaveStdProfileSettings();
  virtual void AddToRecentFileList(LPCTSTR lpszPathName);
  /// "Software\<registry key>\<profile name>" below HKEY_CURRENT_USER.
  CString GetProfileKeyPath() const;

  // ---- documents ------------------------------------------------------------------------------------------
  void AddDocTemplate(CDocTemplate* pTemplate);
  /// Opens (or activates, when it is open already) the document; null on failure, which
  /// the document reported.
  virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
  virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName, BOOL bAddToMRU);
  /// Asks to save every modified document; FALSE when the user cancelled.
  virtual BOOL SaveAllModified();
  void CloseAllDocuments(BOOL bEndSession);
  int GetOpenDocumentCount();
  /// Shell open through the DDE stand-in is allowed.
  void EnableShellOpen();
  BOOL IsShellOpenEnabled() const { return m_bShellOpen; }
  /// The framework's execute strings: [open("path")] opens the document; [print("path")]
  /// opens it, prints it directly (ID_FILE_PRINT_DIRECT to its frame) and closes it again.
  /// FALSE for anything else.
  virtual BOOL OnDDECommand(LPTSTR lpszCommand);
  /// Splits the command line (SetCommandLine) into rCmdInfo through ParseParam.
  void ParseCommandLine(CCommandLineInfo& rCmdInfo);
  /// Does what rCmdInfo asks: a new document, opening its file, printing. FALSE on failure.
  BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

  afx_msg void OnFileNew();
  afx_msg void OnFileOpen();
  afx_msg void OnFilePrintSetup();
  afx_msg void OnAppExit();
  afx_msg BOOL OnOpenRecentFile(UINT nID);
  afx_msg void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  // ---- members as MFC has them -------------------------------------------------------------------
  CWnd* m_pMainWnd = nullptr;
  LPCTSTR m_pszAppName = nullptr;
  LPCTSTR m_pszRegistryKey = nullptr;
  LPCTSTR m_pszProfileName = nullptr;
  LPCTSTR m_pszExeName = nullptr;
  /// The arguments after the program, joined by blanks (quoted when they hold one).
  LPTSTR m_lpCmdLine = nullptr;
  int m_nCmdShow = SW_SHOWNORMAL;
  CDocManager* m_pDocManager = nullptr;
  CRecentFileList* m_pRecentFileList = nullptr;
  HINSTANCE m_hInstance = nullptr;
  CStringArray m_args;

  /// Replaces the application name. The name strings (m_pszAppName, m_pszRegistryKey,
  /// m_pszProfileName, m_pszExeName) are malloc copies the application frees, so code may
  /// also free one and put its own strdup copy in its place.
  void SetAppName(LPCTSTR lpszAppName);

  /// The printing module's print setup dialog (ID_FILE_PRINT_SETUP); none by default.
  using PrintSetupHook = void (*)(CWinApp* pApp);
  static void SetPrintSetupHook(PrintSetupHook hook);

private:
  CString m_strCmdLine;
  int m_nWaitCursorCount = 0;
  BOOL m_bShellOpen = FALSE;

  DECLARE_MESSAGE_MAP()
};

/// The framework's application base, constructed with 1 by the programs.
class CWEXPWinApp : public CWinApp
{
  DECLARE_DYNAMIC(CWEXPWinApp)

public:
  explicit CWEXPWinApp(int nFlags = 1);
  ~CWEXPWinApp() override;

  /// Registers a look: an id, a resource number and a flag, with an optional runtime class
  /// of its own drawing. The first look registered is the current one.
  void AddVisualTheme(int nTheme, UINT nResourceID = 0, int nFlags = 0, CRuntimeClass* pThemeClass = nullptr);
  /// Chooses a registered look (or any id when none is registered); kept until changed.
  void SetVisualTheme(int nTheme, CRuntimeClass* pThemeClass = nullptr);
  int GetVisualTheme() const { return m_nTheme; }
  int ExitInstance() override;

  struct Theme
  {
    int nTheme;
    UINT nResourceID;
    int nFlags;
    CRuntimeClass* pClass;
  };
  const std::vector<Theme>& GetThemes() const { return m_themes; }

private:
  int m_nFlags;
  int m_nTheme = 0;
  std::vector<Theme> m_themes;
};

/// The application, or null.
CWinApp* AfxGetApp();
/// The main window of the application, or null.
CWnd* AfxGetMainWnd();
LPCTSTR AfxGetAppName();
/// Through the application's DoMessageBox.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
/// The text of string nIDPrompt (empty when missing).
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);
/// Win32's MessageBox, also through the application (the caption is ignored).
int MessageBox(HWND hWnd, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType);
inline int MessageBoxA(HWND hWnd, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType)
{
  return MessageBox(hWnd, lpText, lpCaption, uType);
}

/// Shows the wait cursor for its life; every way out ends it.
class CWaitCursor
{
public:
  CWaitCursor();
  ~CWaitCursor();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
  void Restore();
};

/// The program's entry: starts the toolkit, runs InitInstance, the event loop and
/// ExitInstance of the application constructed before main.
int AfxWinMain(int argc, char** argv);
/// For tests: starts the toolkit without an event loop (once per process); TRUE on success.
BOOL AfxWinInitForTesting(int argc = 0, char** argv = nullptr);
void AfxWinTermForTesting();
