// DdeServer.cpp: the same-user socket that stands in for the shell's DDE conversation.

#include "wexgui/DdeServer.h"

#include "platform/Folders.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

/// More waiting connections than this are closed at once; only our own user can make them.
constexpr size_t kMaxConnections = 16;

bool FillAddress(const CString& path, sockaddr_un& addr)
{
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  if (path.IsEmpty() || static_cast<size_t>(path.GetLength()) >= sizeof addr.sun_path)
    return false;
  std::memcpy(addr.sun_path, path.GetString(), static_cast<size_t>(path.GetLength()));
  return true;
}

bool IEquals(const char* a, const char* b, size_t n)
{
  for (size_t i = 0; i < n; ++i) {
    char ca = a[i] >= 'A' && a[i] <= 'Z' ? char(a[i] - 'A' + 'a') : a[i];
    if (ca != b[i])
      return false;
  }
  return true;
}

int MsLeft(Clock::time_point deadline)
{
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(std::min<long long>(left, 60000));
}

void SendReply(int fd, const char* text)
{
  // Three bytes always fit an empty socket buffer; a peer that went away is no concern.
  (void)send(fd, text, std::strlen(text), MSG_NOSIGNAL | MSG_DONTWAIT);
}

/// Reads and drops what the peer has already sent, so that closing does not reset the
/// connection before it has read our reply.
void DrainWaiting(int fd)
{
  char buf[4096];
  for (int i = 0; i < 64; ++i) {
    if (recv(fd, buf, sizeof buf, MSG_DONTWAIT) <= 0)
      break;
  }
}

/// The runtime folder exists as our own private folder; FALSE when it cannot be made so.
bool PrepareFolder(const CString& folder)
{
  if (mkdir(folder.GetString(), 0700) != 0 && errno != EEXIST)
    return false;
  struct stat st;
  if (lstat(folder.GetString(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
    return false;
  if ((st.st_mode & 0777) != 0700 && chmod(folder.GetString(), 0700) != 0)
    return false;
  return true;
}

} // namespace

BOOL WEXPParseDdeCommand(const CString& text, WEXPDdeCommand& cmd)
{
  const std::string& s = text.Str();
  if (s.empty() || s.front() != '[' || s.find('\0') != std::string::npos)
    return FALSE;
  static const struct
  {
    const char* prefix;
    WEXPDdeCommand::Verb verb;
  } kVerbs[] = {{"[open(\"", WEXPDdeCommand::open}, {"[print(\"", WEXPDdeCommand::print}};
  static const char kEnd[] = "\")]";
  const size_t endLen = sizeof kEnd - 1;
  for (const auto& v : kVerbs) {
    size_t n = std::strlen(v.prefix);
    if (s.size() < n + endLen + 1 || !IEquals(s.data(), v.prefix, n))
      continue;
    if (s.compare(s.size() - endLen, endLen, kEnd) != 0)
      return FALSE;
    cmd.verb = v.verb;
    cmd.path = CString(s.substr(n, s.size() - n - endLen));
    cmd.text = text;
    return TRUE;
  }
  return FALSE;
}

BOOL WEXPIsDdePeerAllowed(uid_t peerUid, uid_t ownUid)
{
  return peerUid == ownUid;
}

CString WEXPDdeSocketPath(const char* pszProgram)
{
  CString folder = GetRuntimeFolder();
  if (folder.IsEmpty() || !pszProgram || !*pszProgram)
    return CString();
  return folder + "/" + pszProgram + ".sock";
}

// ---------------------------------------------------------------------------------------------
// Client

BOOL CWEXPDdeClient::Connect(const CString& socketPath)
{
  Close();
  sockaddr_un addr;
  if (!FillAddress(socketPath, addr))
    return FALSE;
  m_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (m_fd < 0)
    return FALSE;
  // A local connect either completes at once or fails (EAGAIN: the listener's queue is full).
  if (connect(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    int err = errno;
    Close();
    errno = err;  // the start-up rule tells a busy listener from a dead one by it
    return FALSE;
  }
  return TRUE;
}

BOOL CWEXPDdeClient::Send(const CString& command, int nTimeoutMs)
{
  if (m_fd < 0)
    return FALSE;
  auto deadline = Clock::now() + std::chrono::milliseconds(nTimeoutMs);
  const char* p = command.GetString();
  size_t left = static_cast<size_t>(command.GetLength());
  while (left > 0) {
    ssize_t n = send(m_fd, p, left, MSG_NOSIGNAL);
    if (n > 0) {
      p += n;
      left -= static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd pfd{m_fd, POLLOUT, 0};
      if (poll(&pfd, 1, MsLeft(deadline)) <= 0)
        return FALSE;
      continue;
    }
    return FALSE;
  }
  shutdown(m_fd, SHUT_WR);
  return TRUE;
}

BOOL CWEXPDdeClient::ReadReply(CString& reply, int nTimeoutMs)
{
  reply.Empty();
  if (m_fd < 0)
    return FALSE;
  auto deadline = Clock::now() + std::chrono::milliseconds(nTimeoutMs);
  std::string got;
  for (;;) {
    char buf[64];
    ssize_t n = recv(m_fd, buf, sizeof buf, 0);
    if (n > 0) {
      if (got.size() < 64)
        got.append(buf, static_cast<size_t>(n));
      continue;
    }
    if (n == 0 || (n < 0 && errno == ECONNRESET))
      break;
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd pfd{m_fd, POLLIN, 0};
      int left = MsLeft(deadline);
      if (left == 0 || poll(&pfd, 1, left) <= 0)
        return FALSE;
      continue;
    }
    return FALSE;
  }
  reply = CString(got);
  Close();
  return TRUE;
}

void CWEXPDdeClient::Close()
{
  if (m_fd >= 0)
    close(m_fd);
  m_fd = -1;
}

BOOL WEXPDdeSendCommand(const CString& socketPath, const CString& command, CString& reply, int nTimeoutMs)
{
  CWEXPDdeClient client;
  if (!client.Connect(socketPath))
    return FALSE;
  // A server that refuses us closes at once; its (empty) answer is still the answer.
  client.Send(command, nTimeoutMs);
  return client.ReadReply(reply, nTimeoutMs);
}

// ---------------------------------------------------------------------------------------------
// Server

CWEXPDdeServer::CWEXPDdeServer() : m_ownUid(geteuid()) {}

CWEXPDdeServer::~CWEXPDdeServer()
{
  Stop();
}

CWEXPDdeServer::StartResult CWEXPDdeServer::Start(const char* pszProgram)
{
  Stop();
  CString path = WEXPDdeSocketPath(pszProgram);
  if (path.IsEmpty())
    return noRuntimeFolder;
  if (!PrepareFolder(GetRuntimeFolder()))
    return failed;
  return StartAt(path);
}

CWEXPDdeServer::StartResult CWEXPDdeServer::StartAt(const CString& socketPath)
{
  Stop();
  sockaddr_un addr;
  if (!FillAddress(socketPath, addr))
    return failed;

  // Two tries: a second instance may bind between our test and our bind.
  for (int attempt = 0; attempt < 2; ++attempt) {
    struct stat st;
    if (lstat(socketPath.GetString(), &st) == 0) {
      if (!S_ISSOCK(st.st_mode))
        return failed;  // not ours to remove
      CWEXPDdeClient probe;
      if (probe.Connect(socketPath)) {
        VETRACE(TR_DDE, "another instance listens on %s", socketPath.GetString());
        return otherInstance;
      }
      if (errno == EAGAIN)
        return otherInstance;  // alive, only busy
      if (errno != ECONNREFUSED && errno != ENOENT)
        return failed;
      VETRACE(TR_DDE, "removing the leftover socket %s", socketPath.GetString());
      if (unlink(socketPath.GetString()) != 0 && errno != ENOENT)
        return failed;
    }

    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
      return failed;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
      int err = errno;
      close(fd);
      if (err == EADDRINUSE)
        continue;
      return failed;
    }
    // The folder is private already; the socket's own mode is a second fence.
    if (chmod(socketPath.GetString(), 0600) != 0 || listen(fd, 16) != 0 ||
        lstat(socketPath.GetString(), &st) != 0) {
      close(fd);
      unlink(socketPath.GetString());
      return failed;
    }
    m_listenFd = fd;
    m_path = socketPath;
    m_dev = st.st_dev;
    m_ino = st.st_ino;
    VETRACE(TR_DDE, "listening on %s", socketPath.GetString());
    return started;
  }
  return failed;
}

void CWEXPDdeServer::Stop()
{
  for (Connection& c : m_conns)
    close(c.fd);
  m_conns.clear();
  if (m_listenFd < 0)
    return;
  close(m_listenFd);
  m_listenFd = -1;
  // Another instance may have replaced a socket we lost; remove only our own file.
  struct stat st;
  if (lstat(m_path.GetString(), &st) == 0 && st.st_dev == m_dev && st.st_ino == m_ino)
    unlink(m_path.GetString());
  m_path.Empty();
}

std::vector<int> CWEXPDdeServer::GetWatchFds() const
{
  std::vector<int> fds;
  if (m_listenFd >= 0)
    fds.push_back(m_listenFd);
  for (const Connection& c : m_conns)
    fds.push_back(c.fd);
  return fds;
}

void CWEXPDdeServer::AcceptWaiting()
{
  if (m_listenFd < 0)
    return;
  for (;;) {
    int fd = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
      if (errno == EINTR)
        continue;
      return;  // EAGAIN, or an error that the next poll retries
    }
    ucred cred{};
    socklen_t len = sizeof cred;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred ||
        !WEXPIsDdePeerAllowed(cred.uid, m_ownUid)) {
      VETRACE(TR_DDE, "refused a peer of uid %u", static_cast<unsigned>(cred.uid));
      close(fd);
      continue;
    }
    if (m_conns.size() >= kMaxConnections) {
      close(fd);
      continue;
    }
    m_conns.push_back(Connection{fd, Clock::now() + m_readLimit, std::string()});
  }
}

int CWEXPDdeServer::Poll()
{
  int nTaken = 0;
  AcceptWaiting();
  for (size_t i = 0; i < m_conns.size();) {
    if (ServeConnection(m_conns[i], nTaken))
      m_conns.erase(m_conns.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
  return nTaken;
}

bool CWEXPDdeServer::ServeConnection(Connection& c, int& nTaken)
{
  const size_t limit = WEXP_DDE_MAX_COMMAND + 1;  // the command and its line end
  for (;;) {
    char buf[1024];
    // Finish() runs as soon as more than a command and its line end have arrived.
    size_t want = std::min(sizeof buf, limit + 1 - c.bytes.size());
    ssize_t n = recv(c.fd, buf, want, MSG_DONTWAIT);
    if (n > 0) {
      c.bytes.append(buf, static_cast<size_t>(n));
      if (c.bytes.find('\n') != std::string::npos || c.bytes.size() > limit)
        return Finish(c, nTaken);
      continue;
    }
    if (n == 0)
      return Finish(c, nTaken);
    if (errno == EINTR)
      continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (Clock::now() < c.deadline)
        return false;
      VETRACE(TR_DDE, "a client sent no complete command in time");
      SendReply(c.fd, "NAK");
      close(c.fd);
      return true;
    }
    close(c.fd);
    return true;
  }
}

bool CWEXPDdeServer::Finish(Connection& c, int& nTaken)
{
  std::string text = c.bytes;
  size_t eol = text.find('\n');
  bool complete = eol != std::string::npos;
  if (complete) {
    text.resize(eol);
    if (!text.empty() && text.back() == '\r')
      text.pop_back();
  }
  if (!complete && text.empty()) {
    // A connection that only tests whether we are alive.
    close(c.fd);
    return true;
  }

  const char* reply = "NAK";
  WEXPDdeCommand cmd;
  if (text.size() > static_cast<size_t>(WEXP_DDE_MAX_COMMAND)) {
    VETRACE(TR_DDE, "command too long");
  } else if (!WEXPParseDdeCommand(CString(text), cmd)) {
    VETRACE(TR_DDE, "malformed command");
  } else if (m_handler && m_handler(cmd)) {
    reply = "ACK";
    ++nTaken;
  }
  DrainWaiting(c.fd);
  SendReply(c.fd, reply);
  close(c.fd);
  return true;
}

BOOL CWEXPDdeServer::WaitForCommand(Clock::time_point deadline, const std::function<BOOL()>& pump)
{
  if (m_listenFd < 0)
    return FALSE;  // no one can reach us
  for (;;) {
    if (Poll() > 0)
      return TRUE;
    if (pump && pump())
      return FALSE;
    int left = MsLeft(deadline);
    if (left == 0)
      return FALSE;
    std::vector<pollfd> pfds;
    for (int fd : GetWatchFds())
      pfds.push_back(pollfd{fd, POLLIN, 0});
    (void)poll(pfds.data(), pfds.size(), std::min(left, 20));
  }
}
