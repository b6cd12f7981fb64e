#pragma once
// CanvasDouble.h: a canvas and a model owner for shape tests: they record timer
// registrations, repaint requests and button clicks, and hold a design-mode flag.

#include "vediagram/VECanvasCore.h"
#include "vediagram/VEDrawShape.h"

#include <map>
#include <vector>

namespace vetest {

/// Hands out timer ids 1, 2, ... and remembers which are running, for whom and how often.
class CanvasDouble : public CVEPCanvasCore
{
public:
  struct Timer
  {
    CVEDrawShape* pShape;
    UINT nElapse;
  };

  int RegisterTimerEvent(CVEDrawShape* pShape, UINT nElapse) override
  {
    const int id = ++m_nLastID;
    m_running[id] = Timer{pShape, nElapse};
    ++m_nRegistered;
    return id;
  }
  void UnregisterTimerEvent(int nTimerID) override
  {
    m_running.erase(nTimerID);
    m_unregistered.push_back(nTimerID);
  }
  void InvalidateShape(CVEDrawShape* pShape) override { m_invalidated.push_back(pShape); }
  void DoButtonClickEvent(CVEDrawShape* pShape, const int& nValue) override
  {
    m_clicks.push_back({pShape, nValue});
  }

  /// Delivers one tick of every running timer, as the canvas window would.
  void Tick()
  {
    const auto running = m_running;
    for (const auto& [id, t] : running)
      t.pShape->OnTimer(static_cast<UINT>(id));
  }

  std::map<int, Timer> m_running;
  std::vector<int> m_unregistered;
  std::vector<CVEDrawShape*> m_invalidated;
  std::vector<std::pair<CVEDrawShape*, int>> m_clicks;
  int m_nRegistered = 0;
  int m_nLastID = 0;
};

/// A data model as far as a shape sees one.
class OwnerDouble : public CVEShapeOwner
{
public:
  BOOL IsDesignMode() const override { return m_bDesign; }
  CVEDataModel* GetDataModel() override { return nullptr; }
  BOOL m_bDesign = TRUE;
};

}  // namespace vetest
