// Guards the data model: shapes in z-order with the model's references and links, the
// factory of every library type and unique names, the polygon and polyline tools' ends,
// ungrouping, shapes at a point, the canvas size in inches, observers told once per change, the design-mode flag, and
// .jmg documents that load back byte for byte (shared shapes included) while anything
// we did not write, cut short or corrupt is refused and changes nothing.

#include "tests/vediagram/ModelTestUtil.h"

#include "vediagram/VECompositeShape.h"
#include "vediagram/VEGlobal.h"
#include "vediagram/VEImageShape.h"
#include "vediagram/VEStaticShape.h"
#include "vediagram/VEToolBox.h"

#include "platform/Archive.h"
#include "platform/File.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <memory>
#include <string>

using namespace modeltest;

namespace {

/// The base visual proxy for a test's length: it gives new shapes their default ports.
struct ProxyScope
{
  // Pairs VEInit with VETerm by scope, so that a test left early by a failed ASSERT still ends the
  // library's set-up.
  ProxyScope()
  {
    int gui = 1;
    VEInit(nullptr, gui);
  }
  ~ProxyScope() { VETerm(); }
  // A copy would run VETerm a second time when it went out of scope.
  ProxyScope(const ProxyScope&) = delete;
  ProxyScope& operator=(const ProxyScope&) = delete;
};

TEST(DataModel, InsertAndRemoveKeepReferencesAndLinks)
{
  CVEDataModel m;
  // Each new shape comes with one reference, which belongs to the test; the model takes its own on
  // insertion.
  CVEDrawShape* a = NewRect(CRect(0, 0, 10, 10), "A");
  CVEDrawShape* b = NewRect(CRect(0, 0, 10, 10), "B");
  CVEDrawShape* c = NewRect(CRect(0, 0, 10, 10), "C");
  EXPECT_TRUE(m.InsertShape(a));
  EXPECT_TRUE(m.InsertShape(b));
  EXPECT_TRUE(m.InsertShape(c, 0));  // below the others
  EXPECT_FALSE(m.InsertShape(a));    // once only
  EXPECT_FALSE(m.InsertShape(nullptr));
  ASSERT_EQ(m.GetCompsCount(), 3);
  // A and B were appended and C then went in at index 0, so the order from the bottom up is C, A,
  // B.
  EXPECT_EQ(m.VEPContainer.GetAt(0), c);
  EXPECT_EQ(m.GetShapeAt(1), a);
  EXPECT_EQ(m.GetShapeIndex(b), 2);
  EXPECT_EQ(a->GetRefCount(), 2);
  EXPECT_EQ(a->GetModel(), &m);

  EXPECT_TRUE(m.RemoveShape(a));
  EXPECT_FALSE(m.RemoveShape(a));
  EXPECT_EQ(a->GetRefCount(), 1);
  EXPECT_EQ(a->GetModel(), nullptr);
  EXPECT_EQ(m.GetCompsCount(), 2);
  // A has left the model, so this is its last reference; B and C live on through the model's.
  a->Release();
  b->Release();
  c->Release();
  EXPECT_EQ(m.GetShapeAt(0), c);  // the model keeps its own
}

// Insertion skips its search for shapes no model lists; a shape that two models list, or one
// that came in by loading or by a reset, must still be refused a second time.
TEST(DataModel, InsertRefusesAShapeListedAlsoWhenAnotherModelHoldsIt)
{
  CVEDataModel a;
  CVEDrawShape* s = NewRect(CRect(0, 0, 10, 10), "S");
  {
    CVEDataModel b;
    EXPECT_TRUE(a.InsertShape(s));
    EXPECT_TRUE(b.InsertShape(s));
    EXPECT_FALSE(a.InsertShape(s));
    // The shape's link to a model can name one model at most, so b's removal must not make it pass
    // for unlisted: a still holds it.
    EXPECT_TRUE(b.RemoveShape(s));
    EXPECT_FALSE(a.InsertShape(s));
    // Put back so that the end of the block tests the release by b's destructor, not just by
    // RemoveShape.
    EXPECT_TRUE(b.InsertShape(s));
  }  // b goes and gives the shape back
  EXPECT_FALSE(a.InsertShape(s));
  EXPECT_TRUE(a.RemoveShape(s));
  EXPECT_TRUE(a.InsertShape(s));
  // A reset must clear the listing along with the shapes, otherwise the shape could never go in
  // again.
  a.ResetContent();
  EXPECT_TRUE(a.InsertShape(s));
  EXPECT_EQ(a.GetCompsCount(), 1);

  // Loaded shapes are listed too.
  CVEDataModel loaded;
  // The file holds a's saved document. SerializeS2 reads it directly, so the check covers shapes
  // that did not come through InsertShape.
  CMemFile mem(SaveDoc(a, 0));
  int ruler = 0;
  {
    CArchive ar(&mem, CArchive::load);
    loaded.SerializeS2(ar, ruler);
  }
  ASSERT_EQ(loaded.GetCompsCount(), 1);
  EXPECT_FALSE(loaded.InsertShape(loaded.GetShapeAt(0)));
  s->Release();
}

TEST(DataModel, FactoryMakesTheLibraryShapes)
{
  ProxyScope proxy;
  struct Case
  {
    const char* name;
    UINT type;
    CRect rect;
    // Compared by identity with the object's own runtime class, so a derived class does not pass.
    const CRuntimeClass* cls;  // null: no shape
    CRect snap;
    int nPorts = 0;
  };
  const CRect box(10, 20, 110, 70);
  const CRect none(300, 200, 300, 200);
  // Rows without a port count expect 0. The port does not fill its box but sits at the centre:
  // (10, 20, 110, 70) has its centre at (60, 45), so a 4 by 4 port covers (58, 43) to (62, 47).
  const Case cases[] = {
    {"rectangle", VE_TYPE_RECT, box, RUNTIME_CLASS(CVERectShape), box, 4},
    {"ellipse, rectangle reversed", VE_TYPE_ELLIPSE, CRect(110, 70, 10, 20), RUNTIME_CLASS(CVEEllipseShape2), box, 4},
    {"empty drop gets the default box", VE_TYPE_RECT, none, RUNTIME_CLASS(CVERectShape), CRect(250, 170, 350, 230), 4},
    {"polygon of the corners", VE_TYPE_POLYGON, box, RUNTIME_CLASS(CVEPolygonShape), box, 4},
    {"line corner to corner", VE_TYPE_LINE, box, RUNTIME_CLASS(CVELineShape), box},
    {"a flat line keeps its size", VE_TYPE_LINE, CRect(10, 20, 110, 20), RUNTIME_CLASS(CVELineShape),
     CRect(10, 20, 110, 20)},
    {"line of one point", VE_TYPE_LINE, none, RUNTIME_CLASS(CVELineShape), CRect(250, 200, 350, 200)},
    {"link", VE_TYPE_LINK, box, RUNTIME_CLASS(CVELinkShape), box},
    {"static text", VE_TYPE_STATIC, box, RUNTIME_CLASS(CVEStaticShape), box},
    {"static text, default box", VE_TYPE_STATIC, none, RUNTIME_CLASS(CVEStaticShape), CRect(250, 185, 350, 215)},
    {"designer's label", VE_TYPE_LABEL, box, RUNTIME_CLASS(CVEStaticShape), box},
    {"image", VE_TYPE_IMAGE, box, RUNTIME_CLASS(CVEImageShape), box, 4},
    {"composite", VE_TYPE_COMPOSITE, box, RUNTIME_CLASS(CVECompositeShape), box},
    {"group, default box", VE_TYPE_GROUP, none, RUNTIME_CLASS(CVEGroupShape), CRect(250, 150, 350, 250)},
    {"ports shape", VE_TYPE_PORTS, box, RUNTIME_CLASS(CVEDrawPortsShape), box, 4},
    {"port at the centre", VE_TYPE_PORT, box, RUNTIME_CLASS(CVEPortShape), CRect(58, 43, 62, 47)},
    {"type 0", 0, box, nullptr, CRect()},
    {"unknown type", 8001, box, nullptr, CRect()},
    {"hot spot is the program's", VE_TYPE_HOTSPOT_RECT, box, nullptr, CRect()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVEDataModel m;
    // A copy for the call to work on, so the row's rectangle stays as written.
    CRect r = c.rect;
    CVEDrawShape* p = m.DoCreateShapeByType(c.type, r, CString(), nullptr);
    if (!c.cls) {
      EXPECT_EQ(p, nullptr);
      continue;
    }
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetRuntimeClass(), c.cls);
    EXPECT_EQ(p->GetShapeType(), static_cast<int>(c.type));
    EXPECT_EQ(p->GetSnapRect(), c.snap);
    // The factory hands its one reference to the caller and does not insert the shape, so each row
    // must release it.
    EXPECT_EQ(p->GetRefCount(), 1);
    EXPECT_EQ(m.GetCompsCount(), 0);  // not inserted
    EXPECT_FALSE(p->GetObjectName().IsEmpty());
    auto* ports = DYNAMIC_DOWNCAST(CVEDrawPortsShape, p);
    // A class that holds no ports counts as 0, so the one column fits every row.
    EXPECT_EQ(ports ? ports->GetPortCount() : 0, c.nPorts);
    // The caption passed was empty, and static text would then be invisible; the factory fills in
    // a default instead.
    if (auto* text = DYNAMIC_DOWNCAST(CVEStaticShape, p)) {
      EXPECT_EQ(text->GetText(), CString("Text1")) << "a text to see";
    }
    p->Release();
  }
  CVEDataModel m;
  CRect r = box;
  CVEDrawShape* text = m.DoCreateShapeByType(VE_TYPE_STATIC, r, "Tank level", nullptr);
  EXPECT_EQ(static_cast<CVEStaticShape*>(text)->GetText(), CString("Tank level"));
  text->Release();
}

TEST(DataModel, PolygonAndPolylineToolsEndInOneUndoStep)
{
  // Needed for the polygon's four ports, which the base proxy supplies.
  ProxyScope proxy;
  CVEDataModel m;
  CArray<CPoint, CPoint> pts;
  pts.Add(CPoint(10, 10));
  pts.Add(CPoint(60, 40));
  EXPECT_EQ(m.AddPolygonShape(VE_TYPE_POLYGON, &pts), nullptr) << "two points make no polygon";
  // The last argument selects the line's ends: 1 gives an end object and no start object, 0 gives
  // a plain line.
  CVEDrawShape* line = m.AddPolylineShape(293, &pts, 1);
  ASSERT_NE(line, nullptr);
  pts.Add(CPoint(90, 10));
  CVEDrawShape* poly = m.AddPolygonShape(287, &pts);
  ASSERT_NE(poly, nullptr);
  // Type 0 and a null point array are refused, like the two-point polygon above; none of the three
  // may leave an undo step.
  EXPECT_EQ(m.AddPolylineShape(0, &pts, 0), nullptr);
  EXPECT_EQ(m.AddPolylineShape(VE_TYPE_LINE, nullptr, 0), nullptr);

  ASSERT_EQ(m.GetCompsCount(), 2);
  EXPECT_EQ(m.GetUndoCount(), 2);
  auto* l = DYNAMIC_DOWNCAST(CVELineShape, line);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->GetShapeType(), 293) << "the tool's type stays known";
  // The line was made before the third point was added to the array, so two spots show that it
  // keeps points of its own.
  EXPECT_EQ(l->GetSpotCount(), 2);
  EXPECT_TRUE(l->HasEndObject());
  EXPECT_FALSE(l->HasStartObject());
  int arrow = 0;
  EXPECT_TRUE(l->GetPropIntValue(P_ID_ENDARROW, arrow));
  EXPECT_EQ(arrow, 3);
  auto* g = DYNAMIC_DOWNCAST(CVEPolygonShape, poly);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->GetShapeType(), 287);
  EXPECT_EQ(g->GetSnapRect(), CRect(10, 10, 90, 40));
  EXPECT_EQ(g->GetPortCount(), 4);
  EXPECT_NE(g->GetShapeID(), 0u);
  EXPECT_EQ(g->GetModel(), &m);
  EXPECT_EQ(poly->GetRefCount(), 2) << "the model and the step";

  CArray<CPoint, CPoint> two;
  two.Add(CPoint(0, 0));
  two.Add(CPoint(5, 5));
  CVEDrawShape* plain = m.AddPolylineShape(VE_TYPE_LINE, &two, 0);
  EXPECT_FALSE(static_cast<CVELineShape*>(plain)->HasEndObject());
  // UndoMacro returns the number of steps it undid. Each successful tool call made one step, so
  // three undo both lines and the polygon and empty the model.
  EXPECT_EQ(m.UndoMacro(3), 3);
  EXPECT_EQ(m.GetCompsCount(), 0);
}

TEST(DataModel, UngroupPutsTheChildrenWhereTheGroupWas)
{
  CVEDataModel m;
  CCountingCanvas canvas;
  CVEDrawShape* below = Put(m, NewRect(CRect(0, 0, 10, 10), "below"));
  auto* g = new CVEGroupShape;
  CRect r(0, 0, 100, 100);
  g->Create(r, "G");
  CVEDrawShape* a = NewRect(CRect(200, 200, 240, 230), "a");
  CVEDrawShape* b = NewEllipse(CRect(250, 200, 300, 260), "b");
  g->AddShape(a);
  g->AddShape(b);
  // With the test's references gone the group is the children's holder, which makes the count of 1
  // after ungrouping meaningful.
  a->Release();
  b->Release();
  Put(m, g);
  CVEDrawShape* above = Put(m, NewRect(CRect(0, 0, 10, 10), "above"));
  canvas.pModel = &m;
  // Attached after the shapes are in, so the notes hold what Ungroup sends and nothing from the
  // set-up.
  m.AttachObserver(&canvas);
  // Clears the modified state left by the set-up, so that the check below speaks for Ungroup
  // alone.
  m.SetClean();

  EXPECT_FALSE(m.Ungroup(a)) << "no composite";
  EXPECT_FALSE(m.Ungroup(nullptr));
  // The children take over the group's index 1 in their own order, between the shapes below and
  // above it. The group leaves the model here and its pointer is not used again.
  ASSERT_TRUE(m.Ungroup(g));
  ASSERT_EQ(m.GetCompsCount(), 4);
  EXPECT_EQ(m.GetShapeAt(0), below);
  EXPECT_EQ(m.GetShapeAt(1), a);
  EXPECT_EQ(m.GetShapeAt(2), b);
  EXPECT_EQ(m.GetShapeAt(3), above);
  EXPECT_EQ(a->GetSnapRect(), CRect(200, 200, 240, 230)) << "children keep their places";
  EXPECT_EQ(a->GetMainShape(), nullptr);
  EXPECT_EQ(a->GetModel(), &m);
  EXPECT_EQ(a->GetRefCount(), 1) << "the model's only";
  // One notice for the whole regrouping, not one for the group's removal and one for each child.
  ASSERT_EQ(canvas.notes.size(), 1u);
  EXPECT_EQ(canvas.notes[0].lHint, VEH_SHAPES_REGROUPED);
  EXPECT_EQ(m.GetUndoCount(), 0) << "no undo step";
  EXPECT_FALSE(m.IsModified()) << "the caller marks the document";

  CVEDrawShape* empty = m.DoCreateShapeByType(VE_TYPE_GROUP, r, CString(), nullptr);
  Put(m, empty);
  EXPECT_FALSE(m.Ungroup(empty)) << "an empty group is left alone";
  // Detached while both still exist: the canvas is declared after the model and so is destroyed
  // before it.
  m.DetachObserver(&canvas);
}

TEST(DataModel, ShapesAtAPointWithinARadius)
{
  CVEDataModel m;
  CVEDrawShape* bottom = Put(m, NewRect(CRect(0, 0, 100, 100), "bottom"));
  CVEDrawShape* top = Put(m, NewEllipse(CRect(50, 50, 150, 150), "top"));
  auto* line = new CVELineShape;
  const CPoint pts[] = {{200, 0}, {300, 100}};
  line->Create(pts, 2);
  Put(m, line);
  // Added last and lying over (65, 65), so it would head the first result if hidden shapes
  // counted.
  CVEDrawShape* hidden = Put(m, NewRect(CRect(60, 60, 70, 70), "hidden"));
  hidden->SetVisible(FALSE);
  struct Case
  {
    const char* name;
    CPoint pt;
    int radius;
    std::vector<CVEDrawShape*> expected;
  };
  // The distances behind the radii: (65, 65) is about 49.5 from the ellipse's centre (100, 100),
  // just inside its radius of 50. The line passes (260, 60), so (260, 40) is 20 / sqrt(2), about
  // 14.1, away from it: 15 reaches, 0 does not. (110, 20) is 10 to the right of the rectangle: 5
  // falls short, 12 reaches.
  const Case cases[] = {
    {"both, the topmost first; the hidden one is left out", CPoint(65, 65), 0, {top, bottom}},
    {"inside one", CPoint(20, 20), 0, {bottom}},
    {"near the diagonal line only within the radius", CPoint(260, 40), 0, {}},
    {"the radius reaches the line", CPoint(260, 40), 15, {line}},
    {"off the rectangle's edge", CPoint(110, 20), 5, {}},
    {"the radius reaches the edge", CPoint(110, 20), 12, {bottom}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVEDrawShapeSet set;
    EXPECT_EQ(m.ShapesAtPt(c.pt, set, c.radius), static_cast<int>(c.expected.size()));
    // Comparing as vectors checks the order as well as the members, the topmost shape first.
    EXPECT_EQ(std::vector<CVEDrawShape*>(set.begin(), set.end()), c.expected);
  }
}

TEST(DataModel, CanvasSizeInInches)
{
  CVEDataModel m;
  m.SetCanvasSize(8.0, 5.0);
  // An inch is 96 units: 8 * 96 = 768 and 5 * 96 = 480.
  EXPECT_EQ(m.GetCanvasSize(), CSize(768, 480));
  m.SetCanvasSize(-1.0, 5.0);
  // Every ordered comparison with NaN is false, so a test for sizes below zero would not catch it
  // by itself.
  m.SetCanvasSize(std::nan(""), 5.0);
  EXPECT_EQ(m.GetCanvasSize(), CSize(768, 480)) << "bad sizes leave it";
  m.SetCanvasSize(1e300, 0.5);
  // The oversized width is held to one below the limit, while the good height still counts: 0.5 *
  // 96 = 48.
  EXPECT_EQ(m.GetCanvasSize(), CSize(CVEDataModel::kMaxCanvasUnits - 1, 48));
}

TEST(DataModel, CreateShapeByTypeNewIsOneUndoStep)
{
  CVEDataModel m;
  CVEDrawShape* p = m.CreateShapeByTypeNew(VE_TYPE_ELLIPSE, CRect(0, 0, 40, 20));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(m.GetShapeAt(0), p);
  EXPECT_EQ(p->GetRefCount(), 2);  // the model and the step
  EXPECT_NE(p->GetShapeID(), 0u);
  EXPECT_TRUE(m.IsModified());
  // Undoing the one step returns the model to its unmodified start, so the modified flag goes out
  // as well.
  EXPECT_EQ(m.UndoMacro(1), 1);
  EXPECT_EQ(m.GetCompsCount(), 0);
  EXPECT_FALSE(m.IsModified());
  // A failed creation returns null and must not record an empty step.
  EXPECT_EQ(m.CreateShapeByTypeNew(0, CRect()), nullptr);
  EXPECT_EQ(m.GetUndoCount(), 0);
}

TEST(DataModel, UniqueNamesAndCaptionsPerType)
{
  CVEDataModel m;
  EXPECT_EQ(m.GetUniqueName(VE_TYPE_RECT), "Rectangle1");
  Put(m, NewRect(CRect(0, 0, 5, 5), "Rectangle1"));
  Put(m, NewRect(CRect(0, 0, 5, 5), "Rectangle3"));
  Put(m, NewRect(CRect(0, 0, 5, 5), "Rectangle02"));  // not number 2
  Put(m, NewRect(CRect(0, 0, 5, 5), "Rectangle2x"));
  // The lowest free number wins: 1 and 3 are taken, and neither "Rectangle02" nor "Rectangle2x"
  // counts as 2.
  EXPECT_EQ(m.GetUniqueName(VE_TYPE_RECT), "Rectangle2");
  EXPECT_EQ(m.GetUniqueName(VE_TYPE_ELLIPSE), "Ellipse1");
  // A type without a name of its own falls back to "Shape".
  EXPECT_EQ(m.GetUniqueName(8003), "Shape1");

  // Both texts sit on rectangles and still count: captions are compared over all shapes whatever
  // their type, and label texts take up numbers too, so 3 is the first free one.
  m.GetShapeAt(0)->SetObjectCaption("Ellipse1");
  m.GetShapeAt(1)->SetLabelText("Ellipse2");
  EXPECT_EQ(m.GetUniqueCaption(VE_TYPE_ELLIPSE), "Ellipse3");
  EXPECT_EQ(m.GetUniqueName(VE_TYPE_ELLIPSE), "Ellipse1");  // names and captions apart
}

TEST(DataModel, FindsTopLevelShapesByNameAndKey)
{
  CVEDataModel m;
  CVEDrawShape* a = Put(m, NewRect(CRect(0, 0, 5, 5), "Pump"));
  CVEDrawShape* b = Put(m, NewRect(CRect(0, 0, 5, 5), "Pump"));
  // A nameless shape gives the search for an empty name something it could wrongly match.
  Put(m, NewRect(CRect(0, 0, 5, 5), ""));
  b->SetKeyId1("P-101");
  EXPECT_EQ(m.FindCompWithName("Pump"), a);  // the lowest first
  EXPECT_EQ(m.FindCompWithName("pump"), nullptr);
  EXPECT_EQ(m.FindCompWithName(""), nullptr);
  EXPECT_EQ(m.FindShapeWithKey1("P-101"), b);
  EXPECT_EQ(m.FindShapeWithKey1(""), nullptr);
  EXPECT_EQ(m.FindShapeWithKey1("P-102"), nullptr);
}

TEST(DataModel, TotalSnapRectCoversFlatShapes)
{
  CVEDataModel m;
  EXPECT_EQ(m.GetTotalSnapRect(), CRect());
  Put(m, NewRect(CRect(10, 10, 20, 20), "a"));
  // Two points at y = 40 give a rectangle of height 0. Win32's UnionRect ignores empty rectangles,
  // so a plain union would lose this shape and with it the left edge -5, the right edge 30 and the
  // bottom 40.
  CVEDrawShape* flat = new CVEDrawShape;
  const CPoint line[2] = {CPoint(-5, 40), CPoint(30, 40)};
  flat->SetPoints(line, 2);
  Put(m, flat);
  EXPECT_EQ(m.GetTotalSnapRect(), CRect(-5, 10, 30, 40));
}

TEST(DataModel, ObserversAreToldOncePerChange)
{
  CVEDataModel m;
  CCountingCanvas canvas;
  m.AttachObserver(&canvas);
  m.AttachObserver(&canvas);  // once only
  EXPECT_EQ(m.GetObserverCount(), 1);
  EXPECT_EQ(m.GetFirstObserver(), &canvas);

  struct Step
  {
    const char* name;
    std::function<void()> run;
    long hint;
  };
  // The test keeps its own reference to the end, because the shape leaves the model several times
  // along the way.
  CVEDrawShape* a = NewRect(CRect(0, 0, 10, 10), "A");
  CVECompList list;
  list.AddTail(a);
  // Built before the steps from a separate model, so that making the document sends nothing to the
  // canvas.
  const std::string doc = [&] {
    CVEDataModel other;
    FillSample(other);
    return SaveDoc(other);
  }();
  int ruler = 0;
  // The steps run in this order on one model and each needs the state the last one left: undo and
  // redo act on the move, and the direct removal needs the shape that undoing the delete brought
  // back. Undoing a removal reports an addition, since the hint tells what happened to the model
  // and not which command ran.
  const Step steps[] = {
    {"insert", [&] { m.InsertShape(a); }, VEH_SHAPES_ADDED},
    {"property call", [&] { m.ChangeShapesIntProp(list, 4, P_ID_LINE_WIDTH); }, VEH_SHAPES_CHANGED},
    {"move step", [&] { m.Do(new CVEMoveCompsAction(&m, list, CSize(5, 0)), TRUE); }, VEH_SHAPES_CHANGED},
    {"undo", [&] { m.UndoMacro(1); }, VEH_SHAPES_CHANGED},
    {"redo", [&] { m.RedoMacro(1); }, VEH_SHAPES_CHANGED},
    {"delete step", [&] { m.Do(new CVERemoveCompsAction(&m, list), TRUE); }, VEH_SHAPES_REMOVED},
    {"undo of the delete", [&] { m.UndoMacro(1); }, VEH_SHAPES_ADDED},
    {"direct removal", [&] { m.RemoveShape(a); }, VEH_SHAPES_REMOVED},
    {"page property", [&] { m.OnModelPropertyChange(P_ID_FORM_SHOW_GRID); }, VEH_PAGE_PROPERTY},
    {"paper colour", [&] { m.ChangeModelColorProp(RGB(1, 2, 3), P_ID_FORM_PAPER_COLOR); }, VEH_PAGE_PROPERTY},
    {"program's own hint", [&] { m.NotifyObserver(VEH_RUN_MODE_ENDED, nullptr); }, VEH_RUN_MODE_ENDED},
    {"load", [&] { LoadDoc(m, doc, ruler); }, VEH_MODEL_RESET},
    {"reset", [&] { m.ResetContent(); }, VEH_MODEL_RESET},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    canvas.notes.clear();
    s.run();
    // Exactly one note: none would leave a view out of date, and a second would mean that an inner
    // call notified as well.
    ASSERT_EQ(canvas.notes.size(), 1u);
    EXPECT_EQ(canvas.notes[0].pSender, &m);
    EXPECT_EQ(canvas.notes[0].lHint, s.hint);
  }

  SCOPED_TRACE("nothing happens");
  canvas.notes.clear();
  m.UndoMacro(1);  // the reset dropped the history
  // An empty list and a colour meant for a property that takes none are both refused, and a
  // refused change must stay silent.
  EXPECT_FALSE(m.ChangeShapesIntProp(CVECompList(), 1, P_ID_LINE_WIDTH));
  EXPECT_FALSE(m.ChangeModelColorProp(RGB(1, 2, 3), P_ID_FORM_GRID_X));
  EXPECT_TRUE(canvas.notes.empty());
  a->Release();
}

TEST(DataModel, StepNoticeCarriesTheActionAndItsShapes)
{
  CVEDataModel m;
  CCountingCanvas canvas;
  m.AttachObserver(&canvas);
  CVEDrawShape* a = Put(m, NewRect(CRect(0, 0, 10, 10), "A"));
  canvas.notes.clear();
  CVECompList list;
  list.AddTail(a);
  auto* step = new CVEMoveCompsAction(&m, list, CSize(1, 1));
  // The notice carries the action object itself, so an observer can learn from it which shapes to
  // redraw.
  m.Do(step, TRUE);
  ASSERT_EQ(canvas.notes.size(), 1u);
  auto* seen = DYNAMIC_DOWNCAST(CVEShapesAction, canvas.notes[0].pObject);
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen, step);
  EXPECT_EQ(seen->GetShapes().GetAt(0), a);
}

TEST(DataModel, ObserverMayDetachWhileTold)
{
  CVEDataModel m;
  CCountingCanvas first, second;
  first.pModel = &m;
  // The first observer detaches itself from inside its own notification, which changes the
  // observer list while the model is going through it.
  first.pfnDuring = [](CCountingCanvas* c) { c->pModel->DetachObserver(c); };
  m.AttachObserver(&first);
  m.AttachObserver(&second);
  m.NotifyObserver(VEH_PROXY_CHANGED, nullptr);
  m.NotifyObserver(VEH_PROXY_CHANGED, nullptr);
  // The first observer is told once and then gone. The second gets both rounds; it would miss the
  // first one if the detaching shifted the list under the loop.
  EXPECT_EQ(first.notes.size(), 1u);
  EXPECT_EQ(second.notes.size(), 2u);
  m.DetachObserver(&second);
  EXPECT_EQ(m.GetFirstObserver(), nullptr);
}

TEST(DataModel, DesignModeFlagReachesShapesAndTheFile)
{
  CVEDataModel m;
  CVEDrawShape* a = Put(m, NewRect(CRect(0, 0, 10, 10), "A"));
  EXPECT_TRUE(a->IsDesignMode());
  // Clears the flag that the insertion set, so the check below shows whether SetDesignMode sets
  // it.
  m.SetModifiedFlag(FALSE);
  m.SetDesignMode(FALSE);
  EXPECT_FALSE(m.GetDefaultProperty()->m_bDesignMode);
  EXPECT_FALSE(a->IsDesignMode());
  EXPECT_FALSE(m.IsModified());  // run mode is no edit

  const std::string doc = SaveDoc(m);
  CVEDataModel back;
  int ruler = 1;
  LoadDoc(back, doc, ruler);
  EXPECT_FALSE(back.GetDefaultProperty()->m_bDesignMode);
  // The loaded shape follows the stored flag, because it takes its answer from its new model.
  EXPECT_FALSE(back.GetShapeAt(0)->IsDesignMode());

  m.SetDesignMode(TRUE);
  EXPECT_TRUE(a->IsDesignMode());
}

TEST(DataModel, ResetContentEmptiesEverythingButTheCanvas)
{
  CVEDataModel m;
  FillSample(m);
  m.SetDesignMode(FALSE);
  CVEDrawShape* kept = m.GetShapeAt(0);
  CVECompList list;
  list.AddTail(kept);
  // Gives the model an undo step and unsaved changes, so that the zeros after the reset mean
  // something.
  ASSERT_TRUE(m.ChangeShapesIntProp(list, 1, P_ID_LINE_WIDTH));
  // Keeps the shape alive past the reset, so that its cleared link can be read.
  kept->AddRef();
  m.ResetContent();
  EXPECT_EQ(m.GetCompsCount(), 0);
  EXPECT_EQ(kept->GetModel(), nullptr);
  kept->Release();
  EXPECT_FALSE(m.IsModified());
  EXPECT_EQ(m.GetUndoCount(), 0);
  // Page properties go back to those of a freshly constructed CVEFormProperties.
  EXPECT_EQ(m.GetDefaultProperty()->m_dGridX, CVEFormProperties().m_dGridX);
  // The design-mode flag survives the reset as well: it was switched off above and is still off
  // here.
  EXPECT_FALSE(m.GetDefaultProperty()->m_bDesignMode);
  EXPECT_EQ(m.GetCanvasSize(), CSize(3000, 2000));
}

TEST(DataModel, CopyHasTheSameContentAndItsOwnShapes)
{
  CVEDataModel m;
  FillSampleWithShared(m);
  m.SetDocTitle("Plant");
  // Copy returns a new model that the caller owns, hence the unique_ptr.
  std::unique_ptr<CVEDataModel> copy(m.Copy());
  EXPECT_EQ(ModelBytes(*copy), ModelBytes(m));
  EXPECT_EQ(copy->GetDocTitle(), "Plant");
  EXPECT_FALSE(copy->IsModified());
  EXPECT_NE(copy->GetShapeAt(0), m.GetShapeAt(0));
  EXPECT_EQ(copy->GetShapeAt(0)->GetModel(), copy.get());
  // The copied buddy refers into the copy.
  auto* near = DYNAMIC_DOWNCAST(CBuddyShape, copy->FindCompWithName("Near"));
  ASSERT_NE(near, nullptr);
  // A reference between shapes must be carried over to the copied shape; one left pointing at the
  // original would tie the copy to m's lifetime.
  EXPECT_EQ(near->GetBuddy(), copy->GetShapeAt(0));

  CVEDataModel target;
  CCountingCanvas canvas;
  target.AttachObserver(&canvas);
  Put(target, NewRect(CRect(0, 0, 1, 1), "old"));
  canvas.notes.clear();
  // Unlike Copy, assignment changes a model in use: it counts as an edit, keeps the target's
  // observers and tells them once, however many shapes are replaced.
  target = m;
  EXPECT_EQ(ModelBytes(target), ModelBytes(m));
  EXPECT_TRUE(target.IsModified());
  EXPECT_EQ(canvas.notes.size(), 1u);
  EXPECT_EQ(target.GetObserverCount(), 1);
}

// ---------------------------------------------------------------------------------------
// Documents

TEST(Document, SavedAndLoadedBackIdentical)
{
  CVEDataModel m;
  FillSampleWithShared(m);
  const std::string doc = SaveDoc(m, 0);
  EXPECT_EQ(doc.compare(8, 4, "QJMG"), 0);  // our magic right after the archive head

  CVEDataModel back;
  // Set beforehand, as is the ruler value of 1, so that both are seen to be overwritten by the
  // load.
  back.SetModifiedFlag(TRUE);
  int ruler = 1;
  LoadDoc(back, doc, ruler);
  EXPECT_EQ(ruler, 0);
  EXPECT_EQ(SaveDoc(back, 0), doc);
  EXPECT_FALSE(back.IsModified());
  ASSERT_EQ(back.GetCompsCount(), m.GetCompsCount());

  // A few values read back through the shapes, so that equal bytes are not equal gaps.
  CVEDrawShape* tank = back.FindCompWithName("Tank");
  ASSERT_NE(tank, nullptr);
  COLORREF fill = 0;
  EXPECT_TRUE(tank->GetPropColorValue(P_ID_BK_COLOR, fill));
  EXPECT_EQ(fill, RGB(0, 128, 0));
  EXPECT_EQ(tank->GetFaceName(), "宋体");
  EXPECT_EQ(tank->GetKeyId1(), "K1");
  EXPECT_EQ(tank->GetPropList().GetCustPropCount(), 2);
  EXPECT_EQ(back.GetDefaultProperty()->m_dGridY, 2.25);
  EXPECT_EQ(back.GetCanvasSize(), CSize(3000, 2000));
  EXPECT_FALSE(back.FindCompWithName("Lamp")->IsVisible());
  for (CVEDrawShape* p : back.GetShapeSet())
    EXPECT_EQ(p->GetModel(), &back);
}

TEST(Document, SharedShapesComeBackShared)
{
  CVEDataModel m;
  FillSampleWithShared(m);
  CVEDataModel back;
  int ruler = 1;
  LoadDoc(back, SaveDoc(m), ruler);

  auto* near = DYNAMIC_DOWNCAST(CBuddyShape, back.FindCompWithName("Near"));
  auto* far = DYNAMIC_DOWNCAST(CBuddyShape, back.FindCompWithName("Far"));
  CVEDrawShape* later = back.FindCompWithName("Later");
  ASSERT_TRUE(near && far && later);
  // Stored at the top first, referred to from the buddy.
  EXPECT_EQ(near->GetBuddy(), back.GetShapeAt(0));
  // One reference from the model and one from the buddy. Two separate copies of the shape would
  // each have a count of 1.
  EXPECT_EQ(back.GetShapeAt(0)->GetRefCount(), 2);
  // Stored inside the buddy first, referred to from the top level.
  EXPECT_EQ(far->GetBuddy(), later);
  EXPECT_EQ(later->GetRefCount(), 2);

  // Both holders let go in either order without a leak or a double free (ASan).
  later->AddRef();
  back.ResetContent();
  EXPECT_EQ(later->GetRefCount(), 1);
  later->Release();
}

TEST(Document, NewerOrForeignRecordsAndBadContentAreRefused)
{
  CVEDataModel sample;
  FillSampleWithShared(sample);
  const std::string good = SaveDoc(sample, 0);

  // Overwrites bytes in place. The offsets used below follow the file's layout in four-byte
  // fields: magic at 8, document version at 12, ruler at 16, model record version at 20, page
  // record version at 24.
  auto patched = [&](size_t at, const std::string& bytes) {
    std::string s = good;
    s.replace(at, bytes.size(), bytes);
    return s;
  };
  // The replacement must be as long as the original, because a class name is stored behind its
  // length. That is why "CVEToolBoxItem", 14 characters, is padded with two zeros to the 16 of
  // "CVEEllipseShape2".
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  // A toolbox page is our archive too, but not a document.
  CVEToolBoxPage page("Pumps");
  page.AddItem(new CVEToolBoxItem(VE_TYPE_RECT, "Box"));
  const std::string pageBytes = [&] {
    CMemFile mem;
    CArchive ar(&mem, CArchive::store);
    page.Serialize(ar);
    ar.Close();
    return mem.Data();
  }();
  // Hand-made documents: head, ruler, model record version, page record, canvas, shapes.
  CVEDataModel empty;
  const std::string emptyDoc = SaveDoc(empty, 1);
  // A document without shapes ends in its four-byte count, so cutting there leaves everything
  // before the shape list ready for a tail made by hand.
  const size_t countAt = emptyDoc.size() - 4;
  auto withShapes = [&](const std::string& tail) { return emptyDoc.substr(0, countAt) + tail; };
  const std::string rectRecord = [&] {
    CVEDataModel one;
    Put(one, NewRect(CRect(0, 0, 5, 5), "x"));
    const std::string d = SaveDoc(one, 1);
    return d.substr(countAt + 4);  // the tagged object after the count
  }();
  // A count of 2, one real rectangle, then tag 3 with index 0, which refers back to that
  // rectangle. The strings are built with explicit lengths because they contain zero bytes, at
  // which a plain C string would end.
  std::string twice = withShapes(std::string("\x02\x00\x00\x00", 4) + rectRecord + std::string("\x03\x00\x00\x00\x00", 5));

  struct Case
  {
    const char* name;
    std::string bytes;
    int cause;
  };
  // The tails made by hand each break one rule: a count of 0x0fffffff with no data behind it, tag
  // 0 for a null shape, tag 3 pointing at object 5 when no such object has been read, and a tag 7
  // that does not exist. The cause is checked too, so a case cannot pass by failing for some other
  // reason.
  const Case cases[] = {
    {"empty file", "", CArchiveException::endOfFile},
    {"not an archive", "<svg xmlns='http://www.w3.org/2000/svg'/>", CArchiveException::badFormat},
    {"archive head only", good.substr(0, 8), CArchiveException::endOfFile},
    {"a toolbox page", pageBytes, CArchiveException::badFormat},
    {"newer document", patched(12, std::string("\x02\x00\x00\x00", 4)), CArchiveException::newerVersion},
    {"document version 0", patched(12, std::string(4, '\0')), CArchiveException::badFormat},
    {"newer model record", patched(20, std::string("\x09\x00\x00\x00", 4)), CArchiveException::newerVersion},
    {"newer page record", patched(24, std::string("\x07\x00\x00\x00", 4)), CArchiveException::newerVersion},
    {"unknown class", replaced("CVEEllipseShape2", "CVEEllipseShape9"), CArchiveException::badClass},
    {"class that is no shape", replaced("CVEEllipseShape2", std::string("CVEToolBoxItem\0\0", 16)),
     CArchiveException::badClass},
    {"count beyond the file", withShapes(std::string("\xff\xff\xff\x0f", 4)), CArchiveException::badFormat},
    {"null shape", withShapes(std::string("\x01\x00\x00\x00\x00", 5)), CArchiveException::badFormat},
    {"shape listed twice", twice, CArchiveException::badFormat},
    {"reference to nothing", withShapes(std::string("\x01\x00\x00\x00\x03\x05\x00\x00\x00", 9)),
     CArchiveException::badIndex},
    {"unknown object tag", withShapes(std::string("\x01\x00\x00\x00\x07", 5)), CArchiveException::badFormat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVEDataModel m;
    FillSample(m);
    CVECompList first;
    first.AddTail(m.GetShapeAt(0));
    // Leaves one undo step and unsaved changes, both of which must outlast the refused load.
    ASSERT_TRUE(m.ChangeShapesIntProp(first, 9, P_ID_LINE_WIDTH));
    CCountingCanvas canvas;
    m.AttachObserver(&canvas);
    const std::string before = ModelBytes(m);
    // A value no document here contains, so a load that wrote the ruler before failing would show.
    int ruler = 7;
    try {
      LoadDoc(m, c.bytes, ruler);
      ADD_FAILURE() << "loaded";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, c.cause) << e.GetErrorMessage().GetString();
    }
    // A load must read the whole document before it touches the model: content, ruler, history,
    // modified flag and links are all as they were, and no observer is told.
    EXPECT_EQ(ModelBytes(m), before);
    EXPECT_EQ(ruler, 7);
    EXPECT_TRUE(canvas.notes.empty());
    EXPECT_TRUE(m.IsModified());  // still the unsaved step
    EXPECT_EQ(m.GetUndoCount(), 1);
    for (CVEDrawShape* p : m.GetShapeSet())
      EXPECT_EQ(p->GetModel(), &m);
  }
}

/// A document whose top level lists the objects given, stored in that order with WriteObject:
/// what a writer that loses track of its owners could produce.
std::string DocListing(std::initializer_list<const CObject*> top)
{
  return testenv::StoreArchive([&](CArchive& ar) {
    // The same fields in the same order as a saved document: magic and version, ruler, model
    // record version, page properties, canvas size, then the shape count and the shapes.
    VEWriteFormatHead(ar, "QJMG", 1);
    ar << 0;
    ar << static_cast<DWORD>(1);
    CVEFormProperties().Serialize(ar);
    ar << 400 << 300;
    ar.WriteCount(static_cast<DWORD>(top.size()));
    for (const CObject* p : top)
      ar.WriteObject(p);
  });
}

TEST(Document, OneShapeInTwoPlacesIsRefused)
{
  ProxyScope proxy;
  auto* comp = new CVECompositeShape;
  CRect r(0, 0, 50, 50);
  comp->Create(r, "C");
  CVEDrawShape* child = NewRect(CRect(0, 0, 20, 20), "child");
  comp->AddShape(child);
  auto* owner = static_cast<CVERectShape*>(NewRect(CRect(100, 0, 140, 40), "owner"));
  // Borrowed from its owner, so it is not among the shapes released at the end.
  CVEPortShape* owned = owner->GetPortAt(0);
  auto* link = new CVELinkShape;
  const CPoint pts[] = {{0, 0}, {0, 0}};
  // Joins a port of the top-level owner to a port of the composite's child, so the good case has
  // links across two levels.
  link->Create(pts, 2, owned, static_cast<CVERectShape*>(child)->GetPortAt(1));
  auto* plain = new CVEDrawShape;
  r = CRect(0, 0, 5, 5);
  plain->Create(r, "p");
  auto* self = new CVECompositeShape;
  r = CRect(0, 0, 5, 5);
  self->Create(r, "self");
  self->AddShape(plain);
  // The composite's only child turned into a reference to the composite itself (object 0).
  std::string inside = DocListing({self});
  // The class name as stored, with its length of 12 in front. The child is written last, so rfind
  // finds its record and not an earlier one.
  const std::string plainClass = std::string("\x0c\x00\x00\x00", 4) + "CVEDrawShape";
  ASSERT_NE(inside.rfind(plainClass), std::string::npos);
  // Cuts from five bytes before the name's length, where the child's record starts, and puts a
  // back reference to object 0 there, which is the composite still being read.
  inside = inside.substr(0, inside.rfind(plainClass) - 5) + std::string("\x03\x00\x00\x00\x00", 5);

  struct Case
  {
    const char* name;
    std::string bytes;
    int cause;
  };
  const Case cases[] = {
    {"a link and the shapes it joins", DocListing({comp, owner, link}), CArchiveException::none},
    {"a composite's child listed again at the top", DocListing({comp, child}), CArchiveException::badFormat},
    {"a port at the top that a shape then owns", DocListing({owned, owner}), CArchiveException::badFormat},
    {"an owned port listed again at the top", DocListing({owner, link, owned}), CArchiveException::badFormat},
    {"a composite inside itself", inside, CArchiveException::badFormat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVEDataModel m;
    FillSample(m);
    const std::string before = ModelBytes(m);
    int ruler = 7;
    // Stays at none when nothing is thrown, so the good row and the refused ones share one
    // comparison.
    int cause = CArchiveException::none;
    try {
      LoadDoc(m, c.bytes, ruler);
    } catch (const CArchiveException& e) {
      cause = e.m_cause;
    }
    EXPECT_EQ(cause, c.cause);
    if (cause != CArchiveException::none) {
      EXPECT_EQ(ModelBytes(m), before);
      continue;
    }
    // Reached by the good row alone: its three top-level shapes are the composite, the owner and
    // the link.
    ASSERT_EQ(m.GetCompsCount(), 3);
    auto* l = DYNAMIC_DOWNCAST(CVELinkShape, m.GetShapeAt(2));
    ASSERT_TRUE(l && l->GetStartPort() && l->GetEndPort());
    // The link must join the very ports that the loaded shapes own. The end port's owner is the
    // child, and the child's main shape is the composite at index 0.
    EXPECT_EQ(l->GetStartPort()->GetOwner(), m.GetShapeAt(1));
    EXPECT_EQ(l->GetEndPort()->GetOwner()->GetMainShape(), m.GetShapeAt(0));
  }
  // Gives back the test's own references; the children inside the two composites were created with
  // one each as well.
  for (CVEDrawShape* p : {static_cast<CVEDrawShape*>(comp), child, static_cast<CVEDrawShape*>(owner),
                          static_cast<CVEDrawShape*>(link), plain, static_cast<CVEDrawShape*>(self)})
    p->Release();
}

/// The library classes a seed document must hold, at any depth.
void CollectClasses(CVEDrawShape* p, std::set<std::string>& names)
{
  // A set, so a class met many times counts once.
  names.insert(p->GetRuntimeClass()->m_lpszClassName);
  if (auto* ports = DYNAMIC_DOWNCAST(CVEDrawPortsShape, p))
    for (int i = 0; i < ports->GetPortCount(); ++i)
      names.insert(ports->GetPortAt(i)->GetRuntimeClass()->m_lpszClassName);
  // A second test rather than an else, since a composite has a port list as well as children.
  // Recursion reaches any depth and ends because a composite cannot contain itself.
  if (auto* comp = DYNAMIC_DOWNCAST(CVECompositeShape, p))
    for (int i = 0; i < comp->GetCompCount(); ++i)
      CollectClasses(comp->GetShapeAt(i), names);
}

// The document fuzz target's seeds (tests/fuzz/seeds/document) load and save back identical,
// and one holds every library class. After a change of the stored forms, run this test once
// with QUINTORA_WRITE_SEEDS=1 to write them anew.
TEST(Document, FuzzSeedsLoadAndOneHoldsEveryClass)
{
  ProxyScope proxy;
  struct Seed
  {
    const char* file;
    std::function<void(CVEDataModel&)> fill;
  };
  // Each file is paired with the function that fills its model, so a seed can be rebuilt from
  // code.
  const Seed seeds[] = {
    {"empty.jmg", [](CVEDataModel&) {}},
    {"two.jmg",
     [](CVEDataModel& m) {
       Put(m, NewRect(CRect(0, 0, 10, 10), "r"));
       Put(m, NewEllipse(CRect(5, 5, 20, 30), "e"));
     }},
    {"sample.jmg", FillSample},
    {"shared.jmg", FillSampleWithShared},
    {"every-class.jmg", FillEveryClass},
  };
  const std::string dir = QUINTORA_SEED_DIR;
  for (const Seed& seed : seeds) {
    SCOPED_TRACE(seed.file);
    const std::string path = dir + "/" + seed.file;
    // Writing does not skip the checks: the new file is read back and compared like the others.
    if (std::getenv("QUINTORA_WRITE_SEEDS")) {
      CVEDataModel made;
      seed.fill(made);
      ASSERT_TRUE(ReplaceFileContents(path.c_str(), SaveDoc(made, 1)));
    }
    std::string bytes;
    ASSERT_TRUE(ReadFileContents(path.c_str(), bytes));
    CVEDataModel m;
    int ruler = 0;
    ASSERT_NO_THROW(LoadDoc(m, bytes, ruler)) << "write the seeds anew (QUINTORA_WRITE_SEEDS=1)";
    // Saves with the ruler value that the file itself supplied, so the bytes can match whichever
    // value was stored.
    EXPECT_EQ(SaveDoc(m, ruler), bytes);
  }
  CVEDataModel every;
  int ruler = 0;
  std::string bytes;
  ASSERT_TRUE(ReadFileContents((dir + "/every-class.jmg").c_str(), bytes));
  LoadDoc(every, bytes, ruler);
  std::set<std::string> names;
  for (CVEDrawShape* p : every.GetShapeSet())
    CollectClasses(p, names);
  // Names each library class the seed must hold; a class newly added to the library has to be put
  // in this list and in FillEveryClass.
  for (const char* cls : {"CVEDrawShape", "CVERectShape", "CVEEllipseShape2", "CVEPolygonShape", "CVELineShape",
                          "CVELinkShape", "CVEPortShape", "CVEDrawPortsShape", "CVEStaticShape", "CVEImageShape",
                          "CVECompositeShape", "CVEGroupShape"})
    EXPECT_EQ(names.count(cls), 1u) << cls;
}

TEST(Document, EveryCutIsRefusedAndChangesNothing)
{
  CVEDataModel sample;
  FillSampleWithShared(sample);
  const std::string good = SaveDoc(sample, 0);
  CVEDataModel m;
  Put(m, NewRect(CRect(1, 2, 3, 4), "Kept"));
  const std::string before = ModelBytes(m);
  // Tries every length from 0 up to one byte short of the whole document, so each field is cut at
  // its start and in its middle.
  for (size_t n = 0; n < good.size(); ++n) {
    SCOPED_TRACE(n);
    int ruler = 5;
    EXPECT_THROW(LoadDoc(m, good.substr(0, n), ruler), CArchiveException);
    EXPECT_EQ(ruler, 5);
    // Stops at the first change, since each later round compares with the same bytes and would
    // fail for the same cause.
    ASSERT_EQ(ModelBytes(m), before);
  }
}

TEST(Document, ModelRecordAloneRoundTrips)
{
  CVEDataModel m;
  FillSampleWithShared(m);
  const std::string bytes = ModelBytes(m);
  CVEDataModel back;
  CMemFile mem(bytes);
  CArchive ar(&mem, CArchive::load);
  // Reads the model record by itself into a fresh model, without the document head and ruler that
  // LoadDoc deals with.
  back.Serialize(ar);
  EXPECT_EQ(ModelBytes(back), bytes);
}

} // namespace
