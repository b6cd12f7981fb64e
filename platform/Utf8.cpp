// Utf8.cpp: code-point walking over UTF-8 bytes.

#include "platform/Utf8.h"

#include <algorithm>
#include <cstring>

namespace {

/// Length of the well-formed sequence at p (1 for a malformed byte), and its code point.
size_t DecodeOne(const unsigned char* p, size_t left, char32_t& cp)
{
  unsigned char b = p[0];
  size_t n;
  char32_t min;
  if (b < 0x80) {
    cp = b;
    return 1;
  } else if ((b & 0xE0) == 0xC0) {
    n = 2, cp = b & 0x1F, min = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    n = 3, cp = b & 0x0F, min = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    n = 4, cp = b & 0x07, min = 0x10000;
  } else {
    cp = 0xFFFD;
    return 1;
  }
  if (n > left) {
    cp = 0xFFFD;
    return 1;
  }
  for (size_t i = 1; i < n; ++i) {
    if ((p[i] & 0xC0) != 0x80) {
      cp = 0xFFFD;
      return 1;
    }
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    cp = 0xFFFD;
    return 1;
  }
  return n;
}

template <typename F>
void ForEachChar(std::string_view s, F f)
{
  const unsigned char* p = reinterpret_cast<const unsigned char*>(s.data());
  size_t i = 0;
  while (i < s.size()) {
    char32_t cp;
    size_t n = DecodeOne(p + i, s.size() - i, cp);
    if (!f(i, n, cp))
      return;
    i += n;
  }
}

/// Byte offset of character nChar (the end when past it).
size_t ByteOffsetOfChar(std::string_view s, int nChar)
{
  size_t offset = s.size();
  int index = 0;
  ForEachChar(s, [&](size_t at, size_t, char32_t) {
    if (index++ == nChar) {
      offset = at;
      return false;
    }
    return true;
  });
  return nChar <= 0 ? 0 : offset;
}

bool IsWide(char32_t c)
{
  // East Asian Wide and Fullwidth ranges.
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
         (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
         (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x2FFFD) ||
         (c >= 0x30000 && c <= 0x3FFFD);
}

} // namespace

bool Utf8IsValid(std::string_view s)
{
  bool ok = true;
  ForEachChar(s, [&](size_t at, size_t n, char32_t cp) {
    if (cp == 0xFFFD && n == 1 && static_cast<unsigned char>(s[at]) >= 0x80)
      ok = false;
    return ok;
  });
  return ok;
}

int Utf8CharCount(const CString& s)
{
  int count = 0;
  ForEachChar(s.Str(), [&](size_t, size_t, char32_t) {
    ++count;
    return true;
  });
  return count;
}

CString Utf8Left(const CString& s, int nChars)
{
  return CString(s.Str().substr(0, ByteOffsetOfChar(s.Str(), nChars)));
}

CString Utf8Right(const CString& s, int nChars)
{
  int total = Utf8CharCount(s);
  return CString(s.Str().substr(ByteOffsetOfChar(s.Str(), total - std::clamp(nChars, 0, total))));
}

CString Utf8Mid(const CString& s, int nFirst, int nCount)
{
  size_t begin = ByteOffsetOfChar(s.Str(), std::max(nFirst, 0));
  CString rest(s.Str().substr(begin));
  return nCount < 0 ? rest : Utf8Left(rest, nCount);
}

CString Utf8TruncateBytes(const CString& s, int nMaxBytes)
{
  size_t limit = static_cast<size_t>(std::max(nMaxBytes, 0));
  size_t end = 0;
  ForEachChar(s.Str(), [&](size_t at, size_t n, char32_t) {
    if (at + n > limit)
      return false;
    end = at + n;
    return true;
  });
  return CString(s.Str().substr(0, end));
}

void Utf8CopyToField(const CString& s, char* pField, int nFieldBytes)
{
  if (!pField || nFieldBytes <= 0)
    return;
  CString cut = Utf8TruncateBytes(s, nFieldBytes - 1);
  std::memset(pField, 0, static_cast<size_t>(nFieldBytes));
  std::memcpy(pField, cut.GetString(), static_cast<size_t>(cut.GetLength()));
}

int Utf8DisplayWidth(const CString& s)
{
  int width = 0;
  ForEachChar(s.Str(), [&](size_t, size_t, char32_t cp) {
    width += IsWide(cp) ? 2 : 1;
    return true;
  });
  return width;
}

CString Utf8LeftColumns(const CString& s, int nColumns)
{
  int width = 0;
  size_t end = 0;
  ForEachChar(s.Str(), [&](size_t at, size_t n, char32_t cp) {
    width += IsWide(cp) ? 2 : 1;
    if (width > nColumns)
      return false;
    end = at + n;
    return true;
  });
  return CString(s.Str().substr(0, end));
}
