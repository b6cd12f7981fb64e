// VECanvasCoreTimers.cpp: the timers that the canvas hosts for its shapes.

#include "vediagram/VECanvasCore.h"

#include "vediagram/VEDrawShape.h"

#include <climits>

// ======================================================================== timers

int CVEPCanvasCore::RegisterTimerEvent(CVEDrawShape* pShape, UINT nElapse)
{
  if (!pShape || nElapse == 0)
    return 0;
  // Looks for a free id from the last one on and wraps from INT_MAX to 1, so 0 stays free to mean
  // failure. With 5 next and both 5 and 6 taken, the result is 7 and the next search starts at 8.
  int id = m_nNextTimerID;
  while (m_timers.count(id))
    id = id == INT_MAX ? 1 : id + 1;
  m_nNextTimerID = id == INT_MAX ? 1 : id + 1;
  // The table holds a reference for each timer, given back when the timer is removed.
  pShape->AddRef();
  m_timers[id] = TimerEntry{pShape, nElapse};
  if (m_pTimerSource)
    m_pTimerSource->SetTimer(static_cast<UINT>(id), nElapse);
  return id;
}

void CVEPCanvasCore::UnregisterTimerEvent(int nTimerID)
{
  auto it = m_timers.find(nTimerID);
  if (it == m_timers.end())
    return;
  // The entry is erased first and the shape released last, because the release may destroy it.
  CVEDrawShape* p = it->second.pShape;
  m_timers.erase(it);
  if (m_pTimerSource)
    m_pTimerSource->KillTimer(static_cast<UINT>(nTimerID));
  p->Release();
}

void CVEPCanvasCore::DropShapeTimers(CVEDrawShape* pShape)
{
  // The ids are collected first, since UnregisterTimerEvent erases from the map being walked.
  std::vector<int> ids;
  for (const auto& [id, entry] : m_timers)
    if (entry.pShape == pShape)
      ids.push_back(id);
  for (int id : ids)
    UnregisterTimerEvent(id);
}

void CVEPCanvasCore::DropAllTimers()
{
  std::map<int, TimerEntry> timers;
  // Emptying the member first means that code reached from a Release finds no timers left.
  timers.swap(m_timers);
  for (const auto& [id, entry] : timers) {
    if (m_pTimerSource)
      m_pTimerSource->KillTimer(static_cast<UINT>(id));
    entry.pShape->Release();
  }
}

void CVEPCanvasCore::OnTimer(UINT nIDEvent)
{
  auto it = m_timers.find(static_cast<int>(nIDEvent));
  if (it == m_timers.end())
    return;
  // The pointer is copied because the iterator may no longer be valid once the shape has handled
  // the call.
  CVEDrawShape* p = it->second.pShape;
  // The shape may stop its timer, or leave the model, while it handles the call.
  p->AddRef();
  p->OnTimer(nIDEvent);
  p->Release();
}
