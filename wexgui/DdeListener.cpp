// DdeListener.cpp: the event-loop side of the DDE stand-in.

#include "wexgui/DdeListener.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>

namespace {

/// While connections wait for their command they are read this often.
constexpr int kPendingPollMs = 20;
/// Without a descriptor watch from the toolkit the listener is polled this often.
constexpr int kFallbackPollMs = 100;

} // namespace

class CWEXPDdeListener::SourceHandler : public wxEventLoopSourceHandler
{
public:
  explicit SourceHandler(CWEXPDdeListener& owner) : m_owner(owner) {}
  void OnReadWaiting() override { m_owner.ServeNow(); }
  void OnWriteWaiting() override {}
  void OnExceptionWaiting() override { m_owner.ServeNow(); }

private:
  CWEXPDdeListener& m_owner;
};

CWEXPDdeListener::CWEXPDdeListener() : m_timer(this)
{
  Bind(wxEVT_TIMER, &CWEXPDdeListener::OnTimer, this, m_timer.GetId());
}

CWEXPDdeListener::~CWEXPDdeListener()
{
  Stop();
}

CWEXPDdeServer::StartResult CWEXPDdeListener::Start(const char* pszProgram, Take take, Run run)
{
  Stop();
  m_take = std::move(take);
  m_run = std::move(run);
  m_server.SetHandler([this](const WEXPDdeCommand& cmd) {
    if (m_take && !m_take(cmd))
      return FALSE;
    ++m_nTaken;
    CallAfter([this, cmd] {
      ++m_nRun;
      if (m_run)
        m_run(cmd);
    });
    return TRUE;
  });
  CWEXPDdeServer::StartResult result = m_server.Start(pszProgram);
  if (result != CWEXPDdeServer::started)
    return result;
  m_sourceHandler = std::make_unique<SourceHandler>(*this);
  m_source.reset(wxEventLoopBase::AddSourceForFD(m_server.GetWatchFds().front(), m_sourceHandler.get(),
                                                 wxEVENT_SOURCE_INPUT | wxEVENT_SOURCE_EXCEPTION));
  if (!m_source)
    m_timer.Start(kFallbackPollMs, wxTIMER_CONTINUOUS);
  return result;
}

void CWEXPDdeListener::Stop()
{
  m_timer.Stop();
  m_source.reset();
  m_sourceHandler.reset();
  m_server.Stop();
}

void CWEXPDdeListener::ServeNow()
{
  m_server.Poll();
  if (!m_source)
    return;  // the fallback timer keeps running anyway
  if (m_server.HasPendingConnections()) {
    if (!m_timer.IsRunning())
      m_timer.Start(kPendingPollMs, wxTIMER_CONTINUOUS);
  } else {
    m_timer.Stop();
  }
}

void CWEXPDdeListener::OnTimer(wxTimerEvent&)
{
  ServeNow();
}

BOOL CWEXPDdeListener::WaitForCommand(std::chrono::milliseconds timeout, const std::function<BOOL()>& stop)
{
  const int before = m_nRun;
  auto pump = [&]() -> BOOL {
    if (wxTheApp) {
      wxTheApp->Yield(true);
      wxTheApp->ProcessPendingEvents();
    }
    return m_nRun > before || (stop && stop());
  };
  m_server.WaitForCommand(std::chrono::steady_clock::now() + timeout, pump);
  // A command taken by the last poll runs now, before the start-up goes on.
  if (m_nRun == before && wxTheApp)
    wxTheApp->ProcessPendingEvents();
  return m_nRun > before;
}
