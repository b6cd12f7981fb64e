// File.cpp: CFile on POSIX descriptors; replacements are written beside the target and renamed.

#include "platform/File.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Provides file access in two modes behind one interface: in place on a descriptor, or as a
// replacement written to a temporary file. Open() picks the mode, and a non-empty m_temp marks a
// replacement until Close() renames it onto m_target or Abort() deletes it. CMemFile offers the
// same calls on a string, and the two helpers at the end wrap a whole open, transfer and close,
// turning CFileException into FALSE. The counter here is shared by all CFile objects and limits
// what Write() may still write; a negative value means no limit.
std::atomic<LONGLONG> g_bytesBeforeFault{-1};

/// The folder and file name of a path ("." when it has no folder).
std::pair<std::string, std::string> SplitPath(const std::string& path)
{
  size_t slash = path.rfind('/');
  if (slash == std::string::npos)
    return {".", path};
  // The root needs its own case, as the text before its slash is empty: "/a" gives "/" and "a",
  // while "/d/a" gives "/d" and "a".
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

/// A symbolic link is replaced at the file it points to, as an editor of that file would.
std::string ResolveTarget(const std::string& path)
{
  char buf[PATH_MAX];
  struct stat st;
  // Renaming onto a link would replace the link itself. When realpath fails, as for a link whose
  // target is missing, the path is returned unchanged and the link is what gets replaced.
  if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && realpath(path.c_str(), buf))
    return buf;
  return path;
}

mode_t DefaultFileMode()
{
  // umask can be read only by setting it, so the second call puts the old value back. A mask of
  // 022 gives 0644.
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

void FillStatus(const struct stat& st, const char* name, CFileStatus& s)
{
  s.m_mtime = st.st_mtime;
  s.m_atime = st.st_atime;
  // A fallback that the birth time below overwrites when the file system reports one. The st_ctime
  // field is not used because it records inode changes, not creation.
  s.m_ctime = st.st_mtime;
  s.m_size = static_cast<ULONGLONG>(st.st_size);
  s.m_attribute = S_ISDIR(st.st_mode) ? CFile::directory : CFile::normal;
  if (!(st.st_mode & S_IWUSR))
    s.m_attribute |= CFile::readOnly;
  char buf[PATH_MAX];
  s.m_szFullName = realpath(name, buf) ? buf : name;
#ifdef STATX_BTIME
  struct statx sx;
  if (statx(AT_FDCWD, name, 0, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME))
    s.m_ctime = static_cast<std::time_t>(sx.stx_btime.tv_sec);
#endif
}

} // namespace

CFile::CFile(const char* pszFileName, UINT nOpenFlags)
{
  CFileException e;
  // A virtual call in a constructor reaches CFile's own Open(), not an override in a derived
  // class.
  if (!Open(pszFileName, nOpenFlags, &e))
    throw e;
}

CFile::~CFile()
{
  Abort();
}

BOOL CFile::Open(const char* pszFileName, UINT nOpenFlags, CFileException* pError)
{
  // Reusing an object drops whatever it had open, including a replacement that was not yet closed.
  Abort();
  const std::string name = pszFileName ? pszFileName : "";
  // The error comes in by value, so errno is read before building the exception can change it.
  auto fail = [&](int err) {
    if (pError)
      *pError = CFileException(CFileException::OsErrorToException(err), err, name.c_str());
    return FALSE;
  };
  if (name.empty())
    return fail(ENOENT);

  // The low two bits hold the access mode, which leaves the sharing flags out; the value 3 falls
  // through to reading.
  int access = nOpenFlags & 3;
  int flags = O_CLOEXEC | (access == modeWrite ? O_WRONLY : access == modeReadWrite ? O_RDWR : O_RDONLY);
  m_strFileName = name.c_str();

  if ((nOpenFlags & modeCreate) && !(nOpenFlags & modeNoTruncate)) {
    m_target = ResolveTarget(name);
    struct stat st;
    // An existing file passes its permission bits on to the replacement; otherwise a new file's
    // usual mode is used. Close() applies them, since mkostemp creates the file with 0600.
    if (stat(m_target.c_str(), &st) == 0) {
      if (S_ISDIR(st.st_mode))
        return fail(EISDIR);
      m_replaceMode = static_cast<int>(st.st_mode & 07777);
    } else {
      m_replaceMode = static_cast<int>(DefaultFileMode());
    }
    auto [folder, file] = SplitPath(m_target);
    // The temporary file sits in the target's folder because rename cannot cross file systems. For
    // "/d/a.txt" the template is "/d/.a.txt.XXXXXX", and mkostemp writes the real name into it.
    std::string templ = folder + "/." + file + ".XXXXXX";
    int fd = mkostemp(templ.data(), O_CLOEXEC);
    if (fd < 0)
      return fail(errno);
    if (access == modeRead) {
      // A created file is always writable; keep the caller's wish for reading too.
      close(fd);
      fd = ::open(templ.c_str(), O_RDWR | O_CLOEXEC);
      if (fd < 0) {
        // Saved first, because unlink may overwrite errno.
        int err = errno;
        unlink(templ.c_str());
        return fail(err);
      }
    }
    m_fd = fd;
    // Set only once the descriptor is ready, so a failed Open() leaves nothing for Abort() to
    // delete.
    m_temp = templ;
    return TRUE;
  }

  if (nOpenFlags & modeCreate)
    flags |= O_CREAT;
  int fd = ::open(name.c_str(), flags, 0666);
  if (fd < 0)
    return fail(errno);
  struct stat st;
  // Opening a folder for reading succeeds on POSIX, so it has to be detected afterwards.
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    close(fd);
    return fail(EISDIR);
  }
  m_fd = fd;
  return TRUE;
}

UINT CFile::Read(void* pBuf, UINT nCount)
{
  if (m_fd < 0)
    throw CFileException(CFileException::invalidFile, EBADF, m_strFileName);
  UINT done = 0;
  // One read may return less than asked before the end, so the loop goes on until the count is met
  // or read gives 0. Asking for 100 bytes with 60 left returns 60.
  while (done < nCount) {
    ssize_t n = ::read(m_fd, static_cast<char*>(pBuf) + done, nCount - done);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      CFileException::ThrowOsError(errno, m_strFileName);
    }
    if (n == 0)
      break;
    done += static_cast<UINT>(n);
  }
  return done;
}

void CFile::Write(const void* pBuf, UINT nCount)
{
  if (m_fd < 0)
    throw CFileException(CFileException::invalidFile, EBADF, m_strFileName);
  UINT allowed = nCount;
  LONGLONG budget = g_bytesBeforeFault.load();
  // With a budget of 10, a write of 4 leaves 6; a following write of 8 puts 6 bytes in the file
  // and then throws diskFull. The budget stays at 0, so later non-empty writes fail too.
  if (budget >= 0) {
    allowed = static_cast<UINT>(std::min<LONGLONG>(budget, nCount));
    g_bytesBeforeFault = budget - allowed;
  }
  UINT done = 0;
  while (done < allowed) {
    ssize_t n = ::write(m_fd, static_cast<const char*>(pBuf) + done, allowed - done);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      CFileException::ThrowOsError(errno, m_strFileName);
    }
    done += static_cast<UINT>(n);
  }
  if (allowed < nCount)
    throw CFileException(CFileException::diskFull, ENOSPC, m_strFileName);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
  // Any value other than current or end counts from the beginning.
  int whence = nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : SEEK_SET;
  off_t pos = ::lseek(m_fd, static_cast<off_t>(lOff), whence);
  if (pos < 0)
    throw CFileException(CFileException::badSeek, errno, m_strFileName);
  return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetPosition() const
{
  off_t pos = ::lseek(m_fd, 0, SEEK_CUR);
  if (pos < 0)
    throw CFileException(CFileException::badSeek, errno, m_strFileName);
  return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetLength() const
{
  struct stat st;
  if (fstat(m_fd, &st) != 0)
    CFileException::ThrowOsError(errno, m_strFileName);
  return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG nNewLen)
{
  // The file position does not move; a longer length is filled with zero bytes.
  if (ftruncate(m_fd, static_cast<off_t>(nNewLen)) != 0)
    CFileException::ThrowOsError(errno, m_strFileName);
}

void CFile::Flush()
{
  // EINVAL and EROFS are what fsync reports for descriptors that do not support syncing, so they
  // do not count as lost data.
  if (m_fd >= 0 && fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS)
    CFileException::ThrowOsError(errno, m_strFileName);
}

void CFile::CloseDescriptor()
{
  if (m_fd >= 0)
    ::close(m_fd);
  m_fd = -1;
}

void CFile::Close()
{
  if (m_fd < 0)
    return;
  if (m_temp.empty()) {
    int rc = ::close(m_fd);
    // Cleared before a possible throw, so the destructor does not close the same number again,
    // which might by then belong to another file.
    m_fd = -1;
    if (rc != 0 && errno != EINTR)
      CFileException::ThrowOsError(errno, m_strFileName);
    return;
  }
  // The first error is kept and the later steps depend on it. Data is synced before the rename, so
  // the target's name is not moved to contents that failed to reach the disk.
  int err = 0;
  if (fsync(m_fd) != 0)
    err = errno;
  else if (fchmod(m_fd, static_cast<mode_t>(m_replaceMode)) != 0)
    err = errno;
  if (::close(m_fd) != 0 && !err)
    err = errno;
  m_fd = -1;
  if (!err && ::rename(m_temp.c_str(), m_target.c_str()) != 0)
    err = errno;
  if (err) {
    // The descriptor is already closed, so this just deletes the temporary file; err is a local
    // copy that unlink cannot change.
    Abort();
    CFileException::ThrowOsError(err, m_strFileName);
  }
  // From here the replacement is the target, and Abort() must have no name left to delete.
  m_temp.clear();
  // Make the rename itself durable.
  int dir = ::open(SplitPath(m_target).first.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Errors are ignored from here on, because the new file is already in place.
  if (dir >= 0) {
    fsync(dir);
    ::close(dir);
  }
}

void CFile::Abort()
{
  CloseDescriptor();
  if (!m_temp.empty()) {
    unlink(m_temp.c_str());
    m_temp.clear();
  }
}

CString CFile::GetFileName() const
{
  return SplitPath(m_strFileName.Str()).second.c_str();
}

BOOL CFile::GetStatus(CFileStatus& rStatus) const
{
  // Looks up the name, not the descriptor: until Close() a replacement reports the old file, or
  // FALSE when there was none.
  return GetStatus(m_strFileName, rStatus);
}

BOOL CFile::GetStatus(const char* pszFileName, CFileStatus& rStatus)
{
  struct stat st;
  if (!pszFileName || stat(pszFileName, &st) != 0)
    return FALSE;
  FillStatus(st, pszFileName, rStatus);
  return TRUE;
}

void CFile::Remove(const char* pszFileName)
{
  // For a null name unlink is not called and errno would be stale, so ENOENT is reported instead.
  if (!pszFileName || ::unlink(pszFileName) != 0)
    CFileException::ThrowOsError(pszFileName ? errno : ENOENT, pszFileName);
}

void CFile::Rename(const char* pszOldName, const char* pszNewName)
{
  if (!pszOldName || !pszNewName || ::rename(pszOldName, pszNewName) != 0)
    CFileException::ThrowOsError(pszOldName && pszNewName ? errno : ENOENT, pszOldName);
}

void CFile::SetWriteFaultForTesting(LONGLONG nBytesBeforeFault)
{
  g_bytesBeforeFault = nBytesBeforeFault;
}

UINT CMemFile::Read(void* pBuf, UINT nCount)
{
  // A position past the end yields 0 bytes; without the test the unsigned subtraction would wrap
  // to a huge count.
  size_t n = std::min<size_t>(nCount, m_pos < m_data.size() ? m_data.size() - m_pos : 0);
  std::memcpy(pBuf, m_data.data() + m_pos, n);
  m_pos += n;
  return static_cast<UINT>(n);
}

void CMemFile::Write(const void* pBuf, UINT nCount)
{
  if (m_pos == m_data.size()) {
    // Growing at the end, as an archive does: no zero fill before the copy.
    m_data.append(static_cast<const char*>(pBuf), nCount);
    m_pos += nCount;
    return;
  }
  // Writing past the end fills the gap with zeros: 3 bytes at position 12 of a 10-byte buffer make
  // it 15 long, with bytes 10 and 11 zero.
  if (m_pos + nCount > m_data.size())
    m_data.resize(m_pos + nCount);
  std::memcpy(m_data.data() + m_pos, pBuf, nCount);
  m_pos += nCount;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
  LONGLONG base = nFrom == current ? static_cast<LONGLONG>(m_pos)
                  : nFrom == end   ? static_cast<LONGLONG>(m_data.size())
                                   : 0;
  // Only positions before the start are refused. One past the end is accepted, and the buffer
  // grows at the next Write().
  if (base + lOff < 0)
    throw CFileException(CFileException::badSeek, EINVAL);
  m_pos = static_cast<size_t>(base + lOff);
  return m_pos;
}

void CMemFile::SetLength(ULONGLONG nNewLen)
{
  m_data.resize(static_cast<size_t>(nNewLen));
  // Unlike CFile, shortening pulls the position back to the new end.
  m_pos = std::min(m_pos, m_data.size());
}

BOOL ReplaceFileContents(const char* pszFileName, std::string_view bytes, CFileException* pError)
{
  CFile f;
  if (!f.Open(pszFileName, CFile::modeCreate | CFile::modeWrite, pError))
    return FALSE;
  try {
    for (size_t at = 0; at < bytes.size();) {
      // Write() takes a UINT count, so larger data goes in pieces of at most 1 GiB. Empty input
      // skips the loop and still commits an empty file.
      UINT n = static_cast<UINT>(std::min<size_t>(bytes.size() - at, 1u << 30));
      f.Write(bytes.data() + at, n);
      at += n;
    }
    f.Close();
  } catch (const CFileException& e) {
    f.Abort();
    if (pError)
      *pError = e;
    return FALSE;
  }
  return TRUE;
}

BOOL ReadFileContents(const char* pszFileName, std::string& bytes, CFileException* pError)
{
  CFile f;
  if (!f.Open(pszFileName, CFile::modeRead, pError))
    return FALSE;
  try {
    // Cleared only after a successful open, so a failed one leaves the caller's bytes alone; a
    // later read error leaves the part read so far.
    bytes.clear();
    char buf[65536];
    for (UINT n; (n = f.Read(buf, sizeof buf)) > 0;)
      bytes.append(buf, n);
    f.Close();
  } catch (const CFileException& e) {
    if (pError)
      *pError = e;
    return FALSE;
  }
  return TRUE;
}
