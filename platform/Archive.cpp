// Archive.cpp: buffered little-endian values and class-tagged object graphs.

#include "platform/Archive.h"

#include "platform/File.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

namespace {

const BYTE kMagic[4] = {'Q', 'A', 'R', 'C'};
constexpr UINT kHeaderSize = 8;

enum Tag : BYTE
{
  tagNull = 0,
  tagNewClass = 1,
  tagKnownClass = 2,
  tagReference = 3,
};

/// The longest class name we accept from a file.
constexpr DWORD kMaxClassName = 256;

} // namespace

CString CArchiveException::GetReason() const
{
  static const char* const kCauses[] = {
    "no error",
    "an unspecified error occurred",
    "the archive cannot be written",
    "the archive ends too early",
    "the archive cannot be read",
    "it holds an invalid object reference",
    "it holds an unknown or unexpected class",
    "it holds an object of an unsupported version",
    "it is not in the expected format",
    "it was written by a newer version of the program",
  };
  const char* cause = (m_cause >= 0 && m_cause <= newerVersion) ? kCauses[m_cause] : kCauses[genericException];
  CString reason;
  reason.Format("%s (at byte %llu", cause, static_cast<unsigned long long>(m_nOffset));
  if (!m_strClassName.IsEmpty())
    reason.AppendFormat(", reading %s", m_strClassName.GetString());
  reason += ")";
  return reason;
}

CString CArchiveException::GetErrorMessage() const
{
  CString msg;
  msg.Format("%s: %s.", m_strFileName.IsEmpty() ? "Archive" : m_strFileName.GetString(), GetReason().GetString());
  return msg;
}

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void*)
  : m_strFileName(pFile ? pFile->GetFilePath() : CString()), m_pFile(pFile), m_bLoading(nMode & load),
    m_bNoFlushOnDelete(nMode & bNoFlushOnDelete), m_nBufSize(static_cast<UINT>(std::max(nBufSize, 128)))
{
  if (m_pFile) {
    m_filePos = m_pFile->GetPosition();
    if (m_bLoading)
      m_fileLength = m_pFile->GetLength();
  }
}

CArchive::~CArchive()
{
  if (m_pFile && !m_bLoading && !m_bNoFlushOnDelete) {
    try {
      Flush();
    } catch (...) {
      // A destructor cannot report; callers who care call Close().
    }
  }
}

void CArchive::CheckMode(bool bLoading) const
{
  if (!m_pFile)
    throw CArchiveException(CArchiveException::genericException, 0, nullptr, m_strFileName);
  if (bLoading != m_bLoading)
    ThrowException(bLoading ? CArchiveException::writeOnly : CArchiveException::readOnly);
}

void CArchive::Flush()
{
  if (!m_pFile || m_bLoading || m_buf.empty())
    return;
  m_pFile->Write(m_buf.data(), static_cast<UINT>(m_buf.size()));
  m_filePos += m_buf.size();
  m_buf.clear();
}

void CArchive::Close()
{
  Flush();
  m_buf.clear();
  m_bufPos = 0;
  m_pFile = nullptr;
}

void CArchive::Abort()
{
  m_buf.clear();
  m_bufPos = 0;
  m_pFile = nullptr;
}

ULONGLONG CArchive::GetPosition() const
{
  if (m_bLoading)
    return m_filePos - (m_buf.size() - m_bufPos);
  return m_filePos + m_buf.size();
}

ULONGLONG CArchive::GetRemaining() const
{
  if (!m_bLoading)
    return 0;
  ULONGLONG pos = GetPosition();
  return m_fileLength > pos ? m_fileLength - pos : 0;
}

void CArchive::ThrowException(int cause, const char* pszClassName) const
{
  throw CArchiveException(cause, GetPosition(), pszClassName ? pszClassName : m_pszLoadingClass, m_strFileName);
}

void CArchive::EnsureHeader()
{
  if (m_bHeaderDone)
    return;
  m_bHeaderDone = true;
  BYTE head[kHeaderSize];
  if (!m_bLoading) {
    std::memcpy(head, kMagic, 4);
    head[4] = static_cast<BYTE>(kFormatVersion & 0xFF);
    head[5] = static_cast<BYTE>(kFormatVersion >> 8);
    head[6] = head[7] = 0;
    Write(head, kHeaderSize);
    return;
  }
  if (GetRemaining() < kHeaderSize) {
    ThrowException(GetRemaining() == 0 ? CArchiveException::endOfFile : CArchiveException::badFormat);
  }
  Read(head, kHeaderSize);
  if (std::memcmp(head, kMagic, 4) != 0)
    throw CArchiveException(CArchiveException::badFormat, GetPosition() - kHeaderSize, nullptr, m_strFileName);
  WORD version = static_cast<WORD>(head[4] | (head[5] << 8));
  if (version > kFormatVersion)
    throw CArchiveException(CArchiveException::newerVersion, GetPosition() - 4, nullptr, m_strFileName);
}

void CArchive::FillBuffer(UINT nNeeded)
{
  // Keep what is unread, then read at least enough for nNeeded.
  m_buf.erase(m_buf.begin(), m_buf.begin() + static_cast<std::ptrdiff_t>(m_bufPos));
  m_bufPos = 0;
  size_t want = std::max<size_t>(nNeeded, m_nBufSize);
  size_t have = m_buf.size();
  m_buf.resize(have + want);
  UINT got = m_pFile->Read(m_buf.data() + have, static_cast<UINT>(want));
  m_buf.resize(have + got);
  m_filePos += got;
}

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
  CheckMode(true);
  if (!m_bHeaderDone)
    EnsureHeader();
  if (nMax == 0)
    return 0;
  if (nMax > GetRemaining())
    ThrowException(CArchiveException::endOfFile);
  if (m_buf.size() - m_bufPos < nMax) {
    // Large records go straight from the file; small reads refill the buffer.
    if (nMax >= m_nBufSize) {
      size_t buffered = m_buf.size() - m_bufPos;
      std::memcpy(lpBuf, m_buf.data() + m_bufPos, buffered);
      m_buf.clear();
      m_bufPos = 0;
      UINT got = m_pFile->Read(static_cast<BYTE*>(lpBuf) + buffered, nMax - static_cast<UINT>(buffered));
      m_filePos += got;
      if (got != nMax - buffered)
        ThrowException(CArchiveException::endOfFile);
      return nMax;
    }
    FillBuffer(nMax);
    if (m_buf.size() - m_bufPos < nMax)
      ThrowException(CArchiveException::endOfFile);
  }
  std::memcpy(lpBuf, m_buf.data() + m_bufPos, nMax);
  m_bufPos += nMax;
  return nMax;
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
  CheckMode(false);
  if (!m_bHeaderDone)
    EnsureHeader();
  const BYTE* p = static_cast<const BYTE*>(lpBuf);
  m_buf.insert(m_buf.end(), p, p + nMax);
  if (m_buf.size() >= m_nBufSize)
    Flush();
}

CArchive& CArchive::operator<<(float v)
{
  return PutLE(std::bit_cast<DWORD>(v), 4);
}

CArchive& CArchive::operator<<(double v)
{
  return PutLE(std::bit_cast<ULONGLONG>(v), 8);
}

CArchive& CArchive::operator>>(float& v)
{
  DWORD u;
  GetLE(u);
  v = std::bit_cast<float>(u);
  return *this;
}

CArchive& CArchive::operator>>(double& v)
{
  ULONGLONG u;
  GetLE(u);
  v = std::bit_cast<double>(u);
  return *this;
}

CArchive& CArchive::operator>>(bool& v)
{
  BYTE b;
  GetLE(b);
  v = b != 0;
  return *this;
}

CArchive& CArchive::operator<<(const CString& s)
{
  *this << static_cast<DWORD>(s.GetLength());
  Write(s.GetString(), static_cast<UINT>(s.GetLength()));
  return *this;
}

CArchive& CArchive::operator>>(CString& s)
{
  DWORD n;
  *this >> n;
  CheckRemaining(n, "string");
  std::string bytes(n, '\0');
  Read(bytes.data(), n);
  s = CString(std::move(bytes));
  return *this;
}

void CArchive::CheckRemaining(ULONGLONG nBytes, const char*)
{
  if (nBytes > GetRemaining())
    ThrowException(CArchiveException::badFormat);
}

DWORD CArchive::ReadCount(UINT nMinItemBytes)
{
  DWORD n;
  *this >> n;
  CheckRemaining(static_cast<ULONGLONG>(n) * std::max(nMinItemBytes, 1u));
  return n;
}

UINT CArchive::GetObjectSchema()
{
  UINT n = m_nObjectSchema;
  m_nObjectSchema = static_cast<UINT>(-1);
  return n;
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef)
{
  if (!pClassRef || !pClassRef->IsSerializable())
    ThrowException(CArchiveException::badClass, pClassRef ? pClassRef->m_lpszClassName : nullptr);
  auto it = m_storedClasses.find(pClassRef);
  if (it != m_storedClasses.end()) {
    *this << static_cast<BYTE>(tagKnownClass) << it->second;
    return;
  }
  DWORD index = static_cast<DWORD>(m_storedClasses.size());
  m_storedClasses.emplace(pClassRef, index);
  *this << static_cast<BYTE>(tagNewClass) << static_cast<DWORD>(pClassRef->GetSchemaNumber())
        << CString(pClassRef->m_lpszClassName);
}

void CArchive::WriteObject(const CObject* pOb)
{
  CheckMode(false);
  if (!pOb) {
    *this << static_cast<BYTE>(tagNull);
    return;
  }
  auto it = m_storedObjects.find(pOb);
  if (it != m_storedObjects.end()) {
    *this << static_cast<BYTE>(tagReference) << it->second;
    return;
  }
  const CRuntimeClass* cls = pOb->GetRuntimeClass();
  WriteClass(cls);
  m_storedObjects.emplace(pOb, static_cast<DWORD>(m_storedObjects.size()));
  const_cast<CObject*>(pOb)->Serialize(*this);
}

const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema)
{
  CheckMode(true);
  BYTE tag;
  *this >> tag;
  const CRuntimeClass* cls = nullptr;
  UINT schema = 0;
  if (tag == tagKnownClass) {
    DWORD index;
    *this >> index;
    if (index >= m_loadedClasses.size())
      ThrowException(CArchiveException::badIndex);
    std::tie(cls, schema) = m_loadedClasses[index];
  } else if (tag == tagNewClass) {
    DWORD storedSchema, nameLength;
    *this >> storedSchema >> nameLength;
    if (nameLength == 0 || nameLength > kMaxClassName)
      ThrowException(CArchiveException::badFormat);
    CheckRemaining(nameLength);
    std::string name(nameLength, '\0');
    Read(name.data(), nameLength);
    cls = CRuntimeClass::FromName(name.c_str());
    if (!cls || !cls->IsSerializable() || !cls->m_pfnCreateObject)
      ThrowException(CArchiveException::badClass, name.c_str());
    schema = storedSchema;
    m_loadedClasses.emplace_back(cls, schema);
  } else {
    ThrowException(CArchiveException::badFormat);
  }
  if (pClassRefRequested && !cls->IsDerivedFrom(pClassRefRequested))
    ThrowException(CArchiveException::badClass, cls->m_lpszClassName);
  if (pSchema)
    *pSchema = schema;
  return cls;
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested)
{
  return ReadObject(pClassRefRequested, nullptr);
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested, BOOL* pbReference)
{
  CheckMode(true);
  if (pbReference)
    *pbReference = FALSE;
  // Peek at the tag: null and references carry no class.
  BYTE tag;
  *this >> tag;
  if (tag == tagNull)
    return nullptr;
  if (tag == tagReference) {
    DWORD index;
    *this >> index;
    if (index >= m_loadedObjects.size())
      ThrowException(CArchiveException::badIndex);
    CObject* pOb = m_loadedObjects[index];
    if (pbReference)
      *pbReference = TRUE;
    if (pClassRefRequested && !pOb->IsKindOf(pClassRefRequested))
      ThrowException(CArchiveException::badClass, pOb->GetRuntimeClass()->m_lpszClassName);
    return pOb;
  }
  m_bufPos -= 1;  // the tag belongs to the class record
  UINT schema;
  const CRuntimeClass* cls = ReadClass(pClassRefRequested, &schema);
  if (!(cls->m_wSchema & VERSIONABLE_SCHEMA) && schema != cls->GetSchemaNumber())
    ThrowException(CArchiveException::badSchema, cls->m_lpszClassName);
  if (m_depth >= kMaxDepth)
    ThrowException(CArchiveException::badFormat, cls->m_lpszClassName);

  std::unique_ptr<CObject> pOb(cls->CreateObject());
  if (!pOb)
    ThrowException(CArchiveException::badClass, cls->m_lpszClassName);
  size_t slot = m_loadedObjects.size();
  m_loadedObjects.push_back(pOb.get());
  const char* outerClass = m_pszLoadingClass;
  UINT outerSchema = m_nObjectSchema;
  m_pszLoadingClass = cls->m_lpszClassName;
  m_nObjectSchema = (cls->m_wSchema & VERSIONABLE_SCHEMA) ? schema : static_cast<UINT>(-1);
  ++m_depth;
  try {
    pOb->Serialize(*this);
  } catch (...) {
    --m_depth;
    m_loadedObjects.resize(slot);  // nothing may refer to it any more
    m_pszLoadingClass = outerClass;
    m_nObjectSchema = outerSchema;
    throw;
  }
  --m_depth;
  m_pszLoadingClass = outerClass;
  m_nObjectSchema = outerSchema;
  return pOb.release();
}
