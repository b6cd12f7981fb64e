// Guards starting programs: arguments reach the program unsplit and unexpanded, no shell
// is involved, a target from data cannot pass an option to xdg-open, failures give the
// Windows-style result codes, and every started child is reaped (no zombie is left).

#include "platform/Process.h"
#include "tests/support/TestEnv.h"

#include <cerrno>
#include <csignal>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

namespace {

// Holds what the fake spawn function was last given. The call count separates a refused start from
// one that was passed on.
struct SpawnRecord
{
  int calls = 0;
  Args argv;
  bool searchPath = false;
};

// Puts a fake in place of the spawn function, so these tests start no process. The fake keeps a
// pointer to the fixture, so TearDown must remove it before the fixture is destroyed.
class ProcessSeamTest : public testing::Test
{
protected:
  void SetUp() override { Fake(0); }
  void TearDown() override { SetSpawnFunctionForTesting(nullptr); }
  // err is the errno value the fake returns, with 0 for success. The record is cleared as well, so
  // a table loop calls this before each case.
  void Fake(int err)
  {
    rec = SpawnRecord();
    SetSpawnFunctionForTesting([this, err](const Args& argv, bool searchPath) {
      ++rec.calls;
      rec.argv = argv;
      rec.searchPath = searchPath;
      return err;
    });
  }
  SpawnRecord rec;
};

TEST_F(ProcessSeamTest, ArgumentVectors)
{
  // A slash in the program name makes it a path that is used as it stands, even for "bin/tool". A
  // bare name is searched for in PATH, and so is xdg-open.
  struct Case { const char* name; std::function<int()> start; Args argv; bool searchPath; } cases[] = {
    {"document with blanks", [] { return ShellOpen("/home/u/My Plant/a b.jmg"); },
     {"xdg-open", "/home/u/My Plant/a b.jmg"}, true},
    {"link with shell characters", [] { return ShellOpen("http://x/?a=1&b=2;rm -rf ~ `id` $(id)"); },
     {"xdg-open", "http://x/?a=1&b=2;rm -rf ~ `id` $(id)"}, true},
    {"mail address", [] { return ShellOpen("mailto:ops@example.org"); }, {"xdg-open", "mailto:ops@example.org"}, true},
    {"program path", [] { return StartProgram({"/opt/q/bin/tool", "a b", "$HOME", "", "-n"}); },
     {"/opt/q/bin/tool", "a b", "$HOME", "", "-n"}, false},
    {"relative program path", [] { return StartProgram({"bin/tool"}); }, {"bin/tool"}, false},
    {"bare program name", [] { return StartProgram({"tool", "x"}); }, {"tool", "x"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fake(0);
    EXPECT_EQ(c.start(), kProgramStarted);
    EXPECT_EQ(rec.calls, 1);
    EXPECT_EQ(rec.argv, c.argv);
    EXPECT_EQ(rec.searchPath, c.searchPath);
  }
}

TEST_F(ProcessSeamTest, RefusedTargetsStartNothing)
{
  // These targets give 2, the same code as a missing file. A leading "-" is refused for programs
  // too, while later arguments such as "-n" pass unchanged in the table above.
  struct Case { const char* name; std::function<int()> start; } cases[] = {
    {"option-like target", [] { return ShellOpen("-n"); }},
    {"long option target", [] { return ShellOpen("--manual"); }},
    {"empty target", [] { return ShellOpen(""); }},
    {"option-like program", [] { return StartProgram({"-x", "y"}); }},
    {"empty program", [] { return StartProgram({""}); }},
    {"no argument vector", [] { return StartProgram({}); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fake(0);
    EXPECT_EQ(c.start(), 2);
    // Zero calls show that the refusal comes before the spawn function, not from an error it
    // returned.
    EXPECT_EQ(rec.calls, 0);
  }
}

TEST_F(ProcessSeamTest, ResultCodes)
{
  // Three errno values are translated: ENOENT to 2, EACCES to 5 and ENOMEM to 8. The others pass
  // through as they are, and 33 stands for a started program.
  struct Case { const char* name; int err; int expected; } cases[] = {
    {"started", 0, 33}, {"ENOENT", ENOENT, 2}, {"EACCES", EACCES, 5}, {"ENOMEM", ENOMEM, 8},
    {"EAGAIN as itself", EAGAIN, EAGAIN}, {"E2BIG as itself", E2BIG, E2BIG},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fake(c.err);
    EXPECT_EQ(ShellOpen("/tmp/a.htm"), c.expected);
  }
}

// Polls until done holds or 20 seconds pass. The steady clock keeps a change of the system time
// from stretching or cutting the wait, and a passing test never needs the full limit.
bool WaitFor(const std::function<bool()>& done)
{
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

/// Gone from the process table: exited and waited for, not a zombie.
bool Reaped(pid_t pid)
{
  // A zombie keeps its entry under /proc until its parent waits for it, so a missing entry means
  // the child was reaped as well as ended.
  return !fs::exists("/proc/" + std::to_string(pid));
}

TEST(Process, RealChildRunsWithItsArgumentsAndIsReaped)
{
  const std::string dir = testenv::MakeDir("process");
  const std::string script = dir + "/record args.sh";
  // The script writes to a temporary name and then renames it, so the output file appears
  // complete. Without this, the poll below could read a half-written file.
  testenv::WriteFile(script, "#!/bin/sh\nout=\"$1\"; shift\nprintf '%s\\n' \"$@\" > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n");
  chmod(script.c_str(), 0755);
  const std::string out = dir + "/args.txt";

  pid_t pid = 0;
  // A shell would expand "*" and "$HOME", split "two words" and end the command at ";". The
  // script's own path holds a blank too.
  ASSERT_EQ(StartProgram({script.c_str(), out.c_str(), "two words", "*", "$HOME", ";", "-n"}, &pid), kProgramStarted);
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitFor([&] { return fs::exists(out); }));
  EXPECT_EQ(testenv::ReadFile(out), "two words\n*\n$HOME\n;\n-n\n");
  // StartProgram does not wait for the child, so its reaping happens at some later moment and has
  // to be polled for.
  EXPECT_TRUE(WaitFor([&] { return Reaped(pid); })) << "child " << pid << " left as a zombie";

  // A bare name is searched for in PATH; many short-lived children are all reaped.
  std::vector<pid_t> pids;
  // All twenty are started before the first one is checked, so several can be unreaped at the same
  // time.
  for (int i = 0; i < 20; ++i) {
    pid_t p = 0;
    ASSERT_EQ(StartProgram({"true"}, &p), kProgramStarted);
    pids.push_back(p);
  }
  for (pid_t p : pids)
    EXPECT_TRUE(WaitFor([&] { return Reaped(p); })) << "child " << p << " left as a zombie";
}

TEST(Process, RunProgramWaitsAndGivesTheExitStatus)
{
  const std::string dir = testenv::MakeDir("process-run");
  const std::string out = dir + "/out.txt";
  // With "sh -c", the argument after the command becomes $0, which hands over the output path
  // without quoting it. A signal gives 128 plus its number, so SIGTERM, 15, gives 143, and a
  // program that cannot start gives -1.
  struct Case { const char* name; std::vector<CString> argv; int expected; } cases[] = {
    {"success, output already there", {"sh", "-c", "printf done > \"$0\"", out.c_str()}, 0},
    {"exit status", {"sh", "-c", "exit 7"}, 7},
    {"signal", {"sh", "-c", "kill -TERM $$"}, 128 + SIGTERM},
    {"missing program", {"quintora-no-such-program"}, -1},
    {"option as program", {"-rf"}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RunProgram(c.argv), c.expected);
  }
  // No polling is needed, because RunProgram returns only after the program has ended.
  EXPECT_EQ(testenv::ReadFile(out), "done");
}

TEST(Process, RealFailures)
{
  const std::string dir = testenv::MakeDir("process-fail");
  testenv::WriteFile(dir + "/not-executable", "#!/bin/sh\n");
  chmod((dir + "/not-executable").c_str(), 0644);
  // A folder and a file without execute permission both fail with EACCES, hence 5. A missing path
  // and a name not found in PATH both give 2.
  struct Case { const char* name; std::string program; int expected; } cases[] = {
    {"missing path", dir + "/missing", 2},
    {"missing bare name", "quintora-no-such-program", 2},
    {"not executable", dir + "/not-executable", 5},
    {"a folder", dir, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from -1 shows that a failed start sets the pid to 0 and does not leave it alone.
    pid_t pid = -1;
    EXPECT_EQ(StartProgram({c.program.c_str()}, &pid), c.expected);
    EXPECT_EQ(pid, 0);
  }
}

} // namespace
