// Exceptions.cpp: messages of the framework exceptions.

#include "platform/Exceptions.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

// Builds the user-facing text of the exceptions. The virtual GetErrorMessage() is the one source
// of text: the buffer overload and what() both call it, so a derived class changes all three by
// overriding it. CFileException composes its message from a cause, an errno value and a file name,
// and OsErrorToException() supplies the cause when ThrowOsError() starts from errno.
CString CException::GetErrorMessage() const
{
  return "An unknown error occurred.";
}

// Text that does not fit is cut: with nMaxError 5, "Out of memory." becomes "Out " plus the
// terminator.
BOOL CException::GetErrorMessage(char* pszError, UINT nMaxError, UINT* pnHelpContext) const
{
  if (pnHelpContext)
    *pnHelpContext = 0;
  if (!pszError || nMaxError == 0)
    return FALSE;
  CString msg = GetErrorMessage();
  size_t n = std::min<size_t>(static_cast<size_t>(msg.GetLength()), nMaxError - 1);
  std::memcpy(pszError, msg.GetString(), n);
  pszError[n] = 0;
  return !msg.IsEmpty();
}

const char* CException::what() const noexcept
{
  try {
    // The member keeps the characters alive after the return; the next what() call replaces them.
    // Building the string may throw, which a noexcept function must not let out.
    m_what = GetErrorMessage();
    return m_what;
  } catch (...) {
    return "exception";
  }
}

CString CMemoryException::GetErrorMessage() const
{
  return "Out of memory.";
}

CString CFileException::GetReason() const
{
  // Indexed by Cause, so the order must match the enum; badSeek is 9 and picks the tenth entry.
  static const char* const kCauses[] = {
    "no error",
    "an unspecified error occurred",
    "the file was not found",
    "the path is invalid",
    "too many files are open",
    "access was denied",
    "the file is invalid",
    "the current folder cannot be removed",
    "the folder is full",
    "the position cannot be set",
    "a hardware input/output error occurred",
    "the file is in use",
    "a region of the file is locked",
    "the disk is full",
    "the end of the file was reached",
  };
  // Tested before the cause, because EISDIR is mapped to accessDenied and would read as a
  // permission problem.
  if (m_lOsError == EISDIR)
    return "it is a folder, not a file";
  CString reason = (m_cause >= 0 && m_cause <= endOfFile) ? kCauses[m_cause] : kCauses[genericException];
  // The default of -1 and the value 0 carry no system error, so they add no suffix.
  if (m_lOsError > 0)
    reason.AppendFormat(" (%s)", std::strerror(static_cast<int>(m_lOsError)));
  return reason;
}

CString CFileException::GetErrorMessage() const
{
  CString msg;
  if (m_strFileName.IsEmpty())
    msg.Format("File error: %s.", GetReason().GetString());
  else
    msg.Format("%s: %s.", m_strFileName.GetString(), GetReason().GetString());
  return msg;
}

int CFileException::OsErrorToException(LONG lOsError)
{
  switch (lOsError) {
  case 0: return none;
  case ENOENT: return fileNotFound;
  case ENOTDIR:
  case ENAMETOOLONG:
  case ELOOP:
  case EINVAL: return badPath;
  case EMFILE:
  case ENFILE: return tooManyOpenFiles;
  case EACCES:
  case EPERM:
  case EROFS:
  case EISDIR: return accessDenied;
  case EBADF: return invalidFile;
  case EBUSY:
  case ETXTBSY: return sharingViolation;
  case ENOSPC:
  case EDQUOT:
  case EFBIG: return diskFull;
  case ESPIPE: return badSeek;
  case EIO: return hardIO;
  default: return genericException;
  }
}

void CFileException::ThrowOsError(LONG lOsError, const char* pszFileName)
{
  throw CFileException(OsErrorToException(lOsError), lOsError, pszFileName);
}
