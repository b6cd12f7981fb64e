#pragma once
// LoadError.h: why a file did not load, in one form for every loader.
//
// Readers throw (CArchiveException with its cause, byte offset and class; CFileException;
// std::bad_alloc). The boundary that gives up on the file (document open, toolbox page load,
// single-shape open) catches and reports once with ReportLoadError: the trace channel gets the
// line, and the error becomes this thread's last load error, so the caller of a loader that
// answers only TRUE or FALSE can still tell the user why. A later failure replaces it; a
// success leaves it as it was.

#include "platform/CString.h"
#include "platform/Trace.h"

#include <exception>

struct CLoadError
{
  enum Kind
  {
    none,
    fileError,    ///< the file could not be opened or read
    formatError,  ///< its content is not what the loader reads
    xmlError,     ///< its text is not well-formed XML
    outOfMemory,  ///< not a fault of the file
    otherError,
  };

  Kind m_kind = none;
  CString m_strFileName;
  /// The cause without the file's name, lower case and without a full stop; an archive's and an
  /// XML reader's carry the byte offset, an archive's also the class being read.
  CString m_strReason;
  /// Byte offset of the fault, -1 when there is none to give.
  LONGLONG m_nOffset = -1;

  BOOL IsEmpty() const { return m_kind == none; }
  /// "file: reason." for a trace line or a caller's message.
  CString GetText() const;
  /// The reason as a sentence of its own ("It holds an unknown ... (at byte 12, reading CFoo)."),
  /// to stand under a line that names the file.
  CString GetSentence() const;

  /// The exception that stopped reading pszFileName (the exception's own file name when null).
  /// pszClassName is the class the boundary was reading, for an archive fault that names none.
  static CLoadError FromException(const std::exception& e, const char* pszFileName = nullptr,
                                  const char* pszClassName = nullptr);
  /// An XML reader's refusal: its description and the byte offset in the text, -1 for none.
  static CLoadError FromXml(const char* pszFileName, const char* pszDescription, LONGLONG nOffset);
};

/// The last load that failed on this thread (an empty error when none has).
const CLoadError& GetLastLoadError();
void SetLastLoadError(const CLoadError& error);
/// SetLastLoadError, and the error's text once on the channel's trace.
void ReportLoadError(TraceChannel channel, const CLoadError& error);
