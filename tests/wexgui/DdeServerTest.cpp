// Guards the DDE stand-in: only our own user is served, a command gets "ACK" only when it was
// taken, the 519-byte limit holds, a crashed instance's socket is replaced while a live one is
// left alone, and a slow client never blocks the program.

#include "wexgui/DdeServer.h"

#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

struct ParseCase
{
  const char* name;
  const char* text;
  bool ok;
  WEXPDdeCommand::Verb verb;
  const char* path;
};

const ParseCase kParseCases[] = {
  {"open", "[open(\"/home/u/plant.jmg\")]", true, WEXPDdeCommand::open, "/home/u/plant.jmg"},
  {"print", "[print(\"/home/u/plant.jmg\")]", true, WEXPDdeCommand::print, "/home/u/plant.jmg"},
  {"verb case ignored", "[OPEN(\"a.jmg\")]", true, WEXPDdeCommand::open, "a.jmg"},
  {"blanks and UTF-8 kept", "[open(\"/tmp/my 图.jmg\")]", true, WEXPDdeCommand::open, "/tmp/my 图.jmg"},
  {"quote inside the path", "[open(\"/tmp/a\"b.jmg\")]", true, WEXPDdeCommand::open, "/tmp/a\"b.jmg"},
  {"empty path", "[open(\"\")]", false, WEXPDdeCommand::open, ""},
  {"unquoted path", "[open(/tmp/a.jmg)]", false, WEXPDdeCommand::open, ""},
  {"no closing bracket", "[open(\"/tmp/a.jmg\")", false, WEXPDdeCommand::open, ""},
  {"text after the command", "[open(\"/tmp/a.jmg\")] x", false, WEXPDdeCommand::open, ""},
  {"unknown verb", "[printto(\"/tmp/a.jmg\")]", false, WEXPDdeCommand::open, ""},
  {"no bracket", "open(\"/tmp/a.jmg\")", false, WEXPDdeCommand::open, ""},
  {"empty", "", false, WEXPDdeCommand::open, ""},
};

TEST(DdeParse, Table)
{
  for (const ParseCase& c : kParseCases) {
    SCOPED_TRACE(c.name);
    WEXPDdeCommand cmd;
    cmd.path = "untouched";
    ASSERT_EQ(WEXPParseDdeCommand(c.text, cmd), c.ok ? TRUE : FALSE);
    if (c.ok) {
      EXPECT_EQ(cmd.verb, c.verb);
      EXPECT_STREQ(cmd.path, c.path);
      EXPECT_STREQ(cmd.text, c.text);
    } else {
      EXPECT_STREQ(cmd.path, "untouched");
    }
  }
  WEXPDdeCommand cmd;
  EXPECT_FALSE(WEXPParseDdeCommand(CString(std::string("[open(\"a\0b\")]", 13)), cmd));
}

TEST(DdePeer, OnlyOurOwnUserIsServed)
{
  EXPECT_TRUE(WEXPIsDdePeerAllowed(1000, 1000));
  EXPECT_TRUE(WEXPIsDdePeerAllowed(0, 0));
  EXPECT_FALSE(WEXPIsDdePeerAllowed(1001, 1000));
  EXPECT_FALSE(WEXPIsDdePeerAllowed(0, 1000));  // not even root
  EXPECT_FALSE(WEXPIsDdePeerAllowed(1000, 0));
}

/// A started server on a fresh runtime folder, recording what its handler received.
class DdeServerTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_runtime = testenv::MakeDir("run");
    chmod(m_runtime.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", m_runtime.c_str(), 1);
    m_server.SetHandler([this](const WEXPDdeCommand& cmd) {
      m_got.push_back(cmd);
      return m_accept;
    });
    ASSERT_EQ(m_server.Start("plotterra"), CWEXPDdeServer::started);
  }

  /// Sends from this thread: the server is polled between sending and reading.
  CString Exchange(const CString& command)
  {
    CWEXPDdeClient client;
    EXPECT_TRUE(client.Connect(m_server.GetSocketPath()));
    client.Send(command);
    m_server.Poll();
    CString reply;
    EXPECT_TRUE(client.ReadReply(reply, 2000));
    return reply;
  }

  std::string m_runtime;
  CWEXPDdeServer m_server;
  std::vector<WEXPDdeCommand> m_got;
  BOOL m_accept = TRUE;
};

TEST_F(DdeServerTest, FolderAndSocketArePrivate)
{
  struct stat st;
  ASSERT_EQ(stat((m_runtime + "/quintora").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_STREQ(m_server.GetSocketPath(), (m_runtime + "/quintora/plotterra.sock").c_str());
  ASSERT_EQ(lstat(m_server.GetSocketPath(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  m_server.Stop();
  EXPECT_NE(lstat((m_runtime + "/quintora/plotterra.sock").c_str(), &st), 0);
}

TEST_F(DdeServerTest, GoodOpenIsAcknowledgedAndHandedOnUnquoted)
{
  EXPECT_STREQ(Exchange("[open(\"/home/u/My Plant.jmg\")]"), "ACK");
  ASSERT_EQ(m_got.size(), 1u);
  EXPECT_EQ(m_got[0].verb, WEXPDdeCommand::open);
  EXPECT_STREQ(m_got[0].path, "/home/u/My Plant.jmg");

  // A line end also ends the command, and text after it is ignored.
  EXPECT_STREQ(Exchange("[print(\"/p/b.jmg\")]\r\nrest"), "ACK");
  ASSERT_EQ(m_got.size(), 2u);
  EXPECT_EQ(m_got[1].verb, WEXPDdeCommand::print);
  EXPECT_STREQ(m_got[1].path, "/p/b.jmg");
}

TEST_F(DdeServerTest, LengthLimit)
{
  const std::string head = "[open(\"", tail = "\")]";
  auto command = [&](size_t total) { return head + std::string(total - head.size() - tail.size(), 'a') + tail; };
  const struct
  {
    const char* name;
    std::string text;
    const char* reply;
  } cases[] = {
    {"519 bytes", command(519), "ACK"},
    {"519 bytes and a line end", command(519) + "\n", "ACK"},
    {"520 bytes", command(520), "NAK"},
    {"520 bytes and a line end", command(520) + "\n", "NAK"},
    {"far too long", command(20000), "NAK"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_got.clear();
    // A long command needs the server reading while the client writes.
    CString reply;
    std::atomic<bool> done{false};
    std::thread client([&] {
      EXPECT_TRUE(WEXPDdeSendCommand(m_server.GetSocketPath(), CString(c.text), reply, 3000));
      done = true;
    });
    m_server.WaitForCommand(std::chrono::steady_clock::now() + 5s, [&] { return done.load(); });
    client.join();
    EXPECT_STREQ(reply, c.reply);
    EXPECT_EQ(m_got.size(), std::string(c.reply) == "ACK" ? 1u : 0u);
  }
}

TEST_F(DdeServerTest, MalformedAndRefusedCommandsGetNak)
{
  EXPECT_STREQ(Exchange("[open(/no/quotes.jmg)]"), "NAK");
  EXPECT_STREQ(Exchange("hello"), "NAK");
  EXPECT_TRUE(m_got.empty());

  m_accept = FALSE;  // as when the frame is disabled
  EXPECT_STREQ(Exchange("[open(\"/p/a.jmg\")]"), "NAK");
  EXPECT_EQ(m_got.size(), 1u);
}

TEST_F(DdeServerTest, PeerOfAnotherUserIsClosedUnread)
{
  m_server.SetOwnUidForTesting(geteuid() + 1);
  EXPECT_STREQ(Exchange("[open(\"/p/a.jmg\")]"), "");
  EXPECT_TRUE(m_got.empty());
}

TEST_F(DdeServerTest, SecondInstanceRunsWithoutListener)
{
  CWEXPDdeServer second;
  EXPECT_EQ(second.Start("plotterra"), CWEXPDdeServer::otherInstance);
  EXPECT_FALSE(second.IsListening());
  second.Stop();

  // The first one's socket survives the probe and the second's stop, and still serves.
  m_server.Poll();
  EXPECT_STREQ(Exchange("[open(\"/p/a.jmg\")]"), "ACK");
  EXPECT_TRUE(m_got.size() == 1u);

  // Another program has its own socket.
  CWEXPDdeServer other;
  EXPECT_EQ(other.Start("morphwright"), CWEXPDdeServer::started);
}

TEST_F(DdeServerTest, SlowClientDoesNotBlock)
{
  m_server.SetReadLimit(100ms);
  CWEXPDdeClient idle;
  ASSERT_TRUE(idle.Connect(m_server.GetSocketPath()));
  // Poll returns at once: had it waited for the command, the read limit would have closed it.
  EXPECT_EQ(m_server.Poll(), 0);
  EXPECT_TRUE(m_server.HasPendingConnections());

  // A well-behaved client is served while the idle one still waits.
  EXPECT_STREQ(Exchange("[open(\"/p/a.jmg\")]"), "ACK");

  std::this_thread::sleep_for(150ms);
  m_server.Poll();
  EXPECT_FALSE(m_server.HasPendingConnections());
  CString reply;
  EXPECT_TRUE(idle.ReadReply(reply, 1000));
  EXPECT_STREQ(reply, "NAK");
}

TEST_F(DdeServerTest, WaitForCommand)
{
  // Nothing arrives: the wait ends at the deadline.
  EXPECT_FALSE(m_server.WaitForCommand(std::chrono::steady_clock::now() + 50ms));

  // The caller's pump can end the wait (a quit, or a file named on the command line).
  int pumped = 0;
  EXPECT_FALSE(m_server.WaitForCommand(std::chrono::steady_clock::now() + 10s, [&] { return ++pumped == 3; }));
  EXPECT_EQ(pumped, 3);

  // The first command taken ends it; a refused one does not.
  CString bad, good;
  std::thread client([&] {
    WEXPDdeSendCommand(m_server.GetSocketPath(), "garbage", bad);
    WEXPDdeSendCommand(m_server.GetSocketPath(), "[open(\"/p/first.jmg\")]", good);
  });
  EXPECT_TRUE(m_server.WaitForCommand(std::chrono::steady_clock::now() + 10s));
  client.join();
  EXPECT_STREQ(bad, "NAK");
  EXPECT_STREQ(good, "ACK");
  ASSERT_EQ(m_got.size(), 1u);
  EXPECT_STREQ(m_got[0].path, "/p/first.jmg");
}

class DdeStartTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_runtime = testenv::MakeDir("run2");
    chmod(m_runtime.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", m_runtime.c_str(), 1);
  }
  void TearDown() override { setenv("XDG_RUNTIME_DIR", (testenv::Root() + "/run").c_str(), 1); }
  std::string m_runtime;
};

TEST_F(DdeStartTest, LeftoverSocketOfACrashIsReplaced)
{
  std::string folder = m_runtime + "/quintora", path = folder + "/plotterra.sock";
  mkdir(folder.c_str(), 0700);
  // A socket file that no one listens on any more, as a crash leaves it.
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  close(fd);

  CWEXPDdeServer server;
  server.SetHandler([](const WEXPDdeCommand&) { return TRUE; });
  ASSERT_EQ(server.Start("plotterra"), CWEXPDdeServer::started);
  CString reply;
  std::thread client([&] { WEXPDdeSendCommand(path.c_str(), "[open(\"/p/a.jmg\")]", reply); });
  EXPECT_TRUE(server.WaitForCommand(std::chrono::steady_clock::now() + 10s));
  client.join();
  EXPECT_STREQ(reply, "ACK");
}

TEST_F(DdeStartTest, OtherFileAtThePathIsKept)
{
  std::string path = m_runtime + "/quintora/plotterra.sock";
  testenv::WriteFile(path, "not a socket");
  CWEXPDdeServer server;
  EXPECT_EQ(server.Start("plotterra"), CWEXPDdeServer::failed);
  EXPECT_EQ(testenv::ReadFile(path), "not a socket");
}

TEST_F(DdeStartTest, WideFolderIsMadePrivate)
{
  std::string folder = m_runtime + "/quintora";
  mkdir(folder.c_str(), 0777);
  chmod(folder.c_str(), 0777);
  CWEXPDdeServer server;
  ASSERT_EQ(server.Start("plotterra"), CWEXPDdeServer::started);
  struct stat st;
  ASSERT_EQ(stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(DdeStartTest, NoRuntimeFolderNoListener)
{
  unsetenv("XDG_RUNTIME_DIR");
  EXPECT_STREQ(WEXPDdeSocketPath("plotterra"), "");
  CWEXPDdeServer server;
  EXPECT_EQ(server.Start("plotterra"), CWEXPDdeServer::noRuntimeFolder);
  EXPECT_FALSE(server.IsListening());
  // With no listener nothing can arrive, so the start-up does not wait.
  EXPECT_FALSE(server.WaitForCommand(std::chrono::steady_clock::now() + 10s));
}

} // namespace
