// Guards the own run-mode timer that every animated own shape shares: one registration however
// often the shape is drawn in run mode, the drop (with one repaint) at the next design-mode draw,
// the auto-start property gating both ways (missing counts as on), no timer outside a data model,
// detaching from the canvas and the destructor dropping it, a copy holding none, ids of 0 tried
// again; the size-tested rule's 20 x 20 limit after the 1-pixel shrink; and the real canvas with
// a hand-driven clock stepping lamps and meters by their periods, alongside the run-mode poll.

#include "shapes/ExtEllipseShape.h"
#include "shapes/ExtMeterShape.h"
#include "shapes/OwnShape.h"

#include "vediagram/VECanvasCore.h"
#include "vediagram/VECanvasTimer.h"
#include "vediagram/VEDataModel.h"
#include "vediagram/VEShapes.h"

#include "tests/shapes/ShapeTestUtil.h"
#include "tests/vediagram/CanvasDouble.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using shapetest::Make;
using shapetest::Ref;

/// A size-tested shape until one of the real ones exists: a rectangle counting its steps.
class CSizeTestedProbe : public COwnAnimatedShape<CSizeTestedProbe, CVERectShape>
{
public:
  UINT GetTimerElapse() const override { return 500; }
  VETimerRule GetTimerRule() const override { return VETimerRule::sizeTested; }
  void DoAnimateStep() override { ++nSteps; }
  void OnDrawFlat(CDC* pDC) override
  {
    CVERectShape::OnDrawFlat(pDC);
    RunAutoStartGate();
  }
  int nSteps = 0;
};

enum Op
{
  kDesign,       ///< the model goes to design mode
  kRun,          ///< the model goes to run mode
  kDraw,         ///< a flat draw
  kDraw3d,       ///< a 3-D draw
  kAutoOn,       ///< P_ID_GAUGE_AUTO_START TRUE
  kAutoOff,      ///< P_ID_GAUGE_AUTO_START FALSE
  kAutoRemove,   ///< no P_ID_GAUGE_AUTO_START at all
  kDetach,       ///< SetParentWnd(null)
  kAttach,       ///< SetParentWnd(the canvas)
  kAttachOther,  ///< SetParentWnd(a second canvas)
  kLeaveModel,   ///< the shape is in no data model
};

/// A shape in a model double with a canvas double, driven through the ops.
struct Rig
{
  vetest::CanvasDouble canvas;
  vetest::CanvasDouble other;
  vetest::OwnerDouble owner;
  CVEDrawShape* pShape;
  CImageDC dc{300, 300};

  explicit Rig(CVEDrawShape* p) : pShape(p)
  {
    pShape->SetModel(&owner);
    pShape->SetParentWnd(&canvas);
  }
  ~Rig()
  {
    // The shape must not outlive its doubles holding their pointers.
    pShape->SetModel(nullptr);
    pShape->Release();
  }

  void Apply(Op op)
  {
    switch (op) {
    case kDesign: owner.m_bDesign = TRUE; break;
    case kRun: owner.m_bDesign = FALSE; break;
    case kDraw:
      pShape->PutPropBoolValue(P_ID_FLAT, TRUE);
      pShape->OnDraw(&dc);
      break;
    case kDraw3d:
      pShape->PutPropBoolValue(P_ID_FLAT, FALSE);
      pShape->OnDraw(&dc);
      break;
    case kAutoOn: pShape->PutPropBoolValue(P_ID_GAUGE_AUTO_START, TRUE); break;
    case kAutoOff: pShape->PutPropBoolValue(P_ID_GAUGE_AUTO_START, FALSE); break;
    case kAutoRemove: pShape->RemovePropValue(P_ID_GAUGE_AUTO_START); break;
    case kDetach: pShape->SetParentWnd(nullptr); break;
    case kAttach: pShape->SetParentWnd(&canvas); break;
    case kAttachOther: pShape->SetParentWnd(&other); break;
    case kLeaveModel: pShape->SetModel(nullptr); break;
    }
  }
  int Repaints() const
  {
    int n = 0;
    for (CVEDrawShape* p : canvas.m_invalidated)
      n += p == pShape;
    return n;
  }
};

int TimerID(CVEDrawShape* p)
{
  if (auto* pLamp = dynamic_cast<CExtEllipseShape*>(p))
    return pLamp->GetTimerID();
  if (auto* pMeter = dynamic_cast<CExtMeterShape*>(p))
    return pMeter->GetTimerID();
  if (auto* pProbe = dynamic_cast<CSizeTestedProbe*>(p))
    return pProbe->GetTimerID();
  ADD_FAILURE() << "not an animated own shape";
  return -2;
}

struct MachineCase
{
  const char* name;
  std::vector<Op> ops;
  int nRegistered;    ///< RegisterTimerEvent calls on the canvas
  int nUnregistered;  ///< UnregisterTimerEvent calls on the canvas
  int nRepaints;      ///< repaint requests for the shape
  bool bHoldsTimer;   ///< timer id above 0 at the end
};

const MachineCase kMachineCases[] = {
    {"design-mode draws register nothing", {kAutoOn, kDesign, kDraw, kDraw3d}, 0, 0, 0, false},
    {"many run-mode draws, flat and 3-D, register exactly one timer",
     {kAutoOn, kRun, kDraw, kDraw, kDraw3d, kDraw},
     1,
     0,
     0,
     true},
    {"back in design mode: dropped with one repaint, then nothing more",
     {kAutoOn, kRun, kDraw, kDesign, kDraw, kDraw3d, kDraw},
     1,
     1,
     1,
     false},
    {"run, design, run again: a second timer", {kAutoOn, kRun, kDraw, kDesign, kDraw, kRun, kDraw}, 2, 1, 1, true},
    {"auto-start as created (FALSE): run mode registers nothing", {kRun, kDraw, kDraw3d}, 0, 0, 0, false},
    {"auto-start missing counts as on", {kAutoRemove, kRun, kDraw}, 1, 0, 0, true},
    {"auto-start turned off leaves a running timer alone, in design mode too",
     {kAutoOn, kRun, kDraw, kAutoOff, kDesign, kDraw},
     1,
     0,
     0,
     true},
    {"in no data model nothing happens", {kAutoOn, kLeaveModel, kRun, kDraw, kDesign, kDraw}, 0, 0, 0, false},
    {"detaching from the canvas drops the timer, without a repaint", {kAutoOn, kRun, kDraw, kDetach}, 1, 1, 0, false},
    {"detached and attached again: the next run-mode draw registers anew",
     {kAutoOn, kRun, kDraw, kDetach, kAttach, kDraw},
     2,
     1,
     0,
     true},
    {"detaching a shape without a timer unregisters nothing", {kAutoOn, kDesign, kDraw, kDetach}, 0, 0, 0, false},
};

template <class T>
void RunMachineCases()
{
  for (const MachineCase& c : kMachineCases) {
    SCOPED_TRACE(c.name);
    Rig rig(Make<T>(CRect(10, 10, 210, 170)));
    for (Op op : c.ops)
      rig.Apply(op);
    EXPECT_EQ(rig.canvas.m_nRegistered, c.nRegistered);
    EXPECT_EQ(static_cast<int>(rig.canvas.m_unregistered.size()), c.nUnregistered);
    EXPECT_EQ(rig.Repaints(), c.nRepaints);
    const int id = TimerID(rig.pShape);
    if (c.bHoldsTimer) {
      EXPECT_GT(id, 0);
      EXPECT_EQ(rig.canvas.m_running.count(id), 1u);
    } else {
      EXPECT_EQ(id, -1);
      EXPECT_TRUE(rig.canvas.m_running.empty());
    }
  }
}

class OwnTimer : public shapetest::ProxyTest
{
};

TEST_F(OwnTimer, StateMachineOfTheLamp) { RunMachineCases<CExtEllipseShape>(); }

TEST_F(OwnTimer, StateMachineOfTheMeter) { RunMachineCases<CExtMeterShape>(); }

// Each class registers itself with its own period.
TEST_F(OwnTimer, Periods)
{
  struct Case
  {
    const char* name;
    CVEDrawShape* pShape;
    UINT nElapse;
  };
  const Case cases[] = {
      {"lamp", Make<CExtEllipseShape>(CRect(0, 0, 100, 60)), 400},
      {"meter", Make<CExtMeterShape>(CRect(0, 0, 160, 160)), 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig(c.pShape);
    for (Op op : {kAutoOn, kRun, kDraw})
      rig.Apply(op);
    ASSERT_EQ(rig.canvas.m_running.size(), 1u);
    EXPECT_EQ(rig.canvas.m_running.begin()->second.nElapse, c.nElapse);
    EXPECT_EQ(rig.canvas.m_running.begin()->second.pShape, c.pShape);
  }
}

// Moving to another canvas keeps the id the first one gave; no second timer is asked for.
TEST_F(OwnTimer, AnotherCanvasKeepsTheId)
{
  Rig rig(Make<CExtEllipseShape>(CRect(0, 0, 100, 60)));
  for (Op op : {kAutoOn, kRun, kDraw})
    rig.Apply(op);
  const int id = TimerID(rig.pShape);
  rig.Apply(kAttachOther);
  rig.Apply(kDraw);
  EXPECT_EQ(TimerID(rig.pShape), id);
  EXPECT_TRUE(rig.canvas.m_unregistered.empty());
  EXPECT_EQ(rig.other.m_nRegistered, 0);
  EXPECT_EQ(rig.pShape->GetParentWnd(), &rig.other);
}

// Without a canvas the registration gives 0, which counts as no timer: the next run-mode draw
// on a canvas registers, and a design-mode draw resets the 0 to -1.
TEST_F(OwnTimer, IdZeroIsTriedAgain)
{
  Rig rig(Make<CExtEllipseShape>(CRect(0, 0, 100, 60)));
  rig.Apply(kDetach);
  for (Op op : {kAutoOn, kRun, kDraw})
    rig.Apply(op);
  EXPECT_EQ(TimerID(rig.pShape), 0);
  rig.Apply(kAttach);
  rig.Apply(kDraw);
  EXPECT_GT(TimerID(rig.pShape), 0);

  Rig rig2(Make<CExtEllipseShape>(CRect(0, 0, 100, 60)));
  rig2.Apply(kDetach);
  for (Op op : {kAutoOn, kRun, kDraw, kDesign, kDraw})
    rig2.Apply(op);
  EXPECT_EQ(TimerID(rig2.pShape), -1);
}

// The ports of an animated shape follow it onto the canvas and off it again, so none is left
// pointing at a canvas that may be gone.
TEST_F(OwnTimer, PortsFollowTheCanvas)
{
  vetest::CanvasDouble canvas;
  Ref<CExtMeterShape> meter(Make<CExtMeterShape>(CRect(0, 0, 160, 160)));
  ASSERT_EQ(meter->GetPortCount(), 1);
  meter->SetParentWnd(&canvas);
  EXPECT_EQ(meter->GetPortAt(0)->GetParentWnd(), &canvas);
  meter->SetParentWnd(nullptr);
  EXPECT_EQ(meter->GetPortAt(0)->GetParentWnd(), nullptr);
}

// A timer tick of the shape's own id is one step and one repaint; another id is ignored.
TEST_F(OwnTimer, TickOfOwnIdOnly)
{
  Rig rig(Make<CExtEllipseShape>(CRect(0, 0, 100, 60)));
  for (Op op : {kAutoOn, kRun, kDraw})
    rig.Apply(op);
  auto* lamp = static_cast<CExtEllipseShape*>(rig.pShape);
  const int before = rig.Repaints();
  lamp->OnTimer(static_cast<UINT>(lamp->GetTimerID() + 1));
  EXPECT_EQ(lamp->GetBkColor(), CExtEllipseShape::kLightBlue);
  EXPECT_EQ(rig.Repaints(), before);
  rig.canvas.Tick();
  EXPECT_EQ(lamp->GetBkColor(), CExtEllipseShape::kGreen);
  EXPECT_EQ(rig.Repaints(), before + 1);
}

TEST_F(OwnTimer, DestructorDropsTheTimer)
{
  vetest::CanvasDouble canvas;
  vetest::OwnerDouble owner;
  owner.m_bDesign = FALSE;
  auto* lamp = Make<CExtEllipseShape>(CRect(0, 0, 100, 60));
  lamp->SetModel(&owner);
  lamp->SetParentWnd(&canvas);
  lamp->PutPropBoolValue(P_ID_GAUGE_AUTO_START, TRUE);
  CImageDC dc(120, 80);
  lamp->OnDraw(&dc);
  const int id = lamp->GetTimerID();
  ASSERT_GT(id, 0);
  lamp->Release();
  EXPECT_TRUE(canvas.m_running.empty());
  EXPECT_EQ(canvas.m_unregistered, std::vector<int>{id});
}

// A copy of a running shape holds no timer; it registers its own at its first run-mode draw.
TEST_F(OwnTimer, CopiesStartWithoutATimer)
{
  struct Case
  {
    const char* name;
    CVEDrawShape* pShape;
  };
  const Case cases[] = {
      {"lamp", Make<CExtEllipseShape>(CRect(0, 0, 100, 60))},
      {"meter", Make<CExtMeterShape>(CRect(0, 0, 160, 160))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig(c.pShape);
    for (Op op : {kAutoOn, kRun, kDraw})
      rig.Apply(op);
    Rig copy(c.pShape->Copy());
    EXPECT_EQ(copy.pShape->GetRuntimeClass(), c.pShape->GetRuntimeClass());
    EXPECT_EQ(TimerID(copy.pShape), -1);
    for (Op op : {kRun, kDraw})
      copy.Apply(op);
    EXPECT_EQ(copy.canvas.m_nRegistered, 1);
    EXPECT_EQ(rig.canvas.m_nRegistered, 1) << "the source's canvas saw no second timer";
  }
}

// The size test: the drawn rectangle less a pixel on each side must be 20 x 20.
TEST_F(OwnTimer, SizeTestedRule)
{
  struct Case
  {
    const char* name;
    CRect rect;
    bool bTimer;
  };
  const Case cases[] = {
      {"22 x 22 (20 x 20 after the shrink)", CRect(5, 5, 27, 27), true},
      {"21 x 22", CRect(5, 5, 26, 27), false},
      {"22 x 21", CRect(5, 5, 27, 26), false},
      {"large", CRect(0, 0, 300, 200), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* probe = Make<CSizeTestedProbe>(c.rect);
    EXPECT_EQ(probe->IsAnimateRectValid(), c.bTimer ? TRUE : FALSE);
    Rig rig(probe);
    for (Op op : {kAutoOn, kRun, kDraw})
      rig.Apply(op);
    EXPECT_EQ(probe->GetTimerID() > 0, c.bTimer);
    EXPECT_EQ(rig.canvas.m_nRegistered, c.bTimer ? 1 : 0);
    if (c.bTimer) {
      EXPECT_EQ(rig.canvas.m_running.begin()->second.nElapse, 500u);
    }
  }
}

// A running size-tested timer is dropped, without a repaint, when the shape is drawn too small in
// run mode, and comes back when it is drawn large enough again; design mode drops it with one.
TEST_F(OwnTimer, SizeTestedTimerFollowsTheSize)
{
  auto* probe = Make<CSizeTestedProbe>(CRect(5, 5, 27, 27));
  Rig rig(probe);
  for (Op op : {kAutoOn, kRun, kDraw})
    rig.Apply(op);
  ASSERT_GT(probe->GetTimerID(), 0);

  probe->PositionShape(CRect(5, 5, 26, 27));
  rig.Apply(kDraw);
  EXPECT_EQ(probe->GetTimerID(), -1);
  EXPECT_EQ(rig.canvas.m_unregistered.size(), 1u);
  EXPECT_EQ(rig.Repaints(), 0);

  probe->PositionShape(CRect(5, 5, 27, 27));
  rig.Apply(kDraw);
  EXPECT_GT(probe->GetTimerID(), 0);
  EXPECT_EQ(rig.canvas.m_nRegistered, 2);

  rig.Apply(kDesign);
  rig.Apply(kDraw);
  EXPECT_EQ(probe->GetTimerID(), -1);
  EXPECT_EQ(rig.Repaints(), 1);
}

// ---------------------------------------------------------------------------- the real canvas

/// A model shown on a canvas whose timers run on a hand-driven clock.
struct CanvasRig
{
  CVEDataModel model;
  CVEPManualTimerSource clock;
  CVEPCanvasCore canvas;
  CImageDC dc{400, 300};

  CanvasRig()
  {
    canvas.SetTimerSource(&clock);
    canvas.OnSize(400, 300);
  }
  ~CanvasRig() { canvas.SetCurrentModel(nullptr); }

  /// Adds the shape (the model takes its own reference; the caller keeps its one).
  void Add(CVEDrawShape* pShape)
  {
    pShape->PutPropBoolValue(P_ID_GAUGE_AUTO_START, TRUE);
    model.InsertShape(pShape);
  }
  void Show() { canvas.SetCurrentModel(&model); }
  /// A full repaint, as the window's paint would do after a change of mode.
  void Paint()
  {
    canvas.VEPInvalidate(0, 0, 0);
    canvas.Draw(&dc);
  }
};

TEST_F(OwnTimer, CanvasClockStepsTheLampAndTheMeter)
{
  CanvasRig rig;
  Ref<CExtEllipseShape> lamp(Make<CExtEllipseShape>(CRect(10, 10, 110, 70)));
  Ref<CExtMeterShape> meter(Make<CExtMeterShape>(CRect(150, 10, 310, 170)));
  rig.Add(lamp.p);
  rig.Add(meter.p);
  rig.Show();
  ASSERT_EQ(lamp->GetParentWnd(), &rig.canvas);

  rig.Paint();
  EXPECT_EQ(rig.clock.GetCount(), 0) << "design mode";

  rig.model.SetDesignMode(FALSE);
  rig.Paint();
  rig.Paint();
  ASSERT_EQ(rig.clock.GetCount(), 2);
  EXPECT_EQ(rig.clock.GetPeriod(static_cast<UINT>(lamp->GetTimerID())), 400u);
  EXPECT_EQ(rig.clock.GetPeriod(static_cast<UINT>(meter->GetTimerID())), 100u);

  rig.clock.Advance(399);
  EXPECT_EQ(lamp->GetBkColor(), CExtEllipseShape::kLightBlue);
  EXPECT_STREQ(meter->GetValueText().GetString(), "0.600") << "three meter steps by now";
  rig.clock.Advance(1);
  EXPECT_EQ(lamp->GetBkColor(), CExtEllipseShape::kGreen);
  EXPECT_STREQ(meter->GetValueText().GetString(), "0.800");
  rig.clock.Advance(400);
  EXPECT_EQ(lamp->GetBkColor(), CExtEllipseShape::kLightBlue);
  EXPECT_STREQ(meter->GetValueText().GetString(), "1.600");

  // The run-mode poll steps them as well.
  EXPECT_TRUE(lamp->DoAnimate());
  EXPECT_TRUE(meter->DoAnimate());
  EXPECT_EQ(lamp->GetBkColor(), CExtEllipseShape::kGreen);
  EXPECT_STREQ(meter->GetValueText().GetString(), "1.800");

  rig.model.SetDesignMode(TRUE);
  rig.Paint();
  EXPECT_EQ(rig.clock.GetCount(), 0);
  EXPECT_EQ(lamp->GetTimerID(), -1);
  EXPECT_EQ(meter->GetTimerID(), -1);
  rig.clock.Advance(2000);
  EXPECT_EQ(lamp->GetBkColor(), CExtEllipseShape::kGreen) << "keeps the colour of its last step";
  EXPECT_STREQ(meter->GetValueText().GetString(), "1.800");
}

} // namespace
