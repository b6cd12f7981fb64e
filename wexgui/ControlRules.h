#pragma once
// ControlRules.h: the selection, sorted-insertion and clamping rules of the control stand-ins,
// kept free of the window toolkit so they can be tested headless.

#include "platform/CString.h"

#include <vector>

namespace wexctl {

/// Order of sorted list boxes and combo boxes: without ASCII case first, then by bytes.
int CompareItems(const CString& a, const CString& b);

/// Where a sorted list puts text: before the first entry that compares greater, so equal
/// entries keep the order they were added in.
int SortedInsertIndex(const std::vector<CString>& items, const CString& text);

/// Select-string search (LB_SELECTSTRING, CB_SELECTSTRING): starting after nStartAfter
/// (-1: from the top) and wrapping round, the first entry equal to text (exact, with case);
/// when none is equal, the first entry that begins with text without ASCII case. Empty text,
/// or no match, gives -1.
int FindSelectString(const std::vector<CString>& items, int nStartAfter, const CString& text);

/// FindString: the first entry after nStartAfter (wrapping) that begins with text, without
/// ASCII case; an empty text matches the first entry searched. -1 when none.
int FindPrefix(const std::vector<CString>& items, int nStartAfter, const CString& text);

/// FindStringExact: the first entry after nStartAfter (wrapping) equal to text without ASCII
/// case. -1 when none.
int FindExact(const std::vector<CString>& items, int nStartAfter, const CString& text);

/// A spin position clamped to its range; the range may be given either way round.
int ClampToRange(int nPos, int nLower, int nUpper);

/// Parses the integer of a spin control's buddy text (blanks and thousands separators
/// allowed); FALSE when the text holds no number.
BOOL ParseBuddyInt(const CString& text, int& nValue);

} // namespace wexctl
