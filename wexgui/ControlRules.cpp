// ControlRules.cpp: list searches, sorted insertion and spin clamping.

#include "wexgui/ControlRules.h"

#include <algorithm>
#include <climits>

namespace wexctl {

namespace {

// Searches and orders string lists for list and combo boxes, and reads and limits spin values,
// without keeping any state between calls. The Find functions share one wrapping search and differ
// in how they compare an entry. SortedInsertIndex takes its order from CompareItems, so a list
// filled only through it stays sorted.
char Fold(char c)
{
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithNoCase(const CString& item, const CString& prefix)
{
  if (prefix.GetLength() > item.GetLength())
    return false;
  for (int i = 0; i < prefix.GetLength(); ++i)
    if (Fold(item[i]) != Fold(prefix[i]))
      return false;
  return true;
}

// Visits the entries after nStartAfter, wrapping round, until f returns true.
template <typename F>
int Search(const std::vector<CString>& items, int nStartAfter, F&& f)
{
  const int n = static_cast<int>(items.size());
  if (n == 0)
    return -1;
  // A start outside the list begins at the top. With three entries and nStartAfter 1 the order is
  // 2, 0, 1, so the starting entry itself is tried last.
  const int first = (nStartAfter < 0 || nStartAfter >= n) ? 0 : nStartAfter + 1;
  for (int k = 0; k < n; ++k) {
    const int i = (first + k) % n;
    if (f(items[static_cast<size_t>(i)]))
      return i;
  }
  return -1;
}

} // namespace

int CompareItems(const CString& a, const CString& b)
{
  const int c = a.CompareNoCase(b);
  return c != 0 ? c : a.Compare(b);
}

int SortedInsertIndex(const std::vector<CString>& items, const CString& text)
{
  // The search is binary, so items must already be sorted by CompareItems.
  const auto it = std::upper_bound(items.begin(), items.end(), text,
                                   [](const CString& t, const CString& e) { return CompareItems(t, e) < 0; });
  return static_cast<int>(it - items.begin());
}

int FindSelectString(const std::vector<CString>& items, int nStartAfter, const CString& text)
{
  if (text.IsEmpty())
    return -1;
  // The whole list is tried for an equal entry before any prefix counts: in {"Abc", "ab"} the text
  // "ab" gives 1, not 0.
  const int exact = Search(items, nStartAfter, [&](const CString& e) { return e == text; });
  if (exact >= 0)
    return exact;
  return FindPrefix(items, nStartAfter, text);
}

int FindPrefix(const std::vector<CString>& items, int nStartAfter, const CString& text)
{
  return Search(items, nStartAfter, [&](const CString& e) { return StartsWithNoCase(e, text); });
}

int FindExact(const std::vector<CString>& items, int nStartAfter, const CString& text)
{
  return Search(items, nStartAfter, [&](const CString& e) { return e.CompareNoCase(text) == 0; });
}

int ClampToRange(int nPos, int nLower, int nUpper)
{
  return std::clamp(nPos, std::min(nLower, nUpper), std::max(nLower, nUpper));
}

BOOL ParseBuddyInt(const CString& text, int& nValue)
{
  const std::string& s = text.Str();
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
    ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+'))
    negative = s[i++] == '-';
  long long v = 0;
  bool digits = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      digits = true;
      v = v * 10 + (c - '0');
      // One more than INT_MAX passes here for the sake of "-2147483648"; the range check after the
      // sign refuses it as a positive number. Stopping this early also keeps v from overflowing.
      if (v > static_cast<long long>(INT_MAX) + 1)
        return FALSE;
    } else if (c == ',' && digits) {
      continue;
    } else {
      break;
    }
  }
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
    ++i;
  if (!digits || i != s.size())
    return FALSE;
  if (negative)
    v = -v;
  if (v > INT_MAX || v < INT_MIN)
    return FALSE;
  nValue = static_cast<int>(v);
  return TRUE;
}

} // namespace wexctl
