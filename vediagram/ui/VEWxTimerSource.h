#pragma once
// VEWxTimerSource.h: the canvas's timer source on the toolkit's real-time timers.

#include "vediagram/VECanvasTimer.h"

#include <map>
#include <memory>

class wxTimer;

/// Each SetTimer runs a repeating toolkit timer; its expiries reach the canvas through the
/// fire handler on the user-interface thread. Destroying the source stops every timer.
class CVEPWxTimerSource : public CVEPTimerSource
{
public:
  CVEPWxTimerSource();
  ~CVEPWxTimerSource() override;
  CVEPWxTimerSource(const CVEPWxTimerSource&) = delete;
  CVEPWxTimerSource& operator=(const CVEPWxTimerSource&) = delete;

  /// FALSE for an id of 0, a period of 0 or when the toolkit refuses the timer.
  BOOL SetTimer(UINT nIDEvent, UINT nElapse) override;
  void KillTimer(UINT nIDEvent) override;
  void KillAll();

  BOOL IsRunning(UINT nIDEvent) const { return m_timers.count(nIDEvent) != 0; }
  int GetCount() const { return static_cast<int>(m_timers.size()); }

private:
  class Timer;
  friend class Timer;
  void OnExpired(UINT nIDEvent) { Fire(nIDEvent); }
  std::map<UINT, std::unique_ptr<Timer>> m_timers;
};
