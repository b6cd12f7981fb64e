#pragma once
// Paths.h: reaching files through stored names as Windows would (ASCII case ignored,
// "\" as separator), joining folder and file texts, and sorted folder listings.

#include "platform/CString.h"

#include <vector>

/// The text of a stored or typed name made ready to reach a file: every "\" becomes "/".
/// The stored text itself is left as it is; only the copy used for the lookup changes.
CString StoredNameToPath(const CString& stored);

/// TRUE when the name begins with a drive ("C:") or a UNC prefix ("\\server"), which
/// cannot be resolved here, so such a file always counts as missing.
BOOL HasForeignRoot(const CString& stored);

/// Finds the file or folder that a stored or derived name reaches. The name (with "\"
/// read as "/") is tried exactly first; when it is missing, each missing component is
/// matched without ASCII case inside its folder, the first match in byte order winning.
/// Returns the path that exists, or an empty text when there is none (also for an empty
/// name, a drive or UNC prefix). A relative name stays relative to the current folder.
CString LookupPath(const CString& stored);

/// "Does it exist?" with the same lookup: Valves.TRS exists beside Valves.trs.
BOOL PathExists(const CString& stored);

/// TRUE when name ends in ext (given with its dot, e.g. ".trs"), ignoring ASCII case.
BOOL HasExtension(const CString& name, const char* ext);

/// Folder text + file name: one "/" is inserted when the folder is not empty and ends in
/// neither "/" nor "\". Nothing else is changed.
CString JoinPath(const CString& folder, const CString& name);

/// TRUE when name matches a search pattern of "*" (any run) and "?" (one byte), ignoring
/// ASCII case. "*.*" matches every name, with or without a dot, as the Windows search did.
BOOL MatchesPattern(const CString& name, const char* pattern);

/// One entry of a folder listing.
struct CFolderEntry
{
  CString m_strName;          ///< the entry's name as the file system gives it
  CString m_strPath;          ///< JoinPath(folder, name) of the folder found by the lookup
  BOOL m_bDirectory = FALSE;  ///< a folder, or a link to one
};

/// The entries of a folder (found through LookupPath) whose names match the pattern,
/// without "." and "..", sorted by name without ASCII case, then by bytes.
/// A missing or unreadable folder gives no entries.
std::vector<CFolderEntry> ListFolder(const CString& folder, const char* pattern = "*");

/// The order of ListFolder: negative, zero or positive as a sorts before, with or after b.
int CompareFileNames(const CString& a, const CString& b);
