// CString.cpp: CString operations on std::string.

#include "platform/CString.h"

#include "platform/Resources.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Default set for TrimLeft and TrimRight: ASCII whitespace only.
const char kWhitespace[] = " \t\r\n\v\f";

// Changes only A to Z, whatever the locale. Bytes of multibyte UTF-8 characters pass through
// unchanged, so case folding cannot damage them.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Reduces a comparison result of unspecified size to -1, 0 or 1.
int Sign(int v) { return (v > 0) - (v < 0); }

} // namespace

char CString::GetAt(int nIndex) const
{
  if (nIndex < 0 || nIndex >= GetLength())
    return 0;
  return m_str[static_cast<size_t>(nIndex)];
}

void CString::SetAt(int nIndex, char ch)
{
  if (nIndex >= 0 && nIndex < GetLength())
    m_str[static_cast<size_t>(nIndex)] = ch;
}

char* CString::GetBuffer(int nMinLength)
{
  // Growing appends NUL bytes that count towards GetLength until ReleaseBuffer trims them. A
  // smaller request never shortens the string.
  if (nMinLength > GetLength())
    m_str.resize(static_cast<size_t>(nMinLength));
  return m_str.data();
}

char* CString::GetBufferSetLength(int nLength)
{
  // Unlike GetBuffer this also shortens the string; a negative length empties it.
  m_str.resize(static_cast<size_t>(std::max(nLength, 0)));
  return m_str.data();
}

void CString::ReleaseBuffer(int nNewLength)
{
  // The search is bounded by the current size, so a buffer filled without a NUL keeps its full
  // length.
  if (nNewLength < 0)
    nNewLength = static_cast<int>(strnlen(m_str.c_str(), m_str.size()));
  // Can only shorten: a length beyond the buffer obtained earlier is cut to it.
  m_str.resize(static_cast<size_t>(std::min(nNewLength, GetLength())));
}

int CString::Compare(const char* psz) const
{
  return Sign(m_str.compare(psz ? psz : ""));
}

int CString::CompareNoCase(const char* psz) const
{
  if (!psz)
    psz = "";
  // Compared as unsigned so that bytes from 0x80 up sort after ASCII, even where char is signed.
  const unsigned char* a = reinterpret_cast<const unsigned char*>(m_str.c_str());
  const unsigned char* b = reinterpret_cast<const unsigned char*>(psz);
  for (;; ++a, ++b) {
    unsigned char ca = static_cast<unsigned char>(AsciiLower(static_cast<char>(*a)));
    unsigned char cb = static_cast<unsigned char>(AsciiLower(static_cast<char>(*b)));
    if (ca != cb)
      return ca < cb ? -1 : 1;
    // Both strings ended together. If only one ends, its 0 differs from the other's byte and the
    // shorter sorts first. A NUL inside the string also ends the comparison.
    if (ca == 0)
      return 0;
  }
}

CString CString::Mid(int nFirst) const
{
  return Mid(nFirst, GetLength());
}

CString CString::Mid(int nFirst, int nCount) const
{
  nFirst = std::clamp(nFirst, 0, GetLength());
  // Depends on nFirst being clamped already. For "hello", Mid(3, 10) limits the count to 5 - 3 = 2
  // and gives "lo".
  nCount = std::clamp(nCount, 0, GetLength() - nFirst);
  return CString(m_str.substr(static_cast<size_t>(nFirst), static_cast<size_t>(nCount)));
}

CString CString::Left(int nCount) const
{
  return Mid(0, nCount);
}

CString CString::Right(int nCount) const
{
  // Clamped before the subtraction, so asking for too much returns the whole string.
  nCount = std::clamp(nCount, 0, GetLength());
  return Mid(GetLength() - nCount, nCount);
}

CString CString::SpanIncluding(const char* pszCharSet) const
{
  // When every byte is in the set, n is npos and substr returns everything. A null set counts as
  // empty and yields an empty result.
  size_t n = m_str.find_first_not_of(pszCharSet ? pszCharSet : "");
  return CString(m_str.substr(0, n));
}

CString CString::SpanExcluding(const char* pszCharSet) const
{
  // Here a null or empty set matches nothing, so the whole string is returned.
  size_t n = m_str.find_first_of(pszCharSet ? pszCharSet : "");
  return CString(m_str.substr(0, n));
}

CString CString::Tokenize(const char* pszTokens, int& iStart) const
{
  // Callers start with iStart at 0 and stop when it becomes -1; passing -1 again simply returns
  // empty.
  if (iStart < 0 || iStart >= GetLength()) {
    iStart = -1;
    return CString();
  }
  const char* tokens = pszTokens ? pszTokens : "";
  size_t begin = m_str.find_first_not_of(tokens, static_cast<size_t>(iStart));
  // Only delimiters were left, so there is no token. Runs of delimiters therefore never produce
  // empty tokens.
  if (begin == std::string::npos) {
    iStart = -1;
    return CString();
  }
  size_t end = m_str.find_first_of(tokens, begin);
  if (end == std::string::npos)
    end = m_str.size();
  // Steps over the one delimiter that ended the token. With "a,b" and ",", iStart goes 0, 2, 4;
  // the next call finds 4 past the end and sets -1.
  iStart = static_cast<int>(end) + 1;
  return CString(m_str.substr(begin, end - begin));
}

int CString::Find(char ch, int nStart) const
{
  if (nStart < 0 || nStart > GetLength())
    return -1;
  size_t n = m_str.find(ch, static_cast<size_t>(nStart));
  return n == std::string::npos ? -1 : static_cast<int>(n);
}

int CString::Find(const char* pszSub, int nStart) const
{
  // A start equal to the length is allowed, so an empty pszSub is found there.
  if (!pszSub || nStart < 0 || nStart > GetLength())
    return -1;
  size_t n = m_str.find(pszSub, static_cast<size_t>(nStart));
  return n == std::string::npos ? -1 : static_cast<int>(n);
}

int CString::ReverseFind(char ch) const
{
  size_t n = m_str.rfind(ch);
  return n == std::string::npos ? -1 : static_cast<int>(n);
}

int CString::FindOneOf(const char* pszCharSet) const
{
  size_t n = m_str.find_first_of(pszCharSet ? pszCharSet : "");
  return n == std::string::npos ? -1 : static_cast<int>(n);
}

CString& CString::MakeUpper()
{
  std::transform(m_str.begin(), m_str.end(), m_str.begin(), AsciiUpper);
  return *this;
}

CString& CString::MakeLower()
{
  std::transform(m_str.begin(), m_str.end(), m_str.begin(), AsciiLower);
  return *this;
}

CString& CString::MakeReverse()
{
  std::reverse(m_str.begin(), m_str.end());
  return *this;
}

// The right end goes first, leaving fewer bytes for the left trim to shift.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char chTarget) { return TrimRight(chTarget).TrimLeft(chTarget); }
CString& CString::Trim(const char* pszTargets) { return TrimRight(pszTargets).TrimLeft(pszTargets); }
CString& CString::TrimLeft() { return TrimLeft(kWhitespace); }
CString& CString::TrimRight() { return TrimRight(kWhitespace); }

CString& CString::TrimLeft(char chTarget)
{
  // A NUL chTarget makes an empty set, which trims nothing.
  const char set[2] = {chTarget, 0};
  return TrimLeft(set);
}

CString& CString::TrimRight(char chTarget)
{
  const char set[2] = {chTarget, 0};
  return TrimRight(set);
}

CString& CString::TrimLeft(const char* pszTargets)
{
  size_t n = m_str.find_first_not_of(pszTargets ? pszTargets : "");
  // If every byte is in the set, n is npos and the erase empties the string.
  m_str.erase(0, n);
  return *this;
}

CString& CString::TrimRight(const char* pszTargets)
{
  size_t n = m_str.find_last_not_of(pszTargets ? pszTargets : "");
  // n is the last byte to keep, so the cut starts one after it; npos means nothing is kept.
  m_str.erase(n == std::string::npos ? 0 : n + 1);
  return *this;
}

int CString::Replace(char chOld, char chNew)
{
  int count = 0;
  for (char& c : m_str)
    if (c == chOld) {
      c = chNew;
      ++count;
    }
  return count;
}

int CString::Replace(const char* pszOld, const char* pszNew)
{
  // An empty search string would match at every position without advancing, so it is refused.
  if (!pszOld || !*pszOld)
    return 0;
  const std::string from(pszOld), to(pszNew ? pszNew : "");
  std::string out;
  int count = 0;
  size_t pos = 0;
  // Searching resumes after each match in the original text, so matches do not overlap and
  // replacements are not rescanned: "aa" to "b" in "aaa" gives "ba" and a count of 1.
  for (size_t hit; (hit = m_str.find(from, pos)) != std::string::npos; pos = hit + from.size()) {
    out.append(m_str, pos, hit - pos);
    out += to;
    ++count;
  }
  // The tail after the last match is still missing from out. Without a match the string is left
  // alone.
  if (count) {
    out.append(m_str, pos, std::string::npos);
    m_str.swap(out);
  }
  return count;
}

int CString::Remove(char ch)
{
  size_t before = m_str.size();
  // remove only packs the kept bytes to the front; erase then drops the leftovers.
  m_str.erase(std::remove(m_str.begin(), m_str.end(), ch), m_str.end());
  return static_cast<int>(before - m_str.size());
}

int CString::Insert(int nIndex, char ch)
{
  const char s[2] = {ch, 0};
  return Insert(nIndex, s);
}

int CString::Insert(int nIndex, const char* psz)
{
  // Positions outside the string insert at the nearest end.
  nIndex = std::clamp(nIndex, 0, GetLength());
  m_str.insert(static_cast<size_t>(nIndex), psz ? psz : "");
  return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
  // A negative index moves to 0 without reducing nCount. A count running past the end is cut by
  // erase.
  if (nIndex < 0)
    nIndex = 0;
  if (nIndex < GetLength() && nCount > 0)
    m_str.erase(static_cast<size_t>(nIndex), static_cast<size_t>(nCount));
  return GetLength();
}

void CString::FormatV(const char* pszFormat, va_list args)
{
  m_str.clear();
  AppendFormatV(pszFormat, args);
}

void CString::AppendFormatV(const char* pszFormat, va_list args)
{
  if (!pszFormat)
    return;
  va_list copy;
  // The first vsnprintf consumes its va_list, so measuring uses a copy and leaves args for the
  // real write.
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, pszFormat, copy);
  va_end(copy);
  // Covers both empty output and a format error; the existing text stays.
  if (n <= 0)
    return;
  size_t old = m_str.size();
  // The extra byte is room for the NUL that vsnprintf writes, removed again below. Appending "42"
  // to 3 bytes grows the string to 6, then settles at 5.
  m_str.resize(old + static_cast<size_t>(n) + 1);
  std::vsnprintf(m_str.data() + old, static_cast<size_t>(n) + 1, pszFormat, args);
  m_str.resize(old + static_cast<size_t>(n));
}

void CString::Format(const char* pszFormat, ...)
{
  va_list args;
  va_start(args, pszFormat);
  FormatV(pszFormat, args);
  va_end(args);
}

void CString::AppendFormat(const char* pszFormat, ...)
{
  va_list args;
  va_start(args, pszFormat);
  AppendFormatV(pszFormat, args);
  va_end(args);
}

BOOL CString::LoadString(UINT nID)
{
  const char* text = FindResourceString(nID);
  // A missing string clears the old text, so nothing stale remains after FALSE.
  m_str = text ? text : "";
  return text != nullptr;
}

CString FormatString(const char* pszFormat, ...)
{
  CString s;
  va_list args;
  va_start(args, pszFormat);
  s.FormatV(pszFormat, args);
  va_end(args);
  return s;
}
