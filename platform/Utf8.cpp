// Utf8.cpp: code-point walking over UTF-8 bytes.

#include "platform/Utf8.h"

#include <glib.h>

#include <algorithm>
#include <cstring>

namespace {

// Walks UTF-8 text one code point at a time so that counts, cuts and widths land on character
// boundaries. ForEachChar hands each character's byte offset, length and code point to a callback,
// which returns false to stop. Counting and the cuts by bytes or columns are small callbacks over
// it; cuts by character go through ByteOffsetOfChar. Utf8SequenceAt decides what is well formed
// for this walk, while Utf8IsValid asks GLib directly.
template <typename F>
void ForEachChar(std::string_view s, F f)
{
  size_t i = 0;
  while (i < s.size()) {
    // A malformed byte stands alone, as U+FFFD.
    char32_t cp = 0xFFFD;
    // For a malformed byte the call returns 0 and leaves cp untouched; raising the length to 1
    // keeps the loop moving.
    size_t n = std::max<size_t>(Utf8SequenceAt(s, i, &cp), 1);
    if (!f(i, n, cp))
      return;
    i += n;
  }
}

/// Byte offset of character nChar (the end when past it).
size_t ByteOffsetOfChar(std::string_view s, int nChar)
{
  // Starting at the end covers an nChar past the last character. With characters of 2, 3 and 1
  // bytes, nChar 2 gives offset 5.
  size_t offset = s.size();
  int index = 0;
  ForEachChar(s, [&](size_t at, size_t, char32_t) {
    if (index++ == nChar) {
      offset = at;
      return false;
    }
    return true;
  });
  // A negative nChar never equals index and would yield the end, so it is turned into 0 here.
  return nChar <= 0 ? 0 : offset;
}

/// Our own table, not g_unichar_iswide: the widths must stay those the fields held in code
/// page 936, whatever Unicode version GLib follows.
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

size_t Utf8SequenceAt(std::string_view s, size_t at, char32_t* cp)
{
  if (at >= s.size())
    return 0;
  const unsigned char b = static_cast<unsigned char>(s[at]);
  if (b < 0x80) {  // GLib refuses NUL, which is a character here
    if (cp)
      *cp = b;
    return 1;
  }
  const gunichar c = g_utf8_get_char_validated(s.data() + at, static_cast<gssize>(s.size() - at));
  // GLib returns -1 for an invalid sequence and -2 for one cut short by the end of the text.
  if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2))
    return 0;
  if (cp)
    *cp = c;
  // With a null buffer GLib only reports the length. It equals the bytes read, because overlong
  // forms were refused above.
  return static_cast<size_t>(g_unichar_to_utf8(c, nullptr));
}

bool Utf8IsValid(std::string_view s)
{
  // g_utf8_validate stops at a NUL, so each run between NULs is checked on its own.
  const char* p = s.data();
  const char* const end = p + s.size();
  while (p < end) {
    const char* stop = nullptr;
    if (g_utf8_validate(p, end - p, &stop))
      return true;
    // For a sequence cut short, stop points at its first byte, so this read stays inside the text.
    if (*stop != '\0')
      return false;
    p = stop + 1;
  }
  return true;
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
  // The last 2 of 5 characters start at character 3; an nChars above the total takes the whole
  // text, a negative one nothing.
  return CString(s.Str().substr(ByteOffsetOfChar(s.Str(), total - std::clamp(nChars, 0, total))));
}

CString Utf8Mid(const CString& s, int nFirst, int nCount)
{
  // A negative nFirst starts at 0 and does not shorten nCount.
  size_t begin = ByteOffsetOfChar(s.Str(), std::max(nFirst, 0));
  CString rest(s.Str().substr(begin));
  return nCount < 0 ? rest : Utf8Left(rest, nCount);
}

CString Utf8TruncateBytes(const CString& s, int nMaxBytes)
{
  size_t limit = static_cast<size_t>(std::max(nMaxBytes, 0));
  size_t end = 0;
  ForEachChar(s.Str(), [&](size_t at, size_t n, char32_t) {
    // With limit 3 and characters of 1 and 3 bytes, 0 + 1 fits but 1 + 3 does not, so one byte is
    // kept.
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
  // Clearing the whole field first supplies the terminator and leaves no old bytes behind the
  // text.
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
    // A wide character that would straddle the last column is dropped, so the result can be one
    // column short: "a中" in 2 columns gives "a".
    if (width > nColumns)
      return false;
    end = at + n;
    return true;
  });
  return CString(s.Str().substr(0, end));
}
