// Guards the render-mode dialog under a window manager: at the first start and from the
// frame's command it opens above the main frame in the manager's stacking order, holds the
// focus, and a real Return key press reaches it and closes it.

#include "plotterra/AppLookDlg.h"
#include "plotterra/MainFrame.h"
#include "plotterra/PlotterraApp.h"

#include "tests/support/TestEnv.h"
#include "tests/wexgui/GuiTestEnv.h"
#include "res/plotterra/resource.h"
#include "wexgui/DocManager.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

GUITEST_ENVIRONMENT();

namespace {

using namespace std::chrono_literals;

/// The X server's view of the desktop: what the window manager publishes on the root window.
class XDesktop
{
public:
  XDesktop() : m_pDisplay(XOpenDisplay(nullptr)) {}
  ~XDesktop()
  {
    if (m_pDisplay)
      XCloseDisplay(m_pDisplay);
  }
  bool IsOpen() const { return m_pDisplay != nullptr; }

  /// The windows of a root property of type WINDOW, bottom first for the stacking list.
  std::vector<Window> RootWindows(const char* pszProperty)
  {
    std::vector<Window> out;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, rest = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(m_pDisplay, DefaultRootWindow(m_pDisplay), XInternAtom(m_pDisplay, pszProperty, False), 0,
                           1024, False, XA_WINDOW, &type, &format, &count, &rest, &data) == Success &&
        data && format == 32) {
      const auto* ids = reinterpret_cast<const unsigned long*>(data);
      out.assign(ids, ids + count);
    }
    if (data)
      XFree(data);
    return out;
  }

  /// The window's title as the manager reads it.
  std::string Title(Window w)
  {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, rest = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(m_pDisplay, w, XInternAtom(m_pDisplay, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(m_pDisplay, "UTF8_STRING", False), &type, &format, &count, &rest,
                           &data) == Success &&
        data)
      title.assign(reinterpret_cast<const char*>(data), count);
    if (data)
      XFree(data);
    return title;
  }

  /// The first managed window whose title starts with the text, or None.
  Window FindClient(const std::string& titleStart)
  {
    for (Window w : RootWindows("_NET_CLIENT_LIST_STACKING"))
      if (Title(w).rfind(titleStart, 0) == 0)
        return w;
    return None;
  }

  bool HasWindowManager() { return !RootWindows("_NET_SUPPORTING_WM_CHECK").empty(); }

private:
  Display* m_pDisplay;
};

// ---- a light window manager on the test's display -----------------------------------------------
// (Kept apart so that the harness's own starter can take its place.)

pid_t g_wmPid = -1;

/// Starts openbox on $DISPLAY and waits until it manages the screen; false when it does not.
bool StartWindowManager()
{
  char prog[] = "openbox";
  char noSession[] = "--sm-disable";
  char* argv[] = {prog, noSession, nullptr};
  if (posix_spawnp(&g_wmPid, prog, nullptr, nullptr, argv, environ) != 0) {
    g_wmPid = -1;
    return false;
  }
  XDesktop desk;
  if (!desk.IsOpen())
    return false;
  return guitest::PumpUntil([&] { return desk.HasWindowManager(); }, 10s);
}

void StopWindowManager()
{
  if (g_wmPid <= 0)
    return;
  kill(g_wmPid, SIGTERM);
  waitpid(g_wmPid, nullptr, 0);
  g_wmPid = -1;
}

// ---- the dialog while it runs ----------------------------------------------------------------

constexpr const char* kDialogTitle = "系统绘图设定";
constexpr const char* kFrameTitle = "Plotterra";

/// Watches the desktop from inside the dialog's modal loop: once the manager has placed the
/// dialog above the frame with the focus (or the time is out) it records what it saw and
/// presses Return as a user would; a dialog the key does not reach is closed from here.
class ModalProbe : public wxTimer
{
public:
  bool bAbove = false;
  bool bFocused = false;
  bool bClosedByKey = false;
  bool bRan = false;

  void Begin()
  {
    m_phase = Phase::Waiting;
    m_deadline = std::chrono::steady_clock::now() + 5s;
    m_settledSince = std::chrono::steady_clock::now();
    Start(20);
  }

  void Notify() override
  {
    wxDialog* pDialog = ModalDialog();
    const auto now = std::chrono::steady_clock::now();
    switch (m_phase) {
    case Phase::Waiting: {
      if (!pDialog)
        return;
      bRan = true;
      Look();
      // The key goes where the toolkit has the focus too, not only where the manager says.
      // The manager may still be handing the focus around: the state must hold a while.
      wxWindow* pFocus = wxWindow::FindFocus();
      const bool bSettled = bAbove && bFocused && pFocus && wxGetTopLevelParent(pFocus) == pDialog;
      if (!bSettled)
        m_settledSince = now;
      if ((bSettled && now - m_settledSince > 300ms) || now > m_deadline) {
        m_phase = Phase::KeySent;
        m_deadline = now + 3s;
        wxUIActionSimulator().Char(WXK_RETURN);
      }
      return;
    }
    case Phase::KeySent:
      if (!pDialog) {
        bClosedByKey = true;
        Finish();
      } else if (now > m_deadline) {
        pDialog->EndModal(wxID_CANCEL);
        Finish();
      }
      return;
    case Phase::Done:
      return;
    }
  }

private:
  enum class Phase { Waiting, KeySent, Done };

  static wxDialog* ModalDialog()
  {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsModal())
        return d;
    return nullptr;
  }

  void Look()
  {
    const Window dialog = m_desk.FindClient(kDialogTitle);
    const Window frame = m_desk.FindClient(kFrameTitle);
    const std::vector<Window> stack = m_desk.RootWindows("_NET_CLIENT_LIST_STACKING");
    const std::vector<Window> active = m_desk.RootWindows("_NET_ACTIVE_WINDOW");
    int nDialog = -1, nFrame = -1;
    for (size_t i = 0; i < stack.size(); ++i) {
      if (stack[i] == dialog)
        nDialog = static_cast<int>(i);
      if (stack[i] == frame)
        nFrame = static_cast<int>(i);
    }
    bAbove = dialog != None && frame != None && nDialog > nFrame;
    bFocused = dialog != None && active.size() == 1 && active[0] == dialog;
  }

  void Finish()
  {
    m_phase = Phase::Done;
    Stop();
  }

  XDesktop m_desk;
  Phase m_phase = Phase::Done;
  std::chrono::steady_clock::time_point m_deadline;
  std::chrono::steady_clock::time_point m_settledSince;
};

class RenderModeDialogUnderWindowManager : public ::testing::Test
{
protected:
  static void SetUpTestSuite() { ASSERT_TRUE(StartWindowManager()) << "openbox did not start on $DISPLAY"; }
  static void TearDownTestSuite() { StopWindowManager(); }

  void SetUp() override
  {
    testenv::ResetRegistryStore();
    AfxClearQuitForTesting();
    CPlotterraApp::SetShellToolsWaitForTesting(TRUE);
    m_boxes.Install();
  }

  void TearDown() override
  {
    if (m_pApp) {
      m_boxes.answer = IDNO;
      if (m_pApp->m_pMainWnd && IsWindow(m_pApp->m_pMainWnd->GetSafeHwnd()))
        m_pApp->m_pMainWnd->SendMessage(WM_CLOSE);
      guitest::Pump();
      m_pApp->ExitInstance();
      delete m_pApp;
    }
    CPlotterraApp::SetShellToolsWaitForTesting(FALSE);
    AfxClearQuitForTesting();
    guitest::Pump();
  }

  /// The program's start-up with no arguments; the probe runs inside the dialog it ends with.
  void StartProgram()
  {
    m_pApp = new CPlotterraApp;
    CStringArray argv;
    argv.Add("plotterra");
    m_pApp->SetCommandLine(argv);
    ASSERT_TRUE(m_pApp->InitInstance());
  }

  void ExpectProbeSawDialogOnTopWithFocus(const ModalProbe& probe)
  {
    EXPECT_TRUE(probe.bRan) << "the dialog never ran modally";
    EXPECT_TRUE(probe.bAbove) << "the dialog is not above the frame in _NET_CLIENT_LIST_STACKING";
    EXPECT_TRUE(probe.bFocused) << "the dialog is not the active window";
    EXPECT_TRUE(probe.bClosedByKey) << "Return did not reach the dialog";
  }

  CPlotterraApp* m_pApp = nullptr;
  guitest::MessageBoxes m_boxes;
};

TEST_F(RenderModeDialogUnderWindowManager, FirstStartAndFrameCommandShowItAboveTheFrameWithTheFocus)
{
  {
    SCOPED_TRACE("first start");
    ModalProbe probe;
    probe.Begin();
    StartProgram();
    ExpectProbeSawDialogOnTopWithFocus(probe);
  }
  ASSERT_NE(m_pApp->m_pMainWnd, nullptr);
  guitest::Settle();
  {
    // The frame holds the focus when the user chooses the command.
    SCOPED_TRACE("command 32783");
    XDesktop desk;
    ASSERT_TRUE(guitest::PumpUntil([&] {
      const std::vector<Window> active = desk.RootWindows("_NET_ACTIVE_WINDOW");
      return active.size() == 1 && active[0] == desk.FindClient(kFrameTitle);
    }));
    ModalProbe probe;
    probe.Begin();
    m_pApp->m_pMainWnd->SendMessage(WM_COMMAND, ID_VIEW_APP_LOOK, 0);
    ExpectProbeSawDialogOnTopWithFocus(probe);
  }
}

} // namespace
