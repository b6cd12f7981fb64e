// Guards run mode on a display: the view's command 32813 shows the document's own model full
// screen out of design mode; ESC, Alt+F4, a close request of the window system, command 32824
// and the popup menu's close each leave it with the model in design mode before the window
// closes and one 1004 notice; Alt alone, F4 alone and Alt+F5 do not leave; a second run deletes
// the first window object before it makes the next one, and ends a run still going; the tick
// asks every top-level shape to animate and repaints only the shapes that changed (nothing for
// a diagram without animated shapes) and survives a shape that leaves the model while it
// animates; meters and lamps step on the tick and, with auto-start on, on their own timers; the
// red hint over the diagram at every repaint, and a screenshot of a diagram in run mode.

#include "plotterra/ChildFrame.h"
#include "plotterra/MainFrame.h"
#include "plotterra/MyDrawWnd.h"
#include "plotterra/MyExtDataModel.h"
#include "plotterra/PlotterraApp.h"
#include "plotterra/PlotterraDoc.h"
#include "plotterra/PlotterraView.h"
#include "render/NewVisualProxy.h"
#include "res/plotterra/resource.h"

#include "shapes/ExtEllipseShape.h"
#include "shapes/ExtMeterShape.h"
#include "shapes/OwnShapeIds.h"

#include "tests/support/TestEnv.h"
#include "tests/plotterra/MainFrameFixture.h"
#include "tests/wexgui/GuiTestEnv.h"
#include "vediagram/VECanvasTimer.h"
#include "vediagram/VECompositeShape.h"
#include "vediagram/VEDataModel.h"
#include "vediagram/VEGlobal.h"
#include "vediagram/VEPropIds.h"
#include "vediagram/VEShapes.h"
#include "wexgui/DocTemplate.h"
#include "wexgui/Menu.h"

#include <wx/image.h>
#include <wx/window.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

GUITEST_ENVIRONMENT();

namespace {

using namespace std::chrono_literals;

CPlotterraApp theApp;

constexpr UINT kRunMode = 32813;
constexpr UINT kCloseRunMode = 32824;
constexpr UINT kTick = CMyDrawWnd::kTickTimer;

using guitest::PumpUntil;

using guitest::Settle;

/// The Alt key as the seam reports it.
bool g_bAltDown = false;
short FakeKeyState(int nVirtKey) { return nVirtKey == static_cast<int>(VK_MENU) && g_bAltDown ? static_cast<short>(0x8000) : 0; }

/// A rectangle that counts the tick's calls and reports a change when told to.
class CCountShape : public CVERectShape
{
public:
  int nAnimate = 0;
  BOOL bChange = FALSE;
  BOOL DoAnimate() override
  {
    ++nAnimate;
    return bChange;
  }
};

/// A shape that takes itself out of the model while it animates, and notes whether it was freed
/// before its call returned.
class CLeavingShape : public CVERectShape
{
public:
  static inline bool s_bInAnimate = false;
  static inline bool s_bFreedInAnimate = false;
  static inline bool s_bFreed = false;
  ~CLeavingShape() override
  {
    s_bFreed = true;
    s_bFreedInAnimate = s_bInAnimate;
  }
  BOOL DoAnimate() override
  {
    s_bInAnimate = true;
    if (auto* pModel = dynamic_cast<CVEDataModel*>(GetModelOwner()))
      pModel->RemoveShape(this);
    s_bInAnimate = false;
    return TRUE;
  }
};

template <class T>
T* AddShape(CVEDataModel* pModel, const CRect& rect)
{
  auto* p = new T;
  CRect r = rect;
  p->Create(r, "Shape");
  pModel->DoInitCreateShape(p);
  pModel->AddShape(p);
  p->Release();
  return p;
}

/// A canvas that only listens to the model: the 1004 notices, and how things stood when each
/// came.
class CWatchCanvas : public CVEPCanvasCore
{
public:
  int nEnded = 0;
  BOOL bDesignAtNotice = FALSE;
  BOOL bWindowAtNotice = FALSE;   ///< the run window not closed yet
  BOOL bVisibleAtNotice = TRUE;   ///< and still shown
  CPlotterraView* pView = nullptr;
  std::vector<std::string>* pEvents = nullptr;

  BOOL UpdateObserver(CObject* pSender, long lHint, CObject* pObject) override
  {
    if (lHint == VEH_RUN_MODE_ENDED) {
      ++nEnded;
      bDesignAtNotice = GetCurrentModel()->IsDesignMode();
      CMyDrawWnd* pRun = pView ? pView->GetRunWnd() : nullptr;
      bWindowAtNotice = pRun && pRun->GetSafeHwnd();
      bVisibleAtNotice = pRun && pRun->GetSafeHwnd() && pRun->IsWindowVisible();
      if (pEvents)
        pEvents->push_back("1004");
    }
    return CVEPCanvasCore::UpdateObserver(pSender, lHint, pObject);
  }
};

/// The red pixels of a screen area.
int RedPixels(const wxRect& area)
{
  return guitest::CountPixels(guitest::ScreenImage(area), wxRect(area.GetSize()), &guitest::IsRed);
}

class RunMode : public plottest::MainFrameSuite
{
protected:
  static void SetUpTestSuite() { ShowFrame(theApp); }
  void SetUp() override
  {
    MainFrameSuite::SetUp();
    g_bAltDown = false;
    CMyDrawWnd::SetKeyStateForTesting(&FakeKeyState);
    CMenu::SetTrackPopupChoiceForTesting(-1);
    m_pDoc = NewDocument();
    ASSERT_NE(m_pDoc, nullptr);
    m_pView = plottest::ViewOf(m_pDoc);
    ASSERT_NE(m_pView, nullptr);
    m_pModel = m_pDoc->m_pDataModel;
    m_watch.pView = m_pView;
    m_watch.SetCurrentModel(m_pModel);
  }
  void TearDown() override
  {
    // The run window goes with its view; its sinks must not outlive this test's objects.
    if (CMyDrawWnd* pRun = m_pView ? m_pView->GetRunWnd() : nullptr)
      pRun->LeaveRunMode();
    m_watch.SetCurrentModel(nullptr);
    CMyDrawWnd::SetLifetimeHookForTesting(nullptr);
    CMyDrawWnd::SetKeyStateForTesting(nullptr);
    CMenu::SetTrackPopupChoiceForTesting(-1);
    MainFrameSuite::TearDown();
  }

  /// Command 32813 on the view; the run window it made, shown and painted.
  CMyDrawWnd* Run()
  {
    m_pView->SendMessage(WM_COMMAND, kRunMode, 0);
    Settle();
    return m_pView->GetRunWnd();
  }
  /// The run window's repaints, counted (and still passed on to the window).
  void WatchDamage(CMyDrawWnd* pRun)
  {
    m_damage.clear();
    pRun->SetDamageSink([this, pRun](const CRect& rc) {
      m_damage.push_back(rc);
      pRun->InvalidateRect(&rc, FALSE);
    });
  }

  CPlotterraDoc* m_pDoc = nullptr;
  CPlotterraView* m_pView = nullptr;
  CMyExtDataModel* m_pModel = nullptr;
  CWatchCanvas m_watch;
  std::vector<CRect> m_damage;
};

// ---- entering and leaving ------------------------------------------------------------------------------

TEST_F(RunMode, EntersFullScreenOnTheDocumentsModelAndTicks)
{
  CCountShape* pShape = AddShape<CCountShape>(m_pModel, CRect(40, 40, 200, 120));
  const int nObservers = m_pModel->GetObserverCount();
  ASSERT_TRUE(m_pModel->IsDesignMode());

  CMyDrawWnd* pRun = Run();
  ASSERT_NE(pRun, nullptr);
  EXPECT_TRUE(pRun->IsRunning());
  ASSERT_TRUE(pRun->GetSafeHwnd());
  EXPECT_TRUE(pRun->IsWindowVisible());
  EXPECT_FALSE(pRun->GetStyle() & WS_CAPTION);
  EXPECT_FALSE(m_pModel->IsDesignMode());
  EXPECT_EQ(pRun->GetCurrentModel(), m_pModel) << "the document's model, no copy";
  EXPECT_EQ(m_pModel->GetObserverCount(), nObservers + 1);
  EXPECT_FALSE(pRun->IsRulerVisible());
  EXPECT_EQ(pRun->GetScreenWidth(), GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(pRun->GetScreenHeight(), GetSystemMetrics(SM_CYSCREEN));
  CRect rc;
  pRun->GetWindowRect(&rc);
  EXPECT_EQ(rc, CRect(0, 0, pRun->GetScreenWidth(), pRun->GetScreenHeight()));
  EXPECT_EQ(pShape->GetParentWnd(), pRun) << "the shapes' timers run on the run window";

  // The window's own 250 ms timer drives the tick.
  EXPECT_TRUE(PumpUntil([&] { return pShape->nAnimate >= 2; }));

  pRun->LeaveRunMode();
  EXPECT_EQ(m_pModel->GetObserverCount(), nObservers);
  const int nAfter = pShape->nAnimate;
  guitest::PumpPast(std::chrono::milliseconds(2 * CMyDrawWnd::kTickPeriod));
  EXPECT_EQ(pShape->nAnimate, nAfter) << "no tick once run mode has ended";
}

TEST_F(RunMode, EachWayOutLeavesWithDesignModeFirstAndOneNotice)
{
  // A shape that changes at every tick: the way out may come in the middle of an animation.
  AddShape<CCountShape>(m_pModel, CRect(40, 40, 200, 120))->bChange = TRUE;
  const int nObservers = m_pModel->GetObserverCount();
  struct Case
  {
    const char* name;
    std::function<void(CMyDrawWnd&)> leave;
  };
  const Case cases[] = {
    {"ESC", [](CMyDrawWnd& w) { w.SendMessage(WM_KEYDOWN, VK_ESCAPE, MAKELPARAM(1, 0)); }},
    {"Alt+F4",
     [](CMyDrawWnd& w) {
       g_bAltDown = true;
       w.SendMessage(WM_SYSKEYDOWN, VK_F4, MAKELPARAM(1, 0));
       g_bAltDown = false;
     }},
    {"close request of the window system", [](CMyDrawWnd& w) { w.GetWxWindow()->Close(false); }},
    {"command 32824", [](CMyDrawWnd& w) { w.SendMessage(WM_COMMAND, kCloseRunMode, 0); }},
    {"popup menu 115's close",
     [](CMyDrawWnd& w) {
       // The choice is taken only when the tracked menu holds the item.
       CMenu::SetTrackPopupChoiceForTesting(kCloseRunMode);
       w.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(300, 200));
       CMenu::SetTrackPopupChoiceForTesting(-1);
     }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_watch.nEnded = 0;
    CMyDrawWnd* pRun = Run();
    ASSERT_NE(pRun, nullptr);
    ASSERT_TRUE(pRun->IsRunning());
    ASSERT_FALSE(m_pModel->IsDesignMode());
    pRun->SendMessage(WM_TIMER, kTick, 0);

    c.leave(*pRun);
    Settle();
    EXPECT_FALSE(pRun->IsRunning());
    EXPECT_TRUE(m_pModel->IsDesignMode());
    EXPECT_EQ(m_watch.nEnded, 1);
    EXPECT_TRUE(m_watch.bDesignAtNotice);
    EXPECT_TRUE(m_watch.bWindowAtNotice) << "told before the window closes";
    EXPECT_FALSE(m_watch.bVisibleAtNotice) << "hidden first";
    EXPECT_FALSE(pRun->GetSafeHwnd());
    EXPECT_EQ(m_pModel->GetObserverCount(), nObservers);
    EXPECT_EQ(pRun->GetCurrentModel(), nullptr);
    EXPECT_EQ(m_pView->GetRunWnd(), pRun) << "the object stays with the view";

    // Leaving again, by any way, changes nothing.
    pRun->LeaveRunMode();
    pRun->SendMessage(WM_COMMAND, kCloseRunMode, 0);
    pRun->DoTick();
    EXPECT_EQ(m_watch.nEnded, 1);
    EXPECT_TRUE(m_pModel->IsDesignMode());
  }
}

TEST_F(RunMode, OtherKeysReachTheLibraryAndDoNotLeave)
{
  struct Case
  {
    const char* name;
    UINT message;
    UINT key;
    bool alt;
  };
  const Case cases[] = {
    {"Alt alone", WM_SYSKEYDOWN, VK_MENU, true},
    {"F4 alone", WM_KEYDOWN, VK_F4, false},
    {"F4 as a system key without Alt", WM_SYSKEYDOWN, VK_F4, false},
    {"Alt+F5", WM_SYSKEYDOWN, VK_F4 + 1, true},
    {"Alt+ESC", WM_SYSKEYDOWN, VK_ESCAPE, true},
    {"another key", WM_KEYDOWN, 'A', false},
  };
  CMyDrawWnd* pRun = Run();
  ASSERT_NE(pRun, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_bAltDown = c.alt;
    pRun->SendMessage(c.message, c.key, MAKELPARAM(1, 0));
    g_bAltDown = false;
    Settle();
    EXPECT_TRUE(pRun->IsRunning());
    EXPECT_TRUE(pRun->GetSafeHwnd());
    EXPECT_FALSE(m_pModel->IsDesignMode());
    EXPECT_EQ(m_watch.nEnded, 0);
  }
}

TEST_F(RunMode, ASecondRunDeletesTheFirstWindowObjectFirst)
{
  std::vector<std::string> events;
  std::vector<CMyDrawWnd*> live;
  CMyDrawWnd::SetLifetimeHookForTesting([&](CMyDrawWnd* p, BOOL bConstructed) {
    if (bConstructed) {
      live.push_back(p);
      events.push_back("new");
    } else {
      std::erase(live, p);
      events.push_back("delete");
    }
  });
  m_watch.pEvents = &events;
  const int nObservers = m_pModel->GetObserverCount();

  struct Case
  {
    const char* name;
    bool leaveFirst;
    std::vector<std::string> events;  ///< from the second 32813 on
  };
  const Case cases[] = {
    {"after leaving", true, {"delete", "new"}},
    // Deleting a window that still runs ends its run mode first.
    {"while the first still runs", false, {"delete", "1004", "new"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMyDrawWnd* pFirst = Run();
    ASSERT_NE(pFirst, nullptr);
    const HWND hFirst = pFirst->GetSafeHwnd();
    if (c.leaveFirst)
      pFirst->LeaveRunMode();
    m_watch.nEnded = 0;
    events.clear();

    CMyDrawWnd* pSecond = Run();
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(live, std::vector<CMyDrawWnd*>{pSecond});
    EXPECT_FALSE(IsWindow(hFirst));
    ASSERT_NE(pSecond, nullptr);
    EXPECT_TRUE(pSecond->IsRunning());
    EXPECT_FALSE(m_pModel->IsDesignMode());
    EXPECT_EQ(m_pModel->GetObserverCount(), nObservers + 1) << "only the second window listens";

    pSecond->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    Settle();
    EXPECT_TRUE(m_pModel->IsDesignMode());
    EXPECT_EQ(m_watch.nEnded, c.leaveFirst ? 1 : 2);
  }
  m_watch.pEvents = nullptr;
}

TEST_F(RunMode, ClosingAViewWhileItRunsLeavesRunModeFirst)
{
  // A second window on the document keeps the model: it must be back in design mode.
  CFrameWnd* pOther = theApp.m_pDocTemplate->CreateNewFrame(m_pDoc, nullptr);
  ASSERT_NE(pOther, nullptr);
  theApp.m_pDocTemplate->InitialUpdateFrame(pOther, m_pDoc, TRUE);
  Settle();
  ASSERT_EQ(m_pDoc->GetViews().size(), 2u);

  CMyDrawWnd* pRun = Run();
  ASSERT_NE(pRun, nullptr);
  const HWND hRun = pRun->GetSafeHwnd();
  bool bDeleted = false;
  CMyDrawWnd::SetLifetimeHookForTesting([&](CMyDrawWnd*, BOOL bConstructed) { bDeleted |= !bConstructed; });
  CFrameWnd* pFrame = m_pView->GetParentFrame();
  ASSERT_NE(pFrame, nullptr);
  ASSERT_NE(pFrame, pOther);
  m_watch.pView = nullptr;  // the view goes with its frame
  m_pView = nullptr;
  pFrame->DestroyWindow();
  Settle();
  EXPECT_TRUE(bDeleted);
  EXPECT_FALSE(IsWindow(hRun));
  ASSERT_EQ(m_pDoc->GetViews().size(), 1u);
  EXPECT_TRUE(m_pModel->IsDesignMode());
  EXPECT_EQ(m_watch.nEnded, 1);
}

// ---- the tick --------------------------------------------------------------------------------------------

TEST_F(RunMode, TickAnimatesTopLevelShapesAndRepaintsOnlyTheChangedOnes)
{
  m_pModel->CreateShapeByTypeNew(VE_TYPE_RECT, CRect(400, 40, 500, 100));
  m_pModel->CreateShapeByTypeNew(VE_TYPE_ELLIPSE, CRect(400, 140, 500, 200));
  CCountShape* pA = AddShape<CCountShape>(m_pModel, CRect(40, 40, 140, 100));
  CCountShape* pB = AddShape<CCountShape>(m_pModel, CRect(40, 140, 140, 200));
  // A composite's children are not asked.
  auto* pChild = new CCountShape;
  {
    CRect r(200, 240, 260, 300);
    pChild->Create(r, "Child");
    pChild->bChange = TRUE;
  }
  auto* pGroup = new CVECompositeShape;
  {
    CRect r(200, 240, 260, 300);
    pGroup->Create(r, "Group");
    pGroup->AddShape(pChild);
    pChild->Release();
    pGroup->FitToChildren();
    m_pModel->DoInitCreateShape(pGroup);
    m_pModel->AddShape(pGroup);
    pGroup->Release();
  }

  CMyDrawWnd* pRun = Run();
  ASSERT_NE(pRun, nullptr);
  pRun->KillTimer(kTick);  // the test gives the ticks
  Settle();
  const int nA = pA->nAnimate, nB = pB->nAnimate;
  WatchDamage(pRun);

  // Nothing animated: every top-level shape asked, nothing repainted.
  for (int i = 0; i < 3; ++i)
    pRun->SendMessage(WM_TIMER, kTick, 0);
  EXPECT_EQ(pA->nAnimate, nA + 3);
  EXPECT_EQ(pB->nAnimate, nB + 3);
  EXPECT_EQ(pChild->nAnimate, 0);
  EXPECT_TRUE(m_damage.empty()) << m_damage.size() << " repaints";

  // Another timer of the window is not the tick.
  pRun->SendMessage(WM_TIMER, kTick + 1, 0);
  EXPECT_EQ(pA->nAnimate, nA + 3);

  // One shape changes: only its place is repainted.
  pB->bChange = TRUE;
  pRun->SendMessage(WM_TIMER, kTick, 0);
  ASSERT_FALSE(m_damage.empty());
  const CRect rcB = pRun->GetShapeDeviceRect(pB);
  for (const CRect& r : m_damage) {
    SCOPED_TRACE(testing::Message() << r.left << "," << r.top << "," << r.right << "," << r.bottom);
    CRect u;
    u.UnionRect(&r, &rcB);
    EXPECT_EQ(u, rcB);
  }
  Settle();
  pRun->LeaveRunMode();
}

TEST_F(RunMode, AShapeLeavingTheModelWhileItAnimatesLivesThroughTheTick)
{
  CLeavingShape::s_bFreed = CLeavingShape::s_bFreedInAnimate = false;
  AddShape<CLeavingShape>(m_pModel, CRect(40, 40, 140, 100));
  CCountShape* pNext = AddShape<CCountShape>(m_pModel, CRect(200, 40, 300, 100));
  CMyDrawWnd* pRun = Run();
  ASSERT_NE(pRun, nullptr);
  pRun->KillTimer(kTick);
  pRun->SendMessage(WM_TIMER, kTick, 0);
  EXPECT_TRUE(CLeavingShape::s_bFreed);
  EXPECT_FALSE(CLeavingShape::s_bFreedInAnimate);
  EXPECT_EQ(m_pModel->GetCompsCount(), 1);
  pRun->SendMessage(WM_TIMER, kTick, 0);
  EXPECT_GE(pNext->nAnimate, 1);
  pRun->LeaveRunMode();
}

// ---- meters and lamps -----------------------------------------------------------------------------------

TEST_F(RunMode, MetersAndLampsStepOnTheTickAndWithAutoStartOnTheirOwnTimers)
{
  for (const BOOL bAutoStart : {FALSE, TRUE}) {
    SCOPED_TRACE(bAutoStart ? "auto-start on" : "auto-start off");
    m_pModel->ResetContent();
    auto* pMeter = dynamic_cast<CExtMeterShape*>(m_pModel->CreateShapeByTypeNew(VE_TYPE_EXT_METER, CRect(40, 40, 200, 200)));
    auto* pLamp = dynamic_cast<CExtEllipseShape*>(m_pModel->CreateShapeByTypeNew(VE_TYPE_EXT_ELLIPSE, CRect(260, 40, 420, 140)));
    ASSERT_NE(pMeter, nullptr);
    ASSERT_NE(pLamp, nullptr);
    pMeter->PutPropBoolValue(P_ID_GAUGE_AUTO_START, bAutoStart);
    pLamp->PutPropBoolValue(P_ID_GAUGE_AUTO_START, bAutoStart);

    CMyDrawWnd* pRun = Run();
    ASSERT_NE(pRun, nullptr);
    pRun->KillTimer(kTick);
    Settle();
    if (!bAutoStart) {
      EXPECT_EQ(pMeter->GetTimerID(), -1);
      EXPECT_EQ(pLamp->GetTimerID(), -1);
      // The tick steps both, and repaints both.
      const double dBefore = pMeter->GetRunningValue();
      const BOOL bLamp = pLamp->GetLampFlag();
      WatchDamage(pRun);
      pRun->SendMessage(WM_TIMER, kTick, 0);
      EXPECT_DOUBLE_EQ(pMeter->GetRunningValue(), dBefore + 0.2);
      EXPECT_NE(pLamp->GetLampFlag(), bLamp);
      EXPECT_EQ(pLamp->GetBkColor(), pLamp->GetLampFlag() ? CExtEllipseShape::kLightBlue : CExtEllipseShape::kGreen);
      const CRect rcMeter = pRun->GetShapeDeviceRect(pMeter), rcLamp = pRun->GetShapeDeviceRect(pLamp);
      bool bMeterHit = false, bLampHit = false;
      for (const CRect& r : m_damage) {
        CRect x;
        bMeterHit |= x.IntersectRect(&r, &rcMeter) != 0;
        bLampHit |= x.IntersectRect(&r, &rcLamp) != 0;
      }
      EXPECT_TRUE(bMeterHit);
      EXPECT_TRUE(bLampHit);
      // Nothing else moves them: no shape timer runs on the window, however long it runs.
      const double dTicked = pMeter->GetRunningValue();
      const BOOL bLampTicked = pLamp->GetLampFlag();
      CVEPManualTimerSource clock;
      pRun->SetTimerSource(&clock);
      EXPECT_EQ(clock.GetCount(), 0);
      clock.Advance(5000);
      pRun->SetTimerSource(pRun->GetWxTimerSource());
      Settle();
      EXPECT_EQ(pMeter->GetRunningValue(), dTicked);
      EXPECT_EQ(pLamp->GetLampFlag(), bLampTicked);
    } else {
      // Drawn in run mode, they hold timers on the run window's canvas and step on them alone.
      ASSERT_TRUE(PumpUntil([&] { return pMeter->GetTimerID() > 0 && pLamp->GetTimerID() > 0; }));
      EXPECT_TRUE(pRun->IsTimerRegistered(pMeter->GetTimerID()));
      EXPECT_TRUE(pRun->IsTimerRegistered(pLamp->GetTimerID()));
      const BOOL bLamp = pLamp->GetLampFlag();
      EXPECT_TRUE(PumpUntil([&] { return pMeter->GetRunningValue() >= 1.0 && pLamp->GetLampFlag() != bLamp; }));
      // And the tick steps them as well.
      const double dBefore = pMeter->GetRunningValue();
      pRun->SendMessage(WM_TIMER, kTick, 0);
      EXPECT_NE(pMeter->GetRunningValue(), dBefore);
    }
    pRun->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    Settle();
    EXPECT_EQ(pMeter->GetTimerID(), -1);
    EXPECT_EQ(pLamp->GetTimerID(), -1);
  }
}

// ---- on screen ---------------------------------------------------------------------------------------------

TEST_F(RunMode, RedHintOverTheDiagramAtEveryRepaintAndScreenshot)
{
  // A lamp under the hint, repainted by every tick, and instruments beside it.
  auto* pLamp = dynamic_cast<CExtEllipseShape*>(m_pModel->CreateShapeByTypeNew(VE_TYPE_EXT_ELLIPSE, CRect(0, 0, 420, 90)));
  ASSERT_NE(pLamp, nullptr);
  m_pModel->CreateShapeByTypeNew(VE_TYPE_EXT_METER, CRect(40, 140, 200, 300));
  m_pModel->CreateShapeByTypeNew(VE_TYPE_EXT_METER, CRect(240, 140, 400, 300));
  m_pModel->CreateShapeByTypeNew(VE_TYPE_EXT_ELLIPSE, CRect(440, 160, 600, 260));
  m_pModel->CreateShapeByTypeNew(VE_TYPE_RECT, CRect(40, 340, 600, 400));

  CMyDrawWnd* pRun = Run();
  ASSERT_NE(pRun, nullptr);
  pRun->KillTimer(kTick);
  // The hint's band: the text starts at the window's (20, 20).
  const wxRect band(16, 16, 330, 24);
  const wxRect above(16, 0, 330, 16);
  // The lamp's colour shows below the band: a repaint of the lamp has reached the screen when it
  // shows the lamp's new colour there.
  auto lampShown = [&] {
    const COLORREF cr = pLamp->GetBkColor();
    const wxImage px = guitest::ScreenImage(wxRect(200, 60, 1, 1));
    return px.IsOk() && px.GetRed(0, 0) == GetRValue(cr) && px.GetGreen(0, 0) == GetGValue(cr) &&
           px.GetBlue(0, 0) == GetBValue(cr);
  };
  EXPECT_TRUE(PumpUntil([&] { return lampShown() && RedPixels(band) > 40; }))
    << RedPixels(band) << " red pixels in the band";
  EXPECT_EQ(RedPixels(above), 0);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const BOOL bLamp = pLamp->GetLampFlag();
    pRun->SendMessage(WM_TIMER, kTick, 0);
    ASSERT_NE(pLamp->GetLampFlag(), bLamp);
    EXPECT_TRUE(PumpUntil(lampShown)) << "the lamp's repaint never reached the screen";
    EXPECT_GT(RedPixels(band), 40) << "drawn again over the repainted lamp";
  }

  // The file holds the hint over the diagram: red in the band, none above it, and the drawing.
  wxWindow* w = pRun->GetWxWindow();
  ASSERT_NE(w, nullptr);
  const wxRect r = w->GetScreenRect();
  const wxImage image =
    guitest::SaveAndReadBack(guitest::ScreenImage(r), std::string(QUINTORA_SCREENSHOT_DIR) + "/run-mode.png");
  ASSERT_TRUE(image.IsOk());
  EXPECT_EQ(image.GetSize(), r.GetSize());
  EXPECT_GT(guitest::CountPixels(image, band, &guitest::IsRed), 40);
  EXPECT_EQ(guitest::CountPixels(image, above, &guitest::IsRed), 0);
  EXPECT_GT(guitest::CountColours(image), 8) << "a blank picture";
  pRun->LeaveRunMode();
}

}  // namespace
