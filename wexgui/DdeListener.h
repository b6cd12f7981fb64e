#pragma once
// DdeListener.h: serves the DDE stand-in's socket from the wx event loop.

#include "wexgui/DdeServer.h"

#include <wx/timer.h>

#include <chrono>
#include <functional>
#include <memory>

class wxEventLoopSource;

/// Watches the server's socket in the event loop, so commands arrive while the program runs
/// and a client never makes the user interface wait. A command is answered as soon as `take`
/// has decided on it; `run` executes a taken command afterwards from the event loop, so the
/// client has its reply before any document opens.
class CWEXPDdeListener : public wxEvtHandler
{
public:
  using Take = std::function<BOOL(const WEXPDdeCommand&)>;
  using Run = std::function<void(const WEXPDdeCommand&)>;

  CWEXPDdeListener();
  ~CWEXPDdeListener() override;

  /// Starts the server for the program (see CWEXPDdeServer::Start). take may be empty: every
  /// well-formed command is then taken.
  CWEXPDdeServer::StartResult Start(const char* pszProgram, Take take, Run run);
  void Stop();
  BOOL IsListening() const { return m_server.IsListening(); }
  CWEXPDdeServer& GetServer() { return m_server; }

  /// The framework's DDE start: keeps the windows alive while waiting up to timeout for the
  /// first taken command; stop (may be empty) ends the wait early when it returns TRUE. The
  /// taken command has run when this returns TRUE.
  BOOL WaitForCommand(std::chrono::milliseconds timeout, const std::function<BOOL()>& stop = {});

private:
  class SourceHandler;
  void ServeNow();
  void OnTimer(wxTimerEvent& event);

  CWEXPDdeServer m_server;
  Take m_take;
  Run m_run;
  std::unique_ptr<SourceHandler> m_sourceHandler;
  std::unique_ptr<wxEventLoopSource> m_source;
  wxTimer m_timer;
  int m_nTaken = 0;
  int m_nRun = 0;
};
