// Guards composite shapes: children found by name, caption and first key (nested ones too, null
// when absent); a child taken out keeps the caller's reference; children follow the composite
// when it moves, scales, turns or is laid out again, and stay put when the outline is refitted
// to them; a composite filled from a compiled-in "CompsRes" resource takes the resource's
// natural size at the requested corner, and a missing or bad resource leaves it empty; mouse
// events reach the child under the point; children and ports share the composite's model link
// and so its design-mode flag.

#include "tests/vediagram/LibShapesTestUtil.h"

#include "tests/support/TestEnv.h"

#include "vediagram/VEDataModel.h"
#include "vediagram/VEGlobal.h"

#include "platform/File.h"

#include <gtest/gtest.h>

#include <functional>

using libshapes::MakeRectLike;
using libshapes::MemoryResources;
using libshapes::Ref;

namespace {

// Ids that SetUpTestSuite registers: the whole pump archive, the pump without its last seven
// bytes, a composite without children, and the pump with one byte too many.
constexpr UINT kResPump = 900;
constexpr UINT kResBroken = 901;
constexpr UINT kResEmpty = 902;
constexpr UINT kResTrailing = 903;

// Returns the shape with one reference, which the callers hand to a Ref<> to hold and release.
CVEDrawShape* Child(const CRect& rc, const char* pszName, const char* pszCaption, const char* pszKey)
{
  CVEDrawShape* p = MakeRectLike<CVERectShape>(rc, pszName);
  p->SetObjectCaption(pszCaption);
  p->SetKeyId1(pszKey);
  return p;
}

/// A pump picture: body, a nested composite holding the rotor, and a flow line; laid out at
/// (200, 100) so that loading it must place it.
CVECompositeShape* MakePump()
{
  // The caller gets this pointer with its one reference and must release it, which the tests do by
  // wrapping the result in a Ref.
  auto* c = new CVECompositeShape;
  Ref<> body(Child(CRect(200, 100, 260, 140), "BODY", "Body", "S_OFF"));
  Ref<CVECompositeShape> rotor(MakeRectLike<CVECompositeShape>(CRect(210, 110, 230, 130), "ROTOR"));
  Ref<> blade(Child(CRect(212, 112, 228, 128), "RR", "Blade", "S_ON"));
  // AddShape takes a reference of its own, so when the local Refs end with this function the
  // composites are left as the children's holders.
  rotor->AddShape(blade.get());
  Ref<CVELineShape> flow(new CVELineShape);
  // A flat line from x = 260 to 280 at half height: it widens the body's 60 by 40 to a total of 80
  // by 40, the size the later tests count on.
  const CPoint pts[] = {{260, 120}, {280, 120}};
  flow->Create(pts, 2);
  flow->SetObjectName("FLOW");
  c->AddShape(body.get());
  c->AddShape(rotor.get());
  c->AddShape(flow.get());
  // The outline around the children, taken as their frame (a composite never laid out).
  const CRect t = c->GetTotalSnapRect();
  // Clockwise from the top left, so points 1 and 2 are the right-hand edge;
  // ChildrenFollowTheComposite stretches the picture by moving just those two.
  const CPoint corners[4] = {t.TopLeft(), CPoint(t.right, t.top), t.BottomRight(), CPoint(t.left, t.bottom)};
  c->SetPoints(corners, 4);
  return c;
}

class Composite : public ::testing::Test
{
protected:
  // Runs before the first test of the suite, and again on each round of a repeated run, whereas
  // the statics below outlive a round. VEInit therefore runs each time and the registration once.
  static void SetUpTestSuite()
  {
    int gui = 1;
    ASSERT_TRUE(VEInit(nullptr, gui));
    static MemoryResources res;
    static bool registered = false;
    if (!registered) {
      Ref<CVECompositeShape> pump(MakePump());
      const std::string bytes = pump->GetCompositeResourceBytes();
      res.Add(kResPump, bytes);
      res.Add(kResBroken, bytes.substr(0, bytes.size() - 7));
      // The temporary Ref lives until the end of the whole statement, so the bytes are taken
      // before the composite is released.
      res.Add(kResEmpty, Ref<CVECompositeShape>(new CVECompositeShape)->GetCompositeResourceBytes());
      // The archive before the extra byte is good, so this one can be refused only by a loader
      // that checks that it has used up its input.
      res.Add(kResTrailing, bytes + "x");
      res.Register();
      registered = true;
    }
  }
  static void TearDownTestSuite() { VETerm(); }
};

TEST_F(Composite, ChildrenAreFoundByNameCaptionAndKey)
{
  Ref<CVECompositeShape> c(MakePump());
  // Indices follow the order of AddShape in MakePump: child 1 is the rotor, and the blade is the
  // rotor's child 0.
  CVEDrawShape* blade = static_cast<CVECompositeShape*>(c->GetShapeAt(1))->GetShapeAt(0);
  struct Case
  {
    const char* name;
    // A pointer to the member function lets one loop drive the three finders, which share a
    // signature.
    CVEDrawShape* (CVECompositeShape::*find)(const CString&) const;
    const char* text;
    CVEDrawShape* expected;
  };
  const Case cases[] = {
    {"name", &CVECompositeShape::FindShapeWithName, "BODY", c->GetShapeAt(0)},
    {"name of a nested child", &CVECompositeShape::FindShapeWithName, "RR", blade},
    {"name of a nested composite", &CVECompositeShape::FindShapeWithName, "ROTOR", c->GetShapeAt(1)},
    {"caption", &CVECompositeShape::FindShapeWithCaption, "Blade", blade},
    {"key 1", &CVECompositeShape::FindShapeWithKey1, "S_OFF", c->GetShapeAt(0)},
    {"key 1 nested", &CVECompositeShape::FindShapeWithKey1, "S_ON", blade},
    {"names are exact", &CVECompositeShape::FindShapeWithName, "body", nullptr},
    {"no such caption", &CVECompositeShape::FindShapeWithCaption, "Motor", nullptr},
    {"an empty key finds nothing", &CVECompositeShape::FindShapeWithKey1, "", nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ((c.get()->*k.find)(k.text), k.expected);
  }
}

TEST_F(Composite, MembersGoInAndOutWithTheirReferences)
{
  Ref<CVECompositeShape> c(MakeRectLike<CVECompositeShape>(CRect(0, 0, 10, 10)));
  Ref<> a(Child(CRect(0, 0, 5, 5), "a", "", ""));
  Ref<> b(Child(CRect(5, 5, 9, 9), "b", "", ""));
  ASSERT_TRUE(c->AddShape(a.get()));
  ASSERT_TRUE(c->AddShape(b.get()));
  // One reference is held by the Ref, the other by the composite.
  EXPECT_EQ(a->GetRefCount(), 2);
  EXPECT_EQ(a->GetMainShape(), c.get());
  EXPECT_FALSE(c->AddShape(a.get())) << "already a child";
  EXPECT_FALSE(c->AddShape(c.get())) << "not inside itself";
  Ref<CVECompositeShape> inner(MakeRectLike<CVECompositeShape>(CRect(0, 0, 1, 1)));
  ASSERT_TRUE(c->AddShape(inner.get()));
  EXPECT_FALSE(inner->AddShape(c.get())) << "not inside its own child";
  // The union of the children: (0, 0, 5, 5), (5, 5, 9, 9) and the 1 by 1 inner composite. The
  // composite's own 10 by 10 outline does not count.
  EXPECT_EQ(c->GetTotalSnapRect(), CRect(0, 0, 9, 9));

  // Removal hands the composite's reference over instead of dropping it, so the result must be
  // held in a Ref or released; ignoring it would leak the shape.
  Ref<> taken(c->RemoveShapeAt(0));
  ASSERT_EQ(taken.get(), a.get());
  EXPECT_EQ(a->GetRefCount(), 2) << "the composite's reference is now the caller's";
  EXPECT_EQ(a->GetMainShape(), nullptr);
  EXPECT_EQ(c->GetCompCount(), 2);
  EXPECT_EQ(c->GetShapeAt(0), b.get());
  // An index past the end gives null, and so does a shape that is no longer a child.
  EXPECT_EQ(c->RemoveShapeAt(7), nullptr);
  EXPECT_EQ(c->RemoveShape(a.get()), nullptr);
  c->RemoveAllExt();
  EXPECT_EQ(c->GetCompCount(), 0);
  EXPECT_EQ(b->GetRefCount(), 1);
  // Without children the total is an empty rectangle, not the composite's own outline.
  EXPECT_EQ(c->GetTotalSnapRect(), CRect(0, 0, 0, 0));
}

TEST_F(Composite, ChildrenAndPortsReachTheModelsDesignMode)
{
  CVEDataModel model;
  Ref<CVECompositeShape> c(MakePump());
  auto* rotor = static_cast<CVECompositeShape*>(c->GetShapeAt(1));
  CVEDrawShape* blade = rotor->GetShapeAt(0);
  Ref<CVEDrawPortsShape> ported(MakeRectLike<CVEDrawPortsShape>(CRect(0, 0, 10, 10)));
  CVEPortShape* port = ported->CreateDefaultPort(0.5, 0.0);
  c->AddShape(ported.get());
  model.DoInitCreateShape(c.get());
  model.InsertShape(c.get());
  model.SetDesignMode(FALSE);
  // The casts give the braced list one element type, without which the loop could not deduce it.
  for (CVEDrawShape* p : {static_cast<CVEDrawShape*>(rotor), blade, static_cast<CVEDrawShape*>(port)}) {
    EXPECT_EQ(p->GetModel(), &model);
    EXPECT_FALSE(p->IsDesignMode());
  }
  // A child that goes in later takes the link; one taken out, or a detached port, drops it.
  Ref<> late(Child(CRect(0, 0, 4, 4), "late", "", ""));
  rotor->AddShape(late.get());
  EXPECT_EQ(late->GetModel(), &model);
  Ref<> out(rotor->RemoveShape(blade));
  EXPECT_EQ(out->GetModel(), nullptr);
  // A shape without a model answers TRUE, although the model it has just left is in run mode.
  EXPECT_TRUE(out->IsDesignMode());
  // Holds the port across its removal, so that the next line reads a live object whatever the
  // owner does with its own reference.
  port->AddRef();
  ported->RemovePort(port);
  EXPECT_EQ(port->GetModel(), nullptr);
  port->Release();
  model.RemoveShape(c.get());
  EXPECT_EQ(late->GetModel(), nullptr) << "leaving the model clears the link all the way down";
}

TEST_F(Composite, ChildrenFollowTheComposite)
{
  struct Case
  {
    const char* name;
    std::function<void(CVECompositeShape&)> apply;
    CRect body;  // the first child afterwards
  };
  // The start is an 80 by 40 outline at (200, 100) with a 60 by 40 body in its corner. Doubling
  // gives a body of 120 by 80; scaling by 0.5 and 2.0 about the corner gives 30 by 80. Angles are
  // in tenths of a degree: 900 takes an offset (x, y) from the centre to (-y, x), so the body
  // spans 160 to 200 across and 100 to 160 down.
  const Case cases[] = {
    {"offset", [](CVECompositeShape& c) { c.OffsetAllPoints(-200, -100); }, CRect(0, 0, 60, 40)},
    {"position at double size", [](CVECompositeShape& c) { c.PositionShape(CRect(0, 0, 160, 80)); },
     CRect(0, 0, 120, 80)},
    {"scale", [](CVECompositeShape& c) { c.ScaleShape(0.5, 2.0, 200, 100); }, CRect(200, 100, 230, 180)},
    {"quarter turn", [](CVECompositeShape& c) { c.RotateShape(900, 200, 100); }, CRect(160, 100, 200, 160)},
    {"points set, then laid out",
     [](CVECompositeShape& c) {
       // Moving the right edge from 280 to 360 doubles the width alone, so the body grows from 60
       // to 120 wide. UpdateComp then fits the children to the new outline; contrast
       // UpdateDataManager in the next test.
       c.SetPointAt(1, CPoint(360, 100));
       c.SetPointAt(2, CPoint(360, 140));
       c.UpdateComp();
     },
     CRect(200, 100, 320, 140)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Ref<CVECompositeShape> c(MakePump());
    // The expected rectangles in the table hold for this start alone, so a different one ends the
    // test here.
    ASSERT_EQ(c->GetSnapRect(), CRect(200, 100, 280, 140));
    k.apply(*c);
    EXPECT_EQ(c->GetShapeAt(0)->GetSnapRect(), k.body);
    EXPECT_EQ(c->GetFrameRect(), c->GetSnapRect());
    auto* rotor = static_cast<CVECompositeShape*>(c->GetShapeAt(1));
    // Rotor and blade both start centred on (220, 120). Each of these changes keeps a shared
    // centre shared, so one check serves every row.
    EXPECT_EQ(rotor->GetShapeAt(0)->GetSnapRect().CenterPoint(), rotor->GetSnapRect().CenterPoint())
      << "nested children follow too";
  }
}

TEST_F(Composite, RefittingTheOutlineLeavesTheChildren)
{
  // The outline starts far from the child, so a refit that scaled or moved the child along with it
  // would show at once.
  Ref<CVEGroupShape> g(MakeRectLike<CVEGroupShape>(CRect(0, 0, 100, 100)));
  Ref<> a(Child(CRect(300, 300, 340, 330), "a", "", ""));
  g->AddShape(a.get());
  const CRect total = g->GetTotalSnapRect();
  g->SetPointAt(0, total.TopLeft());
  g->SetPointAt(1, CPoint(total.right, total.top));
  g->SetPointAt(2, total.BottomRight());
  g->SetPointAt(3, CPoint(total.left, total.bottom));
  // Accepts the points just set as the new frame without laying the children out again.
  g->UpdateDataManager();
  EXPECT_EQ(g->GetSnapRect(), total);
  EXPECT_EQ(a->GetSnapRect(), CRect(300, 300, 340, 330));
  // The child moves by exactly 10, which shows that the refit left no old difference between frame
  // and outline to be applied later.
  g->OffsetAllPoints(10, 0);
  EXPECT_EQ(a->GetSnapRect(), CRect(310, 300, 350, 330));
  EXPECT_EQ(g->GetMemberCount(), 1);
}

TEST_F(Composite, ResourceFillsTheCompositeAtItsNaturalSize)
{
  // The global option decides where Create puts its text: in the object caption when set,
  // otherwise in the label text.
  for (BOOL bCaptionOption : {FALSE, TRUE}) {
    SCOPED_TRACE(bCaptionOption ? "caption option" : "label text");
    gfxData.m_bCaptionOption = bCaptionOption;
    Ref<CVECompositeShape> c(new CVECompositeShape);
    c->SetLabelFlag(TRUE);
    EXPECT_TRUE(c->Create(kResPump, CRect(10, 20, 500, 500), "Pump 1"));
    // The corner (10, 20) plus the stored 80 by 40 gives (90, 60); the requested right and bottom
    // of 500 are not used.
    EXPECT_EQ(c->GetSnapRect(), CRect(10, 20, 90, 60)) << "the requested corner, the resource's size";
    ASSERT_EQ(c->GetCompCount(), 3);
    CVEDrawShape* rr = c->FindShapeWithName("RR");
    ASSERT_NE(rr, nullptr);
    // The blade was stored at (212, 112, 228, 128). The move from (200, 100) to (10, 20) shifts it
    // by (-190, -80).
    EXPECT_EQ(rr->GetSnapRect(), CRect(22, 32, 38, 48));
    EXPECT_EQ(c->GetPortCount(), 0) << "the resource-id Create adds no ports";
    if (bCaptionOption) {
      EXPECT_EQ(c->GetObjectCaption(), CString("Pump 1"));
    } else {
      EXPECT_EQ(c->GetLabelText(), CString("Pump 1"));
      EXPECT_FALSE(c->GetLabelFlag());
    }
  }
  // The option is global, so it is put back for the tests that follow.
  gfxData.m_bCaptionOption = FALSE;
}

TEST_F(Composite, MissingOrBadResourcesLeaveTheCompositeEmpty)
{
  struct Case
  {
    const char* name;
    UINT id;
    const char* type;
    BOOL bLoads;
  };
  const Case cases[] = {
    {"good", kResPump, "CompsRes", TRUE},
    {"type names ignore case", kResPump, "compsres", TRUE},
    {"an empty composite archive", kResEmpty, "CompsRes", TRUE},
    {"missing id", 12345, "CompsRes", FALSE},
    {"another type", kResPump, "Bitmap", FALSE},
    {"cut short", kResBroken, "CompsRes", FALSE},
    {"bytes left over", kResTrailing, "CompsRes", FALSE},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Starts with a child, so that a failed load has something to clear.
    Ref<CVECompositeShape> c(MakeRectLike<CVECompositeShape>(CRect(5, 5, 50, 50)));
    Ref<> old(Child(CRect(6, 6, 7, 7), "old", "", ""));
    c->AddShape(old.get());
    EXPECT_EQ(c->LoadFromResource(k.id, k.type, 0), k.bLoads);
    // The conditional binds more loosely than &&: three children for a pump that loads, otherwise
    // none, which covers the empty archive that loads as well as the failures.
    EXPECT_EQ(c->GetCompCount(), k.id == kResPump && k.bLoads ? 3 : 0);
    EXPECT_EQ(old->GetMainShape(), nullptr);
  }
  Ref<CVECompositeShape> c(new CVECompositeShape);
  EXPECT_FALSE(c->Create(12345, CRect(10, 10, 60, 40), "X"));
  EXPECT_EQ(c->GetCompCount(), 0);
  EXPECT_EQ(c->GetSnapRect(), CRect(10, 10, 60, 40)) << "creation goes on at the requested rectangle";
  EXPECT_FALSE(c->LoadFromMemory("QARC", 4));
  EXPECT_FALSE(c->LoadFromMemory(nullptr, 0));
}

TEST_F(Composite, ResourceFilesAreWrittenWhole)
{
  Ref<CVECompositeShape> pump(MakePump());
  const std::string path = testenv::MakeDir("res") + "/900.comp";
  ASSERT_TRUE(pump->SaveCompositeResource(path.c_str()));
  EXPECT_EQ(testenv::ReadFile(path), pump->GetCompositeResourceBytes());
  const std::string bytes = testenv::ReadFile(path);
  Ref<CVECompositeShape> c(new CVECompositeShape);
  ASSERT_TRUE(c->LoadFromMemory(bytes.data(), bytes.size()));
  // Storing the loaded composite again must give the same bytes, so nothing is lost or reordered
  // on the way.
  EXPECT_EQ(c->GetCompositeResourceBytes(), bytes);
  EXPECT_FALSE(pump->SaveCompositeResource((testenv::Root() + "/no/such/dir/1.comp").c_str()));
}

/// A child that takes left clicks.
class CClickShape : public CVERectShape
{
public:
  // Returning TRUE marks the click as taken; the composite passes this result on to its caller.
  BOOL OnLButtonDown(UINT, CPoint point) override
  {
    m_pt = point;
    ++m_nDown;
    return TRUE;
  }
  CPoint m_pt;
  int m_nDown = 0;
};

TEST_F(Composite, MouseEventsReachTheChildUnderThePoint)
{
  Ref<CVECompositeShape> c(MakeRectLike<CVECompositeShape>(CRect(0, 0, 100, 100)));
  Ref<CClickShape> button(MakeRectLike<CClickShape>(CRect(10, 10, 40, 40)));
  Ref<> cover(Child(CRect(30, 30, 60, 60), "cover", "", ""));
  // A child added later lies on top. The two overlap from (30, 30) to (40, 40), so the click at
  // (35, 35) goes to the cover, which takes no clicks, and is not offered to the button below.
  c->AddShape(button.get());
  c->AddShape(cover.get());
  EXPECT_TRUE(c->OnLButtonDown(0, CPoint(15, 15)));
  EXPECT_EQ(button->m_nDown, 1);
  // The point arrives unchanged; relative to the button's corner it would be (5, 5).
  EXPECT_EQ(button->m_pt, CPoint(15, 15));
  EXPECT_FALSE(c->OnLButtonDown(0, CPoint(35, 35))) << "the child on top takes it";
  EXPECT_FALSE(c->OnLButtonDown(0, CPoint(90, 90))) << "no child there";
  button->SetVisible(FALSE);
  EXPECT_FALSE(c->OnLButtonDown(0, CPoint(15, 15))) << "hidden children take nothing";
  // Still the first click alone: none of the three later ones reached the button.
  EXPECT_EQ(button->m_nDown, 1);
}

} // namespace
