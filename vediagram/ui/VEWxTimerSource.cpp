// VEWxTimerSource.cpp: shape timers on wxTimer.

#include "vediagram/ui/VEWxTimerSource.h"

#include <wx/app.h>
#include <wx/timer.h>

#include <vector>

namespace {
// A timer killed from its own expiry must outlive that call; it is deleted once no expiry
// is running. The list is shared by all sources because a source may go inside a handler.
std::vector<std::unique_ptr<wxTimer>>& DeadTimers()
{
  static std::vector<std::unique_ptr<wxTimer>> dead;
  return dead;
}
int g_nFiring = 0;

void FreeDead();

void Bury(std::unique_ptr<wxTimer> timer)
{
  timer->Stop();
  if (g_nFiring > 0) {
    DeadTimers().push_back(std::move(timer));
    if (wxTheApp)
      wxTheApp->CallAfter([] { FreeDead(); });
  }
}

void FreeDead()
{
  if (g_nFiring == 0)
    DeadTimers().clear();
}
}  // namespace

class CVEPWxTimerSource::Timer : public wxTimer
{
public:
  Timer(CVEPWxTimerSource* pOwner, UINT nID) : m_pOwner(pOwner), m_nID(nID) {}
  void Notify() override
  {
    if (!m_pOwner)
      return;
    ++g_nFiring;
    m_pOwner->OnExpired(m_nID);
    --g_nFiring;
  }
  CVEPWxTimerSource* m_pOwner;
  UINT m_nID;
};


CVEPWxTimerSource::CVEPWxTimerSource() = default;

CVEPWxTimerSource::~CVEPWxTimerSource() { KillAll(); }

BOOL CVEPWxTimerSource::SetTimer(UINT nIDEvent, UINT nElapse)
{
  FreeDead();
  if (nIDEvent == 0 || nElapse == 0)
    return FALSE;
  auto& pTimer = m_timers[nIDEvent];
  if (!pTimer)
    pTimer = std::make_unique<Timer>(this, nIDEvent);
  if (!pTimer->Start(static_cast<int>(nElapse))) {
    Bury(std::move(pTimer));
    m_timers.erase(nIDEvent);
    return FALSE;
  }
  return TRUE;
}

void CVEPWxTimerSource::KillTimer(UINT nIDEvent)
{
  auto it = m_timers.find(nIDEvent);
  if (it == m_timers.end())
    return;
  it->second->m_pOwner = nullptr;
  std::unique_ptr<wxTimer> dead(it->second.release());
  m_timers.erase(it);
  Bury(std::move(dead));
  FreeDead();
}

void CVEPWxTimerSource::KillAll()
{
  while (!m_timers.empty())
    KillTimer(m_timers.begin()->first);
}
