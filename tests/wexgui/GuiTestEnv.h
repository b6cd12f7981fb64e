#pragma once
// GuiTestEnv.h: starts the toolkit once for a GUI test program, turns toolkit assertions into
// test failures (instead of a message box nobody answers) and answers message boxes.

#include "wexgui/WinApp.h"
#include "wexgui/Wnd.h"

#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/string.h>

#include <vector>

namespace guitest {

/// Message boxes shown since the last Clear, answered with the given result.
struct MessageBoxes
{
  std::vector<CString> texts;
  int answer = IDOK;
  void Install()
  {
    CWinApp::SetMessageBoxHandlerForTesting([this](const CString& text, UINT) {
      texts.push_back(text);
      return answer;
    });
  }
  ~MessageBoxes() { CWinApp::SetMessageBoxHandlerForTesting(nullptr); }
};

inline void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                         const wxString& msg)
{
  ADD_FAILURE() << "toolkit assertion " << cond.utf8_str().data() << " (" << msg.utf8_str().data() << ") in "
                << func.utf8_str().data() << " at " << file.utf8_str().data() << ":" << line;
}

class Environment : public ::testing::Environment
{
public:
  void SetUp() override
  {
    ASSERT_TRUE(AfxWinInitForTesting());
    wxSetAssertHandler(&FailOnAssert);
  }
  void TearDown() override { AfxPumpPendingMessages(); }
};

/// Lets the toolkit paint and deliver what is waiting.
inline void Pump()
{
  for (int i = 0; i < 3; ++i)
    AfxPumpPendingMessages();
}

} // namespace guitest

/// One of these in each GUI test program.
#define GUITEST_ENVIRONMENT()                                                                                    \
  static ::testing::Environment* const guitest_environment_ [[maybe_unused]] =                                  \
    ::testing::AddGlobalTestEnvironment(new guitest::Environment)
