#pragma once
// Exceptions.h: CException, CMemoryException and CFileException, thrown by value where MFC
// would throw.

#include "platform/CString.h"

#include <exception>

class CException : public std::exception
{
public:
  ~CException() override = default;
  /// A sentence for the user; the default says only that an error occurred.
  virtual CString GetErrorMessage() const;
  /// Copies the message into a buffer, NUL-terminated; FALSE when there is none.
  BOOL GetErrorMessage(char* pszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const;
  const char* what() const noexcept override;

private:
  mutable CString m_what;
};

/// Out of memory, in the framework's terms: boundaries that catch std::bad_alloc report it
/// with this, so a lack of memory is never told as a bad file.
class CMemoryException : public CException
{
public:
  CString GetErrorMessage() const override;
};

class CFileException : public CException
{
public:
  enum Cause
  {
    none,
    genericException,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile,
  };

  explicit CFileException(int cause = none, LONG lOsError = -1, const char* pszFileName = nullptr)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(pszFileName)
  {
  }
  /// "name: reason." (or "File error: reason." without a name).
  CString GetErrorMessage() const override;
  /// The cause without the file's name, lower case and without a full stop ("the file was
  /// not found (No such file or directory)"). A folder where a file was wanted is said to be
  /// one, though its cause stays accessDenied as MFC has it.
  CString GetReason() const;

  /// The cause that an errno value stands for.
  static int OsErrorToException(LONG lOsError);
  [[noreturn]] static void ThrowOsError(LONG lOsError, const char* pszFileName = nullptr);

  int m_cause;
  LONG m_lOsError;
  CString m_strFileName;
};
