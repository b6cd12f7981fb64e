#pragma once
// DdeServer.h: the shell's execute commands over a same-user local socket; no window toolkit here.
//
// The running program listens on $XDG_RUNTIME_DIR/quintora/<program>.sock (folder 0700, socket
// 0600). A client connects, writes one command ("[open("path")]" or "[print("path")]"), ends it
// with a line end or by closing its writing side, and reads "ACK" (taken for execution) or "NAK"
// (too long, malformed or refused). Connections from other users are closed unread.

#include "platform/CString.h"

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

/// Longest command text served, in bytes; a longer one is answered "NAK".
constexpr int WEXP_DDE_MAX_COMMAND = 519;

/// One parsed execute command.
struct WEXPDdeCommand
{
  enum Verb
  {
    open,
    print
  };
  Verb verb = open;
  CString path;  ///< between the quotes, unchanged
  CString text;  ///< the whole command as received
};

/// Parses "[open("path")]" or "[print("path")]" (verb without ASCII case). The path runs from
/// the first quote to the closing `")]`, which must end the text; it may not be empty or hold
/// a NUL. FALSE for anything else, leaving cmd unchanged.
BOOL WEXPParseDdeCommand(const CString& text, WEXPDdeCommand& cmd);

/// The decision for a connected peer: only a peer of our own user id is served.
BOOL WEXPIsDdePeerAllowed(uid_t peerUid, uid_t ownUid);

/// $XDG_RUNTIME_DIR/quintora/<program>.sock; empty without XDG_RUNTIME_DIR.
CString WEXPDdeSocketPath(const char* pszProgram);

/// Client side, in steps so that one thread can play both ends in a test.
class CWEXPDdeClient
{
public:
  CWEXPDdeClient() = default;
  ~CWEXPDdeClient() { Close(); }
  CWEXPDdeClient(const CWEXPDdeClient&) = delete;
  CWEXPDdeClient& operator=(const CWEXPDdeClient&) = delete;

  /// FALSE when nothing listens on the path (or it is too long for a socket address).
  BOOL Connect(const CString& socketPath);
  /// Writes the command and ends it by closing the writing side. FALSE when the server closed
  /// the connection first or nTimeoutMs passed.
  BOOL Send(const CString& command, int nTimeoutMs = 5000);
  /// Reads until the server closes: TRUE with the reply ("ACK", "NAK", or empty when closed
  /// unread); FALSE when nTimeoutMs passed first.
  BOOL ReadReply(CString& reply, int nTimeoutMs = 5000);
  void Close();

private:
  int m_fd = -1;
};

/// Connect, Send and ReadReply in one call, for a client that is not also the server.
BOOL WEXPDdeSendCommand(const CString& socketPath, const CString& command, CString& reply, int nTimeoutMs = 5000);

/// The listening side. It never blocks: Poll() accepts what is waiting and reads what has
/// arrived; a connection whose command is not complete within the read limit is closed.
class CWEXPDdeServer
{
public:
  enum StartResult
  {
    started,          ///< listening
    otherInstance,    ///< a live listener owns the path; run without one
    noRuntimeFolder,  ///< XDG_RUNTIME_DIR is not set
    failed            ///< the folder or the socket could not be made
  };

  /// Takes a parsed command; FALSE refuses it ("NAK"). It runs before the reply is written,
  /// so long work belongs after it (the window adapter defers it to the event loop).
  using Handler = std::function<BOOL(const WEXPDdeCommand&)>;

  CWEXPDdeServer();
  ~CWEXPDdeServer();
  CWEXPDdeServer(const CWEXPDdeServer&) = delete;
  CWEXPDdeServer& operator=(const CWEXPDdeServer&) = delete;

  /// Listens on WEXPDdeSocketPath(pszProgram). A socket file that no one answers on is a
  /// leftover of a crash and is replaced.
  StartResult Start(const char* pszProgram);
  /// Listens on an explicit path (its folder must exist).
  StartResult StartAt(const CString& socketPath);
  /// Closes every connection and the listener and removes the socket file when it is still ours.
  void Stop();
  BOOL IsListening() const { return m_listenFd >= 0; }
  const CString& GetSocketPath() const { return m_path; }

  void SetHandler(Handler handler) { m_handler = std::move(handler); }

  /// Serves what is waiting without blocking. Returns the number of commands taken ("ACK").
  int Poll();
  /// The descriptors to watch for input: the listener, then each open connection.
  std::vector<int> GetWatchFds() const;
  /// TRUE while connections wait for their command (they need polling until done).
  BOOL HasPendingConnections() const { return !m_conns.empty(); }

  /// Serves connections until one command was taken, the deadline passes, or pump returns
  /// TRUE. pump (may be empty) runs between waits of at most 20 ms, so the caller can keep its
  /// windows alive. Uses the monotonic clock. TRUE when a command was taken.
  BOOL WaitForCommand(std::chrono::steady_clock::time_point deadline, const std::function<BOOL()>& pump = {});

  /// How long a connection may take to deliver its command (default 2000 ms).
  void SetReadLimit(std::chrono::milliseconds limit) { m_readLimit = limit; }
  /// Test seam: the user id that peers must have (default: our effective uid).
  void SetOwnUidForTesting(uid_t uid) { m_ownUid = uid; }

private:
  struct Connection
  {
    int fd;
    std::chrono::steady_clock::time_point deadline;
    std::string bytes;
  };

  void AcceptWaiting();
  /// Reads what has arrived; TRUE when the connection is finished (and closed).
  bool ServeConnection(Connection& c, int& nTaken);
  bool Finish(Connection& c, int& nTaken);

  int m_listenFd = -1;
  CString m_path;
  dev_t m_dev = 0;
  ino_t m_ino = 0;
  uid_t m_ownUid;
  Handler m_handler;
  std::vector<Connection> m_conns;
  std::chrono::milliseconds m_readLimit{2000};
};
