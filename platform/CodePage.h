#pragma once
// CodePage.h: byte conversion between the character sets iconv knows; code page 936 for
// the texts of outside files. Text in memory stays UTF-8.

#include "platform/CString.h"

#include <string>
#include <string_view>

/// Converts input from the character set pszFrom to pszTo (iconv names: "UTF-8", "CP936",
/// "GB18030", "UTF-16LE"...). Strict: FALSE, with output empty, when a name is unknown or
/// carries an iconv option ("//IGNORE"), when the input holds a sequence that is invalid in
/// pszFrom or is cut short at its end, or a character that pszTo cannot represent. Nothing is
/// dropped or replaced. Empty input gives TRUE and empty output.
BOOL ConvertEncoding(std::string_view input, const char* pszFrom, const char* pszTo, std::string& output);

/// Code page 936 (GBK with the euro sign at 0x80) to UTF-8; FALSE and empty on invalid bytes.
BOOL CP936ToUtf8(std::string_view cp936, CString& utf8);
/// UTF-8 to code page 936; FALSE and empty on invalid UTF-8 or a character outside GBK.
BOOL Utf8ToCP936(const CString& utf8, std::string& cp936);

/// A text of an outside file as UTF-8: kept as it is when it is valid UTF-8 (pure ASCII
/// included), otherwise decoded as code page 936, in which older files were written. FALSE,
/// with utf8 empty, when it is neither.
BOOL DecodeUtf8OrCP936(std::string_view bytes, CString& utf8);
