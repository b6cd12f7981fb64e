// Paths.cpp: the case-blind lookup that stands in for a case-insensitive file system.

#include "platform/Paths.h"

#include <fnmatch.h>
#include <locale.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

char AsciiLower(char c)
{
  // Bytes outside A to Z pass unchanged, so UTF-8 sequences stay intact and the program's locale
  // has no say.
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool Exists(const std::string& path)
{
  // With an error code the call does not throw; a path that cannot be examined counts as absent.
  std::error_code ec;
  return fs::exists(path, ec);
}

bool IsDirectory(const std::string& path)
{
  std::error_code ec;
  return fs::is_directory(path, ec);
}

/// The entry of folder equal to name without ASCII case, first in byte order; empty when none.
std::string FindNoCase(const std::string& folder, const std::string& name)
{
  // A directory is read in no fixed order, so the smallest match is kept to make the result
  // repeatable. With "valves.trs" and "Valves.trs" both present, "Valves.trs" wins because "V"
  // (0x56) sorts before "v" (0x76).
  std::string best;
  const CString wanted(name);
  std::error_code ec;
  for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (wanted.CompareNoCase(entry.c_str()) == 0 && (best.empty() || entry < best))
      best = std::move(entry);
  }
  return best;
}

std::string Append(const std::string& folder, const std::string& name)
{
  if (folder.empty())
    return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string AsciiLowered(const char* s)
{
  std::string out(s);
  for (char& c : out)
    c = AsciiLower(c);
  return out;
}

bool Match(const char* s, const char* p)
{
  // A search pattern knows only "*" and "?": "[" and "\\" stand for themselves.
  std::string pattern;
  for (char c : AsciiLowered(p)) {
    // The backslash makes fnmatch take the next character literally: "a[1]*" becomes "a\[1]*",
    // which matches "a[1].txt" and not "a1.txt".
    if (c == '[' || c == '\\')
      pattern += '\\';
    pattern += c;
  }
  // In the C locale "?" is one byte, whatever locale the program runs in.
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
  // uselocale switches the calling thread alone, and the previous locale must be put back before
  // returning.
  const locale_t was = uselocale(cLocale);
  const bool matched = fnmatch(pattern.c_str(), AsciiLowered(s).c_str(), 0) == 0;
  uselocale(was);
  return matched;
}

} // namespace

CString StoredNameToPath(const CString& stored)
{
  CString path(stored);
  path.Replace('\\', '/');
  return path;
}

BOOL HasForeignRoot(const CString& stored)
{
  const std::string& s = stored.Str();
  // An empty name gives 0 here, which is no letter, so s[0] is not read. "C:x" is foreign even
  // without a separator after the colon, and so is "/\server", while "//server" is not.
  char c = AsciiLower(s.empty() ? 0 : s[0]);
  if (s.size() >= 2 && c >= 'a' && c <= 'z' && s[1] == ':')
    return TRUE;
  // "\\server" in any mix of separators, except "//", which Linux reads as "/".
  auto sep = [](char ch) { return ch == '\\' || ch == '/'; };
  return s.size() >= 2 && sep(s[0]) && sep(s[1]) && (s[0] == '\\' || s[1] == '\\');
}

CString LookupPath(const CString& stored)
{
  if (stored.IsEmpty() || HasForeignRoot(stored))
    return CString();
  const std::string path = StoredNameToPath(stored).Str();
  if (Exists(path))
    return CString(path);

  // An absolute name grows from "/", a relative one from an empty text, which Append and
  // FindNoCase both take as the current folder.
  std::string found = path[0] == '/' ? "/" : "";
  size_t at = 0;
  while (at < path.size()) {
    size_t end = path.find('/', at);
    if (end == std::string::npos)
      end = path.size();
    std::string part = path.substr(at, end - at);
    at = end + 1;
    if (part.empty())
      continue;  // doubled or trailing separator
    if (!found.empty() && !IsDirectory(found))
      return CString();
    std::string exact = Append(found, part);
    // An exact component is preferred over a case-blind one at each level. "." and ".." are kept
    // as they are, since a directory listing does not return them and FindNoCase could not find
    // them.
    if (part == "." || part == ".." || Exists(exact)) {
      found = std::move(exact);
      continue;
    }
    // The choice is final for this component. If "DATA/x" meets the folders "Data" and "data",
    // "Data" is taken, and the lookup fails when x lies in "data" alone.
    std::string match = FindNoCase(found, part);
    if (match.empty())
      return CString();
    found = Append(found, match);
  }
  return Exists(found) ? CString(found) : CString();
}

BOOL PathExists(const CString& stored)
{
  return !LookupPath(stored).IsEmpty();
}

BOOL HasExtension(const CString& name, const char* ext)
{
  // A null or empty ext matches nothing, while a name that consists of the extension alone does
  // match.
  const int n = ext ? static_cast<int>(std::strlen(ext)) : 0;
  return n > 0 && name.GetLength() >= n && name.Right(n).CompareNoCase(ext) == 0;
}

CString JoinPath(const CString& folder, const CString& name)
{
  if (folder.IsEmpty())
    return name;
  char last = folder[folder.GetLength() - 1];
  return (last == '/' || last == '\\') ? folder + name : folder + "/" + name;
}

BOOL MatchesPattern(const CString& name, const char* pattern)
{
  if (!pattern)
    return FALSE;
  // As a plain pattern this would demand a dot in the name, so it is answered before Match sees
  // it.
  if (std::strcmp(pattern, "*.*") == 0)
    return TRUE;
  return Match(name.GetString(), pattern);
}

int CompareFileNames(const CString& a, const CString& b)
{
  int c = a.CompareNoCase(b);
  // The byte comparison separates names that differ in case alone, so different names do not tie
  // and the sorted order does not depend on the order of reading.
  return c != 0 ? c : a.Compare(b);
}

std::vector<CFolderEntry> ListFolder(const CString& folder, const char* pattern)
{
  std::vector<CFolderEntry> entries;
  CString found = LookupPath(folder);
  if (found.IsEmpty())
    return entries;
  std::error_code ec;
  // An error while reading ends the loop and the entries gathered so far are still returned.
  for (fs::directory_iterator it(found.Str(), ec), end; !ec && it != end; it.increment(ec)) {
    CString name(it->path().filename().string());
    if (!MatchesPattern(name, pattern))
      continue;
    CFolderEntry entry;
    // The path has to be built before name is moved into the entry below.
    entry.m_strPath = JoinPath(found, name);
    entry.m_bDirectory = IsDirectory(entry.m_strPath.Str());
    entry.m_strName = std::move(name);
    entries.push_back(std::move(entry));
  }
  std::sort(entries.begin(), entries.end(), [](const CFolderEntry& a, const CFolderEntry& b) {
    return CompareFileNames(a.m_strName, b.m_strName) < 0;
  });
  return entries;
}
