// Guards the DDE stand-in inside the event loop: commands arrive while the program runs its
// loop, a refused command is answered "NAK" and never runs, and the start-up wait returns once
// the first command has run.

#include "wexgui/DdeListener.h"

#include "tests/support/TestEnv.h"
#include "tests/wexgui/GuiTestEnv.h"
#include "wexgui/WinApp.h"
#include "wexgui/Wnd.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

GUITEST_ENVIRONMENT();

namespace {

using namespace std::chrono_literals;

class DdeListenerTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    std::string run = testenv::MakeDir("run");
    setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
    ASSERT_EQ(m_listener.Start(
                  "plotterra", [this](const WEXPDdeCommand&) { return m_bTake; },
                  [this](const WEXPDdeCommand& cmd) { m_run.push_back(cmd); }),
              CWEXPDdeServer::started);
  }

  /// Sends from another thread, as the shell would.
  std::thread Send(const char* command)
  {
    return std::thread([this, command] {
      CString reply;
      WEXPDdeSendCommand(m_listener.GetServer().GetSocketPath(), command, reply, 5000);
      m_reply = std::string(reply.GetString());
      m_bReplied = true;
    });
  }

  CWEXPDdeListener m_listener;
  BOOL m_bTake = TRUE;
  std::vector<WEXPDdeCommand> m_run;
  std::string m_reply;
  std::atomic<bool> m_bReplied{false};
};

TEST_F(DdeListenerTest, CommandArrivesThroughTheEventLoop)
{
  std::thread client = Send("[open(\"/home/u/Plant A.jmg\")]");
  EXPECT_TRUE(guitest::PumpUntil([this] { return !m_run.empty(); }));
  client.join();
  ASSERT_EQ(m_run.size(), 1u);
  EXPECT_STREQ(m_run[0].path, "/home/u/Plant A.jmg");
  EXPECT_EQ(m_reply, "ACK");
}

TEST_F(DdeListenerTest, StartUpWaitEndsWhenTheFirstCommandHasRun)
{
  std::thread client = Send("[print(\"/p/b.jmg\")]");
  EXPECT_TRUE(m_listener.WaitForCommand(5000ms));
  client.join();
  ASSERT_EQ(m_run.size(), 1u);
  EXPECT_EQ(m_run[0].verb, WEXPDdeCommand::print);
  EXPECT_EQ(m_reply, "ACK");

  // Nothing comes: the wait ends at its time, or when the caller says so.
  EXPECT_FALSE(m_listener.WaitForCommand(50ms));
  int asked = 0;
  EXPECT_FALSE(m_listener.WaitForCommand(10000ms, [&] { return ++asked >= 2; }));
}

TEST_F(DdeListenerTest, RefusedCommandIsAnsweredNakAndNeverRuns)
{
  m_bTake = FALSE;  // the frame is disabled
  std::thread client = Send("[open(\"/p/c.jmg\")]");
  EXPECT_FALSE(m_listener.WaitForCommand(5000ms, [&] { return m_bReplied.load(); }));
  client.join();
  AfxPumpPendingMessages();
  EXPECT_EQ(m_reply, "NAK");
  EXPECT_TRUE(m_run.empty());
}

} // namespace
