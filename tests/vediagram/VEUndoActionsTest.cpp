// Guards the undo actions: each kind (properties, add, remove, move, resize, z-order)
// changes the model, and undo gives back the exact bytes of the model before it (every
// property with its type, a property that was missing, the z-positions), redo the exact
// state after it; refused actions change nothing; actions keep their shapes alive. Moves and
// resizes of composites and of linked shapes, grouping and ungrouping give back the children,
// the ports and the links that follow exactly.

#include "tests/vediagram/ModelTestUtil.h"

#include "vediagram/VECompositeShape.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace modeltest;

namespace {

// Runs undo actions on sample models and compares the stored bytes of the model before the step,
// after it, after undo and after redo. An action is built from a list of shapes, which ListOf
// picks by their current z-position, and handed to the model's Do. When Do succeeds the model's
// history owns the action; when it refuses, the test still owns it and deletes it. Positions shift
// as shapes are added, removed or reordered, so a list has to be made at the moment of its step.
// The later tests use a model with a composite and links, where moving one shape also changes
// others.
CVECompList ListOf(CVEDataModel& m, std::initializer_list<int> indexes)
{
  CVECompList list;
  for (int i : indexes)
    list.AddTail(m.GetShapeAt(i));
  return list;
}

// Joins the shape names from the bottom of the z-order to the top, so "02413" means that shape 0
// lies lowest and shape 3 is topmost. It reads clearly because the tests use one-character names.
std::string Order(const CVEDataModel& m)
{
  std::string s;
  for (CVEDrawShape* p : m.GetShapeSet())
    s += p->GetObjectName().GetString();
  return s;
}

TEST(UndoActions, EachKindUndoesAndRedoesExactly)
{
  struct Case
  {
    const char* name;
    std::function<CVEAction*(CVEDataModel&)> make;
    const char* text;
  };
  // Each entry builds an action for a fresh sample model and gives the text that the undo list
  // must show. The list order is often not the z-order, as in {3, 1}, so that an action relying on
  // sorted input would be caught.
  const Case cases[] = {
    {"properties on two shapes",
     [](CVEDataModel& m) {
       CVEShapesPropAction* a = m.GetShapesPropAction();
       a->AddShapes(ListOf(m, {0, 1}));
       a->AddColorProp(P_ID_BK_COLOR, RGB(9, 9, 9));        // present on 0, missing on 1
       a->AddIntProp(P_ID_LINE_WIDTH, 6);                   // an int over an int
       a->AddIntProp(P_ID_TEXT_HORZ, 0);                    // an int over a uint
       a->AddStringProp(P_ID_STATE_STRING, "on@off");       // missing on both
       a->AddBoolProp(P_ID_GAUGE_AUTO_START, TRUE);         // a custom entry on 0
       a->AddStringProp(P_ID_NAME, "Renamed");              // a member of the shape
       return a;
     },
     "Properties"},
    {"add two shapes",
     [](CVEDataModel& m) {
       CVECompList copies;
       for (int i = 0; i < 2; ++i) {
         CVEDrawShape* p = m.GetShapeAt(i)->Copy();
         p->OffsetAllPoints(15, 15);
         copies.AddTail(p);
         // The list keeps its own reference to the copy, so the creation reference is given back
         // here; without this the copy would never be freed.
         p->Release();
       }
       return new CVEAddCompsAction(&m, copies);
     },
     "Add"},
    {"delete the second and the top shape",
     [](CVEDataModel& m) { return new CVERemoveCompsAction(&m, ListOf(m, {3, 1})); }, "Delete"},
    {"move a plain and a turned shape",
     [](CVEDataModel& m) { return new CVEMoveCompsAction(&m, ListOf(m, {0, 2}), CSize(7, -3)); }, "Move"},
    {"resize a turned shape and an ellipse",
     [](CVEDataModel& m) {
       auto* a = new CVEResizeCompsAction(&m, m.GetShapeAt(2), CRect(0, 0, 33, 77));
       a->AddShape(m.GetShapeAt(1), CRect(5, 5, 6, 100));
       return a;
     },
     "Resize"},
    {"bring to front",
     [](CVEDataModel& m) { return new CVEZOrderAction(&m, ListOf(m, {0, 2}), CVEZOrderAction::toFront); },
     "Bring to Front"},
    {"send to back",
     [](CVEDataModel& m) { return new CVEZOrderAction(&m, ListOf(m, {3}), CVEZOrderAction::toBack); },
     "Send to Back"},
    {"bring forward",
     [](CVEDataModel& m) { return new CVEZOrderAction(&m, ListOf(m, {1}), CVEZOrderAction::forward); },
     "Bring Forward"},
    {"send backward",
     [](CVEDataModel& m) { return new CVEZOrderAction(&m, ListOf(m, {2, 3}), CVEZOrderAction::backward); },
     "Send Backward"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVEDataModel m;
    FillSample(m);
    // Marks the filled sample as the saved state. This is what allows IsModified to turn FALSE
    // again once the step is undone.
    m.SetClean();
    const std::string before = ModelBytes(m);
    ASSERT_TRUE(m.Do(c.make(m), TRUE));
    const std::string after = ModelBytes(m);
    EXPECT_NE(after, before);
    EXPECT_TRUE(m.IsModified());
    CStringArray texts;
    m.GetUndoActionText(texts);
    ASSERT_EQ(texts.GetSize(), 1);
    EXPECT_EQ(texts[0], c.text);

    ASSERT_EQ(m.UndoMacro(1), 1);
    EXPECT_EQ(ModelBytes(m), before);
    EXPECT_FALSE(m.IsModified());
    m.GetRedoActionText(texts);
    EXPECT_EQ(texts[0], c.text);
    // Undo runs again after the redo, because a redo that spoils the values kept by the step would
    // go unnoticed after a single undo.
    ASSERT_EQ(m.RedoMacro(1), 1);
    EXPECT_EQ(ModelBytes(m), after);
    ASSERT_EQ(m.UndoMacro(1), 1);
    EXPECT_EQ(ModelBytes(m), before);
    // A removed shape loses its pointer to the model, so undo has to set it again for shapes that
    // come back.
    for (CVEDrawShape* p : m.GetShapeSet())
      EXPECT_EQ(p->GetModel(), &m);
  }
}

TEST(UndoActions, PropertyUndoRemovesWhatWasMissingAndKeepsTypes)
{
  CVEDataModel m;
  FillSample(m);
  CVEDrawShape* tank = m.GetShapeAt(0);
  CVEDrawShape* lamp = m.GetShapeAt(1);
  // The action starts out with one entry for both shapes, and the two calls below bring it to two
  // entries, not three: the second value for P_ID_TEXT_HORZ replaces the 0 given here.
  CVEShapesPropAction* a = m.GetShapesPropAction(ListOf(m, {0, 1}), P_ID_TEXT_HORZ, VE_VALUE(0));
  a->AddBoolProp(P_ID_GAUGE_AUTO_START, TRUE);
  a->AddIntProp(P_ID_TEXT_HORZ, 1);  // the same id again keeps the last value
  EXPECT_EQ(a->GetPropCount(), 2);
  ASSERT_TRUE(m.Do(a, TRUE));
  EXPECT_EQ(lamp->GetTextHorzAlignment(), 1);
  EXPECT_TRUE(lamp->GetPropList().HasProp(P_ID_GAUGE_AUTO_START));

  m.UndoMacro(1);
  // The lamp had neither property before the step, so undo must take them out of its list. Putting
  // a default value there would look the same on screen but change the stored bytes.
  EXPECT_FALSE(lamp->GetPropList().HasProp(P_ID_TEXT_HORZ));
  EXPECT_FALSE(lamp->GetPropList().HasProp(P_ID_GAUGE_AUTO_START));
  VE_VALUE v;
  ASSERT_TRUE(tank->GetPropValue(v, P_ID_TEXT_HORZ));
  // The step wrote an int over a uint, and undo must bring back the type as well as the value 2,
  // since the type is part of what is stored.
  EXPECT_EQ(v.GetType(), VE_VT_UINT);
  EXPECT_EQ(v.GetUInt(), 2u);
  const VEP_CUST_PROP* cust = tank->GetPropList().FindCustProp(P_ID_GAUGE_AUTO_START);
  ASSERT_NE(cust, nullptr);  // still a custom entry, with its old value
  EXPECT_EQ(cust->value.GetBool(), FALSE);
}

TEST(UndoActions, PropertyCallsAreOneStepEach)
{
  struct Case
  {
    const char* name;
    std::function<BOOL(CVEDataModel&, const CVECompList&)> call;
    int id;
    VE_VALUE want;
  };
  const Case cases[] = {
    {"int", [](CVEDataModel& m, const CVECompList& l) { return m.ChangeShapesIntProp(l, 5, P_ID_LINE_WIDTH); },
     P_ID_LINE_WIDTH, VE_VALUE(5)},
    {"uint", [](CVEDataModel& m, const CVECompList& l) { return m.ChangeShapesUINTProp(l, 2u, P_ID_TEXT_VERT); },
     P_ID_TEXT_VERT, VE_VALUE(2u)},
    {"bool", [](CVEDataModel& m, const CVECompList& l) { return m.ChangeShapesBoolProp(l, TRUE, P_ID_NULL_PEN); },
     P_ID_NULL_PEN, VE_VALUE::Bool(TRUE)},
    {"string",
     [](CVEDataModel& m, const CVECompList& l) { return m.ChangeShapesStringProp(l, "Courier New", P_ID_FONT_FACENAME); },
     P_ID_FONT_FACENAME, VE_VALUE("Courier New")},
    {"colour",
     [](CVEDataModel& m, const CVECompList& l) { return m.ChangeShapesColorProp(l, RGB(1, 2, 3), P_ID_LINE_COLOR); },
     P_ID_LINE_COLOR, VE_VALUE::Color(RGB(1, 2, 3))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVEDataModel m;
    FillSample(m);
    const std::string before = ModelBytes(m);
    const CVECompList all = ListOf(m, {0, 1, 2, 3});
    ASSERT_TRUE(c.call(m, all));
    // Four shapes are changed by one call, yet the history gets a single step, so one undo takes
    // all four back together.
    EXPECT_EQ(m.GetUndoCount(), 1);
    for (CVEDrawShape* p : all) {
      VE_VALUE v;
      ASSERT_TRUE(p->GetPropValue(v, c.id));
      // The type is compared apart from the value, so the check does not depend on how two values
      // of different types compare with each other.
      EXPECT_EQ(v.GetType(), c.want.GetType());
      EXPECT_TRUE(v == c.want);
    }
    m.UndoMacro(1);
    EXPECT_EQ(ModelBytes(m), before);
  }
}

TEST(UndoActions, RefusedActionsChangeNothing)
{
  struct Case
  {
    const char* name;
    std::function<CVEAction*(CVEDataModel&, CVEDrawShape* outside)> make;
  };
  // These actions have nothing to do or name a shape that is in the wrong place. Moving up the two
  // top shapes, {2, 3}, is one of them: the upper has nowhere to go and the lower is held beneath
  // it, so no position would change.
  const Case cases[] = {
    {"properties without shapes", [](CVEDataModel& m, CVEDrawShape*) {
       CVEShapesPropAction* a = m.GetShapesPropAction();
       a->AddIntProp(P_ID_LINE_WIDTH, 2);
       return a;
     }},
    {"properties without entries", [](CVEDataModel& m, CVEDrawShape*) {
       CVEShapesPropAction* a = m.GetShapesPropAction();
       a->AddShapes(ListOf(m, {0}));
       a->AddPropValue(P_ID_LINE_WIDTH, VE_VALUE());  // empty values are no entries
       return a;
     }},
    {"add a shape already in", [](CVEDataModel& m, CVEDrawShape*) { return new CVEAddCompsAction(&m, m.GetShapeAt(0)); }},
    {"add nothing", [](CVEDataModel& m, CVEDrawShape*) { return new CVEAddCompsAction(&m, CVECompList()); }},
    {"delete a shape not in", [](CVEDataModel& m, CVEDrawShape* o) { return new CVERemoveCompsAction(&m, o); }},
    {"move by nothing",
     [](CVEDataModel& m, CVEDrawShape*) { return new CVEMoveCompsAction(&m, ListOf(m, {0}), CSize(0, 0)); }},
    {"move no shapes",
     [](CVEDataModel& m, CVEDrawShape*) { return new CVEMoveCompsAction(&m, CVECompList(), CSize(1, 0)); }},
    {"resize no shape", [](CVEDataModel& m, CVEDrawShape*) { return new CVEResizeCompsAction(&m, nullptr, CRect()); }},
    {"top shape to front",
     [](CVEDataModel& m, CVEDrawShape*) { return new CVEZOrderAction(&m, ListOf(m, {3}), CVEZOrderAction::toFront); }},
    {"two top shapes forward",
     [](CVEDataModel& m, CVEDrawShape*) { return new CVEZOrderAction(&m, ListOf(m, {2, 3}), CVEZOrderAction::forward); }},
    {"bottom shape backward",
     [](CVEDataModel& m, CVEDrawShape*) { return new CVEZOrderAction(&m, ListOf(m, {0}), CVEZOrderAction::backward); }},
    {"z-order of a shape not in", [](CVEDataModel& m, CVEDrawShape* o) {
       CVECompList l;
       l.AddTail(o);
       return new CVEZOrderAction(&m, l, CVEZOrderAction::toBack);
     }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVEDataModel m;
    FillSample(m);
    m.SetClean();
    CCountingCanvas canvas;
    // The observer is attached after the sample is filled, so its notes start out empty and a
    // single entry would mean that the refused step told the canvas about a change.
    m.AttachObserver(&canvas);
    CVEDrawShape* outside = NewRect(CRect(0, 0, 1, 1), "outside");
    const std::string before = ModelBytes(m);
    CVEAction* a = c.make(m, outside);
    EXPECT_FALSE(m.Do(a, TRUE));
    // A refused action is not taken into the history, so the caller still owns it and must delete
    // it here.
    delete a;
    outside->Release();
    EXPECT_EQ(ModelBytes(m), before);
    EXPECT_EQ(m.GetUndoCount(), 0);
    EXPECT_FALSE(m.IsModified());
    EXPECT_TRUE(canvas.notes.empty());
  }
}

TEST(UndoActions, ZOrderMovesAsAUser)
{
  struct Case
  {
    const char* name;
    std::initializer_list<int> moved;
    CVEZOrderAction::Kind kind;
    const char* order;
  };
  // The moved shapes keep their z-order whatever the order of the list: {3, 1} to the front takes
  // both out of 01234, leaving 024, and puts 1 and then 3 on top, giving 02413. One step forward
  // for {1, 3} swaps 1 with 2 and 3 with 4, giving 02143. Neighbours pass the next shape as a
  // block, so {2, 3} forward gives 01423. A shape already on top stays while the others still
  // climb, so {4, 1} gives 02134.
  const Case cases[] = {
    {"two to front keep their order", {3, 1}, CVEZOrderAction::toFront, "02413"},
    {"two to back keep their order", {3, 1}, CVEZOrderAction::toBack, "13024"},
    {"forward one step each", {1, 3}, CVEZOrderAction::forward, "02143"},
    {"a run climbs together", {2, 3}, CVEZOrderAction::forward, "01423"},
    {"the top one stays, the other climbs", {4, 1}, CVEZOrderAction::forward, "02134"},
    {"backward one step each", {1, 3}, CVEZOrderAction::backward, "10324"},
    {"a run sinks together", {1, 2}, CVEZOrderAction::backward, "12034"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVEDataModel m;
    for (int i = 0; i < 5; ++i)
      Put(m, NewRect(CRect(i, i, i + 10, i + 10), std::to_string(i).c_str()));
    CVECompList list;
    for (int i : c.moved)
      list.AddTail(m.GetShapeAt(i));
    ASSERT_TRUE(m.Do(new CVEZOrderAction(&m, list, c.kind), TRUE));
    EXPECT_EQ(Order(m), c.order);
    m.UndoMacro(1);
    EXPECT_EQ(Order(m), "01234");
    m.RedoMacro(1);
    EXPECT_EQ(Order(m), c.order);
  }
}

TEST(UndoActions, StepsKeepTheirShapesAlive)
{
  CVEDataModel m;
  FillSample(m);
  CVEDrawShape* lamp = m.GetShapeAt(1);
  // The test takes its own reference so that the lamp can still be examined after the history is
  // cleared and nothing else holds it.
  lamp->AddRef();
  ASSERT_TRUE(m.Do(new CVERemoveCompsAction(&m, lamp), TRUE));
  EXPECT_EQ(lamp->GetModel(), nullptr);
  EXPECT_EQ(lamp->GetRefCount(), 2);  // this test and the step
  ASSERT_TRUE(m.Do(new CVEMoveCompsAction(&m, ListOf(m, {0}), CSize(1, 1)), TRUE));
  // Steps are undone from the newest back: first the move, then the removal, which must put the
  // very same object back at position 1, not a copy.
  m.UndoMacro(2);
  EXPECT_EQ(m.GetShapeAt(1), lamp);
  EXPECT_EQ(lamp->GetModel(), &m);
  // Removes the lamp again. The step after it replaces the move that was waiting to be redone, and
  // clearing the history then frees the removal step with its reference, which leaves just the one
  // taken by the test.
  m.RedoMacro(1);
  m.Do(new CVEMoveCompsAction(&m, ListOf(m, {0}), CSize(1, 1)), TRUE);  // drops the redo steps
  m.ClearUndoHistory();
  EXPECT_EQ(lamp->GetRefCount(), 1);
  lamp->Release();
}

TEST(UndoActions, MacrosAcrossKindsReturnToTheStart)
{
  CVEDataModel m;
  FillSample(m);
  const std::string start = ModelBytes(m);
  // Creating a shape this way is a step of its own, which is why "Add" appears as the oldest text
  // below. The new shape goes on top, at position 4.
  CVEDrawShape* c = m.CreateShapeByTypeNew(VE_TYPE_RECT, CRect(0, 0, 20, 20));
  ASSERT_NE(c, nullptr);
  m.Do(new CVEMoveCompsAction(&m, ListOf(m, {4, 0}), CSize(3, 4)), TRUE);
  m.ChangeShapesColorProp(ListOf(m, {4}), RGB(255, 0, 0), P_ID_BK_COLOR);
  // From here on the positions are different: the new shape is at 0 and the sample shapes have
  // moved up by one. The removal of {2, 3} therefore hits those that began at 1 and 2, and the
  // resize of position 0 hits the new shape.
  m.Do(new CVEZOrderAction(&m, ListOf(m, {4}), CVEZOrderAction::toBack), TRUE);
  m.Do(new CVERemoveCompsAction(&m, ListOf(m, {2, 3})), TRUE);
  m.Do(new CVEResizeCompsAction(&m, m.GetShapeAt(0), CRect(1, 1, 50, 50)), TRUE);

  CStringArray texts;
  m.GetUndoActionText(texts);
  // The texts come newest first, the order in which undo takes the steps back.
  const char* const want[] = {"Resize", "Delete", "Send to Back", "Properties", "Move", "Add"};
  ASSERT_EQ(texts.GetSize(), 6);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(texts[i], want[i]);
  const std::string end = ModelBytes(m);
  EXPECT_EQ(m.UndoMacro(6), 6);
  EXPECT_EQ(ModelBytes(m), start);
  EXPECT_EQ(m.RedoMacro(6), 6);
  EXPECT_EQ(ModelBytes(m), end);
}

// ---------------------------------------------------------------- composites and links

CVEDrawPortsShape* PortsBox(const CRect& rc, const char* name)
{
  auto* p = new CVEDrawPortsShape;
  CRect r(rc);
  p->Create(r, name);
  p->CreateDefaultPort(1.0, 0.5);
  p->CreateDefaultPort(0.0, 0.5);
  return p;
}

/// Outside: A, and a link L from A's right port to a port of B inside the composite C. Inside
/// C: B, D, a link B to D and a nested composite holding a line; C's outline fits them.
struct LinkedModel
{
  CVEDataModel m;
  // These pointers hold no references of their own. They stay good as long as the model, its
  // composite or a step in the history keeps the shapes, so they must not be used after the model
  // is gone.
  CVEDrawPortsShape* a;
  CVECompositeShape* c;
  CVEDrawPortsShape* b;
  CVELinkShape* inner;
  CVELinkShape* l;

  LinkedModel()
  {
    a = static_cast<CVEDrawPortsShape*>(Put(m, PortsBox(CRect(0, 0, 40, 40), "A")));
    c = new CVECompositeShape;
    CRect r(0, 0, 10, 10);
    c->Create(r, "C");
    b = PortsBox(CRect(101, 3, 141, 43), "B");
    CVEDrawPortsShape* d = PortsBox(CRect(103, 61, 131, 89), "D");
    inner = new CVELinkShape;
    // Only the bend at (150, 50) matters here. The outer points are given as zeros because the
    // ends belong to the two ports, as ExpectOnPorts checks later.
    const CPoint ip[] = {{0, 0}, {150, 50}, {0, 0}};
    inner->Create(ip, 3, b->GetPortAt(0), d->GetPortAt(0));
    auto* n = new CVECompositeShape;
    r = CRect(107, 95, 133, 111);
    n->Create(r, "N");
    auto* line = new CVELineShape;
    const CPoint lp[] = {{107, 95}, {121, 111}, {133, 99}};
    line->Create(lp, 3);
    n->AddShape(line);
    n->FitToChildren();
    for (CVEDrawShape* p : {static_cast<CVEDrawShape*>(b), static_cast<CVEDrawShape*>(d),
                            static_cast<CVEDrawShape*>(inner), static_cast<CVEDrawShape*>(n)}) {
      // AddShape takes a reference of its own, so the creation reference is released right after
      // it and the composite alone keeps the child.
      c->AddShape(p);
      p->Release();
    }
    line->Release();
    // The outline started as a 10 by 10 placeholder, so it is fitted once the children are in and
    // before the composite joins the model. The resize cases scale the children from this outline.
    c->FitToChildren();
    Put(m, c);
    // The link is added last, which fixes the positions used by the cases below: A is 0, C is 1
    // and this link is 2.
    l = new CVELinkShape;
    const CPoint lk[] = {{0, 0}, {70, 70}, {0, 0}};
    l->Create(lk, 3, a->GetPortAt(0), b->GetPortAt(1));
    Put(m, l);
    m.SetClean();
  }
};

// Checks that both ends of a link lie exactly on their ports. Equal bytes after undo cannot show
// this for the state after a step, where a link might have been left behind by the shape it hangs
// on.
void ExpectOnPorts(const CVELinkShape* link)
{
  ASSERT_TRUE(link->GetStartPort() && link->GetEndPort());
  EXPECT_EQ(link->GetPointAt(0), link->GetStartPort()->GetPortPoint());
  EXPECT_EQ(link->GetPointAt(link->GetSpotCount() - 1), link->GetEndPort()->GetPortPoint());
}

TEST(UndoActions, CompositesAndLinkedShapesComeBackExactly)
{
  struct Case
  {
    const char* name;
    std::function<CVEAction*(LinkedModel&)> make;
    const char* text;
  };
  const Case cases[] = {
    {"resize the composite unevenly",
     [](LinkedModel& t) { return new CVEResizeCompsAction(&t.m, t.c, CRect(97, -3, 171, 101)); }, "Resize"},
    {"shrink the composite and the outside shape",
     [](LinkedModel& t) {
       // The contents are at least 40 wide and go down to 13, so different whole coordinates fall
       // together. Scaling back up could not separate them again; undo needs the geometry kept
       // from before the step.
       auto* a = new CVEResizeCompsAction(&t.m, t.c, CRect(100, 0, 113, 37));
       a->AddShape(t.a, CRect(3, 3, 17, 11));
       return a;
     },
     "Resize"},
    {"move the composite", [](LinkedModel& t) { return new CVEMoveCompsAction(&t.m, ListOf(t.m, {1}), CSize(13, -7)); },
     "Move"},
    {"move the outside shape and the link",
     [](LinkedModel& t) { return new CVEMoveCompsAction(&t.m, ListOf(t.m, {0, 2}), CSize(5, 9)); }, "Move"},
    {"group the outside shape and the composite",
     [](LinkedModel& t) {
       auto* g = new CVEGroupShape;
       CRect r(0, 0, 100, 100);
       g->Create(r, "G");
       auto* a = new CVECompositeAction(&t.m, g, ListOf(t.m, {1, 0}));
       // The action holds the group from here on, so the creation reference is dropped. The group
       // is then freed with the step if it never stays in the model.
       g->Release();
       return a;
     },
     "Group"},
    {"ungroup the composite", [](LinkedModel& t) { return new CVEUngroupAction(&t.m, t.c); }, "Ungroup"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LinkedModel t;
    const std::string before = ModelBytes(t.m);
    ASSERT_TRUE(t.m.Do(c.make(t), TRUE));
    const std::string after = ModelBytes(t.m);
    EXPECT_NE(after, before);
    ExpectOnPorts(t.l);
    ExpectOnPorts(t.inner);
    CStringArray texts;
    t.m.GetUndoActionText(texts);
    EXPECT_EQ(texts[0], c.text);
    // A second round shows that undo and redo leave the step itself unchanged and do not drift by
    // rounding.
    for (int round = 0; round < 2; ++round) {
      ASSERT_EQ(t.m.UndoMacro(1), 1);
      EXPECT_EQ(ModelBytes(t.m), before);
      ExpectOnPorts(t.l);
      ExpectOnPorts(t.inner);
      ASSERT_EQ(t.m.RedoMacro(1), 1);
      EXPECT_EQ(ModelBytes(t.m), after);
    }
    ASSERT_EQ(t.m.UndoMacro(1), 1);
    EXPECT_FALSE(t.m.IsModified());
    EXPECT_EQ(t.b->GetModel(), &t.m);
    // Grouping puts a further composite around C, and ungrouping takes C away from around B, so
    // undo must also restore which shape B belongs to.
    EXPECT_EQ(t.b->GetMainShape(), t.c);
  }
}

TEST(UndoActions, LinksThatFollowAreReportedWithTheStep)
{
  LinkedModel t;
  auto* move = new CVEMoveCompsAction(&t.m, ListOf(t.m, {0}), CSize(4, 4));
  ASSERT_TRUE(t.m.Do(move, TRUE));
  // The history owns the action after Do, so the pointer may still be read while the step is kept.
  // Moving A drags along the one link on its port, and the affected shapes are therefore two: A
  // and that link.
  ASSERT_EQ(move->GetFollowers().GetCount(), 1);
  EXPECT_EQ(move->GetFollowers().GetAt(0), t.l);
  CVECompList affected;
  move->GetAffectedShapes(affected);
  EXPECT_EQ(affected.GetCount(), 2);
  // A link inside the moved composite is laid out by it, not followed on its own.
  auto* inComp = new CVEMoveCompsAction(&t.m, ListOf(t.m, {1}), CSize(4, 4));
  ASSERT_TRUE(t.m.Do(inComp, TRUE));
  // The composite holds two links' ends, but the inner link lies wholly inside it. The one
  // follower is the outside link, whose end at B has moved.
  ASSERT_EQ(inComp->GetFollowers().GetCount(), 1);
  EXPECT_EQ(inComp->GetFollowers().GetAt(0), t.l);
}

TEST(UndoActions, GroupAndUngroupRefuseWhatTheyCannotDo)
{
  LinkedModel t;
  const std::string before = ModelBytes(t.m);
  auto* inModel = new CVEUngroupAction(&t.m, nullptr);
  EXPECT_FALSE(t.m.Do(inModel, TRUE));
  delete inModel;
  // This composite never joins the model. The test keeps its creation reference across both
  // refused actions and releases it after they are deleted.
  auto* c = new CVECompositeShape;
  CRect r(0, 0, 10, 10);
  c->Create(r, "X");
  auto* notIn = new CVEUngroupAction(&t.m, c);
  EXPECT_FALSE(t.m.Do(notIn, TRUE)) << "a composite outside the model";
  delete notIn;
  auto* none = new CVECompositeAction(&t.m, c, CVECompList());
  EXPECT_FALSE(t.m.Do(none, TRUE)) << "no shape of the model";
  delete none;
  auto* itself = new CVECompositeAction(&t.m, t.c, ListOf(t.m, {0}));
  EXPECT_FALSE(t.m.Do(itself, TRUE)) << "a composite in the model already";
  delete itself;
  c->Release();
  // Four refusals in a row must leave neither a trace in the bytes nor a step in the history,
  // including for the composite that is in the model already.
  EXPECT_EQ(ModelBytes(t.m), before);
  EXPECT_EQ(t.m.GetUndoCount(), 0);
}

} // namespace
