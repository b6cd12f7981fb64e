// Archive.cpp: buffered little-endian values and class-tagged object graphs.

#include "platform/Archive.h"

#include "platform/File.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <cstdint>
#include <memory>

namespace {

const BYTE kMagic[4] = {'Q', 'A', 'R', 'C'};
constexpr UINT kHeaderSize = 8;

enum Tag : BYTE
{
  // These values are bytes in stored files, so changing one makes existing archives unreadable.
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
  // Indexed by Cause, so the strings must keep the order of that enum.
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
  // A cause outside the table reads as the generic one. The bound is newerVersion because it is
  // the last enumerator, so a cause added after it needs both a string and a new bound.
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

// A negative nBufSize counts as 0 and the block never falls below kBlockSize: the default 4096
// still gives 1048576 bytes.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void*)
  : m_strFileName(pFile ? pFile->GetFilePath() : CString()), m_pFile(pFile), m_bLoading(nMode & load),
    m_bNoFlushOnDelete(nMode & bNoFlushOnDelete), m_nBlock(std::max(static_cast<UINT>(std::max(nBufSize, 0)), kBlockSize))
{
  if (m_pFile) {
    // Starts from the file's current position, so offsets in errors count from the start of the
    // file even when the archive begins further in.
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

// The inline fast paths in the header don't call this. They need no check, because the pointers
// for the wrong direction, or after Close or Abort, are null; the room test then fails and
// ReadSlow or WriteSlow comes here.
void CArchive::CheckMode(bool bLoading) const
{
  if (!m_pFile)
    throw CArchiveException(CArchiveException::genericException, 0, nullptr, m_strFileName);
  if (bLoading != m_bLoading)
    ThrowException(bLoading ? CArchiveException::writeOnly : CArchiveException::readOnly);
}

void CArchive::Flush()
{
  // m_pOut is null until the first value is stored, so an archive that stored nothing writes no
  // head either.
  if (!m_pFile || m_bLoading || !m_pOut)
    return;
  const size_t used = static_cast<size_t>(m_pOut - m_buf.data());
  if (used == 0)
    return;
  m_pFile->Write(m_buf.data(), static_cast<UINT>(used));
  // Advancing m_filePos by what m_pOut gives back leaves GetPosition unchanged by a flush. Both
  // move only after Write returns, so if it throws the bytes are still pending.
  m_filePos += used;
  m_pOut = m_buf.data();
}

void CArchive::ReleaseBuffer()
{
  // Swapping with an empty vector gives the memory back, which clear() would not. The null
  // pointers then send the next Read or Write to the slow path, where CheckMode throws.
  std::vector<BYTE>().swap(m_buf);
  m_pIn = m_pInEnd = m_pOut = m_pOutEnd = nullptr;
}

void CArchive::Close()
{
  Flush();
  ReleaseBuffer();
  m_pFile = nullptr;
}

void CArchive::Abort()
{
  ReleaseBuffer();
  m_pFile = nullptr;
}

void CArchive::ThrowException(int cause, const char* pszClassName) const
{
  throw CArchiveException(cause, GetPosition(), pszClassName ? pszClassName : m_pszLoadingClass, m_strFileName);
}

void CArchive::EnsureHeader()
{
  if (m_bHeaderDone)
    return;
  // Set before the head is read or written: Read and Write below pass through ReadSlow and
  // WriteSlow, which call this method while the flag is false and would recurse without end.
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
  // Nothing left at all is endOfFile; a fragment, say 5 bytes, is badFormat.
  if (GetRemaining() < kHeaderSize) {
    ThrowException(GetRemaining() == 0 ? CArchiveException::endOfFile : CArchiveException::badFormat);
  }
  Read(head, kHeaderSize);
  // The head has been consumed by now, so 8 is taken off to report where it starts. The version
  // error below takes off 4 to point at the version field.
  if (std::memcmp(head, kMagic, 4) != 0)
    throw CArchiveException(CArchiveException::badFormat, GetPosition() - kHeaderSize, nullptr, m_strFileName);
  WORD version = static_cast<WORD>(head[4] | (head[5] << 8));
  if (version > kFormatVersion)
    throw CArchiveException(CArchiveException::newerVersion, GetPosition() - 4, nullptr, m_strFileName);
}

void CArchive::FillBuffer()
{
  // A block, or the rest of a smaller file: a shape file's archive stays small.
  const ULONGLONG left = m_fileLength > m_filePos ? m_fileLength - m_filePos : 0;
  // The lower bound of 1 keeps the buffer from being empty. A 300-byte file asks for 300 bytes, a
  // 3 MiB file for one block at a time.
  const size_t want = static_cast<size_t>(std::clamp<ULONGLONG>(left, 1, m_nBlock));
  // The buffer only grows. Clearing first spares resize from copying bytes that are already
  // consumed.
  if (m_buf.size() < want) {
    m_buf.clear();
    m_buf.resize(want);
  }
  const UINT got = m_pFile->Read(m_buf.data(), static_cast<UINT>(want));
  m_filePos += got;
  m_pIn = m_buf.data();
  m_pInEnd = m_pIn + got;
}

UINT CArchive::ReadSlow(void* lpBuf, UINT nMax)
{
  CheckMode(true);
  // Must precede the length check below, since the head uses up 8 of the remaining bytes.
  if (!m_bHeaderDone)
    EnsureHeader();
  if (nMax == 0)
    return 0;
  // Checked before any copying, so a read that is too long leaves the position where it was.
  if (nMax > GetRemaining())
    ThrowException(CArchiveException::endOfFile);
  BYTE* p = static_cast<BYTE*>(lpBuf);
  size_t rest = nMax;
  // What the block still holds, then the rest: a large record straight from the file, a small
  // one from the next block.
  const size_t buffered = static_cast<size_t>(m_pInEnd - m_pIn);
  if (buffered) {
    const size_t k = std::min(buffered, rest);
    std::memcpy(p, m_pIn, k);
    m_pIn += k;
    p += k;
    rest -= k;
  }
  if (rest == 0)
    return nMax;
  // The buffer is empty here, so m_filePos alone is the read position and reading past the buffer
  // keeps GetPosition right.
  if (rest >= m_nBlock) {
    const UINT got = m_pFile->Read(p, static_cast<UINT>(rest));
    m_filePos += got;
    if (got != rest)
      ThrowException(CArchiveException::endOfFile);
    return nMax;
  }
  FillBuffer();
  if (static_cast<size_t>(m_pInEnd - m_pIn) < rest)
    ThrowException(CArchiveException::endOfFile);
  std::memcpy(p, m_pIn, rest);
  m_pIn += rest;
  return nMax;
}

// The size goes 4096, 8192 and so on up to m_nBlock; from then on the full block is flushed and
// reused. resize may move the storage, so m_pOut is kept as an offset and both pointers are
// rebuilt.
void CArchive::MakeRoom()
{
  if (m_buf.size() < m_nBlock) {
    // Small archives (a shape's snapshot, a page) never take a whole block.
    const size_t used = m_pOut ? static_cast<size_t>(m_pOut - m_buf.data()) : 0;
    m_buf.resize(std::min<size_t>(m_nBlock, std::max<size_t>(4096, 2 * m_buf.size())));
    m_pOut = m_buf.data() + used;
  } else {
    Flush();
  }
  m_pOutEnd = m_buf.data() + m_buf.size();
}

void CArchive::WriteSlow(const void* lpBuf, UINT nMax)
{
  CheckMode(false);
  if (!m_bHeaderDone)
    EnsureHeader();
  const BYTE* p = static_cast<const BYTE*>(lpBuf);
  size_t rest = nMax;
  for (;;) {
    // On the first write both pointers are null, so k is 0 and MakeRoom allocates the buffer.
    const size_t k = std::min(static_cast<size_t>(m_pOutEnd - m_pOut), rest);
    if (k) {
      std::memcpy(m_pOut, p, k);
      m_pOut += k;
      p += k;
      rest -= k;
    }
    if (rest == 0)
      return;
    // Applies only once the buffer has reached full size. With the default block, a 3 MiB record
    // as the first value fills the growing buffer up to 1 MiB, 8 bytes of it the head; the other 2
    // MiB + 8 bytes then go straight to the file.
    if (m_buf.size() >= m_nBlock && rest >= m_nBlock) {
      // A record of a block or more goes out in one write, after what is pending.
      Flush();
      m_pFile->Write(p, static_cast<UINT>(rest));
      m_filePos += rest;
      return;
    }
    MakeRoom();
  }
}

CArchive& CArchive::operator>>(bool& v)
{
  // Read as a byte first, so that any nonzero value gives a valid true.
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
  // Bytes already in the buffer surely exist, so this path needs no check against the file length
  // and no temporary string.
  if (n <= static_cast<size_t>(m_pInEnd - m_pIn)) {
    s.Str().assign(reinterpret_cast<const char*>(m_pIn), n);
    m_pIn += n;
    return *this;
  }
  // Stops a corrupt length, such as 4000000000 in a 100-byte file, before the allocation below.
  CheckRemaining(n, "string");
  std::string bytes(n, '\0');
  Read(bytes.data(), n);
  s = CString(std::move(bytes));
  return *this;
}

DWORD CArchive::ReadCount(UINT nMinItemBytes)
{
  DWORD n;
  *this >> n;
  // Multiplied in 64 bits: 536870912 items of 16 bytes would wrap to 0 in 32 bits and pass. A
  // minimum of 0 counts as 1, or every count would pass.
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
  // The index is the number of classes seen before, which matches the order in which
  // ReadClassTagged appends to m_loadedClasses.
  DWORD index = static_cast<DWORD>(m_storedClasses.size());
  m_storedClasses.emplace(pClassRef, index);
  *this << static_cast<BYTE>(tagNewClass) << static_cast<DWORD>(pClassRef->GetSchemaNumber())
        << CString(pClassRef->m_lpszClassName);
}

size_t CArchive::SlotOf(const CObject* pOb) const
{
  // Within a megabyte of heap, addresses keep their order in the table, so a save walking
  // objects in allocation order touches the table nearly in order; the megabytes themselves are
  // scattered by a multiplicative hash so that far regions do not pile up in one run of slots.
  const auto a = reinterpret_cast<std::uintptr_t>(pOb);
  const std::uint64_t region = static_cast<std::uint64_t>(a >> 20) * 0x9E3779B97F4A7C15ull;
  // The mask needs a table size that is a power of two. Addresses 0x100040 and 0x100050 share a
  // region and differ by one after the shift, so they get neighbouring slots.
  return static_cast<size_t>(((a >> 4) + (region >> 32)) & (m_storedSlots.size() - 1));
}

void CArchive::GrowStoredObjects()
{
  // Starting at 1024 and doubling keeps the size a power of two. Every entry is placed anew
  // because its slot depends on the size, but its index stays, as it may already be in the file.
  std::vector<StoredSlot> old(std::max<size_t>(1024, 2 * m_storedSlots.size()), StoredSlot{nullptr, 0});
  old.swap(m_storedSlots);
  const size_t mask = m_storedSlots.size() - 1;
  for (const StoredSlot& s : old) {
    if (!s.pOb)
      continue;
    size_t i = SlotOf(s.pOb);
    while (m_storedSlots[i].pOb)
      i = (i + 1) & mask;
    m_storedSlots[i] = s;
  }
}

std::pair<DWORD, bool> CArchive::FindOrNumber(const CObject* pOb)
{
  // Up to 70% full: short probes still, and a table a quarter of the size of one kept half empty.
  if (10 * (static_cast<size_t>(m_nStoredObjects) + 1) > 7 * m_storedSlots.size())
    GrowStoredObjects();
  // Growing first guarantees a free slot, which is what ends the probe below. A table of 1024
  // takes 716 objects; the next call grows it, since 10 * 717 exceeds 7 * 1024.
  const size_t mask = m_storedSlots.size() - 1;
  for (size_t i = SlotOf(pOb);; i = (i + 1) & mask) {
    StoredSlot& s = m_storedSlots[i];
    if (s.pOb == pOb)
      return {s.index, true};
    if (!s.pOb) {
      s = StoredSlot{pOb, m_nStoredObjects};
      return {m_nStoredObjects++, false};
    }
  }
}

void CArchive::WriteObject(const CObject* pOb)
{
  CheckMode(false);
  if (!pOb) {
    *this << static_cast<BYTE>(tagNull);
    return;
  }
  // One lookup finds an object stored before or numbers a new one.
  const auto [index, known] = FindOrNumber(pOb);
  if (known) {
    *this << static_cast<BYTE>(tagReference) << index;
    return;
  }
  // The object got its number before its fields are stored, so a cycle leading back to it writes a
  // reference instead of recursing for ever.
  WriteClass(pOb->GetRuntimeClass());
  const_cast<CObject*>(pOb)->Serialize(*this);
}

const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema)
{
  CheckMode(true);
  BYTE tag;
  *this >> tag;
  return ReadClassTagged(tag, pClassRefRequested, pSchema);
}

const CRuntimeClass* CArchive::ReadClassTagged(BYTE tag, const CRuntimeClass* pClassRefRequested, UINT* pSchema)
{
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
    // Appended before the check against the requested class, in file order, so later tagKnownClass
    // indexes find the same class and its stored schema.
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
  // Null and references carry no class.
  BYTE tag;
  *this >> tag;
  if (tag == tagNull)
    return nullptr;
  if (tag == tagReference) {
    DWORD index;
    *this >> index;
    if (index >= m_loadedObjects.size())
      ThrowException(CArchiveException::badIndex);
    // May be an object whose Serialize is still running, when the graph has a cycle.
    CObject* pOb = m_loadedObjects[index];
    if (pbReference)
      *pbReference = TRUE;
    if (pClassRefRequested && !pOb->IsKindOf(pClassRefRequested))
      ThrowException(CArchiveException::badClass, pOb->GetRuntimeClass()->m_lpszClassName);
    return pOb;
  }
  UINT schema;
  const CRuntimeClass* cls = ReadClassTagged(tag, pClassRefRequested, &schema);
  // A class that isn't versionable must match its stored schema exactly; a versionable one gets it
  // through GetObjectSchema.
  if (!(cls->m_wSchema & VERSIONABLE_SCHEMA) && schema != cls->GetSchemaNumber())
    ThrowException(CArchiveException::badSchema, cls->m_lpszClassName);
  // Serialize can call back into ReadObject, so this bounds the stack: 400 nested objects load,
  // the 401st is refused.
  if (m_depth >= kMaxDepth)
    ThrowException(CArchiveException::badFormat, cls->m_lpszClassName);

  std::unique_ptr<CObject> pOb(cls->CreateObject());
  if (!pOb)
    ThrowException(CArchiveException::badClass, cls->m_lpszClassName);
  size_t slot = m_loadedObjects.size();
  // Registered before Serialize so that its own fields can refer to it, and so that numbering
  // matches FindOrNumber's.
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
    // Also drops the objects nested in this one, which were appended after it. The unique_ptr
    // deletes this object as the exception leaves.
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
