#pragma once
// ToolBoxIndex.h: the toolbox page index (index.dat of the Shapes folder), its three
// rewrites and the naming of page files; headless, shared with the designer.
//
// index.dat holds one page a line, "number#file name", the file relative to the Shapes folder.
// Lines are written with CR LF; LF alone is read as well. The number is the count of lines a
// writer kept before it appended its own and is never read back: the reader numbers the pages.

#include "platform/CString.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// The first id the reader gives a page entry; the next entries count up from it.
inline constexpr int TOOLBOX_FIRST_ENTRY_ID = 100;

/// One page entry of the index as the reader numbers it.
struct CToolBoxIndexEntry
{
  CString m_strNumber;    ///< the text before the line's last "#"
  CString m_strFileName;  ///< the text after it: the page file, relative to the Shapes folder
  int m_nId = 0;          ///< TOOLBOX_FIRST_ENTRY_ID, then one more for each accepted entry
};

/// The lines of an index file and the rewrites that the page commands make of them.
class CToolBoxIndex
{
public:
  /// One non-empty line, trimmed at both ends.
  struct Line
  {
    std::string m_raw;      ///< the trimmed bytes as stored
    BOOL m_bDecoded = TRUE; ///< FALSE when the bytes are neither UTF-8 nor code page 936
    CString m_strText;      ///< UTF-8 text; the raw bytes when not decoded
    CString m_strNumber;    ///< before the last "#" (all of the text when there is none)
    CString m_strFileName;  ///< after the last "#"; empty without one
    /// A line that names a page: decoded, with both parts non-empty.
    BOOL IsEntry() const { return m_bDecoded && !m_strNumber.IsEmpty() && !m_strFileName.IsEmpty(); }
    /// Both parts non-empty, decoded or not; the rewrites that drop bad lines keep these.
    BOOL HasBothParts() const { return !m_strNumber.IsEmpty() && !m_strFileName.IsEmpty(); }
  };

  /// Tells whether an index file name names a given page file.
  using NameMatch = std::function<BOOL(const CString& strIndexFileName)>;

  CToolBoxIndex() = default;

  /// Splits bytes into lines at LF (a CR before it is dropped with the trimming), trims
  /// white space at both ends and skips empty lines. A line that is not UTF-8 is decoded as
  /// code page 936; one that is neither is kept as bytes but names no page.
  static CToolBoxIndex FromBytes(std::string_view bytes);

  /// The index file to read: index.dat of the Shapes folders (the user folder first, names
  /// matched as stored names are), or empty when there is none.
  static CString GetReadPath();
  /// The index file to write: the one of the Shapes write folder (an existing file whose name
  /// differs only in case is written over), else that folder's index.dat.
  static CString GetWritePath();

  /// Reads GetReadPath(). FALSE, with no lines, when there is no index or it cannot be read.
  /// Lines that cannot be decoded are reported on standard error, once for each index file.
  BOOL Load();
  /// Writes the lines, each followed by CR LF, through a temporary file renamed over
  /// GetWritePath() (its folder is made first). On failure the old index is left as it was
  /// and FALSE is returned, with the reason in *pError when given.
  BOOL Save(CString* pError = nullptr) const;

  const std::vector<Line>& GetLines() const { return m_lines; }
  /// The number of lines that could not be decoded.
  int GetUndecodedCount() const;
  /// The page entries in line order, numbered from TOOLBOX_FIRST_ENTRY_ID.
  std::vector<CToolBoxIndexEntry> GetEntries() const;
  /// The lines as written: each line's text (its bytes when undecoded) and CR LF.
  std::string ToBytes() const;

  // ---- the three rewrites; each turns the lines read into the lines to write ---------------

  /// A page saved under a new file name: every line is kept, then "count#file" is appended,
  /// count being the number of kept lines, unless a kept entry already names the file.
  void ApplySave(const CString& strFileName, const NameMatch& namesFile);
  /// A page opened from the Shapes folder: lines with both parts are kept, then "count#file"
  /// is appended unless a kept entry already names the file.
  void ApplyOpen(const CString& strFileName, const NameMatch& namesFile);
  /// A page removed: lines with both parts are kept, except the entries that name its file.
  void ApplyRemove(const NameMatch& namesFile);

private:
  void AppendUnlessListed(const CString& strFileName, const NameMatch& namesFile);

  std::vector<Line> m_lines;
};

/// A match for index names that reach the file at strPath through the Shapes folders: the
/// same file when both exist, else the same path without ASCII case.
CToolBoxIndex::NameMatch ToolBoxFileMatch(const CString& strPath);

// ---- page names ---------------------------------------------------------------------------

/// The text after a path's last "\" or "/", whichever is later; the whole path without either.
CString ToolBoxFileNameOfPath(const CString& strPath);
/// A page's caption from its file name: the name less its last four characters (characters,
/// not bytes); empty for a shorter name.
CString ToolBoxCaptionOfFileName(const CString& strFileName);
/// A typed page name: a name ending in ".trs" (any case) is the file name as typed and its
/// caption is the name less the ending; any other name is the caption and gets ".trs".
void ToolBoxNamesFromTyped(const CString& strTyped, CString& strFileName, CString& strCaption);

/// Where a page file named in the index or typed by the user is read: the first match in the
/// Shapes folders, else the path it would have in the write folder (which then does not exist).
CString ToolBoxPageReadPath(const CString& strFileName);
/// Where a new page file of that name is written: in the Shapes write folder.
CString ToolBoxPageWritePath(const CString& strFileName);
/// TRUE when a page file of that name is in a Shapes folder (names matched without case).
BOOL ToolBoxPageFileExists(const CString& strFileName);
