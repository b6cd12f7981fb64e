#pragma once
// Archive.h: CArchive, the binary store and load of values and object graphs on a CFile.
//
// Layout (ours, little-endian):
//   head      "QARC", WORD format version, WORD 0 — written before the first value,
//             checked before the first value is read, so an empty file reads as empty
//   BYTE, WORD, LONG/int/DWORD/BOOL, LONGLONG, float, double: 1, 2, 4, 8, 4, 8 bytes
//   CString   DWORD byte count, then the UTF-8 bytes
//   object    BYTE tag, then by tag:
//               0 null
//               1 new class:   DWORD schema, CString class name, then the object's fields
//               2 known class: DWORD class index (order of first use), then the fields
//               3 reference:   DWORD object index (order of first store) of an object
//                              already in the archive
//
// Loading is defensive: every length and count is checked against the bytes that remain
// before anything is allocated, indexes are checked, nesting is bounded, and any fault
// throws CArchiveException with its cause and byte offset.

#include "platform/Exceptions.h"
#include "platform/Object.h"

#include <bit>
#include <cstring>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

class CFile;

class CArchiveException : public CException
{
public:
  enum Cause
  {
    none,
    genericException,
    readOnly,
    endOfFile,
    writeOnly,
    badIndex,
    badClass,
    badSchema,
    badFormat,    ///< not an archive of ours, or a corrupt length or count
    newerVersion, ///< written by a newer format version
  };

  explicit CArchiveException(int cause = none, ULONGLONG nOffset = 0, const char* pszClassName = nullptr,
                             const char* pszFileName = nullptr)
    : m_cause(cause), m_nOffset(nOffset), m_strClassName(pszClassName), m_strFileName(pszFileName)
  {
  }
  /// "name: reason." ("Archive: reason." without a name).
  CString GetErrorMessage() const override;
  /// The cause with its byte offset and the class being read, without the file's name, lower
  /// case and without a full stop: "the archive ends too early (at byte 96, reading CVELineShape)".
  CString GetReason() const;

  int m_cause;
  ULONGLONG m_nOffset;     ///< byte offset in the file where the fault was found
  CString m_strClassName;  ///< the class being read or written, when known
  CString m_strFileName;
};

class CArchive
{
public:
  enum Mode : UINT
  {
    store = 0,
    load = 1,
    bNoFlushOnDelete = 2,
  };
  static constexpr WORD kFormatVersion = 1;
  /// Object nesting deeper than this is refused as corrupt.
  static constexpr int kMaxDepth = 400;

  /// The file is read and written in blocks of this many bytes (or of nBufSize when larger):
  /// one file call a block, so that a large document costs few system calls.
  static constexpr UINT kBlockSize = 1u << 20;

  /// The file stays owned by the caller; nBufSize raises the block size above kBlockSize.
  CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;
  /// A storing archive not yet closed is flushed unless bNoFlushOnDelete was given.
  ~CArchive();

  BOOL IsLoading() const { return m_bLoading; }
  BOOL IsStoring() const { return !m_bLoading; }
  CFile* GetFile() const { return m_pFile; }
  /// Writes out what is buffered; the file stays open.
  void Flush();
  /// Flushes and detaches from the file.
  void Close();
  /// Detaches without writing anything further.
  void Abort();

  /// Raw bytes. Reading fewer than nMax bytes throws endOfFile: records have fixed sizes.
  UINT Read(void* lpBuf, UINT nMax)
  {
    if (nMax && nMax <= static_cast<size_t>(m_pInEnd - m_pIn)) {
      std::memcpy(lpBuf, m_pIn, nMax);
      m_pIn += nMax;
      return nMax;
    }
    return ReadSlow(lpBuf, nMax);
  }
  void Write(const void* lpBuf, UINT nMax)
  {
    if (nMax < static_cast<size_t>(m_pOutEnd - m_pOut)) {
      std::memcpy(m_pOut, lpBuf, nMax);
      m_pOut += nMax;
      return;
    }
    WriteSlow(lpBuf, nMax);
  }

  CArchive& operator<<(BYTE v) { return Put(v); }
  CArchive& operator<<(char v) { return Put(static_cast<BYTE>(v)); }
  CArchive& operator<<(bool v) { return Put(static_cast<BYTE>(v ? 1 : 0)); }
  CArchive& operator<<(WORD v) { return Put(v); }
  CArchive& operator<<(short v) { return Put(static_cast<WORD>(v)); }
  CArchive& operator<<(int v) { return Put(static_cast<DWORD>(v)); }
  CArchive& operator<<(unsigned v) { return Put(static_cast<DWORD>(v)); }
  CArchive& operator<<(long v) { return Put(static_cast<ULONGLONG>(v)); }
  CArchive& operator<<(unsigned long v) { return Put(static_cast<ULONGLONG>(v)); }
  CArchive& operator<<(long long v) { return Put(static_cast<ULONGLONG>(v)); }
  CArchive& operator<<(unsigned long long v) { return Put(static_cast<ULONGLONG>(v)); }
  CArchive& operator<<(float v) { return Put(std::bit_cast<DWORD>(v)); }
  CArchive& operator<<(double v) { return Put(std::bit_cast<ULONGLONG>(v)); }
  CArchive& operator<<(const CString& s);
  CArchive& operator<<(const char* psz) { return *this << CString(psz); }
  CArchive& operator<<(const CObject* pOb)
  {
    WriteObject(pOb);
    return *this;
  }

  CArchive& operator>>(BYTE& v) { return GetLE(v); }
  CArchive& operator>>(char& v) { return GetLE(v); }
  CArchive& operator>>(bool& v);
  CArchive& operator>>(WORD& v) { return GetLE(v); }
  CArchive& operator>>(short& v) { return GetLE(v); }
  CArchive& operator>>(int& v) { return GetLE(v); }
  CArchive& operator>>(unsigned& v) { return GetLE(v); }
  CArchive& operator>>(long& v) { return GetLE(v); }
  CArchive& operator>>(unsigned long& v) { return GetLE(v); }
  CArchive& operator>>(long long& v) { return GetLE(v); }
  CArchive& operator>>(unsigned long long& v) { return GetLE(v); }
  CArchive& operator>>(float& v)
  {
    DWORD u;
    GetLE(u);
    v = std::bit_cast<float>(u);
    return *this;
  }
  CArchive& operator>>(double& v)
  {
    ULONGLONG u;
    GetLE(u);
    v = std::bit_cast<double>(u);
    return *this;
  }
  CArchive& operator>>(CString& s);
  CArchive& operator>>(CObject*& pOb)
  {
    pOb = ReadObject(nullptr);
    return *this;
  }

  /// Stores a class tag and the object's fields, or a reference to an object already stored.
  void WriteObject(const CObject* pOb);
  /// Loads an object, creating it by its stored class name; pClassRefRequested, when given,
  /// is a class the object must derive from. The caller owns a new object; a reference
  /// returns the object loaded earlier.
  CObject* ReadObject(const CRuntimeClass* pClassRefRequested);
  /// As ReadObject; *pbReference tells whether the result is an object loaded earlier, so
  /// that a holder that owns what it reads can refuse (or add a reference to) a shared one.
  CObject* ReadObject(const CRuntimeClass* pClassRefRequested, BOOL* pbReference);
  void WriteClass(const CRuntimeClass* pClassRef);
  /// Reads a class tag; pSchema receives the stored schema.
  const CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr, UINT* pSchema = nullptr);
  /// For a versionable class while it loads: the stored schema, once; then (UINT)-1.
  UINT GetObjectSchema();
  void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

  /// Element counts of collections. ReadCount refuses a count whose items, at least
  /// nMinItemBytes each, would not fit in what remains of the file.
  void WriteCount(DWORD dwCount) { *this << dwCount; }
  DWORD ReadCount(UINT nMinItemBytes = 1);
  /// Throws badFormat unless nBytes more can be read.
  void CheckRemaining(ULONGLONG nBytes, const char* = nullptr)
  {
    if (nBytes > GetRemaining())
      ThrowException(CArchiveException::badFormat);
  }
  /// Byte offset in the file of the next byte to read or write.
  ULONGLONG GetPosition() const
  {
    if (m_bLoading)
      return m_filePos - static_cast<size_t>(m_pInEnd - m_pIn);
    return m_filePos + static_cast<size_t>(m_pOut - m_buf.data());
  }
  /// Bytes left to read (0 when storing).
  ULONGLONG GetRemaining() const
  {
    if (!m_bLoading)
      return 0;
    const ULONGLONG pos = GetPosition();
    return m_fileLength > pos ? m_fileLength - pos : 0;
  }

  /// Throws a CArchiveException at the current position, naming the class being read.
  [[noreturn]] void ThrowException(int cause, const char* pszClassName = nullptr) const;

  BOOL m_bForceFlat = TRUE;
  void* m_pDocument = nullptr;
  CString m_strFileName;

private:
  // Values are stored little-endian; on such a machine that is their own bytes.
  template <typename U>
  static U ToLittle(U v)
  {
    if constexpr (std::endian::native == std::endian::little || sizeof(U) == 1) {
      return v;
    } else {
      U r = 0;
      for (size_t i = 0; i < sizeof(U); ++i)
        r = static_cast<U>((r << 8) | ((v >> (8 * i)) & 0xFF));
      return r;
    }
  }
  template <typename U>
  CArchive& Put(U v)
  {
    v = ToLittle(v);
    if (sizeof(U) < static_cast<size_t>(m_pOutEnd - m_pOut)) {
      std::memcpy(m_pOut, &v, sizeof(U));
      m_pOut += sizeof(U);
    } else {
      WriteSlow(&v, sizeof(U));
    }
    return *this;
  }
  template <typename T>
  CArchive& GetLE(T& v)
  {
    using U = std::make_unsigned_t<T>;
    U u;
    if (sizeof(U) <= static_cast<size_t>(m_pInEnd - m_pIn)) {
      std::memcpy(&u, m_pIn, sizeof(U));
      m_pIn += sizeof(U);
    } else {
      ReadSlow(&u, sizeof(U));
    }
    v = static_cast<T>(ToLittle(u));
    return *this;
  }
  UINT ReadSlow(void* lpBuf, UINT nMax);
  void WriteSlow(const void* lpBuf, UINT nMax);
  /// Refills the empty input buffer with the next block of the file.
  void FillBuffer();
  /// Grows the output buffer towards a block, or writes the full block out.
  void MakeRoom();
  void ReleaseBuffer();
  const CRuntimeClass* ReadClassTagged(BYTE tag, const CRuntimeClass* pClassRefRequested, UINT* pSchema);
  void EnsureHeader();
  void CheckMode(bool bLoading) const;

  CFile* m_pFile;
  bool m_bLoading;
  bool m_bNoFlushOnDelete;
  bool m_bHeaderDone = false;
  std::vector<BYTE> m_buf;    ///< the block: output pending from its start, or input read
  BYTE* m_pIn = nullptr;      ///< loading: next byte to read (null until the head is read)
  BYTE* m_pInEnd = nullptr;   ///< loading: end of what the block holds
  BYTE* m_pOut = nullptr;     ///< storing: next byte to write (null until the head is written)
  BYTE* m_pOutEnd = nullptr;  ///< storing: end of the block's room
  ULONGLONG m_fileLength = 0;
  ULONGLONG m_filePos = 0;    ///< file offset just past the block (loading) or of its start (storing)
  UINT m_nBlock;
  UINT m_nObjectSchema = static_cast<UINT>(-1);
  int m_depth = 0;
  const char* m_pszLoadingClass = nullptr;

  // Objects stored so far, by address: one flat open-addressed table (linear probing, at most
  // 70% full) rather than a node per entry, since a large document stores an object for every
  // shape and port and the lookups of a node map miss the cache. Objects are stored in about
  // the order they were allocated, so the slot keeps near addresses near (see SlotOf).
  struct StoredSlot
  {
    const CObject* pOb;
    DWORD index;
  };
  /// The object's index and true when it was stored before; otherwise numbers it and gives false.
  std::pair<DWORD, bool> FindOrNumber(const CObject* pOb);
  size_t SlotOf(const CObject* pOb) const;
  void GrowStoredObjects();
  std::vector<StoredSlot> m_storedSlots;
  DWORD m_nStoredObjects = 0;
  std::unordered_map<const CRuntimeClass*, DWORD> m_storedClasses;
  std::vector<CObject*> m_loadedObjects;
  std::vector<std::pair<const CRuntimeClass*, UINT>> m_loadedClasses;
};
