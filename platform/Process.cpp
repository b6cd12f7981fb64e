// Process.cpp: posix_spawn with an argument vector, and a reaper thread for each child.

#include "platform/Process.h"

#include <cerrno>
#include <csignal>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>

extern char** environ;

namespace {

std::mutex g_mutex;
SpawnFunction g_spawnForTesting;
std::vector<pid_t> g_unreaped;  ///< children whose reaper thread could not be made

void Reap(pid_t pid)
{
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

/// Children left without a reaper thread are collected at the next start.
void ReapLeftovers()
{
  std::lock_guard<std::mutex> lock(g_mutex);
  std::erase_if(g_unreaped, [](pid_t pid) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

/// Starts the child; with bReaper a detached thread waits for it, else the caller must.
int Spawn(const std::vector<std::string>& args, bool searchPath, pid_t* pPid, bool bReaper = true)
{
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (const std::string& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawnattr_t attr;
  if (int err = posix_spawnattr_init(&attr))
    return err;
  // The child must not inherit a blocked mask or ignored signals (SIGPIPE) from us.
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t pid = 0;
  int err = searchPath ? posix_spawnp(&pid, argv[0], nullptr, &attr, argv.data(), environ)
                       : posix_spawn(&pid, argv[0], nullptr, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  if (err)
    return err;
  *pPid = pid;
  if (!bReaper)
    return 0;
  try {
    std::thread(Reap, pid).detach();
  } catch (const std::system_error&) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_unreaped.push_back(pid);
  }
  return 0;
}

} // namespace

int StartResultFromErrno(int err)
{
  switch (err) {
  case ENOENT: return 2;
  case EACCES: return 5;
  case ENOMEM: return 8;
  default: return err;
  }
}

namespace {

/// The spawn arguments; false when the program name may not be started.
bool ToSpawnArgs(const std::vector<CString>& argv, std::vector<std::string>& args, bool& searchPath)
{
  if (argv.empty() || argv[0].IsEmpty() || argv[0][0] == '-')
    return false;
  args.reserve(argv.size());
  for (const CString& a : argv)
    args.push_back(a.Str());
  searchPath = argv[0].Find('/') < 0;
  return true;
}

SpawnFunction TestSpawnFunction()
{
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_spawnForTesting;
}

} // namespace

int StartProgram(const std::vector<CString>& argv, pid_t* pPid)
{
  if (pPid)
    *pPid = 0;
  std::vector<std::string> args;
  bool searchPath = false;
  if (!ToSpawnArgs(argv, args, searchPath))
    return StartResultFromErrno(ENOENT);
  int err;
  if (SpawnFunction fake = TestSpawnFunction()) {
    err = fake(args, searchPath);
  } else {
    ReapLeftovers();
    pid_t pid = 0;
    err = Spawn(args, searchPath, &pid);
    if (!err && pPid)
      *pPid = pid;
  }
  return err ? StartResultFromErrno(err) : kProgramStarted;
}

int RunProgram(const std::vector<CString>& argv)
{
  std::vector<std::string> args;
  bool searchPath = false;
  if (!ToSpawnArgs(argv, args, searchPath))
    return -1;
  if (SpawnFunction fake = TestSpawnFunction())
    return fake(args, searchPath) ? -1 : 0;
  ReapLeftovers();
  pid_t pid = 0;
  if (Spawn(args, searchPath, &pid, false))
    return -1;
  int status = 0;
  pid_t r;
  while ((r = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
  }
  if (r != pid)
    return -1;
  if (WIFEXITED(status))
    return WEXITSTATUS(status);
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

int ShellOpen(const CString& target)
{
  if (target.IsEmpty() || target[0] == '-')
    return StartResultFromErrno(ENOENT);
  return StartProgram({CString("xdg-open"), target});
}

void SetSpawnFunctionForTesting(SpawnFunction fn)
{
  std::lock_guard<std::mutex> lock(g_mutex);
  g_spawnForTesting = std::move(fn);
}
