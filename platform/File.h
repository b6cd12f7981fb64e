#pragma once
// File.h: CFile on a POSIX descriptor, CMemFile on a byte buffer, and file status.
//
// A file opened with modeCreate (and not modeNoTruncate) never truncates its target:
// it writes a new temporary file in the target's folder, which Close() flushes, syncs
// and renames over the target. Abort(), a failed Close() and destruction without
// Close() remove the temporary file, so an interrupted save leaves the old file as it was.

#include "platform/Exceptions.h"

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

struct CFileStatus
{
  std::time_t m_ctime = 0;  ///< creation: birth time when the file system keeps one, else modification
  std::time_t m_mtime = 0;
  std::time_t m_atime = 0;
  ULONGLONG m_size = 0;
  BYTE m_attribute = 0;     ///< 0x10 for a folder, 0x01 when not writable by its owner
  CString m_szFullName;
};

class CFile
{
public:
  enum OpenFlags : UINT
  {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
  };
  enum SeekPosition : UINT
  {
    begin = 0,
    current = 1,
    end = 2,
  };
  enum Attribute : BYTE
  {
    normal = 0x00,
    readOnly = 0x01,
    directory = 0x10,
  };

  CFile() = default;
  /// Opens or throws CFileException.
  CFile(const char* pszFileName, UINT nOpenFlags);
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;
  /// An open replacement that was not closed is discarded.
  virtual ~CFile();

  /// Sharing flags are accepted and not enforced. Descriptors are close-on-exec.
  virtual BOOL Open(const char* pszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
  /// Reads up to nCount bytes; fewer only at the end of the file.
  virtual UINT Read(void* pBuf, UINT nCount);
  /// Writes all bytes or throws CFileException.
  virtual void Write(const void* pBuf, UINT nCount);
  virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
  void SeekToBegin() { Seek(0, begin); }
  ULONGLONG SeekToEnd() { return Seek(0, end); }
  virtual ULONGLONG GetPosition() const;
  virtual ULONGLONG GetLength() const;
  virtual void SetLength(ULONGLONG nNewLen);
  virtual void Flush();
  /// Closes; a replacement is committed here, and a failure throws with the old file intact.
  virtual void Close();
  /// Closes without throwing; a replacement is discarded.
  virtual void Abort();

  BOOL IsOpen() const { return m_fd >= 0; }
  CString GetFilePath() const { return m_strFileName; }
  CString GetFileName() const;
  BOOL GetStatus(CFileStatus& rStatus) const;

  static BOOL GetStatus(const char* pszFileName, CFileStatus& rStatus);
  static void Remove(const char* pszFileName);
  static void Rename(const char* pszOldName, const char* pszNewName);

  /// Test seam: after this many more bytes, writes of every CFile fail as a full disk.
  /// A negative count turns the fault off.
  static void SetWriteFaultForTesting(LONGLONG nBytesBeforeFault);

protected:
  void CloseDescriptor();

  int m_fd = -1;
  CString m_strFileName;  ///< the name the caller opened
  std::string m_target;   ///< the file a replacement is renamed onto
  std::string m_temp;     ///< the replacement being written, empty when writing in place
  int m_replaceMode = -1; ///< permission bits to give the replacement
};

/// A file in memory: reads from, or grows, a byte buffer.
class CMemFile : public CFile
{
public:
  CMemFile() = default;
  explicit CMemFile(std::string bytes) : m_data(std::move(bytes)) {}

  BOOL Open(const char*, UINT, CFileException* = nullptr) override { return TRUE; }
  UINT Read(void* pBuf, UINT nCount) override;
  void Write(const void* pBuf, UINT nCount) override;
  ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
  ULONGLONG GetPosition() const override { return m_pos; }
  ULONGLONG GetLength() const override { return m_data.size(); }
  void SetLength(ULONGLONG nNewLen) override;
  void Flush() override {}
  void Close() override {}
  void Abort() override {}

  const std::string& Data() const { return m_data; }

private:
  std::string m_data;
  size_t m_pos = 0;
};

/// Replaces (or creates) a file with bytes through a temporary file and a rename.
/// On failure the old file is unchanged, pError (when given) says why, and FALSE is returned.
BOOL ReplaceFileContents(const char* pszFileName, std::string_view bytes, CFileException* pError = nullptr);
/// The whole file; FALSE when it cannot be read.
BOOL ReadFileContents(const char* pszFileName, std::string& bytes, CFileException* pError = nullptr);
