// LoadError.cpp: the reasons of the exceptions a load can end with, and the thread's last one.

#include "platform/LoadError.h"

#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <new>

namespace {

// One slot per thread: an error recorded on a worker thread is not seen by GetLastLoadError on
// another.
thread_local CLoadError t_lastLoadError;

} // namespace

CString CLoadError::GetText() const
{
  CString text;
  text.Format("%s: %s.", m_strFileName.IsEmpty() ? "(no file)" : m_strFileName.GetString(), m_strReason.GetString());
  return text;
}

// Turns "it is not well-formed XML: no detail" into "It is not well-formed XML: no detail." An
// empty reason stays empty, without a lone full stop.
CString CLoadError::GetSentence() const
{
  CString text = m_strReason;
  // Our reasons begin in ASCII; a capital letter starts the sentence.
  if (!text.IsEmpty() && text[0] >= 'a' && text[0] <= 'z')
    text.SetAt(0, static_cast<char>(text[0] - 'a' + 'A'));
  return text.IsEmpty() ? text : text + ".";
}

// Sorts the exception by its dynamic type. A file name given by the caller wins; the one in an
// archive or file exception only fills a gap.
CLoadError CLoadError::FromException(const std::exception& e, const char* pszFileName, const char* pszClassName)
{
  CLoadError error;
  error.m_strFileName = pszFileName;
  if (const auto* pAr = dynamic_cast<const CArchiveException*>(&e)) {
    error.m_kind = formatError;
    // The exception is const, so the missing class name is filled in on a copy before the reason
    // is built from it.
    CArchiveException named(*pAr);
    if (named.m_strClassName.IsEmpty())
      named.m_strClassName = pszClassName;
    error.m_strReason = named.GetReason();
    error.m_nOffset = static_cast<LONGLONG>(pAr->m_nOffset);
    if (error.m_strFileName.IsEmpty())
      error.m_strFileName = pAr->m_strFileName;
  } else if (const auto* pFile = dynamic_cast<const CFileException*>(&e)) {
    error.m_kind = fileError;
    error.m_strReason = pFile->GetReason();
    if (error.m_strFileName.IsEmpty())
      error.m_strFileName = pFile->m_strFileName;
  } else if (dynamic_cast<const CMemoryException*>(&e) || dynamic_cast<const std::bad_alloc*>(&e)) {
    error.m_kind = outOfMemory;
    error.m_strReason = "there is not enough memory to load it";
  } else {
    // Any other exception keeps its own what() text inside the reason.
    error.m_kind = otherError;
    error.m_strReason = CString("it could not be read (") + e.what() + ")";
  }
  return error;
}

CLoadError CLoadError::FromXml(const char* pszFileName, const char* pszDescription, LONGLONG nOffset)
{
  CLoadError error;
  error.m_kind = xmlError;
  error.m_strFileName = pszFileName;
  error.m_nOffset = nOffset;
  error.m_strReason.Format("it is not well-formed XML: %s", pszDescription && *pszDescription ? pszDescription : "no detail");
  // A negative offset means that the position is unknown, and it is left out of the text.
  if (nOffset >= 0)
    error.m_strReason.AppendFormat(" (at byte %lld)", static_cast<long long>(nOffset));
  return error;
}

// Refers to the calling thread's slot itself, so the next SetLastLoadError on that thread changes
// what the reference shows. Copy it to keep it.
const CLoadError& GetLastLoadError() { return t_lastLoadError; }

void SetLastLoadError(const CLoadError& error) { t_lastLoadError = error; }

// Records the error for the calling thread before tracing it.
void ReportLoadError(TraceChannel channel, const CLoadError& error)
{
  SetLastLoadError(error);
  VETRACE(channel, "%s", error.GetText().GetString());
}
