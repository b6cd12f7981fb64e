#pragma once
// Utf8.h: character-counting helpers for UTF-8 CStrings. CString counts bytes; these
// count code points (or display columns) and never split a character.

#include "platform/CString.h"

/// Length of the well-formed UTF-8 sequence at s[at] (NUL and every ASCII byte are one),
/// or 0 where none starts: a stray or cut-short byte, an overlong form, a surrogate or a
/// value above U+10FFFF. cp, when given, receives the code point.
size_t Utf8SequenceAt(std::string_view s, size_t at, char32_t* cp = nullptr);
/// True when s is well-formed UTF-8 (no overlongs, surrogates or values above U+10FFFF).
bool Utf8IsValid(std::string_view s);
/// Number of code points; a malformed byte counts as one.
int Utf8CharCount(const CString& s);
/// The first nChars characters.
CString Utf8Left(const CString& s, int nChars);
/// The last nChars characters.
CString Utf8Right(const CString& s, int nChars);
/// nCount characters from character nFirst; nCount -1 takes the rest.
CString Utf8Mid(const CString& s, int nFirst, int nCount = -1);
/// The longest prefix of at most nMaxBytes bytes that ends on a character boundary.
CString Utf8TruncateBytes(const CString& s, int nMaxBytes);
/// Copies s into a fixed field of nFieldBytes bytes, cut at a character boundary and
/// always NUL-terminated (nFieldBytes includes the NUL).
void Utf8CopyToField(const CString& s, char* pField, int nFieldBytes);
/// Display columns: wide (East Asian) characters count two, as their two bytes did in code page 936.
int Utf8DisplayWidth(const CString& s);
/// The longest prefix that fits in nColumns display columns.
CString Utf8LeftColumns(const CString& s, int nColumns);
