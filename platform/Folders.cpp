// Folders.cpp: folder lookup from the environment, following the XDG base directory rules.

#include "platform/Folders.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Works out where the program reads and writes its data, from environment variables with fallbacks
// to the password database and the running executable. An empty CString means "no such folder"
// throughout, and callers pass it on instead of building a path from it. The shapes functions
// share one rule: the program's own Shapes folder is used alone when it can be written, otherwise
// the user's folder comes first and the program's second. Results are computed anew on each call,
// and EnsureFolder() is the one function here that creates folders.
CString Env(const char* name)
{
  const char* v = std::getenv(name);
  return v ? CString(v) : CString();
}

// Holds the replacement check set by SetFolderWritableTestForTesting(); while it is empty, the
// real access check applies.
std::function<bool(const CString&)>& WritableTest()
{
  static std::function<bool(const CString&)> test;
  return test;
}

bool IsWritableFolder(const CString& folder)
{
  if (WritableTest())
    return WritableTest()(folder);
  // Creating entries in a folder takes search permission as well as write permission.
  return access(folder, W_OK | X_OK) == 0;
}

bool IsFolder(const CString& path)
{
  struct stat st;
  return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsMissing(const CString& path)
{
  struct stat st;
  // lstat makes a dangling link count as present, and errors other than ENOENT do not count as
  // missing.
  return lstat(path, &st) != 0 && errno == ENOENT;
}

CString WithoutTrailingSlash(CString s)
{
  // Stops at one character so that "/" survives; "/a//" becomes "/a".
  while (s.GetLength() > 1 && s[s.GetLength() - 1] == '/')
    s = s.Left(s.GetLength() - 1);
  return s;
}

/// An XDG variable is used only when it holds an absolute path.
CString XdgFolder(const char* var, const char* fallbackUnderHome)
{
  CString v = Env(var);
  // XDG_DATA_HOME=/data/ gives "/data/quintora". A relative value is ignored, and with
  // HOME=/home/u the result is "/home/u/.local/share/quintora".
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
  // readlink adds no terminator, so the length has to come from its result.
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
  // There is no fallback under the home folder here, so callers must expect an empty result.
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
  // Starts at 1 to skip a leading slash, then creates each prefix in turn: "/a/b" makes "/a" and
  // then "/a/b".
  for (size_t at = 1; at <= path.size(); ++at) {
    if (at != path.size() && path[at] != '/')
      continue;
    std::string part = path.substr(0, at);
    if (mkdir(part.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST)
      return FALSE;
  }
  // EEXIST is also reported when a plain file has the name, so the final check confirms that the
  // result is a folder.
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

/// P/Shapes when the rule picks it for writing, else empty.
CString ProgramShapesFolderForWrite(const CString& programShapes)
{
  if (programShapes.IsEmpty())
    return CString();
  // An existing folder is judged by its own permissions, a missing one by those of the program
  // folder it would be created in. Anything else of that name, such as a plain file, rules it out.
  if (IsFolder(programShapes))
    return IsWritableFolder(programShapes) ? programShapes : CString();
  if (IsMissing(programShapes) && IsWritableFolder(GetProgramFolder()))
    return programShapes;
  return CString();
}

CString ProgramShapesFolder()
{
  CString p = GetProgramFolder();
  return p.IsEmpty() ? CString() : JoinPath(p, "Shapes");
}

CString UserShapesFolder()
{
  CString user = GetUserDataFolder();
  return user.IsEmpty() ? CString() : user + "/Shapes";
}

} // namespace

CString GetShapesFolder()
{
  CString program = ProgramShapesFolderForWrite(ProgramShapesFolder());
  return program.IsEmpty() ? UserShapesFolder() : program;
}

CStringArray GetShapesReadFolders()
{
  CStringArray folders;
  CString program = ProgramShapesFolder();
  CString write = ProgramShapesFolderForWrite(program);
  // The order matters: FindShapesFile() and ListShapesFolders() let the earlier folder win, so a
  // user's file hides the program's file of the same name.
  if (write.IsEmpty()) {
    if (CString user = UserShapesFolder(); !user.IsEmpty())
      folders.Add(user);
    if (!program.IsEmpty())
      folders.Add(program);
  } else {
    folders.Add(write);
  }
  return folders;
}

CString FindShapesFile(const CString& name)
{
  if (name.IsEmpty())
    return CString();
  for (const CString& folder : GetShapesReadFolders())
    if (CString found = LookupPath(JoinPath(folder, name)); !found.IsEmpty())
      return found;
  return CString();
}

std::vector<CFolderEntry> ListShapesFolders(const char* pattern)
{
  std::vector<CFolderEntry> merged;
  for (const CString& folder : GetShapesReadFolders()) {
    for (CFolderEntry& e : ListFolder(folder, pattern)) {
      // Case is ignored, so "Box" in the user's folder hides "box" in the program's. Within one
      // folder, too, the first of two such names is kept.
      bool shadowed = std::any_of(merged.begin(), merged.end(), [&](const CFolderEntry& m) {
        return m.m_strName.CompareNoCase(e.m_strName) == 0;
      });
      if (!shadowed)
        merged.push_back(std::move(e));
    }
  }
  // Sorting has to wait until the merge is done, since shadowing relies on folder order.
  std::stable_sort(merged.begin(), merged.end(), [](const CFolderEntry& a, const CFolderEntry& b) {
    return CompareFileNames(a.m_strName, b.m_strName) < 0;
  });
  return merged;
}

CString GetDefaultImageFolder()
{
  CString p = GetProgramFolder();
  // The program's folder is used only if it exists; the user's path below is returned without a
  // check.
  if (!p.IsEmpty() && IsFolder(JoinPath(p, "Images")))
    return JoinPath(p, "Images");
  CString user = GetUserDataFolder();
  return user.IsEmpty() ? CString() : user + "/Images";
}

CString GetDefaultExportFolder()
{
  CString home = GetHomeFolder();
  return home.IsEmpty() ? CString() : JoinPath(home, "temp");
}

void SetFolderWritableTestForTesting(std::function<bool(const CString& folder)> test)
{
  // Passing an empty function brings the real permission check back.
  WritableTest() = std::move(test);
}
