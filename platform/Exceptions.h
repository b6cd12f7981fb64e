#pragma once
// Exceptions.h: CException and CFileException, thrown by value where MFC would throw.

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
  CString GetErrorMessage() const override;

  /// The cause that an errno value stands for.
  static int OsErrorToException(LONG lOsError);
  [[noreturn]] static void ThrowOsError(LONG lOsError, const char* pszFileName = nullptr);

  int m_cause;
  LONG m_lOsError;
  CString m_strFileName;
};
