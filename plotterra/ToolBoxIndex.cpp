// ToolBoxIndex.cpp: reading, rewriting and naming of toolbox page files.

#include "plotterra/ToolBoxIndex.h"

#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "platform/File.h"
#include "platform/Folders.h"
#include "platform/Paths.h"
#include "platform/Trace.h"
#include "platform/Utf8.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <set>

namespace {

// Turns index bytes into trimmed Line records, each split at its last "#", and turns the records
// back into CR LF text. The Apply rewrites change the records in memory only; the disk is
// untouched until Save. Load looks through the folders that may be read, while Save writes to the
// one write folder, so the two may use different files. The free functions at the end map page
// names to captions and paths, and build the matcher with which the rewrites recognise a page
// file.
constexpr const char* kIndexName = "index.dat";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view TrimBytes(std::string_view s)
{
  while (!s.empty() && IsBlank(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back()))
    s.remove_suffix(1);
  return s;
}

// Only the last "#" separates: "3#4#x.trs" gives number "3#4" and file "x.trs". A line without one
// becomes all number, and its empty file name keeps it from being an entry.
void SplitAtLastHash(const CString& text, CString& number, CString& fileName)
{
  const int at = text.ReverseFind('#');
  if (at < 0) {
    number = text;
    fileName.Empty();
    return;
  }
  number = text.Left(at);
  fileName = text.Mid(at + 1);
}

CToolBoxIndex::Line MakeLine(std::string_view bytes)
{
  CToolBoxIndex::Line line;
  line.m_raw.assign(bytes);
  CString text;
  line.m_bDecoded = DecodeUtf8OrCP936(bytes, text);
  // Raw bytes are split as well, so an undecoded line can still have both parts and survive
  // ApplyOpen and ApplyRemove, though it never counts as an entry.
  line.m_strText = line.m_bDecoded ? text : CString(line.m_raw);
  SplitAtLastHash(line.m_strText, line.m_strNumber, line.m_strFileName);
  return line;
}

bool SameFile(const CString& a, const CString& b)
{
  struct stat sa {}, sb {};
  // Device and inode identify the file itself, so different spellings of a path, or links to one
  // file, compare equal.
  return ::stat(a, &sa) == 0 && ::stat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool Exists(const CString& path)
{
  struct stat st {};
  return !path.IsEmpty() && ::stat(path, &st) == 0;
}

} // namespace

CToolBoxIndex CToolBoxIndex::FromBytes(std::string_view bytes)
{
  CToolBoxIndex index;
  size_t at = 0;
  while (at < bytes.size()) {
    size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos)
      end = bytes.size();
    std::string_view text = TrimBytes(bytes.substr(at, end - at));
    // Without a final LF, end is the size, so this steps past it and ends the loop.
    at = end + 1;
    if (!text.empty())
      index.m_lines.push_back(MakeLine(text));
  }
  return index;
}

CString CToolBoxIndex::GetReadPath() { return FindShapesFile(kIndexName); }

CString CToolBoxIndex::GetWritePath()
{
  const CString folder = GetShapesFolder();
  if (folder.IsEmpty())
    return CString();
  const CString exact = JoinPath(folder, kIndexName);
  // An index written on Windows may be named INDEX.DAT; it is the same file there.
  const CString found = LookupPath(exact);
  return found.IsEmpty() ? exact : found;
}

BOOL CToolBoxIndex::Load()
{
  m_lines.clear();
  const CString path = GetReadPath();
  std::string bytes;
  if (path.IsEmpty() || !ReadFileContents(path, bytes))
    return FALSE;
  *this = FromBytes(bytes);
  // Every rewrite reads the index again and keeps such lines, so each file is reported once.
  if (const int bad = GetUndecodedCount(); bad > 0)
    TraceReportOnce(TR_TOOLBOX, path.GetString(),
                    "toolbox index %s: %d line(s) are neither UTF-8 nor code page 936 and name no page",
                    path.GetString(), bad);
  return TRUE;
}

BOOL CToolBoxIndex::Save(CString* pError) const
{
  const CString path = GetWritePath();
  CString folder = GetShapesFolder();
  if (path.IsEmpty() || !EnsureFolder(folder)) {
    if (pError)
      *pError = "The Shapes folder cannot be made.";
    return FALSE;
  }
  CFileException error;
  if (!ReplaceFileContents(path, ToBytes(), &error)) {
    if (pError)
      *pError = error.GetErrorMessage();
    return FALSE;
  }
  return TRUE;
}

int CToolBoxIndex::GetUndecodedCount() const
{
  return static_cast<int>(std::count_if(m_lines.begin(), m_lines.end(), [](const Line& l) { return !l.m_bDecoded; }));
}

std::vector<CToolBoxIndexEntry> CToolBoxIndex::GetEntries() const
{
  std::vector<CToolBoxIndexEntry> entries;
  // Advances only for entries: an entry, a bad line and another entry give ids 100 and 101,
  // without a gap.
  int id = TOOLBOX_FIRST_ENTRY_ID;
  for (const Line& line : m_lines)
    if (line.IsEntry())
      entries.push_back({line.m_strNumber, line.m_strFileName, id++});
  return entries;
}

std::string CToolBoxIndex::ToBytes() const
{
  std::string bytes;
  for (const Line& line : m_lines) {
    // A line read as code page 936 is written back as UTF-8; an undecoded one keeps its exact
    // bytes.
    bytes += line.m_bDecoded ? line.m_strText.Str() : line.m_raw;
    bytes += "\r\n";
  }
  return bytes;
}

void CToolBoxIndex::AppendUnlessListed(const CString& strFileName, const NameMatch& namesFile)
{
  const bool listed = std::any_of(m_lines.begin(), m_lines.end(), [&](const Line& l) {
    return l.IsEntry() && (l.m_strFileName == strFileName || (namesFile && namesFile(l.m_strFileName)));
  });
  if (listed)
    return;
  CString text;
  // With three lines present the new one reads "3#name". After removals a number can repeat, which
  // does no harm because GetEntries numbers pages by position.
  text.Format("%u#%s", static_cast<unsigned>(m_lines.size()), strFileName.GetString());
  m_lines.push_back(MakeLine(text.Str()));
}

void CToolBoxIndex::ApplySave(const CString& strFileName, const NameMatch& namesFile)
{
  AppendUnlessListed(strFileName, namesFile);
}

void CToolBoxIndex::ApplyOpen(const CString& strFileName, const NameMatch& namesFile)
{
  // Pruning comes before the append, so the new line's number counts only the lines kept.
  std::erase_if(m_lines, [](const Line& l) { return !l.HasBothParts(); });
  AppendUnlessListed(strFileName, namesFile);
}

void CToolBoxIndex::ApplyRemove(const NameMatch& namesFile)
{
  std::erase_if(m_lines, [&](const Line& l) {
    // The matcher sees decoded entries only; an empty one removes just the lines that lack a part.
    return !l.HasBothParts() || (l.IsEntry() && namesFile && namesFile(l.m_strFileName));
  });
}

CToolBoxIndex::NameMatch ToolBoxFileMatch(const CString& strPath)
{
  // The path is captured by value, so the matcher may outlive the argument. Files are looked up at
  // each call, so the answer follows the disk: once the page file is deleted, the path comparison
  // below decides.
  return [strPath](const CString& name) -> BOOL {
    if (strPath.IsEmpty() || name.IsEmpty())
      return FALSE;
    const CString found = FindShapesFile(name);
    if (!found.IsEmpty() && Exists(strPath))
      return SameFile(found, strPath);
    // One of them is missing: compare the paths the name would have.
    const CString wanted = StoredNameToPath(strPath);
    for (const CString& folder : GetShapesReadFolders())
      if (JoinPath(folder, StoredNameToPath(name)).CompareNoCase(wanted) == 0)
        return TRUE;
    return FALSE;
  };
}

CString ToolBoxFileNameOfPath(const CString& strPath)
{
  // ReverseFind gives -1 for a missing separator, so the larger index is the later one:
  // "C:\a/b.trs" has 2 and 4 and yields "b.trs".
  const int at = std::max(strPath.ReverseFind('\\'), strPath.ReverseFind('/'));
  return at < 0 ? strPath : strPath.Mid(at + 1);
}

CString ToolBoxCaptionOfFileName(const CString& strFileName)
{
  const int n = Utf8CharCount(strFileName);
  // Any last four characters go, whatever they are: "Gates.trs" has nine and gives "Gates", while
  // ".trs" has four and gives an empty caption.
  return n <= 4 ? CString() : Utf8Left(strFileName, n - 4);
}

void ToolBoxNamesFromTyped(const CString& strTyped, CString& strFileName, CString& strCaption)
{
  if (HasExtension(strTyped, ".trs")) {
    strFileName = strTyped;
    // The ending is four ASCII bytes, so cutting by byte length cannot split a character.
    strCaption = strTyped.Left(strTyped.GetLength() - 4);
  } else {
    strFileName = strTyped + ".trs";
    strCaption = strTyped;
  }
}

CString ToolBoxPageReadPath(const CString& strFileName)
{
  const CString found = FindShapesFile(strFileName);
  return found.IsEmpty() ? ToolBoxPageWritePath(strFileName) : found;
}

CString ToolBoxPageWritePath(const CString& strFileName)
{
  return JoinPath(GetShapesFolder(), StoredNameToPath(strFileName));
}

BOOL ToolBoxPageFileExists(const CString& strFileName)
{
  return !strFileName.IsEmpty() && !FindShapesFile(strFileName).IsEmpty();
}
