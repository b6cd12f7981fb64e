#pragma once
// CString.h: CString, a UTF-8 byte string with the MFC operations the ported code uses.
// Indexes and lengths count bytes, as a multibyte build did; Utf8.h has the
// character-counting helpers for text that may hold non-ASCII.

#include "platform/Types.h"

#include <compare>
#include <cstdarg>
#include <string>
#include <string_view>

class CString
{
public:
  CString() = default;
  CString(const char* psz) : m_str(psz ? psz : "") {}
  CString(const char* p, int nLength) : m_str(p ? std::string(p, nLength > 0 ? nLength : 0) : std::string()) {}
  CString(char ch, int nRepeat = 1) : m_str(nRepeat > 0 ? nRepeat : 0, ch) {}
  CString(std::string s) : m_str(std::move(s)) {}
  CString(std::string_view s) : m_str(s) {}

  // Access
  int GetLength() const { return static_cast<int>(m_str.size()); }
  bool IsEmpty() const { return m_str.empty(); }
  void Empty() { m_str.clear(); }
  /// Byte at nIndex; 0 when nIndex is out of range.
  char GetAt(int nIndex) const;
  void SetAt(int nIndex, char ch);
  char operator[](int nIndex) const { return GetAt(nIndex); }
  operator const char*() const { return m_str.c_str(); }
  const char* GetString() const { return m_str.c_str(); }
  const std::string& Str() const { return m_str; }
  std::string& Str() { return m_str; }

  /// Writable buffer of at least nMinLength bytes; ReleaseBuffer fixes the length.
  char* GetBuffer(int nMinLength = 0);
  char* GetBufferSetLength(int nLength);
  /// nNewLength -1 takes the length up to the first NUL.
  void ReleaseBuffer(int nNewLength = -1);

  // Assignment and concatenation
  CString& operator=(const char* psz) { m_str = psz ? psz : ""; return *this; }
  CString& operator=(char ch) { m_str.assign(1, ch); return *this; }
  CString& operator+=(const CString& s) { m_str += s.m_str; return *this; }
  CString& operator+=(const char* psz) { if (psz) m_str += psz; return *this; }
  CString& operator+=(char ch) { m_str += ch; return *this; }
  friend CString operator+(const CString& a, const CString& b) { return CString(a.m_str + b.m_str); }
  friend CString operator+(const CString& a, const char* b) { CString r(a); r += b; return r; }
  friend CString operator+(const char* a, const CString& b) { CString r(a); r += b; return r; }
  friend CString operator+(const CString& a, char b) { CString r(a); r += b; return r; }
  friend CString operator+(char a, const CString& b) { CString r(a); r += b; return r; }

  // Comparison (bytes; NoCase folds ASCII letters only)
  int Compare(const char* psz) const;
  int CompareNoCase(const char* psz) const;
  friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
  friend bool operator==(const CString& a, const char* b) { return a.m_str == (b ? b : ""); }
  friend std::strong_ordering operator<=>(const CString& a, const CString& b) { return a.m_str <=> b.m_str; }

  // Extraction; counts and positions are clamped to the string, as MFC does.
  CString Mid(int nFirst) const;
  CString Mid(int nFirst, int nCount) const;
  CString Left(int nCount) const;
  CString Right(int nCount) const;
  CString SpanIncluding(const char* pszCharSet) const;
  CString SpanExcluding(const char* pszCharSet) const;
  /// Next token after iStart, skipping leading delimiters; iStart becomes -1 at the end.
  CString Tokenize(const char* pszTokens, int& iStart) const;

  // Searching; -1 when not found.
  int Find(char ch, int nStart = 0) const;
  int Find(const char* pszSub, int nStart = 0) const;
  int ReverseFind(char ch) const;
  int FindOneOf(const char* pszCharSet) const;

  // Changing
  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();
  CString& Trim();
  CString& Trim(char chTarget);
  CString& Trim(const char* pszTargets);
  CString& TrimLeft();
  CString& TrimLeft(char chTarget);
  CString& TrimLeft(const char* pszTargets);
  CString& TrimRight();
  CString& TrimRight(char chTarget);
  CString& TrimRight(const char* pszTargets);
  /// Replaces every occurrence; returns how many were replaced.
  int Replace(char chOld, char chNew);
  int Replace(const char* pszOld, const char* pszNew);
  int Remove(char ch);
  /// Returns the new length.
  int Insert(int nIndex, char ch);
  int Insert(int nIndex, const char* psz);
  int Delete(int nIndex, int nCount = 1);

  // Formatting
  void Format(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
  void AppendFormat(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
  void FormatV(const char* pszFormat, va_list args);
  void AppendFormatV(const char* pszFormat, va_list args);

  /// Loads string nID of the program's string table; FALSE (and empty) when missing.
  BOOL LoadString(UINT nID);

private:
  std::string m_str;
};

/// printf into a new CString.
CString FormatString(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));

template <>
struct std::hash<CString>
{
  std::size_t operator()(const CString& s) const noexcept { return std::hash<std::string>()(s.Str()); }
};
