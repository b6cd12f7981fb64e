#pragma once
// MainFrameFixture.h: Plotterra's part of the GUI test harness: the library, the document
// template and the main frame set up as the program sets them up, the program started and ended
// as its entry point does, and a shell's DDE command sent to it.

#include "plotterra/ChildFrame.h"
#include "plotterra/MainFrame.h"
#include "plotterra/PlotterraApp.h"
#include "plotterra/PlotterraDoc.h"
#include "plotterra/PlotterraView.h"
#include "render/NewVisualProxy.h"
#include "res/plotterra/resource.h"

#include "tests/support/TestEnv.h"
#include "tests/wexgui/GuiTestEnv.h"
#include "vediagram/VEGlobal.h"
#include "wexgui/DdeListener.h"
#include "wexgui/DdeServer.h"
#include "wexgui/DocTemplate.h"
#include "wexgui/Menu.h"
#include "wexgui/OfficeBar.h"
#include "wexgui/OfficeElements.h"

#include <wx/window.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace plottest {

/// The diagram library on the program's GDI proxy, the settings key with the recent files and
/// the document template: once per test program.
inline void StartProgramParts(CPlotterraApp& app)
{
  int nType = 0;
  gfxData.InitGUIType(nType);
  nType = 1;
  VEInit(RUNTIME_CLASS(CNewVisualProxy), nType);
  app.SetRegistryKey("quintora\\Plotterra");
  app.LoadStdProfileSettings(4);
  app.m_pDocTemplate = new CMultiDocTemplate(IDR_PLOTTERRATYPE, RUNTIME_CLASS(CPlotterraDoc),
                                                RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CPlotterraView));
  app.AddDocTemplate(app.m_pDocTemplate);
}

/// A main frame loaded from its resources and made the application's main window, not yet
/// shown; null when it does not load.
inline CMainFrame* LoadMainFrame(CPlotterraApp& app)
{
  auto* pFrame = new CMainFrame;
  if (!pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, nullptr))
    return nullptr;
  app.m_pMainWnd = pFrame;
  return pFrame;
}

/// Closes every document, then the frame.
inline void CloseMainFrame(CPlotterraApp& app, CMainFrame* pFrame)
{
  app.CloseAllDocuments(TRUE);
  if (pFrame && pFrame->GetSafeHwnd())
    pFrame->DestroyWindow();
  guitest::Pump();
  app.m_pMainWnd = nullptr;
}

/// The document's first view, or null.
inline CPlotterraView* ViewOf(CDocument* pDoc)
{
  return pDoc && !pDoc->GetViews().empty() ? dynamic_cast<CPlotterraView*>(pDoc->GetViews().front()) : nullptr;
}

/// The screen point of a point of the view's page.
inline CPoint ScreenOf(CPlotterraView* pView, CPoint ptLogical)
{
  CPoint pt = pView->LPtoDP(ptLogical);
  pView->ClientToScreen(&pt);
  return pt;
}

/// Tests that share one main frame, loaded and shown for the suite by ShowFrame in
/// SetUpTestSuite. Message boxes answer "no", so that documents close unsaved after each test.
class MainFrameSuite : public ::testing::Test
{
protected:
  static void ShowFrame(CPlotterraApp& app, int nCmdShow = SW_SHOW)
  {
    StartProgramParts(app);
    s_frame = LoadMainFrame(app);
    ASSERT_TRUE(s_frame);
    s_frame->ShowWindow(nCmdShow);
    s_frame->RecalcLayout();
    guitest::Pump();
  }
  static void TearDownTestSuite()
  {
    CloseMainFrame(*static_cast<CPlotterraApp*>(AfxGetApp()), s_frame);
    s_frame = nullptr;
  }
  void SetUp() override
  {
    m_boxes.Install();
    m_boxes.answer = IDNO;
  }
  void TearDown() override
  {
    AfxGetApp()->CloseAllDocuments(TRUE);
    guitest::Pump();
  }

  /// A new empty document, opened as the New command opens it.
  static CPlotterraDoc* NewDocument()
  {
    auto* pDoc = dynamic_cast<CPlotterraDoc*>(
      static_cast<CPlotterraApp*>(AfxGetApp())->m_pDocTemplate->OpenDocumentFile(nullptr, TRUE));
    guitest::Settle();
    return pDoc;
  }

  /// Chooses an item of the application menu: the menu opens with a real click on the ribbon's
  /// file button and the choice goes through the menu as a user's would (a disabled item cannot
  /// be chosen).
  static void ChooseFromApplicationMenu(UINT nID)
  {
    CWEXPOfficeMainButton* pButton = s_frame->GetRibbonBar()->GetMainButton();
    ASSERT_NE(pButton, nullptr);
    wxWindow* w = pButton->GetWxWindow();
    ASSERT_NE(w, nullptr);
    CMenu::SetTrackPopupChoiceForTesting(static_cast<int>(nID));
    const wxPoint pt = w->ClientToScreen(wxPoint(w->GetSize().x / 2, w->GetSize().y / 2));
    guitest::Click(CPoint(pt.x, pt.y));
    CMenu::SetTrackPopupChoiceForTesting(-1);
  }

  static inline CMainFrame* s_frame = nullptr;
  guitest::MessageBoxes m_boxes;
};

/// What a test that starts the whole program needs around it: a fresh settings store, no quit
/// left from the last test, and the shell tools waited for so that none outlives the test.
struct ProgramTestHooks
{
  ProgramTestHooks()
  {
    testenv::ResetRegistryStore();
    AfxClearQuitForTesting();
    CPlotterraApp::SetShellToolsWaitForTesting(TRUE);
  }
  ~ProgramTestHooks()
  {
    CPlotterraApp::SetShellToolsWaitForTesting(FALSE);
    AfxClearQuitForTesting();
    guitest::Settle();
  }
};

/// Starts the program as its entry point does, with these arguments after its name.
inline BOOL StartProgram(CPlotterraApp& app, const std::vector<std::string>& args = {})
{
  CStringArray argv;
  argv.Add("plotterra");
  for (const std::string& a : args)
    argv.Add(a.c_str());
  app.SetCommandLine(argv);
  const BOOL ok = app.InitInstance();
  guitest::Settle();
  return ok;
}

/// Ends the program as the user does, by closing its main window (the message boxes decide
/// what is saved), then deletes it.
template <class App>
void StopProgram(App*& pApp)
{
  if (!pApp)
    return;
  if (pApp->m_pMainWnd && IsWindow(pApp->m_pMainWnd->GetSafeHwnd()))
    pApp->m_pMainWnd->SendMessage(WM_CLOSE);
  guitest::Settle();
  pApp->ExitInstance();
  delete pApp;
  pApp = nullptr;
}

/// A command sent to the program's DDE socket from another thread, as the shell sends it.
class DdeCommand
{
public:
  explicit DdeCommand(std::string command) : m_command(std::move(command))
  {
    m_thread = std::thread([this] {
      CString reply;
      WEXPDdeSendCommand(WEXPDdeSocketPath("plotterra"), m_command.c_str(), reply, 5000);
      m_reply = reply.GetString();
      m_done = true;
    });
  }
  ~DdeCommand()
  {
    if (m_thread.joinable())
      m_thread.join();
  }
  DdeCommand(const DdeCommand&) = delete;
  DdeCommand& operator=(const DdeCommand&) = delete;

  /// Pumps until the client has its answer; returns it.
  std::string Reply()
  {
    EXPECT_TRUE(guitest::PumpUntil([this] { return m_done.load(); })) << "no answer to " << m_command;
    m_thread.join();
    guitest::Settle();
    return m_reply;
  }

private:
  std::string m_command;
  std::string m_reply;
  std::atomic<bool> m_done{false};
  std::thread m_thread;
};

} // namespace plottest
