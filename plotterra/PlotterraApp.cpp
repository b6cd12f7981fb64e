// PlotterraApp.cpp: Plotterra's application object: start-up, exit, the command line and the
// path helpers. The IDE settings are in IDESettings.cpp.

#include "plotterra/PlotterraApp.h"

#include "plotterra/AppLookDlg.h"
#include "plotterra/ChildFrame.h"
#include "plotterra/PlotterraDoc.h"
#include "plotterra/MainFrame.h"
#include "plotterra/PlotterraView.h"
#include "plotterra/ShellFileType.h"
#include "render/NewVisualProxy.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "res/plotterra/resource.h"
#include "vediagram/VEFileTypeAccess.h"
#include "vediagram/VEGlobal.h"
#include "vediagram/VEVisualProxy.h"
#include "wexgui/DdeListener.h"
#include "wexgui/DocManager.h"
#include "wexgui/DocTemplate.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <thread>

namespace {

CPlotterraApp* g_pPlotterraApp = nullptr;
BOOL g_bWaitForShellTools = FALSE;

// Plotterra's documents as the desktop knows them: their MIME type, and the id of the desktop
// entry and MIME package that register it.
constexpr const char* kPlotterraMimeType = "application/x-plotterra-diagram";
constexpr const char* kPlotterraDesktopId = "quintora-plotterra";

/// The running program's path (/proc/self/exe); empty when it cannot be read.
CString ProgramPath()
{
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? CString(std::string(buf, static_cast<size_t>(n))) : CString();
}

}  // namespace

// ---- command line -------------------------------------------------------------------------------

void CAppCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast)
{
  const CString param(pszParam ? pszParam : "");
  if (bFlag) {
    if (param == "n") {
      m_bShowSplash = FALSE;
      return;
    }
    if (param == "R" || param == "r" || param == "Rr" || param == "rR" || param == "s")
      return;
    CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
    return;
  }
  if (param == "+")
    return;
  if (!m_bFileNamed)
    m_strFile = AfxStripQuotes(param);
  m_bFileNamed = 1;
}

// ---- application --------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPlotterraApp, CWEXPWinApp)
  ON_COMMAND(ID_APP_LOOK, OnAppLook)
  ON_UPDATE_COMMAND_UI(ID_APP_LOOK, OnUpdateAppLook)
  ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
  ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
  ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

CPlotterraApp::CPlotterraApp() : CWEXPWinApp(1)
{
  m_pCmdInfo = new CAppCommandLineInfo;
  AddVisualTheme(32, 32836, 0, nullptr);
  g_pPlotterraApp = this;
}

CPlotterraApp::~CPlotterraApp()
{
  delete m_pCmdInfo;
  if (g_pPlotterraApp == this)
    g_pPlotterraApp = nullptr;
}

CPlotterraApp* CPlotterraApp::GetInstance() { return g_pPlotterraApp; }

void CPlotterraApp::SetShellToolsWaitForTesting(BOOL bWait) { g_bWaitForShellTools = bWait; }

BOOL CPlotterraApp::InitInstance()
{
  // The settings the start-up writes reach the disk as one replace of each store.
  CRegistryBatch settings;
  const CString program = ProgramPath();
  RegisterFileType(program);

  // Every way out ends the wait cursor.
  CWaitCursor wait;

  CString appName;
  appName.LoadString(IDR_MAINFRAME);
  SetAppName(appName.IsEmpty() ? "Plotterra" : appName.GetString());

  // There is no OLE or control container to start here; the toolkit is up already.
  wait.Restore();

  int nGUIType = 0;
  gfxData.InitGUIType(nGUIType);
  nGUIType = 1;
  VEInit(RUNTIME_CLASS(CNewVisualProxy), nGUIType);

  LoadIDESettings();

  gfxData.m_bOption15 = TRUE;
  gfxData.m_bStartOption1 = TRUE;
  gfxData.m_bOption14 = TRUE;
  gfxData.m_bStartOption2 = TRUE;
  BOOL bOn = TRUE;
  VEEnableXPStyle(bOn);
  VEEnablePortFullProp(bOn);
  VEEnableContinueDraw(bOn);
  gfxData.m_bStartOption3 = FALSE;
  gfxData.m_bStartOption4 = FALSE;
  VEInitPropTips();

  SetRegistryKey("quintora\\Plotterra");
  wait.Restore();
  LoadStdProfileSettings(4);

  m_pDocTemplate = new CMultiDocTemplate(IDR_PLOTTERRATYPE, RUNTIME_CLASS(CPlotterraDoc),
                                         RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CPlotterraView));
  AddDocTemplate(m_pDocTemplate);
  wait.Restore();
  EnableShellOpen();

  auto* pMainFrame = new CMainFrame;
  if (!pMainFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, nullptr)) {
    // A frame whose window was never made is not deleted by the window layer.
    if (!pMainFrame->GetSafeHwnd())
      delete pMainFrame;
    return FALSE;
  }
  m_pMainWnd = pMainFrame;

  CString typeId;
  if (!m_pDocTemplate->GetDocString(typeId, CDocTemplate::regFileTypeId) || typeId.IsEmpty())
    typeId = "Plotterra.Document";
  WriteShellAssociation(program, ".jmg", typeId);
  if (!program.IsEmpty()) {
    VEDesktopFileType type;
    type.strProgramPath = program;
    type.strExtension = "jmg";
    type.strMimeType = kPlotterraMimeType;
    type.strDesktopId = kPlotterraDesktopId;
    type.strAppName = "Plotterra";
    type.strComment = "Plotterra Document";
    RegisterDesktopFileType(type, g_bWaitForShellTools);
  }

  pMainFrame->ShowWindow(SW_HIDE);
  wait.Restore();
  pMainFrame->DragAcceptFiles(TRUE);
  wait.Restore();

  ParseCommandLine(*m_pCmdInfo);
  wait.Restore();

  if (m_pCmdInfo->m_nShellCommand == CCommandLineInfo::FileDDE)
    WaitForDDECommand(std::chrono::milliseconds(5000));

  if (m_pMainWnd && m_pMainWnd->GetSafeHwnd()) {
    WINDOWPLACEMENT wp{};
    m_pMainWnd->GetWindowPlacement(&wp);
    // The frame was hidden only while the start-up ran; it comes back in its normal state,
    // as a placement read from a hidden window does on Windows.
    if (wp.showCmd == SW_SHOWMINIMIZED || wp.showCmd == SW_HIDE)
      wp.showCmd = SW_SHOWNORMAL;
    m_pMainWnd->SetWindowPlacement(&wp);
    wait.Restore();
    m_pMainWnd->UpdateWindow();
    wait.Restore();
  }

  const BOOL bPrint = m_pCmdInfo->m_nShellCommand == CCommandLineInfo::FilePrint;
  // A DDE start whose command arrived has opened what the shell asked for.
  const BOOL bDDEServed = m_pCmdInfo->m_nShellCommand == CCommandLineInfo::FileDDE && m_nDDECommands > 0;
  if (m_pCmdInfo->m_bFileNamed || !bDDEServed)
    OpenCommandLineFile(m_pCmdInfo->m_bFileNamed ? m_pCmdInfo->m_strFile : CString());

  if (bPrint && m_pMainWnd) {
    m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT, 0);
    m_pMainWnd->PostMessage(WM_CLOSE);
  }

  CAppLookDlg dlg(TRUE, nullptr);
  dlg.DoModal();
  return TRUE;
}

void CPlotterraApp::OpenCommandLineFile(const CString& strFile)
{
  if (strFile.IsEmpty()) {
    OnFileNew();
    return;
  }
  if (HasExtension(strFile, ".trs")) {
    if (m_pDocTemplate)
      m_pDocTemplate->OpenDocumentFile(nullptr, TRUE);
    if (m_pMainWnd)
      AddToolboxPage(strFile);
    return;
  }
  OpenDocumentFile(strFile);
}

void CPlotterraApp::AddToolboxPage(const CString& strPath)
{
  if (auto* pFrame = DYNAMIC_DOWNCAST(CMainFrame, m_pMainWnd))
    pFrame->GetToolBoxBar().GetToolBoxWnd().AddPageFromPath(strPath);
}

BOOL CPlotterraApp::WaitForDDECommand(std::chrono::milliseconds timeout)
{
  const int before = m_nDDECommands;
  auto done = [&] { return m_nDDECommands > before || (m_pCmdInfo && m_pCmdInfo->m_bFileNamed) || AfxQuitPosted(); };
  if (done())
    return TRUE;
  auto* pFrame = dynamic_cast<CMainFrame*>(m_pMainWnd);
  if (pFrame && pFrame->GetDdeListener().IsListening()) {
    pFrame->GetDdeListener().WaitForCommand(timeout, [&]() -> BOOL { return done() ? TRUE : FALSE; });
    if (AfxQuitPosted())
      PostQuitMessage(0);
    return done() ? TRUE : FALSE;
  }
  // No listener of our own (another instance has the socket): the commands that reach the
  // frame come through the event queue.
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < end) {
    // Without a running event loop only a pump reaches the toolkit's sources.
    if (!PumpMessage()) {
      PostQuitMessage(0);
      return TRUE;
    }
    PumpPendingMessages();
    if (done())
      return TRUE;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return FALSE;
}

int CPlotterraApp::ExitInstance()
{
  CRegistryBatch settings;
  SaveIDESettings();
  delete m_pCmdInfo;
  m_pCmdInfo = nullptr;
  return CWEXPWinApp::ExitInstance();
}

BOOL CPlotterraApp::OnDDECommand(LPTSTR lpszCommand)
{
  const BOOL bHandled = CWinApp::OnDDECommand(lpszCommand);
  if (bHandled)
    NoteDDECommandHandled();
  return bHandled;
}

void CPlotterraApp::ShowRenderModeDialog()
{
  CAppLookDlg dlg(TRUE, nullptr);
  dlg.m_bStayOpen = TRUE;
  dlg.DoModal();
}

void CPlotterraApp::OnAppLook()
{
  ShowRenderModeDialog();
}

void CPlotterraApp::OnUpdateAppLook(CCmdUI* pCmdUI)
{
  CVEPVisualProxy* pProxy = CVEPVisualProxy::GetInstance();
  pCmdUI->SetCheck(pProxy && pProxy->IsGDIPlus() ? 1 : 0);
}

// ---- path helpers -------------------------------------------------------------------------------

CString CPlotterraApp::GetFileName(CString strPath)
{
  const int cut = std::max(strPath.ReverseFind('\\'), strPath.ReverseFind('/'));
  return cut < 0 ? strPath : strPath.Mid(cut + 1);
}

CString CPlotterraApp::GetFileExt(CString strPath)
{
  const CString name = GetFileName(strPath);
  const int dot = name.ReverseFind('.');
  if (dot < 0 || dot == name.GetLength() - 1)
    return CString();
  return name.Mid(dot + 1);
}

BOOL CPlotterraApp::IsDirectory(const CString& strPath)
{
  const CString found = LookupPath(strPath);
  struct stat st {};
  if (found.IsEmpty() || stat(found.GetString(), &st) != 0)
    return FALSE;
  return S_ISDIR(st.st_mode) ? TRUE : FALSE;
}

BOOL CPlotterraApp::FileExists(CString strPath)
{
  return PathExists(strPath);
}

CString CPlotterraApp::GetImageFolder()
{
  return gfxData.m_strImageFolder;
}

// ---- messages -----------------------------------------------------------------------------------

void PumpPendingMessages()
{
  CWinApp* pApp = AfxGetApp();
  if (!pApp)
    return;
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
    if (!pApp->PumpMessage()) {
      PostQuitMessage(0);
      return;
    }
  }
}
