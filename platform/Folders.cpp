// Folders.cpp: folder lookup from the environment, following the XDG base directory rules.

#include "platform/Folders.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

CString Env(const char* name)
{
  const char* v = std::getenv(name);
  return v ? CString(v) : CString();
}

CString WithoutTrailingSlash(CString s)
{
  while (s.GetLength() > 1 && s[s.GetLength() - 1] == '/')
    s = s.Left(s.GetLength() - 1);
  return s;
}

/// An XDG variable is used only when it holds an absolute path.
CString XdgFolder(const char* var, const char* fallbackUnderHome)
{
  CString v = Env(var);
  if (!v.IsEmpty() && v[0] == '/')
    return WithoutTrailingSlash(v) + "/quintora";
  CString home = GetHomeFolder();
  return home.IsEmpty() ? CString() : home + "/" + fallbackUnderHome + "/quintora";
}

} // namespace

CString GetProgramFolder()
{
  CString env = Env("QUINTORA_PROGRAM_DIR");
  if (!env.IsEmpty())
    return WithoutTrailingSlash(env);
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0)
    return CString();
  std::string exe(buf, static_cast<size_t>(n));
  size_t slash = exe.rfind('/');
  return slash == 0 ? CString("/") : CString(exe.substr(0, slash));
}

CString GetHomeFolder()
{
  CString home = Env("HOME");
  if (!home.IsEmpty())
    return WithoutTrailingSlash(home);
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
    return WithoutTrailingSlash(pw->pw_dir);
  return CString();
}

CString GetUserDataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }
CString GetUserConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }
CString GetUserCacheFolder() { return XdgFolder("XDG_CACHE_HOME", ".cache"); }

CString GetRuntimeFolder()
{
  CString v = Env("XDG_RUNTIME_DIR");
  if (v.IsEmpty() || v[0] != '/')
    return CString();
  return WithoutTrailingSlash(v) + "/quintora";
}

CString GetTempFolder()
{
  CString v = Env("TMPDIR");
  return (!v.IsEmpty() && v[0] == '/') ? WithoutTrailingSlash(v) : CString("/tmp");
}

BOOL EnsureFolder(const CString& folder, unsigned mode)
{
  if (folder.IsEmpty())
    return FALSE;
  std::string path = folder.Str();
  for (size_t at = 1; at <= path.size(); ++at) {
    if (at != path.size() && path[at] != '/')
      continue;
    std::string part = path.substr(0, at);
    if (mkdir(part.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST)
      return FALSE;
  }
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
