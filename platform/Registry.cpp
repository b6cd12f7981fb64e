// Registry.cpp: the registry calls over text store files, locked and replaced atomically.
//
// Store files. Each root has one file in the user's configuration folder:
// registry-user.txt for HKEY_CURRENT_USER, registry-classes.txt for HKEY_CLASSES_ROOT.
// A file is UTF-8 text, one item a line (LF; a CR before it is dropped on reading):
//
//   # Quintora registry store          comment; comments and blank lines are ignored
//   [Software\Quintora Software\Plotterra\IDE]
//                                      a key: its names from the root, joined by "\";
//                                      "[]" is the root itself
//   "nTest0" = dword 1                 a value of the key above it
//   @ = sz "Plotterra.Document"        "@" (or "") is the key's default value
//
// Every key has its own line, also one without values, so empty keys survive; a key line
// creates the keys above it. In a key name, "%HH" (two hex digits) stands for a byte that
// is "%", a control byte, DEL or not part of valid UTF-8.
//
// A value line is NAME = TYPE DATA, where NAME is "@" or a quoted text and TYPE DATA one of:
//
//   sz "text"          REG_SZ            expand_sz "text"   REG_EXPAND_SZ
//   link "text"        REG_LINK          multi_sz "a" "b"   REG_MULTI_SZ, one quoted text
//                                                           per string, none for an empty list
//   dword 42           REG_DWORD of four bytes, decimal
//   binary 00ff10      REG_BINARY, two hex digits a byte, nothing for no bytes
//   hex(11) 0102       any other type number (decimal) with its bytes, and a REG_DWORD
//                      whose size is not four
//
// Quoted texts escape \\ \" \n \r \t and write \xHH for other control bytes, DEL and bytes
// that are not part of valid UTF-8, so any byte survives and the file stays valid UTF-8.
// Sub keys are written in name order, values in the order they were first set.
//
// A line that cannot be parsed is skipped (after a bad key line, so are its values); the
// file's first reading with such lines says so once on standard error, and the next change
// first keeps the file as it was beside it as "<name>.damaged".
//
// Writing: a change takes flock() on "<name>.lock", re-reads the file, applies itself and
// replaces the file through "<name>.new" (written and synced) and a rename, then releases
// the lock. A batch keeps its changes as a list and does the same once at its end,
// applying the list to the file as it then is; a crash before the rename leaves the file
// as it was, a crash after it the new version, never part of one. Reading: the file is re-read when stat() shows another file or other
// times or size; the file last read is held open so that its inode number cannot be
// reused by a later version.

#include "platform/Registry.h"

#include "platform/File.h"
#include "platform/Folders.h"
#include "platform/Trace.h"
#include "platform/Utf8.h"

#include <glib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

enum RootId { kClasses, kUser, kMachine };

} // namespace

/// An open key: the root it lies in and the case-folded names leading to it.
struct HKEY__
{
  RootId root;
  std::vector<std::string> path;
  bool canRead;
  bool canWrite;
};

namespace {

// ---- UTF-8 and name case -----------------------------------------------------------------

/// Upper case as Windows compares names, for the scripts with case that names are likely
/// to use: Latin, Greek, Cyrillic and the full-width Latin letters.
char32_t UpperForNames(char32_t c)
{
  if (c >= 'a' && c <= 'z')
    return c - 0x20;
  if (c < 0xE0)
    return c;
  if (c <= 0xFE)
    return c == 0xF7 ? c : c - 0x20;
  if (c == 0xFF)
    return 0x178;
  if ((c >= 0x100 && c <= 0x137 && c != 0x131) || (c >= 0x14A && c <= 0x177))
    return (c & 1) ? c - 1 : c;
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
    return (c & 1) ? c : c - 1;
  if ((c >= 0x3B1 && c <= 0x3C1) || (c >= 0x3C3 && c <= 0x3CB))
    return c - 0x20;
  if (c == 0x3C2)
    return 0x3A3;
  if (c == 0x3AC)
    return 0x386;
  if (c >= 0x3AD && c <= 0x3AF)
    return c - 0x25;
  if (c == 0x3CC)
    return 0x38C;
  if (c == 0x3CD || c == 0x3CE)
    return c - 0x3F;
  if (c >= 0x430 && c <= 0x44F)
    return c - 0x20;
  if (c >= 0x450 && c <= 0x45F)
    return c - 0x50;
  if (c >= 0xFF41 && c <= 0xFF5A)
    return c - 0x20;
  return c;
}

/// The form in which names are compared; bytes that are not UTF-8 stay as they are.
std::string Fold(std::string_view s)
{
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    char32_t c;
    size_t n = Utf8SequenceAt(s, i, &c);
    if (n == 0) {
      out += s[i++];
      continue;
    }
    char32_t u = UpperForNames(c);
    if (u == c) {
      out.append(s.substr(i, n));
    } else {
      char utf8[6];
      out.append(utf8, static_cast<size_t>(g_unichar_to_utf8(u, utf8)));
    }
    i += n;
  }
  return out;
}

// ---- The tree -----------------------------------------------------------------------------

struct Value
{
  std::string name;  ///< as first written
  DWORD type;
  std::string data;  ///< the bytes a query returns
};

struct Key
{
  std::string name;  ///< as first written; empty for the root
  std::string folded;
  std::vector<std::unique_ptr<Key>> subkeys;  ///< ordered by folded name
  std::vector<Value> values;                  ///< in the order first set
  std::unordered_map<std::string, size_t> index;  ///< folded value name to position

  std::vector<std::unique_ptr<Key>>::iterator LowerBound(const std::string& f)
  {
    return std::lower_bound(subkeys.begin(), subkeys.end(), f,
                            [](const std::unique_ptr<Key>& k, const std::string& s) { return k->folded < s; });
  }

  Key* Find(const std::string& f)
  {
    auto it = LowerBound(f);
    return it != subkeys.end() && (*it)->folded == f ? it->get() : nullptr;
  }

  Key& Add(std::string_view n)
  {
    auto k = std::make_unique<Key>();
    k->name = n;
    k->folded = Fold(n);
    auto it = LowerBound(k->folded);
    return **subkeys.insert(it, std::move(k));
  }

  /// The named sub key, added when missing; added tells which.
  Key& Child(std::string_view n, bool& added)
  {
    if (Key* k = Find(Fold(n)))
      return *k;
    added = true;
    return Add(n);
  }

  void Remove(const std::string& f)
  {
    auto it = LowerBound(f);
    if (it != subkeys.end() && (*it)->folded == f)
      subkeys.erase(it);
  }

  const Value* FindValue(const std::string& f) const
  {
    auto it = index.find(f);
    return it == index.end() ? nullptr : &values[it->second];
  }

  /// False when the value already held exactly this.
  bool Set(std::string_view n, DWORD type, std::string data)
  {
    std::string f = Fold(n);
    auto it = index.find(f);
    if (it != index.end()) {
      Value& v = values[it->second];
      if (v.type == type && v.data == data)
        return false;
      v.type = type;
      v.data = std::move(data);
      return true;
    }
    index.emplace(std::move(f), values.size());
    values.push_back({std::string(n), type, std::move(data)});
    return true;
  }

  bool Unset(const std::string& f)
  {
    auto it = index.find(f);
    if (it == index.end())
      return false;
    size_t pos = it->second;
    index.erase(it);
    values.erase(values.begin() + static_cast<std::ptrdiff_t>(pos));
    for (auto& entry : index)
      if (entry.second > pos)
        --entry.second;
    return true;
  }
};

Key* FindPath(Key& from, const std::vector<std::string>& folded, size_t count)
{
  Key* k = &from;
  for (size_t i = 0; i < count && k; ++i)
    k = k->Find(folded[i]);
  return k;
}

Key* FindPath(Key& from, const std::vector<std::string>& folded)
{
  return FindPath(from, folded, folded.size());
}

bool IsTextType(DWORD type)
{
  return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_LINK;
}

/// The bytes kept for what a caller set: text up to its first zero plus one zero; a string
/// list up to its empty string or its end, in the registry's form; other types as given.
std::string Canonical(DWORD type, std::string_view bytes)
{
  if (IsTextType(type)) {
    std::string s(bytes.substr(0, bytes.find('\0')));
    s += '\0';
    return s;
  }
  if (type == REG_MULTI_SZ) {
    std::string out;
    for (size_t at = 0; at < bytes.size();) {
      size_t zero = std::min(bytes.find('\0', at), bytes.size());
      if (zero == at)
        break;
      out.append(bytes.substr(at, zero - at));
      out += '\0';
      at = zero + 1;
    }
    if (out.empty())
      out += '\0';
    out += '\0';
    return out;
  }
  return std::string(bytes);
}

// ---- Writing the text form ----------------------------------------------------------------

const char kHex[] = "0123456789abcdef";

void AppendHexByte(std::string& out, unsigned char b)
{
  out += kHex[b >> 4];
  out += kHex[b & 15];
}

/// Copies s, writing a byte that named() gives an escape as that escape, and a control
/// byte, DEL, the mark's first character or a byte outside valid UTF-8 as the mark and two
/// hex digits.
void AppendEscaped(std::string& out, std::string_view s, std::string_view hexMark,
                   std::string_view (*named)(unsigned char) = nullptr)
{
  for (size_t i = 0; i < s.size();) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    if (std::string_view e = named ? named(b) : std::string_view(); !e.empty()) {
      out += e;
      ++i;
      continue;
    }
    size_t n = b < 0x20 || b == 0x7F || b == static_cast<unsigned char>(hexMark[0]) ? 0 : Utf8SequenceAt(s, i);
    if (n == 0) {
      out += hexMark;
      AppendHexByte(out, b);
      ++i;
    } else {
      out.append(s.substr(i, n));
      i += n;
    }
  }
}

void AppendQuoted(std::string& out, std::string_view s)
{
  out += '"';
  AppendEscaped(out, s, "\\x", [](unsigned char b) -> std::string_view {
    switch (b) {
    case '\\': return "\\\\";
    case '"': return "\\\"";
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    default: return {};
    }
  });
  out += '"';
}

void AppendKeyName(std::string& out, std::string_view s)
{
  AppendEscaped(out, s, "%");
}

void AppendValue(std::string& out, const Value& v)
{
  if (v.name.empty())
    out += '@';
  else
    AppendQuoted(out, v.name);
  out += " = ";
  std::string_view d = v.data;
  if (IsTextType(v.type)) {
    out += v.type == REG_SZ ? "sz " : v.type == REG_EXPAND_SZ ? "expand_sz " : "link ";
    AppendQuoted(out, d.substr(0, d.size() - 1));
  } else if (v.type == REG_MULTI_SZ) {
    out += "multi_sz";
    while (!d.empty() && d.back() == '\0')
      d.remove_suffix(1);
    for (size_t at = 0; at < d.size();) {
      size_t zero = std::min(d.find('\0', at), d.size());
      out += ' ';
      AppendQuoted(out, d.substr(at, zero - at));
      at = zero + 1;
    }
  } else if (v.type == REG_DWORD && d.size() == 4) {
    DWORD n = 0;
    for (int i = 3; i >= 0; --i)
      n = (n << 8) | static_cast<unsigned char>(d[static_cast<size_t>(i)]);  // little-endian, as Windows
    out += "dword ";
    out += std::to_string(n);
  } else {
    out += v.type == REG_BINARY ? std::string("binary") : "hex(" + std::to_string(v.type) + ")";
    if (!d.empty())
      out += ' ';
    for (char c : d)
      AppendHexByte(out, static_cast<unsigned char>(c));
  }
  out += '\n';
}

void AppendKey(std::string& out, const Key& k, std::string& path)
{
  out += '[';
  out += path;
  out += "]\n";
  for (const Value& v : k.values)
    AppendValue(out, v);
  out += '\n';
  for (const auto& sub : k.subkeys) {
    size_t len = path.size();
    if (!path.empty())
      path += '\\';
    AppendKeyName(path, sub->name);
    AppendKey(out, *sub, path);
    path.resize(len);
  }
}

std::string Serialize(const Key& root)
{
  std::string out = "# Quintora registry store\n\n";
  std::string path;
  if (!root.values.empty()) {
    AppendKey(out, root, path);
  } else {
    for (const auto& sub : root.subkeys) {
      path.clear();
      AppendKeyName(path, sub->name);
      AppendKey(out, *sub, path);
    }
  }
  return out;
}

// ---- Reading the text form ----------------------------------------------------------------

/// A cursor over one line.
struct LineReader
{
  std::string_view s;
  size_t at = 0;

  bool AtEnd() const { return at >= s.size(); }
  void SkipBlanks()
  {
    while (at < s.size() && (s[at] == ' ' || s[at] == '\t'))
      ++at;
  }
  bool Take(char c)
  {
    if (at < s.size() && s[at] == c) {
      ++at;
      return true;
    }
    return false;
  }
  /// Exactly two hex digits: no sign, blank or "0x".
  bool HexByte(unsigned char& b)
  {
    if (at + 2 > s.size())
      return false;
    const char* first = s.data() + at;
    auto [end, ec] = std::from_chars(first, first + 2, b, 16);
    if (ec != std::errc() || end != first + 2)
      return false;
    at += 2;
    return true;
  }
  bool Quoted(std::string& out)
  {
    if (!Take('"'))
      return false;
    out.clear();
    while (at < s.size()) {
      char c = s[at++];
      if (c == '"')
        return true;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at >= s.size())
        return false;
      char e = s[at++];
      unsigned char b;
      switch (e) {
      case '\\': out += '\\'; break;
      case '"': out += '"'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'x':
        if (!HexByte(b))
          return false;
        out += static_cast<char>(b);
        break;
      default: return false;
      }
    }
    return false;
  }
  bool Word(std::string& out)
  {
    size_t start = at;
    while (at < s.size() && ((s[at] >= 'a' && s[at] <= 'z') || s[at] == '_'))
      ++at;
    out.assign(s.substr(start, at - start));
    return at > start;
  }
  /// Decimal digits only, up to 4294967295.
  bool Number(DWORD& n)
  {
    const char* first = s.data() + at;
    auto [end, ec] = std::from_chars(first, s.data() + s.size(), n);
    if (ec != std::errc())
      return false;
    at += static_cast<size_t>(end - first);
    return true;
  }
};

bool ParseKeyLine(std::string_view line, std::vector<std::string>& names)
{
  names.clear();
  if (line.size() < 2 || line.front() != '[' || line.back() != ']')
    return false;
  std::string_view inner = line.substr(1, line.size() - 2);
  if (inner.empty())
    return true;
  for (size_t at = 0;;) {
    size_t sep = std::min(inner.find('\\', at), inner.size());
    std::string name;
    for (size_t i = at; i < sep; ++i) {
      if (inner[i] != '%') {
        name += inner[i];
        continue;
      }
      LineReader r{inner.substr(i + 1, sep - i - 1)};
      unsigned char b;
      if (!r.HexByte(b) || b == 0 || b == '\\')
        return false;
      name += static_cast<char>(b);
      i += 2;
    }
    if (name.empty())
      return false;
    names.push_back(std::move(name));
    if (sep == inner.size())
      return true;
    at = sep + 1;
  }
}

bool ParseValueLine(std::string_view line, Key& key)
{
  LineReader r{line};
  std::string name;
  if (!r.Take('@') && (!r.Quoted(name) || name.find('\0') != std::string::npos))
    return false;
  r.SkipBlanks();
  if (!r.Take('='))
    return false;
  r.SkipBlanks();
  std::string word;
  if (!r.Word(word))
    return false;
  DWORD type;
  std::string data;
  if (word == "sz" || word == "expand_sz" || word == "link") {
    type = word == "sz" ? REG_SZ : word == "link" ? REG_LINK : REG_EXPAND_SZ;
    r.SkipBlanks();
    if (!r.Quoted(data))
      return false;
  } else if (word == "multi_sz") {
    type = REG_MULTI_SZ;
    for (r.SkipBlanks(); !r.AtEnd(); r.SkipBlanks()) {
      std::string s;
      if (!r.Quoted(s) || s.empty())
        return false;
      data += s;
      data += '\0';
    }
  } else if (word == "dword") {
    type = REG_DWORD;
    DWORD n;
    r.SkipBlanks();
    if (!r.Number(n))
      return false;
    for (int i = 0; i < 4; ++i)
      data += static_cast<char>((n >> (8 * i)) & 0xFF);
  } else if (word == "binary" || word == "hex") {
    type = REG_BINARY;
    if (word == "hex" && (!r.Take('(') || !r.Number(type) || !r.Take(')')))
      return false;
    r.SkipBlanks();
    for (unsigned char b; !r.AtEnd();) {
      if (!r.HexByte(b))
        return false;
      data += static_cast<char>(b);
    }
  } else {
    return false;
  }
  r.SkipBlanks();
  if (!r.AtEnd())
    return false;
  key.Set(name, type, Canonical(type, data));
  return true;
}

struct Parsed
{
  std::unique_ptr<Key> root = std::make_unique<Key>();
  int badLines = 0;
  int firstBad = 0;
};

Parsed Parse(std::string_view text)
{
  Parsed p;
  Key* current = nullptr;
  std::vector<std::string> names;
  int lineNo = 0;
  for (size_t at = 0; at < text.size();) {
    size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++lineNo;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
      line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
      line.remove_prefix(1);
    if (line.empty() || line.front() == '#')
      continue;
    bool ok;
    if (line.front() == '[') {
      ok = ParseKeyLine(line, names);
      current = nullptr;
      if (ok) {
        bool added = false;
        current = p.root.get();
        for (const auto& n : names)
          current = &current->Child(n, added);
      }
    } else {
      ok = current && ParseValueLine(line, *current);
    }
    if (!ok && p.badLines++ == 0)
      p.firstBad = lineNo;
  }
  return p;
}

// ---- Store files --------------------------------------------------------------------------

/// What stat() says about a file, enough to see that another version replaced it.
struct FileId
{
  bool exists = false;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  long long mtimeSec = 0, mtimeNsec = 0, ctimeSec = 0, ctimeNsec = 0;

  static FileId Of(const struct stat& st)
  {
    return {true, st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec,
            st.st_ctim.tv_sec, st.st_ctim.tv_nsec};
  }
  friend bool operator==(const FileId&, const FileId&) = default;
  /// Tells this version from others of the same path.
  std::string Key() const
  {
    return ":" + std::to_string(dev) + ":" + std::to_string(ino) + ":" + std::to_string(size) + ":" +
           std::to_string(mtimeSec) + "." + std::to_string(mtimeNsec) + ":" + std::to_string(ctimeSec) + "." +
           std::to_string(ctimeNsec);
  }
};

using Change = std::function<LONG(Key&, bool&)>;

std::atomic<unsigned long> g_forcedFlushes{0};

/// Makes what was written to fd durable, counted for the test seam.
void ForceToDisk(CFile& f)
{
  ++g_forcedFlushes;
  f.Flush();
}

void ForceFolderToDisk(const std::string& folder)
{
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0)
    return;
  ++g_forcedFlushes;
  fsync(dir);
  ::close(dir);
}

/// Replaces path by bytes through "<path>.new" and a rename. The caller holds the store's
/// lock, so one fixed temporary name serves, and one left by a crash is simply written over.
/// The folder is not synced here: a batch syncs it once after all its renames.
bool WriteReplacing(const std::string& path, std::string_view bytes)
{
  const std::string temp = path + ".new";
  ::unlink(temp.c_str());
  CFile f;
  if (!f.Open(temp.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite))
    return false;
  try {
    for (size_t at = 0; at < bytes.size();) {
      UINT n = static_cast<UINT>(std::min<size_t>(bytes.size() - at, 1u << 30));
      f.Write(bytes.data() + at, n);
      at += n;
    }
    ForceToDisk(f);
    f.Close();
  } catch (const CFileException&) {
    f.Abort();
    ::unlink(temp.c_str());
    return false;
  }
  struct stat st;
  if (stat(path.c_str(), &st) == 0)
    chmod(temp.c_str(), st.st_mode & 07777);  // the file keeps the mode its user gave it
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

std::string FolderOf(const std::string& path)
{
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

/// The keys of one root, kept in one file.
///
/// Outside a batch every change goes to the file at once, as one locked read, apply and
/// replace. Inside a batch (RegistryBeginBatch) changes apply to the keys in memory and are
/// kept as a list; the batch's end takes the lock, re-reads the file, applies the list to
/// what it holds (so another program's writes meanwhile are kept) and replaces the file once.
/// Until then the file holds the state before the batch, whole.
class CRegistryStore
{
public:
  explicit CRegistryStore(const char* fileName) : m_fileName(fileName) {}
  ~CRegistryStore() { CloseHeld(); }
  CRegistryStore(const CRegistryStore&) = delete;
  CRegistryStore& operator=(const CRegistryStore&) = delete;

  /// The store file; empty when the configuration folder cannot be known.
  std::string Path() const
  {
    CString folder = GetUserConfigFolder();
    return folder.IsEmpty() ? std::string() : folder.Str() + "/" + m_fileName;
  }

  /// The keys as the file now holds them with this batch's changes on top; the file is read
  /// again only when it changed. A file that cannot be read reads as empty.
  Key& Current()
  {
    Sync(Path());
    return *m_root;
  }

  /// Runs apply on the keys. Outside a batch: locks the file, re-reads it, applies and, when
  /// apply succeeded and set changed, saves. Inside one: applies in memory and keeps the
  /// change for the batch's end. Returns apply's result or the failure that stopped the
  /// change; on failure the file and the keys are as they were. changedOut, when given,
  /// receives whether apply changed anything.
  LONG Modify(Change apply, bool inBatch, bool* changedOut = nullptr)
  {
    std::string path = Path();
    if (path.empty() || !EnsureFolder(GetUserConfigFolder(), 0700))
      return ERROR_CANTWRITE;
    if (inBatch) {
      if (!Sync(path))
        return ERROR_CANTREAD;
      bool changed = false;
      LONG rc = apply(*m_root, changed);
      if (changedOut)
        *changedOut = changed;
      if (changed && rc == ERROR_SUCCESS) {
        m_pending.push_back(std::move(apply));
        m_pendingPath = path;
      } else if (changed) {
        m_valid = false;  // rebuilt from the file and the batch on the next read
      }
      return rc;
    }
    if (!m_pending.empty() && m_pendingPath != path)
      Flush();
    return Locked(path, [&] { return ModifyLocked(path, &apply, changedOut, true); });
  }

  /// Writes the batch's changes, if any, as one replace. FALSE when they could not be
  /// written; they are then kept for the next try. With folder, the rename is left for the
  /// caller to make durable and *folder receives where; without, that is done here.
  bool Flush(std::string* folder = nullptr)
  {
    if (m_pending.empty())
      return true;
    const std::string path = m_pendingPath;
    LONG rc = Locked(path, [&] { return ModifyLocked(path, nullptr, nullptr, folder == nullptr); });
    if (rc == ERROR_SUCCESS && folder)
      *folder = FolderOf(path);
    return rc == ERROR_SUCCESS;
  }

  void DropPending()
  {
    m_pending.clear();
    m_valid = false;
  }

  void Forget()
  {
    CloseHeld();
    m_valid = false;
    m_root = std::make_unique<Key>();
    m_damaged.clear();
    m_isDamaged = false;
    m_pending.clear();
  }

private:
  /// Brings m_root up to the file at path plus the pending changes. FALSE when the file
  /// exists but cannot be read (m_root then holds the pending changes alone).
  bool Sync(const std::string& path)
  {
    if (!m_pending.empty() && path != m_pendingPath)
      Flush();  // changes made for another configuration folder go there first
    FileId now;
    struct stat st;
    if (!path.empty() && stat(path.c_str(), &st) == 0)
      now = FileId::Of(st);
    if (m_valid && path == m_path && now == m_id)
      return true;
    bool ok = Load(path);
    if (!ok) {
      m_root = std::make_unique<Key>();
      m_valid = false;
    }
    Replay();
    return ok;
  }

  void Replay()
  {
    for (const Change& c : m_pending) {
      bool changed = false;
      c(*m_root, changed);
    }
  }

  template <class F>
  LONG Locked(const std::string& path, F&& f)
  {
    int lock = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0)
      return ERROR_CANTWRITE;
    while (flock(lock, LOCK_EX) != 0) {
      if (errno != EINTR) {
        ::close(lock);
        return ERROR_CANTWRITE;
      }
    }
    LONG rc = f();
    ::close(lock);  // releases the lock
    return rc;
  }

  /// Under the lock: re-reads the file, applies the pending changes and then apply (when
  /// given), and replaces the file when anything changed. syncFolder makes the rename
  /// durable at once; a batch does that once for all its files.
  LONG ModifyLocked(const std::string& path, const Change* apply, bool* changedOut, bool syncFolder)
  {
    if (!Load(path)) {
      m_valid = false;
      m_root = std::make_unique<Key>();
      Replay();
      return ERROR_CANTREAD;
    }
    Replay();
    bool changed = !m_pending.empty();
    LONG rc = ERROR_SUCCESS;
    if (apply) {
      bool mine = false;
      rc = (*apply)(*m_root, mine);
      if (changedOut)
        *changedOut = mine;
      if (mine && rc != ERROR_SUCCESS)
        m_valid = false;  // drop the failed change's traces from memory
      if (rc != ERROR_SUCCESS)
        return rc;
      changed = changed || mine;
    }
    if (!changed)
      return rc;
    if (m_isDamaged) {
      if (!WriteReplacing(path + ".damaged", m_damaged)) {
        m_valid = false;
        return ERROR_CANTWRITE;
      }
      m_isDamaged = false;
      m_damaged.clear();
    }
    if (!WriteReplacing(path, Serialize(*m_root))) {
      m_valid = false;  // the next read gives the file again, with the pending changes
      return ERROR_CANTWRITE;
    }
    m_pending.clear();
    if (syncFolder)
      ForceFolderToDisk(FolderOf(path));
    // Hold the version just written, so that the next read need not parse it again.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (fd >= 0 && fstat(fd, &st) == 0) {
      CloseHeld();
      m_fd = fd;
      m_id = FileId::Of(st);
      m_path = path;
      m_valid = true;
    } else {
      if (fd >= 0)
        ::close(fd);
      m_valid = false;
    }
    return ERROR_SUCCESS;
  }

  /// Reads and parses the file; a missing file is an empty store. FALSE when it exists but
  /// cannot be read.
  bool Load(const std::string& path)
  {
    if (path.empty())
      return false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      if (errno != ENOENT)
        return false;
      CloseHeld();
      m_root = std::make_unique<Key>();
      m_id = FileId();
      m_path = path;
      m_valid = true;
      m_isDamaged = false;
      m_damaged.clear();
      return true;
    }
    struct stat st;
    std::string bytes;
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    for (char buf[65536]; ok;) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR)
        continue;
      if (n <= 0) {
        ok = n == 0;
        break;
      }
      bytes.append(buf, static_cast<size_t>(n));
    }
    if (!ok) {
      ::close(fd);
      return false;
    }
    Parsed p = Parse(bytes);
    CloseHeld();
    m_fd = fd;
    m_id = FileId::Of(st);
    m_path = path;
    m_valid = true;
    m_root = std::move(p.root);
    m_isDamaged = p.badLines > 0;
    m_damaged = m_isDamaged ? std::move(bytes) : std::string();
    if (m_isDamaged) {
      // Required by the store's contract: each damaged version of a file is reported once.
      TraceReportOnce(TR_REGISTRY, (path + m_id.Key()).c_str(),
                      "registry store %s: skipped %d line(s) that cannot be read, the first at line %d; "
                      "the file is kept as %s.damaged before its next change",
                      path.c_str(), p.badLines, p.firstBad, path.c_str());
    }
    return true;
  }

  void CloseHeld()
  {
    if (m_fd >= 0)
      ::close(m_fd);
    m_fd = -1;
  }

  std::string m_fileName;
  std::string m_path;   ///< the file m_root was read from
  bool m_valid = false; ///< m_root and m_id describe m_path as it is on disk
  FileId m_id;
  int m_fd = -1;        ///< the version read, held so that its inode number stays taken
  std::unique_ptr<Key> m_root = std::make_unique<Key>();
  bool m_isDamaged = false;
  std::string m_damaged;  ///< the damaged file as read, kept before the next change
  std::vector<Change> m_pending;  ///< the batch's changes not yet in the file
  std::string m_pendingPath;      ///< the file they belong to
};

// ---- Handles ------------------------------------------------------------------------------

std::mutex g_mutex;
std::unordered_set<HKEY__*> g_handles;
int g_batchDepth = 0;
pid_t g_batchOwner = 0;  ///< the process whose batch it is; a forked child does not write it

bool FlushAllLocked();

/// Writes a batch still open when the process ends through exit() or the end of main.
struct CFlushAtExit
{
  ~CFlushAtExit()
  {
    std::lock_guard<std::mutex> guard(g_mutex);
    if (getpid() == g_batchOwner && !FlushAllLocked())
      std::fputs("registry store: the last settings could not be saved\n", stderr);
  }
};

CRegistryStore& Store(RootId root)
{
  static CRegistryStore classes("registry-classes.txt");
  static CRegistryStore user("registry-user.txt");
  static CFlushAtExit flushAtExit;  // made after the stores, so it runs before they go
  return root == kClasses ? classes : user;
}

/// A forked child starts outside its parent's batch: the parent writes that batch itself.
void DropInheritedBatch()
{
  if (g_batchOwner == 0 || g_batchOwner == getpid())
    return;
  g_batchDepth = 0;
  g_batchOwner = 0;
  Store(kClasses).DropPending();
  Store(kUser).DropPending();
}

CRegistryStore& StoreOf(RootId root)
{
  DropInheritedBatch();
  return Store(root);
}

/// Writes every store's pending changes, then makes the renames durable with one sync of
/// each folder written to.
bool FlushAllLocked()
{
  std::string folders[2];
  bool ok = StoreOf(kClasses).Flush(&folders[0]);
  ok = StoreOf(kUser).Flush(&folders[1]) && ok;
  for (int i = 0; i < 2; ++i)
    if (!folders[i].empty() && (i == 0 || folders[i] != folders[0]))
      ForceFolderToDisk(folders[i]);
  return ok;
}

/// HKEY_LOCAL_MACHINE: always empty.
Key& MachineRoot()
{
  static Key empty;
  return empty;
}

bool Resolve(HKEY h, HKEY__& out)
{
  if (h == HKEY_CLASSES_ROOT || h == HKEY_CURRENT_USER) {
    out = {h == HKEY_CLASSES_ROOT ? kClasses : kUser, {}, true, true};
    return true;
  }
  if (h == HKEY_LOCAL_MACHINE) {
    out = {kMachine, {}, true, false};
    return true;
  }
  if (!g_handles.count(h))
    return false;
  out = *h;
  return true;
}

bool GrantsRead(REGSAM sam)
{
  return sam & (KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY | GENERIC_READ | GENERIC_ALL | MAXIMUM_ALLOWED);
}

bool GrantsWrite(REGSAM sam)
{
  return sam & (KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK | DELETE | GENERIC_WRITE | GENERIC_ALL |
                MAXIMUM_ALLOWED);
}

/// The names of a sub key path, empty components skipped.
std::vector<std::string> SplitPath(LPCSTR sub)
{
  std::vector<std::string> names;
  std::string_view s = sub ? sub : "";
  for (size_t at = 0; at <= s.size();) {
    size_t sep = std::min(s.find('\\', at), s.size());
    if (sep > at)
      names.emplace_back(s.substr(at, sep - at));
    at = sep + 1;
  }
  return names;
}

std::vector<std::string> FoldAll(const std::vector<std::string>& names)
{
  std::vector<std::string> folded;
  for (const auto& n : names)
    folded.push_back(Fold(n));
  return folded;
}

/// The key a handle names, in the store as it is now; NULL when it was deleted.
Key* KeyOf(const HKEY__& h)
{
  Key& root = h.root == kMachine ? MachineRoot() : StoreOf(h.root).Current();
  return FindPath(root, h.path);
}

HKEY NewHandle(RootId root, std::vector<std::string> path, bool canRead, bool canWrite)
{
  HKEY h = new HKEY__{root, std::move(path), canRead, canWrite};
  g_handles.insert(h);
  return h;
}

/// Copies data into a caller's buffer of *pcb bytes, or says how many it needs.
template <class Size>
LONG CopyOut(const std::string& data, void* buf, Size* pcb)
{
  if (!pcb)
    return ERROR_SUCCESS;
  Size need = static_cast<Size>(data.size());
  if (!buf) {
    *pcb = need;
    return ERROR_SUCCESS;
  }
  if (*pcb < need) {
    *pcb = need;
    return ERROR_MORE_DATA;
  }
  std::memcpy(buf, data.data(), data.size());
  *pcb = need;
  return ERROR_SUCCESS;
}

} // namespace


LONG RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD, LPCSTR, DWORD, REGSAM samDesired,
                     const SECURITY_ATTRIBUTES*, PHKEY phkResult, LPDWORD lpdwDisposition)
{
  if (phkResult)
    *phkResult = nullptr;
  if (!phkResult || !lpSubKey)
    return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> guard(g_mutex);
  HKEY__ h;
  if (!Resolve(hKey, h))
    return ERROR_INVALID_HANDLE;
  std::vector<std::string> names = SplitPath(lpSubKey);
  bool canRead = GrantsRead(samDesired), canWrite = GrantsWrite(samDesired);
  if (h.root == kMachine) {
    if (!names.empty() || GrantsWrite(samDesired & ~MAXIMUM_ALLOWED))
      return ERROR_ACCESS_DENIED;
    *phkResult = NewHandle(kMachine, {}, canRead, false);
    if (lpdwDisposition)
      *lpdwDisposition = REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
  }
  std::vector<std::string> below = FoldAll(names);
  Key* base = KeyOf(h);
  if (!base)
    return ERROR_KEY_DELETED;
  bool created = false;
  if (!FindPath(*base, below)) {
    if (!h.canWrite)
      return ERROR_ACCESS_DENIED;
    LONG rc = StoreOf(h.root).Modify(
      [at = h.path, names](Key& root, bool& changed) {
        Key* k = FindPath(root, at);
        if (!k)
          return ERROR_KEY_DELETED;
        for (const auto& n : names)
          k = &k->Child(n, changed);
        return ERROR_SUCCESS;
      },
      g_batchDepth > 0, &created);
    if (rc != ERROR_SUCCESS)
      return rc;
  }
  std::vector<std::string> path = h.path;
  path.insert(path.end(), below.begin(), below.end());
  *phkResult = NewHandle(h.root, std::move(path), canRead, canWrite);
  if (lpdwDisposition)
    *lpdwDisposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  return ERROR_SUCCESS;
}

LONG RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD, REGSAM samDesired, PHKEY phkResult)
{
  if (phkResult)
    *phkResult = nullptr;
  if (!phkResult)
    return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> guard(g_mutex);
  HKEY__ h;
  if (!Resolve(hKey, h))
    return ERROR_INVALID_HANDLE;
  std::vector<std::string> below = FoldAll(SplitPath(lpSubKey));
  bool canRead = GrantsRead(samDesired), canWrite = GrantsWrite(samDesired);
  if (h.root == kMachine) {
    if (!below.empty())
      return ERROR_FILE_NOT_FOUND;
    if (GrantsWrite(samDesired & ~MAXIMUM_ALLOWED))
      return ERROR_ACCESS_DENIED;
    *phkResult = NewHandle(kMachine, {}, canRead, false);
    return ERROR_SUCCESS;
  }
  Key* base = KeyOf(h);
  if (!base)
    return ERROR_KEY_DELETED;
  if (!FindPath(*base, below))
    return ERROR_FILE_NOT_FOUND;
  std::vector<std::string> path = h.path;
  path.insert(path.end(), below.begin(), below.end());
  *phkResult = NewHandle(h.root, std::move(path), canRead, canWrite);
  return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY hKey)
{
  if (hKey == HKEY_CLASSES_ROOT || hKey == HKEY_CURRENT_USER || hKey == HKEY_LOCAL_MACHINE)
    return ERROR_SUCCESS;
  std::lock_guard<std::mutex> guard(g_mutex);
  if (!g_handles.erase(hKey))
    return ERROR_INVALID_HANDLE;
  delete hKey;
  return ERROR_SUCCESS;
}

namespace {

/// The key a readable handle names, or the error that stops a read.
LONG ReadableKey(HKEY hKey, Key*& k)
{
  HKEY__ h;
  if (!Resolve(hKey, h))
    return ERROR_INVALID_HANDLE;
  if (!h.canRead)
    return ERROR_ACCESS_DENIED;
  k = KeyOf(h);
  return k ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

/// The handle of a change, or the error that stops one.
LONG WritableHandle(HKEY hKey, HKEY__& h)
{
  if (!Resolve(hKey, h))
    return ERROR_INVALID_HANDLE;
  return h.canWrite ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

/// Sets one value of the key a writable handle names (after creating sub key names below it).
LONG SetValueLocked(HKEY hKey, const std::vector<std::string>& names, LPCSTR lpValueName, DWORD type,
                    std::string data)
{
  HKEY__ h;
  if (LONG rc = WritableHandle(hKey, h); rc != ERROR_SUCCESS)
    return rc;
  return StoreOf(h.root).Modify(
    [at = h.path, names, name = std::string(lpValueName ? lpValueName : ""), type, data = std::move(data)](
      Key& root, bool& changed) {
      Key* k = FindPath(root, at);
      if (!k)
        return ERROR_KEY_DELETED;
      for (const auto& n : names)
        k = &k->Child(n, changed);
      if (k->Set(name, type, data))
        changed = true;
      return ERROR_SUCCESS;
    },
    g_batchDepth > 0);
}

} // namespace

LONG RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData, DWORD cbData)
{
  if (!lpData && cbData)
    return ERROR_INVALID_PARAMETER;
  std::string_view bytes(reinterpret_cast<const char*>(lpData), lpData ? cbData : 0);
  std::lock_guard<std::mutex> guard(g_mutex);
  return SetValueLocked(hKey, {}, lpValueName, dwType, Canonical(dwType, bytes));
}

LONG RegSetValueA(HKEY hKey, LPCSTR lpSubKey, DWORD dwType, LPCSTR lpData, DWORD)
{
  if (dwType != REG_SZ || !lpData)
    return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> guard(g_mutex);
  return SetValueLocked(hKey, SplitPath(lpSubKey), nullptr, REG_SZ, Canonical(REG_SZ, lpData));
}

LONG RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData)
{
  if (lpData && !lpcbData)
    return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> guard(g_mutex);
  Key* k = nullptr;
  if (LONG rc = ReadableKey(hKey, k); rc != ERROR_SUCCESS)
    return rc;
  const Value* v = k->FindValue(Fold(lpValueName ? lpValueName : ""));
  if (!v)
    return ERROR_FILE_NOT_FOUND;
  if (lpType)
    *lpType = v->type;
  return CopyOut(v->data, lpData, lpcbData);
}

LONG RegQueryValueA(HKEY hKey, LPCSTR lpSubKey, LPSTR lpData, PLONG lpcbData)
{
  if (lpData && !lpcbData)
    return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> guard(g_mutex);
  HKEY__ h;
  if (!Resolve(hKey, h))
    return ERROR_INVALID_HANDLE;
  std::vector<std::string> names = SplitPath(lpSubKey);
  if (names.empty() && !h.canRead)
    return ERROR_ACCESS_DENIED;
  Key* base = KeyOf(h);
  if (!base)
    return ERROR_KEY_DELETED;
  Key* k = FindPath(*base, FoldAll(names));
  if (!k)
    return ERROR_FILE_NOT_FOUND;
  static const std::string kEmpty(1, '\0');
  const Value* v = k->FindValue("");
  if (v && v->type != REG_SZ && v->type != REG_EXPAND_SZ)
    return ERROR_INVALID_DATA;
  if (lpcbData && *lpcbData < 0)
    *lpcbData = 0;
  return CopyOut(v ? v->data : kEmpty, lpData, lpcbData);
}

LONG RegDeleteKeyA(HKEY hKey, LPCSTR lpSubKey)
{
  std::vector<std::string> names = SplitPath(lpSubKey);
  if (names.empty())
    return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> guard(g_mutex);
  HKEY__ h;
  if (LONG rc = WritableHandle(hKey, h); rc != ERROR_SUCCESS)
    return rc;
  std::vector<std::string> folded = FoldAll(names);
  return StoreOf(h.root).Modify(
    [at = h.path, folded](Key& root, bool& changed) {
    Key* base = FindPath(root, at);
    if (!base)
      return ERROR_KEY_DELETED;
    Key* parent = FindPath(*base, folded, folded.size() - 1);
    Key* k = parent ? parent->Find(folded.back()) : nullptr;
    if (!k)
      return ERROR_FILE_NOT_FOUND;
    if (!k->subkeys.empty())
      return ERROR_ACCESS_DENIED;
    parent->Remove(folded.back());
    changed = true;
    return ERROR_SUCCESS;
  },
    g_batchDepth > 0);
}

LONG RegDeleteValueA(HKEY hKey, LPCSTR lpValueName)
{
  std::lock_guard<std::mutex> guard(g_mutex);
  HKEY__ h;
  if (LONG rc = WritableHandle(hKey, h); rc != ERROR_SUCCESS)
    return rc;
  std::string folded = Fold(lpValueName ? lpValueName : "");
  return StoreOf(h.root).Modify(
    [at = h.path, folded](Key& root, bool& changed) {
      Key* k = FindPath(root, at);
      if (!k)
        return ERROR_KEY_DELETED;
      if (!k->Unset(folded))
        return ERROR_FILE_NOT_FOUND;
      changed = true;
      return ERROR_SUCCESS;
    },
    g_batchDepth > 0);
}

namespace {

void NoClass(LPSTR lpClass, LPDWORD lpcchClass)
{
  if (lpClass && lpcchClass && *lpcchClass > 0)
    lpClass[0] = '\0';
  if (lpcchClass)
    *lpcchClass = 0;
}

} // namespace

LONG RegEnumKeyExA(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD, LPSTR lpClass,
                   LPDWORD lpcchClass, PFILETIME)
{
  if (!lpName || !lpcchName)
    return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> guard(g_mutex);
  Key* k;
  if (LONG rc = ReadableKey(hKey, k); rc != ERROR_SUCCESS)
    return rc;
  if (dwIndex >= k->subkeys.size())
    return ERROR_NO_MORE_ITEMS;
  const std::string& name = k->subkeys[dwIndex]->name;
  if (*lpcchName < name.size() + 1) {
    *lpcchName = static_cast<DWORD>(name.size() + 1);
    return ERROR_MORE_DATA;
  }
  std::memcpy(lpName, name.c_str(), name.size() + 1);
  *lpcchName = static_cast<DWORD>(name.size());
  NoClass(lpClass, lpcchClass);
  return ERROR_SUCCESS;
}

LONG RegEnumKeyA(HKEY hKey, DWORD dwIndex, LPSTR lpName, DWORD cchName)
{
  return RegEnumKeyExA(hKey, dwIndex, lpName, &cchName, nullptr, nullptr, nullptr, nullptr);
}

LONG RegEnumValueA(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName, LPDWORD, LPDWORD lpType,
                   LPBYTE lpData, LPDWORD lpcbData)
{
  if (!lpValueName || !lpcchValueName || (lpData && !lpcbData))
    return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> guard(g_mutex);
  Key* k;
  if (LONG rc = ReadableKey(hKey, k); rc != ERROR_SUCCESS)
    return rc;
  if (dwIndex >= k->values.size())
    return ERROR_NO_MORE_ITEMS;
  const Value& v = k->values[dwIndex];
  if (lpType)
    *lpType = v.type;
  DWORD nameNeed = static_cast<DWORD>(v.name.size() + 1), dataNeed = static_cast<DWORD>(v.data.size());
  if (*lpcchValueName < nameNeed || (lpData && *lpcbData < dataNeed)) {
    *lpcchValueName = nameNeed;
    if (lpcbData)
      *lpcbData = dataNeed;
    return ERROR_MORE_DATA;
  }
  std::memcpy(lpValueName, v.name.c_str(), nameNeed);
  *lpcchValueName = nameNeed - 1;
  return CopyOut(v.data, lpData, lpcbData);
}

LONG RegQueryInfoKeyA(HKEY hKey, LPSTR lpClass, LPDWORD lpcchClass, LPDWORD, LPDWORD lpcSubKeys,
                      LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
                      LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen, LPDWORD lpcbSecurityDescriptor,
                      PFILETIME)
{
  std::lock_guard<std::mutex> guard(g_mutex);
  Key* k;
  if (LONG rc = ReadableKey(hKey, k); rc != ERROR_SUCCESS)
    return rc;
  size_t maxSub = 0, maxName = 0, maxData = 0;
  for (const auto& s : k->subkeys)
    maxSub = std::max(maxSub, s->name.size());
  for (const Value& v : k->values) {
    maxName = std::max(maxName, v.name.size());
    maxData = std::max(maxData, v.data.size());
  }
  NoClass(lpClass, lpcchClass);
  auto put = [](LPDWORD p, size_t n) {
    if (p)
      *p = static_cast<DWORD>(n);
  };
  put(lpcSubKeys, k->subkeys.size());
  put(lpcbMaxSubKeyLen, maxSub);
  put(lpcbMaxClassLen, 0);
  put(lpcValues, k->values.size());
  put(lpcbMaxValueNameLen, maxName);
  put(lpcbMaxValueLen, maxData);
  put(lpcbSecurityDescriptor, 0);
  return ERROR_SUCCESS;
}

CString RegistryStoreFile(HKEY hRoot)
{
  if (hRoot != HKEY_CLASSES_ROOT && hRoot != HKEY_CURRENT_USER)
    return CString();
  std::lock_guard<std::mutex> guard(g_mutex);
  return CString(StoreOf(hRoot == HKEY_CLASSES_ROOT ? kClasses : kUser).Path());
}

void RegistryBeginBatch()
{
  std::lock_guard<std::mutex> guard(g_mutex);
  DropInheritedBatch();
  if (g_batchDepth++ == 0)
    g_batchOwner = getpid();
}

BOOL RegistryEndBatch()
{
  std::lock_guard<std::mutex> guard(g_mutex);
  DropInheritedBatch();
  if (g_batchDepth == 0)
    return TRUE;
  if (--g_batchDepth > 0)
    return TRUE;
  return FlushAllLocked() ? TRUE : FALSE;
}

BOOL RegistryFlush()
{
  std::lock_guard<std::mutex> guard(g_mutex);
  return FlushAllLocked() ? TRUE : FALSE;
}

unsigned long RegistryForcedFlushCountForTesting()
{
  return g_forcedFlushes.load();
}

void RegistryForgetStoresForTesting()
{
  std::lock_guard<std::mutex> guard(g_mutex);
  FlushAllLocked();  // as a program that ended normally would have
  StoreOf(kClasses).Forget();
  StoreOf(kUser).Forget();
}
