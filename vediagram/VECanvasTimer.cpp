// VECanvasTimer.cpp: the hand-driven timer source.

#include "vediagram/VECanvasTimer.h"

#include <algorithm>

BOOL CVEPManualTimerSource::SetTimer(UINT nIDEvent, UINT nElapse)
{
  if (nIDEvent == 0)
    return FALSE;
  // A period of 0 would fire without end inside one Advance; toolkit timers round it up too.
  const UINT period = std::max(1u, nElapse);
  m_timers[nIDEvent] = Timer{period, m_now + period};
  return TRUE;
}

void CVEPManualTimerSource::KillTimer(UINT nIDEvent) { m_timers.erase(nIDEvent); }

UINT CVEPManualTimerSource::GetPeriod(UINT nIDEvent) const
{
  auto it = m_timers.find(nIDEvent);
  return it == m_timers.end() ? 0 : it->second.nElapse;
}

void CVEPManualTimerSource::Advance(UINT nMilliseconds)
{
  const ULONGLONG end = m_now + nMilliseconds;
  for (;;) {
    // The earliest due timer; looked up afresh each time, since handlers change the set.
    auto next = m_timers.end();
    for (auto it = m_timers.begin(); it != m_timers.end(); ++it)
      if (it->second.due <= end && (next == m_timers.end() || it->second.due < next->second.due))
        next = it;
    if (next == m_timers.end())
      break;
    const UINT id = next->first;
    m_now = next->second.due;
    next->second.due += next->second.nElapse;
    Fire(id);
  }
  m_now = end;
}
