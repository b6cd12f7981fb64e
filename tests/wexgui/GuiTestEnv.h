#pragma once
// GuiTestEnv.h: starts the toolkit once for a GUI test program, turns toolkit assertions into
// test failures (instead of a message box nobody answers) and answers message boxes.

#include "wexgui/WinApp.h"
#include "wexgui/Wnd.h"

#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/string.h>

#include <chrono>
#include <functional>
#include <thread>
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

/// Pumps until the condition holds or the time passes; FALSE when it never held.
inline bool PumpUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds timeout = std::chrono::seconds(5))
{
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end)
      return false;
    AfxPumpPendingMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

/// Lets the toolkit show and paint what is waiting, giving it a little time.
inline void Settle()
{
  for (int i = 0; i < 10; ++i) {
    Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

} // namespace guitest

/// One of these in each GUI test program.
#define GUITEST_ENVIRONMENT()                                                                                    \
  static ::testing::Environment* const guitest_environment_ [[maybe_unused]] =                                  \
    ::testing::AddGlobalTestEnvironment(new guitest::Environment)
