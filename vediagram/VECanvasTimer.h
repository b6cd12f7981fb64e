#pragma once
// VECanvasTimer.h: the timer source a canvas runs its shapes' timers on, and a hand-driven
// source for tests and headless runs.

#include "platform/Types.h"

#include <functional>
#include <map>

/// Repeating timers of a window, as the canvas sees them. The window layer implements it on
/// its toolkit's real-time timers; each expiry calls the fire handler with the timer's id.
class CVEPTimerSource
{
public:
  using FireHandler = std::function<void(UINT nIDEvent)>;

  /// Tells the user of the source (the gone handler) that it ends.
  virtual ~CVEPTimerSource()
  {
    if (m_gone)
      m_gone();
  }

  /// The canvas that uses the source installs its handler; an empty one stops the calls.
  void SetFireHandler(FireHandler handler) { m_fire = std::move(handler); }
  /// Called when the source is destroyed, so that its user forgets it.
  void SetGoneHandler(std::function<void()> handler) { m_gone = std::move(handler); }

  /// Starts a repeating timer of nElapse milliseconds under nIDEvent (above 0), replacing a
  /// running one of the same id. FALSE when the source cannot make it.
  virtual BOOL SetTimer(UINT nIDEvent, UINT nElapse) = 0;
  /// Stops the timer; an id that is not running is ignored.
  virtual void KillTimer(UINT nIDEvent) = 0;

protected:
  /// Called by the source when a timer expires.
  void Fire(UINT nIDEvent)
  {
    if (m_fire)
      m_fire(nIDEvent);
  }

private:
  FireHandler m_fire;
  std::function<void()> m_gone;
};

/// A source whose clock moves only when told: Advance(ms) fires every timer that falls due,
/// in order of due time (equal times in order of id), each as often as its period fits.
class CVEPManualTimerSource : public CVEPTimerSource
{
public:
  BOOL SetTimer(UINT nIDEvent, UINT nElapse) override;
  void KillTimer(UINT nIDEvent) override;

  /// Moves the clock forward by nMilliseconds, firing what falls due on the way. Timers set
  /// or killed by a handler take effect at once.
  void Advance(UINT nMilliseconds);

  /// Milliseconds since the source was made.
  ULONGLONG Now() const { return m_now; }
  BOOL IsRunning(UINT nIDEvent) const { return m_timers.count(nIDEvent) != 0; }
  /// The period of a running timer, 0 for none.
  UINT GetPeriod(UINT nIDEvent) const;
  int GetCount() const { return static_cast<int>(m_timers.size()); }

private:
  struct Timer
  {
    UINT nElapse;
    ULONGLONG due;
  };
  std::map<UINT, Timer> m_timers;
  ULONGLONG m_now = 0;
};
