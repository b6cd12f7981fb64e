// Guards the render-mode dialog under a window manager: at the first start and from the
// frame's command it opens above the main frame in the manager's stacking order, holds the
// focus, and a real Return key press reaches it and closes it.

#include "plotterra/AppLookDlg.h"
#include "plotterra/MainFrame.h"
#include "plotterra/PlotterraApp.h"

#include "res/plotterra/resource.h"
#include "tests/plotterra/MainFrameFixture.h"
#include "tests/wexgui/GuiTestEnv.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include <chrono>
#include <string>
#include <vector>

GUITEST_ENVIRONMENT();

namespace {

using namespace std::chrono_literals;
using guitest::WindowManager;

// ---- the dialog while it runs ----------------------------------------------------------------

constexpr const char* kDialogTitle = "系统绘图设定";
constexpr const char* kFrameTitle = "Plotterra";

bool StartsWith(const std::string& text, const char* pszStart) { return text.rfind(pszStart, 0) == 0; }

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
      // The key goes where the X server has the focus and, from there, where the toolkit has it.
      wxWindow* pFocus = wxWindow::FindFocus();
      const bool bReady = bAbove && bFocused && StartsWith(WindowManager::FocusedTitle(), kDialogTitle) && pFocus &&
                          wxGetTopLevelParent(pFocus) == pDialog;
      if (bReady || now > m_deadline) {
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

  /// Where the manager has the dialog and the frame: the first managed window whose title
  /// starts with each, bottom of the stack first.
  void Look()
  {
    const std::vector<std::string> stack = WindowManager::StackedTitles();
    auto position = [&](const char* pszTitle) {
      for (size_t i = 0; i < stack.size(); ++i)
        if (StartsWith(stack[i], pszTitle))
          return static_cast<int>(i);
      return -1;
    };
    const int nDialog = position(kDialogTitle), nFrame = position(kFrameTitle);
    bAbove = nDialog >= 0 && nFrame >= 0 && nDialog > nFrame;
    bFocused = nDialog >= 0 && StartsWith(WindowManager::ActiveWindowTitle(), kDialogTitle);
  }

  void Finish()
  {
    m_phase = Phase::Done;
    Stop();
  }

  Phase m_phase = Phase::Done;
  std::chrono::steady_clock::time_point m_deadline;
};

class RenderModeDialogUnderWindowManager : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    s_wm = GuiTestEnv::StartWindowManager();
    ASSERT_TRUE(s_wm);
  }
  static void TearDownTestSuite() { s_wm.Stop(); }

  void SetUp() override { m_boxes.Install(); }
  void TearDown() override
  {
    m_boxes.answer = IDNO;
    plottest::StopProgram(m_pApp);
  }

  /// The program's start-up with no arguments; the probe runs inside the dialog it ends with.
  void StartProgram()
  {
    m_pApp = new CPlotterraApp;
    ASSERT_TRUE(plottest::StartProgram(*m_pApp));
  }

  void ExpectProbeSawDialogOnTopWithFocus(const ModalProbe& probe)
  {
    EXPECT_TRUE(probe.bRan) << "the dialog never ran modally";
    EXPECT_TRUE(probe.bAbove) << "the dialog is not above the frame in the manager's stacking order";
    EXPECT_TRUE(probe.bFocused) << "the dialog is not the active window";
    EXPECT_TRUE(probe.bClosedByKey) << "Return did not reach the dialog";
  }

  static inline WindowManager s_wm;
  plottest::ProgramTestHooks m_hooks;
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
  {
    // The frame holds the focus when the user chooses the command.
    SCOPED_TRACE("command 32783");
    ASSERT_TRUE(guitest::PumpUntil([] { return StartsWith(WindowManager::ActiveWindowTitle(), kFrameTitle); }))
      << "active: '" << WindowManager::ActiveWindowTitle() << "'";
    ModalProbe probe;
    probe.Begin();
    m_pApp->m_pMainWnd->SendMessage(WM_COMMAND, ID_VIEW_APP_LOOK, 0);
    ExpectProbeSawDialogOnTopWithFocus(probe);
  }
}

} // namespace
