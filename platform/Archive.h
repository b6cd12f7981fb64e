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

#include <cstring>
#include <string>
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

  /// The file stays owned by the caller; nBufSize is the write buffer size.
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
  UINT Read(void* lpBuf, UINT nMax);
  void Write(const void* lpBuf, UINT nMax);

  CArchive& operator<<(BYTE v) { return PutLE(v, 1); }
  CArchive& operator<<(char v) { return PutLE(static_cast<BYTE>(v), 1); }
  CArchive& operator<<(bool v) { return PutLE(v ? 1 : 0, 1); }
  CArchive& operator<<(WORD v) { return PutLE(v, 2); }
  CArchive& operator<<(short v) { return PutLE(static_cast<WORD>(v), 2); }
  CArchive& operator<<(int v) { return PutLE(static_cast<DWORD>(v), 4); }
  CArchive& operator<<(unsigned v) { return PutLE(v, 4); }
  CArchive& operator<<(long v) { return PutLE(static_cast<ULONGLONG>(v), 8); }
  CArchive& operator<<(unsigned long v) { return PutLE(v, 8); }
  CArchive& operator<<(long long v) { return PutLE(static_cast<ULONGLONG>(v), 8); }
  CArchive& operator<<(unsigned long long v) { return PutLE(v, 8); }
  CArchive& operator<<(float v);
  CArchive& operator<<(double v);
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
  CArchive& operator>>(float& v);
  CArchive& operator>>(double& v);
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
  void CheckRemaining(ULONGLONG nBytes, const char* pszWhat = nullptr);
  /// Byte offset in the file of the next byte to read or write.
  ULONGLONG GetPosition() const;
  /// Bytes left to read (0 when storing).
  ULONGLONG GetRemaining() const;

  /// Throws a CArchiveException at the current position, naming the class being read.
  [[noreturn]] void ThrowException(int cause, const char* pszClassName = nullptr) const;

  BOOL m_bForceFlat = TRUE;
  void* m_pDocument = nullptr;
  CString m_strFileName;

private:
  template <typename T>
  CArchive& PutLE(T v, int n)
  {
    BYTE b[8];
    for (int i = 0; i < n; ++i)
      b[i] = static_cast<BYTE>(static_cast<ULONGLONG>(v) >> (8 * i));
    Write(b, static_cast<UINT>(n));
    return *this;
  }
  template <typename T>
  CArchive& GetLE(T& v)
  {
    BYTE b[sizeof(T)];
    // Most values are already buffered; only the rest take the checked path.
    if (m_bLoading && m_bHeaderDone && m_buf.size() - m_bufPos >= sizeof(T)) {
      std::memcpy(b, m_buf.data() + m_bufPos, sizeof(T));
      m_bufPos += sizeof(T);
    } else {
      Read(b, sizeof(T));
    }
    ULONGLONG u = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
      u |= static_cast<ULONGLONG>(b[i]) << (8 * i);
    v = static_cast<T>(u);
    return *this;
  }
  void EnsureHeader();
  void FillBuffer(UINT nNeeded);
  void CheckMode(bool bLoading) const;

  CFile* m_pFile;
  bool m_bLoading;
  bool m_bNoFlushOnDelete;
  bool m_bHeaderDone = false;
  std::vector<BYTE> m_buf;  ///< pending output, or input not yet consumed
  size_t m_bufPos = 0;      ///< next byte to read from m_buf
  ULONGLONG m_fileLength = 0;
  ULONGLONG m_filePos = 0;  ///< file offset just past m_buf (loading) or of m_buf's start (storing)
  UINT m_nBufSize;
  UINT m_nObjectSchema = static_cast<UINT>(-1);
  int m_depth = 0;
  const char* m_pszLoadingClass = nullptr;

  std::unordered_map<const CObject*, DWORD> m_storedObjects;
  std::unordered_map<const CRuntimeClass*, DWORD> m_storedClasses;
  std::vector<CObject*> m_loadedObjects;
  std::vector<std::pair<const CRuntimeClass*, UINT>> m_loadedClasses;
};
