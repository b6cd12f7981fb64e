// TestEnv.cpp: a temporary home made before any test runs and removed at exit.

#include "tests/support/TestEnv.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace testenv {

namespace {

// Redirects the home, XDG and program folders of the test process into one fresh temporary tree.
// The tree and the variables come into being at the first call of TheHome, which Root and MakeDir
// go through, so code that reads those variables must run after it. WriteFile and ReadFile take
// any path and do not use the tree by themselves.
struct Home
{
  std::string root;
  pid_t owner = 0;

  Home()
  {
    const char* tmp = std::getenv("TMPDIR");
    std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/quintora-test-XXXXXX";
    // mkdtemp replaces the X's in place, so templ holds the real folder name afterwards.
    if (!mkdtemp(templ.data()))
      throw std::runtime_error("cannot create the test home");
    root = templ;
    owner = getpid();
    const struct { const char* var; const char* sub; } dirs[] = {
      {"HOME", "home"}, {"XDG_CONFIG_HOME", "home/.config"}, {"XDG_DATA_HOME", "home/.local/share"},
      {"XDG_CACHE_HOME", "home/.cache"}, {"XDG_RUNTIME_DIR", "run"}, {"QUINTORA_PROGRAM_DIR", "program"},
    };
    for (const auto& d : dirs) {
      std::string path = root + "/" + d.sub;
      fs::create_directories(path);
      setenv(d.var, path.c_str(), 1);
    }
    // The runtime folder has to be private to its user, whatever the umask gave it.
    chmod((root + "/run").c_str(), 0700);
    unsetenv("QUINTORA_TRACE");
  }

  ~Home()
  {
    // Children forked by a test share this object; only the parent cleans up.
    if (getpid() == owner) {
      // With an error code remove_all reports failure instead of throwing, which in a destructor
      // would end the process.
      std::error_code ec;
      fs::remove_all(root, ec);
    }
  }
};

Home& TheHome()
{
  static Home home;
  return home;
}

} // namespace

const std::string& Root()
{
  return TheHome().root;
}

std::string MakeDir(const std::string& name)
{
  std::string path = Root() + "/" + name;
  // Clears what an earlier call with the same name left behind.
  fs::remove_all(path);
  fs::create_directories(path);
  return path;
}

void WriteFile(const std::string& path, const std::string& bytes)
{
  fs::path p(path);
  if (p.has_parent_path())
    fs::create_directories(p.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A missing file and an empty one both give an empty string.
std::string ReadFile(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

} // namespace testenv

#include "platform/Registry.h"

void testenv::ResetRegistryStore()
{
  for (HKEY root : {HKEY_CURRENT_USER, HKEY_CLASSES_ROOT}) {
    std::string f = RegistryStoreFile(root).Str();
    for (const char* suffix : {"", ".damaged", ".lock"})
      fs::remove(f + suffix);
  }
  RegistryForgetStoresForTesting();
}
