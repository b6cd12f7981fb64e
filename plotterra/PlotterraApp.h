#pragma once
// PlotterraApp.h: Plotterra's application object CPlotterraApp (start-up, IDE settings, the
// settings views carry from one to the next, path helpers) and its command line.

#include "platform/CString.h"
#include "wexgui/WinApp.h"

#include <chrono>
#include <map>

class CMultiDocTemplate;

/// The command line: Plotterra's own switches on top of the framework's.
class CAppCommandLineInfo : public CCommandLineInfo
{
public:
  /// "-n" clears the splash flag; "-R", "-r", "-Rr", "-rR", "-s" and a plain "+" are
  /// accepted without effect; other switches go to the framework (print, DDE ...). The first
  /// plain argument is the file: it sets m_bFileNamed and is kept, unquoted, in m_strFile;
  /// it is not handed to the framework, whose file name stays empty.
  void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) override;

  BYTE m_bFileNamed = 0;
  /// The first argument that is not a switch, one pair of enclosing quotes removed.
  CString m_strFile;
};

/// The one application object of Plotterra.
class CPlotterraApp : public CWEXPWinApp
{
public:
  /// Sets the carried settings and the import settings, creates the command-line object and
  /// registers the visual theme.
  CPlotterraApp();
  ~CPlotterraApp() override;

  /// The application object while it lives, else null.
  static CPlotterraApp* GetInstance();

  /// The whole start-up; FALSE when the main frame cannot be loaded.
  BOOL InitInstance() override;
  /// Saves the IDE settings, frees the command-line object, then the framework's exit.
  int ExitInstance() override;
  /// The framework's open and print commands. Counts a handled command, which ends the
  /// start-up's DDE wait.
  BOOL OnDDECommand(LPTSTR lpszCommand) override;

  // ---- IDE settings (Software\Quintora Software\Plotterra\IDE) ----------------------------
  // DWORD values "nSetVal0" to "nSetVal30" with the marker "nTest0" = 1. The carried settings
  // below are named after their values; the library's fields are gfxData's m_bOption10,
  // m_bOption11, m_bSnapSwitch (12, and 25 read last), m_bOption13, m_bOption14, m_bOption15,
  // and m_nDefPortHeight, m_nDefPortWidth, m_nDefPortType, m_nDefPortSide, m_nApplyDefPort,
  // m_nOption22 (17 to 22). "nSetVal16" and "nSetVal29" are read and dropped, never written.

  /// Reads the settings when the marker is 1: a switch is on only for exactly 1, the six
  /// numbers are taken as read, and a value that is missing or not a DWORD leaves its
  /// setting as it is. A missing marker (or 0) writes the current values at once; any other
  /// marker neither loads nor writes.
  void LoadIDESettings();
  /// Writes the marker and every setting; failures are ignored.
  void SaveIDESettings();

  // ---- path helpers -------------------------------------------------------------------------
  /// The text after the last "\" or "/", whichever is later; all of it when there is neither.
  CString GetFileName(CString strPath);
  /// The text after the last "." of GetFileName; empty without a dot or when it ends in one.
  CString GetFileExt(CString strPath);
  /// Whether the path names a folder; letter case is ignored where the exact name is missing.
  BOOL IsDirectory(const CString& strPath);
  /// Whether the path names a file or folder, found as IsDirectory finds it.
  BOOL FileExists(CString strPath);
  /// A copy of the library's default image folder.
  CString GetImageFolder();

  // ---- start-up pieces the frame and tests reach ---------------------------------------------
  /// Routes the file of the command line: none gives a new document; a ".trs" page (any case)
  /// a new document and the page to the toolbox (AddToolboxPage, when there is a main
  /// window); anything else opens as a document.
  void OpenCommandLineFile(const CString& strFile);
  /// Hands a toolbox page path to the main frame's toolbox.
  virtual void AddToolboxPage(const CString& strPath);
  /// Pumps messages until a DDE command was handled, a file was named, a quit was met or the
  /// time ran out (monotonic clock). TRUE when it ended before the time.
  BOOL WaitForDDECommand(std::chrono::milliseconds timeout);
  /// Counts a DDE command handled (the frame calls it for toolbox pages it took itself).
  void NoteDDECommandHandled() { ++m_nDDECommands; }
  int GetDDECommandCount() const { return m_nDDECommands; }

  /// Test seam: the shell tools that refresh the desktop's file types (started at every
  /// start) are waited for, so a test's folders are quiet when it ends.
  static void SetShellToolsWaitForTesting(BOOL bWait);

  /// The render-mode dialog as the menu commands open it (40049 here, 32783 of the main
  /// frame): it applies the stored choice and stays open.
  void ShowRenderModeDialog();

  CMultiDocTemplate* m_pDocTemplate = nullptr;
  CAppCommandLineInfo* m_pCmdInfo = nullptr;

  // ---- settings views carry from one to the next, named after their IDE values ------------
  int m_nSetVal0 = 1;   ///< page property 2012
  int m_nSetVal1 = 0;   ///< canvas option word
  int m_nSetVal2 = 1;   ///< model option word
  int m_nSetVal3 = 1;   ///< page property 2013
  int m_nSetVal4 = 1;   ///< model option word
  int m_nSetVal5 = 1;   ///< page property 2008
  int m_nSetVal6 = 1;   ///< port display of the last closed view (stored only)
  int m_nSetVal7 = 0;   ///< canvas option word
  int m_nSetVal8 = 1;   ///< model option word
  int m_nSetVal9 = 1;   ///< model option word
  int m_nSetVal23 = 1;  ///< model option word
  int m_nSetVal24 = 1;  ///< model option word
  int m_nSetVal26 = 1;  ///< application setting without further user
  int m_nSetVal27 = 1;  ///< ruler visibility
  int m_nSetVal28 = 1;  ///< keep shapes inside the canvas (options check box 1100)
  int m_nSetVal30 = 0;  ///< application setting without further user
  int m_nRubberBand = 1;  ///< select what a drawn rectangle encloses (options 1102); not stored

  // ---- SVG import settings (read by the importer; nothing here changes them) ----------------
  std::map<CString, CString> m_mapStyleClass;  ///< the importer fills and empties it
  double m_dImportScale = 1.0;
  int m_nImportText = 1;  ///< text elements become shapes while set
  double m_dImportFactor = 0.2;
  CString m_strImportText;
  int m_nImportValue1 = 34;
  int m_nImportValue2 = 68;

protected:
  afx_msg void OnAppLook();
  /// Checked while the current proxy draws with GDI+.
  afx_msg void OnUpdateAppLook(CCmdUI* pCmdUI);

private:
  int m_nDDECommands = 0;

  DECLARE_MESSAGE_MAP()
};

/// Handles waiting messages; a quit met on the way is posted again.
void PumpPendingMessages();
