// Guards Plotterra's data model: the 3000 x 3000 canvas and its runtime class; the factory's
// default boxes (only for the types it makes, only for tiny drop rectangles, centred on the
// caller's drop point), the hot spots' look and missing ports, type 0 and every id it does not
// make reaching the library exactly as the library alone would answer; the caption rule both
// ways with unique captions and names; the hot-spot polygon and the polyline route; and a model
// that keeps every shape and property through Copy and through a .jmg save and load.

#include "plotterra/MyExtDataModel.h"
#include "render/NewVisualProxy.h"

#include "vediagram/VEGlobal.h"
#include "vediagram/VELineShape.h"
#include "vediagram/VEShapes.h"

#include "platform/Archive.h"
#include "platform/File.h"

#include "tests/vediagram/ModelTestUtil.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using modeltest::ModelBytes;

std::string Rect(const CRect& r)
{
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
         std::to_string(r.bottom) + ")";
}

/// Releases the caller's reference of a factory result.
struct ShapeRef
{
  explicit ShapeRef(CVEDrawShape* p) : p(p) {}
  ~ShapeRef()
  {
    if (p)
      p->Release();
  }
  ShapeRef(const ShapeRef&) = delete;
  ShapeRef& operator=(const ShapeRef&) = delete;
  CVEDrawShape* operator->() const { return p; }
  CVEDrawShape* p;
};

class Model : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Through the program's proxy, so that new shapes get default ports as in the editor.
    VETerm();
    int gui = 1;
    ASSERT_TRUE(VEInit(RUNTIME_CLASS(CNewVisualProxy), gui));
    gfxData.m_bCaptionOption = FALSE;
  }
  void TearDown() override
  {
    gfxData.m_bCaptionOption = FALSE;
    VETerm();
  }

  CMyExtDataModel model;
};

TEST_F(Model, CanvasAndRuntimeClass)
{
  EXPECT_EQ(model.m_rcCanvas, CRect(0, 0, 3000, 3000));
  EXPECT_EQ(model.GetCanvasSize(), CSize(3000, 3000));
  EXPECT_TRUE(model.m_bKeepInsideCanvas);
  EXPECT_FALSE(model.IsModified());
  EXPECT_EQ(model.GetCompsCount(), 0);

  const CRuntimeClass* pClass = model.GetRuntimeClass();
  EXPECT_EQ(pClass, RUNTIME_CLASS(CMyExtDataModel));
  EXPECT_EQ(pClass->GetSchemaNumber(), 0u);
  EXPECT_TRUE(pClass->IsDerivedFrom(RUNTIME_CLASS(CVEDataModel)));
  EXPECT_EQ(CRuntimeClass::FromName("CMyExtDataModel"), pClass);
  std::unique_ptr<CObject> made(pClass->CreateObject());
  ASSERT_TRUE(made && made->IsKindOf(pClass));
  EXPECT_EQ(static_cast<CMyExtDataModel*>(made.get())->m_rcCanvas, CRect(0, 0, 3000, 3000));
}

TEST_F(Model, HotSpotsGetTheirDefaultBoxAndLook)
{
  struct Case
  {
    const char* name;
    UINT type;
    const CRuntimeClass* pClass;
  };
  const Case cases[] = {
      {"rectangle hot spot", 900, RUNTIME_CLASS(CVERectShape)},
      {"ellipse hot spot", 901, RUNTIME_CLASS(CVEEllipseShape2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRect drop(300, 200, 300, 200);
    ShapeRef s(model.DoCreateShapeByType(c.type, drop, CString(), nullptr));
    ASSERT_NE(s.p, nullptr);
    EXPECT_EQ(s->GetRuntimeClass(), c.pClass);
    EXPECT_EQ(Rect(s->GetSnapRect()), Rect(CRect(265, 180, 335, 220)));
    EXPECT_EQ(s->GetRefCount(), 1) << "one reference, the caller's";
    EXPECT_EQ(model.GetCompsCount(), 0) << "the library inserts it";
    EXPECT_EQ(s->GetModel(), nullptr);
    EXPECT_EQ(static_cast<CVEDrawPortsShape*>(s.p)->GetPortCount(), 0);

    BOOL bHot = FALSE;
    int nWidth = 0, nStyle = 0, nBrush = -1;
    EXPECT_TRUE(s->GetPropBoolValue(P_ID_HOTSPOT, bHot));
    EXPECT_TRUE(bHot);
    EXPECT_TRUE(s->GetPropIntValue(P_ID_LINE_WIDTH, nWidth));
    EXPECT_EQ(nWidth, 1);
    EXPECT_TRUE(s->GetPropIntValue(P_ID_PEN_STYLE, nStyle));
    EXPECT_EQ(nStyle, 1);
    EXPECT_TRUE(s->GetPropIntValue(P_ID_BURSHTYPE, nBrush));
    EXPECT_EQ(nBrush, 0);
    EXPECT_FALSE(s->HasFill());
    EXPECT_STREQ(s->GetObjectName().GetString(), "HotSpot1");
  }
}

// What a tiny drop rectangle is, and where the box goes (the caller's left and top, taken
// before normalising). The rectangle hot spot stands for every type with a default box.
TEST_F(Model, TinyRectangleRule)
{
  struct Case
  {
    const char* name;
    CRect drop;
    CRect result;
  };
  const Case cases[] = {
      {"0 x 0", CRect(300, 200, 300, 200), CRect(265, 180, 335, 220)},
      {"10 x 19 is tiny", CRect(300, 200, 310, 219), CRect(265, 180, 335, 220)},
      {"no width but tall is empty, so tiny", CRect(300, 200, 300, 500), CRect(265, 180, 335, 220)},
      {"no height but wide is empty, so tiny", CRect(300, 200, 900, 200), CRect(265, 180, 335, 220)},
      {"reversed 10 x 19: centred on the caller's left and top", CRect(310, 219, 300, 200), CRect(275, 199, 345, 239)},
      {"negative place", CRect(-5, -8, -5, -8), CRect(-40, -28, 30, 12)},
      {"11 x 5 keeps its size", CRect(300, 200, 311, 205), CRect(300, 200, 311, 205)},
      {"5 x 20 keeps its size", CRect(300, 200, 305, 220), CRect(300, 200, 305, 220)},
      {"11 x 19 keeps its size", CRect(300, 200, 311, 219), CRect(300, 200, 311, 219)},
      {"reversed large one is normalised", CRect(500, 400, 300, 200), CRect(300, 200, 500, 400)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRect drop = c.drop;
    ShapeRef s(model.DoCreateShapeByType(VE_TYPE_HOTSPOT_RECT, drop, CString(), nullptr));
    ASSERT_NE(s.p, nullptr);
    EXPECT_EQ(Rect(s->GetSnapRect()), Rect(c.result));
  }
}

// Type 0, the ids of own classes that have not joined the factory, the ids it never makes and
// the library's own: each answers exactly as the library's factory alone (here: the library's
// rectangle and ellipse with its own default box, null for the others).
TEST_F(Model, EveryOtherIdIsTheLibrarys)
{
  const UINT types[] = {0,    10,   11,   12,   13,   256,  601,  602,  603,  604,  802,  812,
                        816,  818,  819,  820,  886,  902,  8001, 8002, 8003, 8004, 8005, 8007, 8008, 8009,
                        8010, 8011, 8012, 8013, 8014, 8015, 899,  903,  65535};
  CVEDataModel lib;
  for (UINT type : types) {
    SCOPED_TRACE(type);
    for (const CRect& r : {CRect(300, 200, 300, 200), CRect(300, 200, 310, 219), CRect(10, 20, 110, 220)}) {
      CRect mine = r, theirs = r;
      ShapeRef a(model.DoCreateShapeByType(type, mine, "text", nullptr));
      ShapeRef b(lib.DoCreateShapeByType(type, theirs, "text", nullptr));
      ASSERT_EQ(a.p == nullptr, b.p == nullptr);
      if (!a.p)
        continue;
      EXPECT_EQ(a->GetRuntimeClass(), b->GetRuntimeClass());
      EXPECT_EQ(Rect(a->GetSnapRect()), Rect(b->GetSnapRect()));
      EXPECT_EQ(a->GetObjectName(), b->GetObjectName());
    }
  }
  CRect r(300, 200, 300, 200);
  EXPECT_EQ(model.DoCreateShapeByType(0, r, CString(), nullptr), nullptr);
  EXPECT_EQ(r, CRect(300, 200, 300, 200));
}

TEST_F(Model, CaptionRuleBothWays)
{
  struct Case
  {
    const char* name;
    BOOL bOption;
  };
  for (const Case& c : {Case{"caption member", TRUE}, Case{"label text", FALSE}}) {
    SCOPED_TRACE(c.name);
    CMyExtDataModel m;
    gfxData.m_bCaptionOption = c.bOption;
    for (int i = 1; i <= 3; ++i) {
      SCOPED_TRACE(i);
      CRect drop(100 * i, 100, 100 * i, 100);
      CVEDrawShape* p = m.DoCreateShapeByType(i == 2 ? 901 : 900, drop, CString(), nullptr);
      ASSERT_NE(p, nullptr);
      const CString expected = CString("HotSpot") + CString(std::to_string(i).c_str());
      EXPECT_EQ(p->GetObjectName(), expected);
      EXPECT_EQ(p->GetObjectCaption(), c.bOption ? expected : CString());
      EXPECT_EQ(p->GetLabelText(), c.bOption ? CString() : expected);
      EXPECT_FALSE(p->GetLabelFlag());
      m.InsertShape(p);
      p->Release();
    }
    // The polygon follows the same rule.
    CArray<CPoint, CPoint> pts;
    pts.Add(CPoint(0, 0));
    pts.Add(CPoint(40, 0));
    pts.Add(CPoint(20, 30));
    m.AddPolygonShape(VE_TYPE_HOTSPOT_POLYGON, &pts);
    ASSERT_EQ(m.GetCompsCount(), 4);
    CVEDrawShape* poly = m.GetShapeAt(3);
    EXPECT_STREQ(poly->GetObjectName().GetString(), "HotSpot4");
    EXPECT_STREQ((c.bOption ? poly->GetObjectCaption() : poly->GetLabelText()).GetString(), "HotSpot4");
    EXPECT_TRUE((c.bOption ? poly->GetLabelText() : poly->GetObjectCaption()).IsEmpty());
  }
}

TEST_F(Model, HotSpotPolygonIsInsertedAndMarksTheModel)
{
  CArray<CPoint, CPoint> pts;
  for (CPoint p : {CPoint(10, 10), CPoint(90, 20), CPoint(70, 80), CPoint(5, 60)})
    pts.Add(p);
  CVEDrawShape* p = model.AddPolygonShape(VE_TYPE_HOTSPOT_POLYGON, &pts);

  ASSERT_EQ(model.GetCompsCount(), 1);
  EXPECT_EQ(p, model.GetShapeAt(0));
  EXPECT_EQ(p->GetRuntimeClass(), RUNTIME_CLASS(CVEPolygonShape));
  EXPECT_EQ(p->GetRefCount(), 1) << "only the model holds it";
  EXPECT_EQ(p->GetModel(), &model);
  EXPECT_NE(p->GetShapeID(), 0u);
  EXPECT_TRUE(model.IsModified());
  EXPECT_EQ(model.GetUndoCount(), 0) << "no undo step";
  ASSERT_EQ(p->GetSpotCount(), 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(p->GetPointAt(i), pts[i]) << i;
  EXPECT_EQ(Rect(p->GetSnapRect()), Rect(CRect(5, 10, 90, 80)));
  BOOL bHot = FALSE;
  int nWidth = 0, nStyle = 0, nBrush = -1;
  EXPECT_TRUE(p->GetPropBoolValue(P_ID_HOTSPOT, bHot) && bHot);
  EXPECT_TRUE(p->GetPropIntValue(P_ID_LINE_WIDTH, nWidth));
  EXPECT_TRUE(p->GetPropIntValue(P_ID_PEN_STYLE, nStyle));
  EXPECT_TRUE(p->GetPropIntValue(P_ID_BURSHTYPE, nBrush));
  EXPECT_EQ(nWidth, 1);
  EXPECT_EQ(nStyle, 1);
  EXPECT_EQ(nBrush, 0);
  // Unlike the rectangle and ellipse hot spots, the polygon keeps its default ports.
  EXPECT_EQ(static_cast<CVEDrawPortsShape*>(p)->GetPortCount(), 4);
}

TEST_F(Model, PolygonToolWithoutAPolygonInsertsNothing)
{
  CArray<CPoint, CPoint> two;
  two.Add(CPoint(0, 0));
  two.Add(CPoint(10, 10));
  EXPECT_EQ(model.AddPolygonShape(VE_TYPE_HOTSPOT_POLYGON, &two), nullptr);
  EXPECT_EQ(model.AddPolygonShape(VE_TYPE_HOTSPOT_POLYGON, nullptr), nullptr);
  EXPECT_EQ(model.GetCompsCount(), 0);
  EXPECT_FALSE(model.IsModified());
}

// Polygons of other types and every polyline (the pipe joins with its class) are the library's:
// the model ends exactly as a plain library model given the same calls.
TEST_F(Model, OtherPolygonsAndPolylinesAreTheLibrarys)
{
  CVEDataModel lib;
  lib.m_rcCanvas = model.m_rcCanvas;
  lib.m_bKeepInsideCanvas = model.m_bKeepInsideCanvas;
  CArray<CPoint, CPoint> pts;
  for (CPoint p : {CPoint(10, 10), CPoint(90, 20), CPoint(70, 80)})
    pts.Add(p);
  auto same = [](CVEDrawShape* a, CVEDrawShape* b) {
    ASSERT_EQ(a == nullptr, b == nullptr);
    if (a) {
      EXPECT_EQ(a->GetRuntimeClass(), b->GetRuntimeClass());
    }
  };
  for (UINT type : {13u, 12u, 886u, 0u, 5000u}) {
    SCOPED_TRACE(type);
    same(model.AddPolygonShape(type, &pts), lib.AddPolygonShape(type, &pts));
    for (int arrow : {0, 1})
      same(model.AddPolylineShape(type, &pts, arrow), lib.AddPolylineShape(type, &pts, arrow));
  }
  EXPECT_GT(model.GetCompsCount(), 0);
  EXPECT_EQ(model.GetCompsCount(), lib.GetCompsCount());
  EXPECT_EQ(model.GetUndoCount(), lib.GetUndoCount());
  EXPECT_EQ(model.IsModified(), lib.IsModified());
  EXPECT_EQ(ModelBytes(model), ModelBytes(lib));
}

/// A model with library shapes of every kind the sample has, the factory's hot spots with
/// both caption places, a hot-spot polygon and a title.
void FillPlotterraSample(CMyExtDataModel& m)
{
  modeltest::FillSampleWithShared(m);
  for (BOOL bOption : {TRUE, FALSE}) {
    gfxData.m_bCaptionOption = bOption;
    for (UINT type : {900u, 901u}) {
      CRect drop(400 + 10 * static_cast<int>(type - 900), 300, 400, 300);
      CVEDrawShape* p = m.DoCreateShapeByType(type, drop, CString(), nullptr);
      p->PutPropStringValue(P_ID_TOOPTIP, "tip");
      m.DoInitCreateShape(p);
      m.InsertShape(p);
      p->Release();
    }
  }
  gfxData.m_bCaptionOption = FALSE;
  CArray<CPoint, CPoint> pts;
  for (CPoint p : {CPoint(1000, 1000), CPoint(1200, 1010), CPoint(1100, 1300)})
    pts.Add(p);
  m.AddPolygonShape(VE_TYPE_HOTSPOT_POLYGON, &pts);
  m.SetDocTitle("Plant");
  m.m_bKeepInsideCanvas = FALSE;
}

TEST_F(Model, CopyKeepsEveryShapeAndProperty)
{
  FillPlotterraSample(model);
  const std::string before = ModelBytes(model);
  ASSERT_GT(model.GetCompsCount(), 5);

  std::unique_ptr<CVEDataModel> copy(model.Copy());
  ASSERT_TRUE(copy->IsKindOf(RUNTIME_CLASS(CMyExtDataModel)));
  EXPECT_EQ(ModelBytes(*copy), before);
  EXPECT_EQ(copy->GetCompsCount(), model.GetCompsCount());
  EXPECT_EQ(copy->GetDocTitle(), model.GetDocTitle());
  EXPECT_EQ(copy->m_bKeepInsideCanvas, FALSE);
  EXPECT_EQ(copy->m_rcCanvas, model.m_rcCanvas);
  EXPECT_FALSE(copy->IsModified());
  for (int i = 0; i < model.GetCompsCount(); ++i)
    EXPECT_NE(copy->GetShapeAt(i), model.GetShapeAt(i)) << "shape " << i << " is its own";

  // Independent: changing the copy leaves the source as it was.
  copy->GetShapeAt(0)->PutPropIntValue(P_ID_LINE_WIDTH, 9);
  copy->RemoveShape(copy->GetShapeAt(1));
  EXPECT_EQ(ModelBytes(model), before);

  CMyExtDataModel constructed(model);
  EXPECT_EQ(ModelBytes(constructed), before);
}

TEST_F(Model, SavedAndLoadedBackIdentical)
{
  FillPlotterraSample(model);
  const std::string before = ModelBytes(model);
  const std::string doc = modeltest::SaveDoc(model, 1);

  CMyExtDataModel loaded;
  int nRuler = 0;
  modeltest::LoadDoc(loaded, doc, nRuler);
  EXPECT_EQ(nRuler, 1);
  EXPECT_EQ(ModelBytes(loaded), before);
  EXPECT_EQ(modeltest::SaveDoc(loaded, 1), doc);
  EXPECT_FALSE(loaded.IsModified());

  // Spot checks on what the factory gave: a hot spot and its caption in the label text.
  const int n = loaded.GetCompsCount();
  ASSERT_EQ(n, model.GetCompsCount());
  CVEDrawShape* poly = loaded.GetShapeAt(n - 1);
  EXPECT_EQ(poly->GetRuntimeClass(), RUNTIME_CLASS(CVEPolygonShape));
  BOOL bHot = FALSE;
  EXPECT_TRUE(poly->GetPropBoolValue(P_ID_HOTSPOT, bHot) && bHot);
  CVEDrawShape* ellipse = loaded.GetShapeAt(n - 2);
  EXPECT_EQ(ellipse->GetRuntimeClass(), RUNTIME_CLASS(CVEEllipseShape2));
  EXPECT_FALSE(ellipse->GetLabelText().IsEmpty());
  EXPECT_EQ(static_cast<CVEDrawPortsShape*>(ellipse)->GetPortCount(), 0);
}

TEST_F(Model, ACorruptDocumentLeavesTheModelAsItWas)
{
  FillPlotterraSample(model);
  const std::string doc = modeltest::SaveDoc(model, 1);
  CMyExtDataModel target;
  FillPlotterraSample(target);
  target.GetShapeAt(0)->PutPropIntValue(P_ID_LINE_WIDTH, 7);
  const std::string before = ModelBytes(target);
  int nRuler = 5;
  EXPECT_THROW(modeltest::LoadDoc(target, doc.substr(0, doc.size() / 2), nRuler), CArchiveException);
  EXPECT_EQ(nRuler, 5);
  EXPECT_EQ(ModelBytes(target), before);
}

} // namespace
