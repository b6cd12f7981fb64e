// PlotterraApp.cpp: Plotterra's application object and command line.

#include "plotterra/PlotterraApp.h"

namespace {
CPlotterraApp* g_pPlotterraApp = nullptr;
}

BEGIN_MESSAGE_MAP(CPlotterraApp, CWEXPWinApp)
END_MESSAGE_MAP()

void CAppCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast)
{
  CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
}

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

BOOL CPlotterraApp::InitInstance() { return FALSE; }
int CPlotterraApp::ExitInstance() { return CWEXPWinApp::ExitInstance(); }
BOOL CPlotterraApp::OnDDECommand(LPTSTR lpszCommand) { return CWinApp::OnDDECommand(lpszCommand); }
void CPlotterraApp::LoadIDESettings() {}
void CPlotterraApp::SaveIDESettings() {}
CString CPlotterraApp::GetFileName(CString strPath) { return strPath; }
CString CPlotterraApp::GetFileExt(CString) { return CString(); }
BOOL CPlotterraApp::IsDirectory(const CString&) { return FALSE; }
BOOL CPlotterraApp::FileExists(CString) { return FALSE; }
CString CPlotterraApp::GetImageFolder() { return CString(); }
void CPlotterraApp::OpenCommandLineFile(const CString&) {}
void CPlotterraApp::AddToolboxPage(const CString&) {}
BOOL CPlotterraApp::WaitForDDECommand(std::chrono::milliseconds) { return FALSE; }
void CPlotterraApp::ShowRenderModeDialog() {}
void CPlotterraApp::OnAppLook() {}
void CPlotterraApp::OnUpdateAppLook(CCmdUI*) {}
void CPlotterraApp::OnOptions() {}
void CPlotterraApp::OnUpdateOptions(CCmdUI*) {}

void PumpPendingMessages() {}
