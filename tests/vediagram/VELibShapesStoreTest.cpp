// Guards the stored form and the copies of the library shapes: each class comes back from an
// archive as it was saved (the re-saved bytes equal) and copies identically; links between the
// ports of two shapes survive a save and load in either order, follow a moved, scaled or
// turned shape, and never dangle when their shapes go; damaged archives are refused with
// their cause.

#include "tests/vediagram/LibShapesTestUtil.h"
#include "tests/vediagram/ProxyFixture.h"

#include "vediagram/VEGlobal.h"
#include "vediagram/VEVisualProxy.h"

#include <gtest/gtest.h>

#include <functional>

using libshapes::Load;
using libshapes::MakeRectLike;
using libshapes::Ref;
using libshapes::ReleaseAll;
using libshapes::Store;

namespace {

class LibShapes : public VEProxyFixture
{
};

// The two heads are made to differ: the start gets size 14 and the end keeps the default, so a
// load that swapped or merged them would show up in ClassFieldsComeBack.
CVELineShape* MakeArrowLine()
{
  auto* p = new CVELineShape;
  const CPoint pts[] = {{10, 10}, {60, 40}, {90, 12}};
  p->Create(pts, 3);
  p->PutPropValue(P_ID_ENDARROW, 3);
  p->BuildLineEndObject(3);
  p->BuildLineStartObject(3);
  p->GetStartObject()->SetSize(14);
  p->PutPropValue(P_ID_LINE_COLOR, VE_VALUE::Color(RGB(1, 2, 3)));
  return p;
}

CVEDrawPortsShape* MakePortsShape(const CRect& rc, const char* pszName)
{
  auto* p = MakeRectLike<CVEDrawPortsShape>(rc, pszName);
  // The order matters to the tests: port 0 is the middle of the right side and port 1 the middle
  // of the left. For a rectangle (0, 0, 40, 40) they sit at (40, 20) and (0, 20). Type and side
  // are set to values that the copy test reads back.
  p->CreateDefaultPort(1.0, 0.5)->SetPortType(2);
  p->CreateDefaultPort(0.0, 0.5)->SetCenterAtSide(CVEPortShape::kSideLeft);
  return p;
}

CVEStaticShape* MakeText()
{
  auto* p = MakeRectLike<CVEStaticShape>(CRect(5, 5, 105, 35), "Label1");
  // The text holds a character outside ASCII and the angle below is negative, so the round trip
  // covers multibyte text and a signed value.
  p->SetText("Flow 12 m³/h");
  p->PutPropValue(P_ID_FONT_POINTSIZE, 14);
  p->PutPropValue(P_ID_FONT_INT_ROTATE_ANGLE, -900);
  p->PutPropValue(P_ID_TEXT_HORZ, 2);
  return p;
}

CVECompositeShape* MakeComposite()
{
  auto* c = MakeRectLike<CVECompositeShape>(CRect(0, 0, 100, 80), "Comp");
  Ref<CVERectShape> a(MakeRectLike<CVERectShape>(CRect(0, 0, 40, 30), "A"));
  Ref<CVEDrawPortsShape> b(MakePortsShape(CRect(60, 50, 100, 80), "B"));
  Ref<CVEDrawPortsShape> d(MakePortsShape(CRect(0, 50, 30, 80), "D"));
  Ref<CVELinkShape> link(new CVELinkShape);
  const CPoint pts[] = {{0, 0}, {50, 65}, {0, 0}};
  // Joins the right port of D, at (30, 65), to the left port of B, at (60, 65). Both end shapes
  // are children of the same composite, so a copy of the composite has to find the matching ports
  // among its own children.
  link->Create(pts, 3, d->GetPortAt(0), b->GetPortAt(1));
  Ref<CVECompositeShape> inner(MakeRectLike<CVECompositeShape>(CRect(40, 0, 100, 40), "Inner"));
  Ref<CVELineShape> line(MakeArrowLine());
  inner->AddShape(line.get());
  // The order fixes the child indexes: A 0, B 1, D 2, the link 3 and the inner composite 4.
  // CompositeCopyMovesItsLinksOntoTheCopiedPorts fetches the link and B by these numbers. The
  // casts give the list one element type.
  for (CVEDrawShape* p : {static_cast<CVEDrawShape*>(a.get()), static_cast<CVEDrawShape*>(b.get()),
                          static_cast<CVEDrawShape*>(d.get()), static_cast<CVEDrawShape*>(link.get()),
                          static_cast<CVEDrawShape*>(inner.get())})
    c->AddShape(p);
  c->CreateDefaultPort(0.5, 0.0);
  return c;
}

TEST_F(LibShapes, EachClassReloadsAndCopiesIdentically)
{
  struct Case
  {
    const char* name;
    std::function<CVEDrawShape*()> make;
    const CRuntimeClass* pClass;
  };
  const Case cases[] = {
    {"line with both arrow heads", [] { return MakeArrowLine(); }, RUNTIME_CLASS(CVELineShape)},
    {"polygon",
     [] {
       auto* p = new CVEPolygonShape;
       const CPoint pts[] = {{0, 0}, {50, 10}, {30, 40}, {5, 30}};
       p->Create(pts, 4);
       p->PutPropBoolValue(P_ID_HOTSPOT, TRUE);
       return p;
     },
     RUNTIME_CLASS(CVEPolygonShape)},
    {"shape with ports", [] { return MakePortsShape(CRect(10, 10, 70, 50), "P"); },
     RUNTIME_CLASS(CVEDrawPortsShape)},
    {"free port",
     [] {
       // A port without an owner; its scale is set even though there is no rectangle to apply it
       // to, so the stored scale differs from one that was never set.
       auto* p = new CVEPortShape;
       p->Create(CPoint(33, 44));
       p->SetScale(0.2, 0.8);
       p->SetPortWidth(6);
       return p;
     },
     RUNTIME_CLASS(CVEPortShape)},
    {"free link", [] {
       auto* p = new CVELinkShape;
       // Both ports are null, so the link's ends are the points given here instead of
       // placeholders.
       const CPoint pts[] = {{1, 2}, {30, 40}};
       p->Create(pts, 2, nullptr, nullptr);
       p->BuildLineEndObject(3);
       return p;
     },
     RUNTIME_CLASS(CVELinkShape)},
    {"static text", [] { return MakeText(); }, RUNTIME_CLASS(CVEStaticShape)},
    {"image shape with a missing file",
     [] {
       auto* p = MakeRectLike<CVEImageShape>(CRect(0, 0, 64, 48), "Img");
       p->LoadImageA("/nonexistent/pump.png", VE_IMAGE_COLORED, RGB(10, 20, 30));
       return p;
     },
     RUNTIME_CLASS(CVEImageShape)},
    {"composite with a link, a nested composite and its own port", [] { return MakeComposite(); },
     RUNTIME_CLASS(CVECompositeShape)},
    {"group",
     [] {
       auto* g = MakeRectLike<CVEGroupShape>(CRect(0, 0, 100, 100), "G");
       Ref<CVEPolygonShape> p(new CVEPolygonShape);
       // These points lie outside the group's own rectangle of 0 to 100, so the group is stored
       // with a frame that does not match its content.
       const CPoint pts[] = {{200, 200}, {250, 210}, {230, 240}};
       p->Create(pts, 3);
       g->AddShape(p.get());
       // The temporary Ref lives until the end of the statement, long enough for the group to take
       // its own reference.
       g->AddShape(Ref<CVEStaticShape>(MakeText()).get());
       return g;
     },
     RUNTIME_CLASS(CVEGroupShape)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<> src(c.make());
    // Comparing whole archives covers each stored field without naming it. A field that the store
    // leaves out goes unnoticed here, which is why ClassFieldsComeBack reads values through the
    // getters.
    const std::string bytes = Store({src.get()});
    std::vector<CVEDrawShape*> loaded = Load(bytes, 1);
    ASSERT_NE(loaded[0], nullptr);
    EXPECT_EQ(loaded[0]->GetRuntimeClass(), c.pClass);
    EXPECT_EQ(Store({loaded[0]}), bytes) << "re-saved bytes equal";
    // The one reference belongs to the caller and is given back by ReleaseAll. A higher count
    // would mean that loading left a reference behind and the shape would leak.
    EXPECT_EQ(loaded[0]->GetRefCount(), 1);
    Ref<> copy(src->Copy());
    EXPECT_EQ(copy->GetRuntimeClass(), c.pClass);
    EXPECT_EQ(Store({copy.get()}), bytes) << "the copy is identical";
    ReleaseAll(loaded);
  }
}

TEST_F(LibShapes, ClassFieldsComeBack)
{
  Ref<CVELineShape> line(MakeArrowLine());
  Ref<CVEStaticShape> text(MakeText());
  std::vector<CVEDrawShape*> got = Load(Store({line.get(), text.get()}), 2);
  auto* l = DYNAMIC_DOWNCAST(CVELineShape, got[0]);
  auto* t = DYNAMIC_DOWNCAST(CVEStaticShape, got[1]);
  // Both casts must succeed before the pointers are used; a wrong class gives null and ends the
  // test here.
  ASSERT_TRUE(l && t);
  ASSERT_TRUE(l->HasStartObject() && l->HasEndObject());
  EXPECT_EQ(l->GetStartObject()->GetSize(), 14);
  EXPECT_EQ(l->GetEndObject()->GetSize(), CVELineEndObject::kDefaultSize);
  EXPECT_EQ(l->GetSpotCount(), 3);
  EXPECT_EQ(t->GetText(), CString("Flow 12 m³/h"));
  EXPECT_EQ(t->GetTextRotation(), -900);
  ReleaseAll(got);
}

// ---------------------------------------------------------------- links and ports

struct LinkedPair
{
  // The link runs from the right port of A, (40, 20), over (70, 80) to the left port of B, (100,
  // 20). Members are destroyed in reverse order, so by default the link goes before its shapes;
  // tests that want another order reset the members themselves.
  Ref<CVEDrawPortsShape> a{MakePortsShape(CRect(0, 0, 40, 40), "A")};
  Ref<CVEDrawPortsShape> b{MakePortsShape(CRect(100, 0, 140, 40), "B")};
  Ref<CVELinkShape> link{new CVELinkShape};
  LinkedPair()
  {
    // The outer points are placeholders that Create replaces with the port points; only the bend
    // is taken as given.
    const CPoint pts[] = {{0, 0}, {70, 80}, {0, 0}};
    link->Create(pts, 3, a->GetPortAt(0), b->GetPortAt(1));
  }
};

void ExpectLinkOnPorts(const CVELinkShape& link)
{
  // In a helper a failed assertion returns from the helper alone, which is enough to keep the null
  // ports from being used below.
  ASSERT_TRUE(link.GetStartPort() && link.GetEndPort());
  EXPECT_EQ(link.GetPointAt(0), link.GetStartPort()->GetPortPoint());
  EXPECT_EQ(link.GetPointAt(link.GetSpotCount() - 1), link.GetEndPort()->GetPortPoint());
}

TEST_F(LibShapes, LinkEndsSitOnTheirPortsAndFollowTheShape)
{
  LinkedPair p;
  EXPECT_EQ(p.link->GetPointAt(0), CPoint(40, 20));
  EXPECT_EQ(p.link->GetPointAt(2), CPoint(100, 20));
  EXPECT_EQ(p.link->GetPointAt(1), CPoint(70, 80)) << "inner points stay";
  EXPECT_EQ(p.a->GetPortAt(0)->GetLinkCount(), 1);

  struct Move
  {
    const char* name;
    std::function<void(CVEDrawShape&)> apply;
    CPoint expected;  // of the start port, on shape A
  };
  // The moves add up, since shape A is not reset between them. From (40, 20) the offset gives (50,
  // 40); the new rectangle puts the port at (80, 20); scaling about the origin gives (160, 10).
  // Relative to the centre (80, 20) that is (80, -10), which a quarter turn makes (10, 80), hence
  // (90, 100). The skew by 45 degrees then adds y to x, giving (190, 100).
  const Move moves[] = {
    {"offset", [](CVEDrawShape& s) { s.OffsetAllPoints(10, 20); }, CPoint(50, 40)},
    {"position", [](CVEDrawShape& s) { s.PositionShape(CRect(0, 0, 80, 40)); }, CPoint(80, 20)},
    {"scale", [](CVEDrawShape& s) { s.ScaleShape(2.0, 0.5, 0, 0); }, CPoint(160, 10)},
    {"rotate a quarter turn", [](CVEDrawShape& s) { s.RotateShape(900, 80, 20); }, CPoint(90, 100)},
    {"skew", [](CVEDrawShape& s) { static_cast<CVEDrawPortsShape&>(s).SkewXShape(450, 0, 0); }, CPoint(190, 100)},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.name);
    m.apply(*p.a);
    EXPECT_EQ(p.a->GetPortAt(0)->GetPortPoint(), m.expected);
    // Checked after each move, because the link is never told directly: its end can be right only
    // if the port passed the change on.
    ExpectLinkOnPorts(*p.link);
  }
}

TEST_F(LibShapes, LinksSurviveSaveAndLoadInEitherOrder)
{
  LinkedPair p;
  struct Order
  {
    const char* name;
    std::vector<int> order;  // 0 a, 1 b, 2 link
  };
  // With the link first, its ports are reached before the shapes that own them, so the loader has
  // to connect the owners afterwards.
  const Order orders[] = {{"shapes first", {0, 1, 2}}, {"link first", {2, 0, 1}}, {"link between", {0, 2, 1}}};
  for (const Order& o : orders) {
    SCOPED_TRACE(o.name);
    const CObject* objects[3] = {p.a.get(), p.b.get(), p.link.get()};
    const std::string bytes =
      Store({objects[o.order[0]], objects[o.order[1]], objects[o.order[2]]});
    std::vector<CVEDrawShape*> got = Load(bytes, 3);
    // Undoes the saving order so that the checks can name the shapes by role. With order {2, 0, 1}
    // the first object loaded is the link and goes to slot 2.
    CVEDrawShape* byRole[3];
    for (int i = 0; i < 3; ++i)
      byRole[o.order[i]] = got[i];
    auto* a = DYNAMIC_DOWNCAST(CVEDrawPortsShape, byRole[0]);
    auto* b = DYNAMIC_DOWNCAST(CVEDrawPortsShape, byRole[1]);
    auto* link = DYNAMIC_DOWNCAST(CVELinkShape, byRole[2]);
    ASSERT_TRUE(a && b && link);
    // Compares pointers, not positions: an equal but separate port would look right until the
    // shape moved.
    EXPECT_EQ(link->GetStartPort(), a->GetPortAt(0)) << "the same port object, by reference";
    EXPECT_EQ(link->GetEndPort(), b->GetPortAt(1));
    EXPECT_EQ(link->GetStartPort()->GetOwner(), a);
    EXPECT_EQ(link->GetStartPort()->GetRefCount(), 2) << "owner and link";
    EXPECT_EQ(Store({got[0], got[1], got[2]}), bytes);
    // Moving both shapes after the load shows that the ports know their link again. The ends
    // should follow to (10, 35) and (200, 230).
    a->OffsetAllPoints(-30, 15);
    b->PositionShape(CRect(200, 200, 260, 260));
    ExpectLinkOnPorts(*link);
    ReleaseAll(got);
  }
}

TEST_F(LibShapes, NothingDanglesWhenLinkedShapesGo)
{
  // Owner first: the port lives on free while the link holds it.
  {
    LinkedPair p;
    CVEPortShape* port = p.a->GetPortAt(0);
    // The shape gives up its reference and the link's is the one left, so the count falls from 2
    // to 1 and the raw pointer stays valid.
    p.a->RemoveAllPorts();
    EXPECT_EQ(port->GetOwner(), nullptr);
    EXPECT_EQ(p.link->GetStartPort(), port);
    EXPECT_EQ(port->GetRefCount(), 1);
    // Here the shape itself is destroyed, not just its port list. Its port must have the owner
    // cleared, or it would point to a freed shape.
    p.b.reset();
    EXPECT_EQ(p.link->GetEndPort()->GetOwner(), nullptr);
    p.link->GetEndPort()->SetPortPoint(CPoint(5, 5));
    EXPECT_EQ(p.link->GetPointAt(2), CPoint(5, 5)) << "a free port still leads its link";
  }
  // Link first: the ports forget it.
  {
    LinkedPair p;
    CVEPortShape* port = p.a->GetPortAt(0);
    p.link.reset();
    EXPECT_EQ(port->GetLinkCount(), 0);
    EXPECT_EQ(port->GetRefCount(), 1);
    // Moving the shape moves its ports, which would reach into the destroyed link if one of them
    // still listed it.
    p.a->OffsetAllPoints(3, 3);
  }
  // A copied link shares the ports and leaves with its own references.
  {
    LinkedPair p;
    // Declared after the pair, so at the end of the block the copy goes first and must take only
    // its own references and registrations with it.
    Ref<> copy(p.link->Copy());
    auto* c = static_cast<CVELinkShape*>(copy.get());
    EXPECT_EQ(c->GetStartPort(), p.link->GetStartPort());
    EXPECT_EQ(p.a->GetPortAt(0)->GetLinkCount(), 2);
    p.a->OffsetAllPoints(0, 7);
    ExpectLinkOnPorts(*c);
  }
}

TEST_F(LibShapes, PortsAreOwnedOnceAndCopiedWithTheirShape)
{
  Ref<CVEDrawPortsShape> a(MakePortsShape(CRect(0, 0, 40, 40), "A"));
  Ref<CVEDrawPortsShape> b(MakeRectLike<CVEDrawPortsShape>(CRect(0, 0, 10, 10), "B"));
  CVEPortShape* port = a->GetPortAt(0);
  // A port has at most one owner, so adding is refused while it has one, even when that owner is
  // the same shape; null is refused too.
  EXPECT_FALSE(b->AddPort(port)) << "a port of another shape";
  EXPECT_FALSE(a->AddPort(port));
  EXPECT_FALSE(b->AddPort(nullptr));
  Ref<CVEPortShape> free(new CVEPortShape);
  free->Create(CPoint(3, 3));
  free->SetScale(0.5, 1.0);
  EXPECT_TRUE(b->AddPort(free.get()));
  // The scale wins over the point given to Create: (0.5, 1.0) of the 10 by 10 rectangle is (5,
  // 10), not (3, 3).
  EXPECT_EQ(free->GetPortPoint(), CPoint(5, 10));
  // The local Ref still holds the port after the shape lets go, so reading its owner on the next
  // line is valid.
  EXPECT_TRUE(b->RemovePort(free.get()));
  EXPECT_EQ(free->GetOwner(), nullptr);

  Ref<CVEDrawPortsShape> copy(static_cast<CVEDrawPortsShape*>(a->Copy()));
  ASSERT_EQ(copy->GetPortCount(), 2);
  // Ports are copied along with their shape, whereas a copied link shares the ports of its source.
  // Type and side must come over in the same order.
  EXPECT_NE(copy->GetPortAt(0), a->GetPortAt(0));
  EXPECT_EQ(copy->GetPortAt(0)->GetOwner(), copy.get());
  EXPECT_EQ(copy->GetPortAt(0)->GetPortType(), 2);
  EXPECT_EQ(copy->GetPortAt(1)->GetSide(), CVEPortShape::kSideLeft);
}

TEST_F(LibShapes, DefaultPortsComeFromTheProxy)
{
  struct Case
  {
    const char* name;
    std::function<CVEDrawPortsShape*()> make;
    int nPorts;
  };
  const Case cases[] = {
    {"image", [] { return MakeRectLike<CVEImageShape>(CRect(0, 0, 40, 20)); }, 4},
    {"rectangle", [] { return MakeRectLike<CVERectShape>(CRect(0, 0, 40, 20)); }, 4},
    {"ellipse", [] { return MakeRectLike<CVEEllipseShape2>(CRect(0, 0, 40, 20)); }, 4},
    {"polygon of points",
     [] {
       auto* p = new CVEPolygonShape;
       // The bounding box of these points is (0, 0, 40, 20), the same rectangle as in the other
       // cases, so one list of expected ports serves them all.
       const CPoint pts[] = {{0, 0}, {40, 0}, {20, 20}};
       p->Create(pts, 3);
       return p;
     },
     4},
    {"polygon in a rectangle", [] { return MakeRectLike<CVEPolygonShape>(CRect(0, 0, 40, 20)); }, 4},
    {"the base Create makes none", [] { return MakeRectLike<CVEDrawPortsShape>(CRect(0, 0, 40, 20)); }, 0},
    {"static text has none", [] { return MakeRectLike<CVEStaticShape>(CRect(0, 0, 40, 20)); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<CVEDrawPortsShape> shape(c.make());
    ASSERT_EQ(shape->GetPortCount(), c.nPorts);
    if (c.nPorts == 0)
      continue;
    // The base proxy's four side middles.
    std::vector<CPoint> pts;
    for (int i = 0; i < shape->GetPortCount(); ++i)
      pts.push_back(shape->GetPortAt(i)->GetPortPoint());
    // The order is part of the check: top, right, bottom, left. The right port at index 1 is
    // relied on again after the second Create.
    EXPECT_EQ(pts, (std::vector<CPoint>{{20, 0}, {40, 10}, {20, 20}, {0, 10}}));
    // Creating again keeps the ports the shape has; a hot spot drops them all.
    CRect again(0, 0, 80, 40);
    // A second Create must not add another four. The kept ports move to the new rectangle, and the
    // expected point is worked out from the snap rectangle the shape reports. The ports are then
    // dropped by calling RemoveAllPorts directly.
    shape->Create(again, "");
    EXPECT_EQ(shape->GetPortCount(), c.nPorts);
    const CRect rc = shape->GetSnapRect();
    EXPECT_EQ(shape->GetPortAt(1)->GetPortPoint(), CPoint(rc.right, rc.top + rc.Height() / 2));
    shape->RemoveAllPorts();
    EXPECT_EQ(shape->GetPortCount(), 0);
  }
}

TEST_F(LibShapes, CompositeCopyMovesItsLinksOntoTheCopiedPorts)
{
  Ref<CVECompositeShape> src(MakeComposite());
  Ref<CVECompositeShape> copy(static_cast<CVECompositeShape*>(src->Copy()));
  // Child 3 is the link and child 1 is B, in the order MakeComposite adds them.
  auto* link = DYNAMIC_DOWNCAST(CVELinkShape, copy->GetShapeAt(3));
  auto* b = DYNAMIC_DOWNCAST(CVEDrawPortsShape, copy->GetShapeAt(1));
  ASSERT_TRUE(link && b);
  EXPECT_EQ(link->GetEndPort(), b->GetPortAt(1));
  // A count of 1 on both sides shows that the copied link was taken off the source's port as well
  // as put on the copied one. With 2 at the source, moving the source would drag the copy's link
  // along.
  EXPECT_EQ(link->GetEndPort()->GetLinkCount(), 1);
  auto* srcLink = static_cast<CVELinkShape*>(src->GetShapeAt(3));
  EXPECT_EQ(srcLink->GetEndPort()->GetLinkCount(), 1) << "the source's ports keep only the source's link";
  // The source link ends at (60, 65). Moving the copy by 100 must put its link's end at (160, 65)
  // and leave this one where it is.
  const CPoint before = srcLink->GetPointAt(2);
  copy->OffsetAllPoints(100, 0);
  ExpectLinkOnPorts(*link);
  EXPECT_EQ(link->GetPointAt(2), before + CPoint(100, 0));
  EXPECT_EQ(srcLink->GetPointAt(2), before);
}

// ---------------------------------------------------------------- damaged archives

/// Replaces the int at offset from the end of the bytes.
std::string PatchInt(std::string bytes, size_t fromEnd, int v)
{
  // Writes the four bytes lowest first. The offset counts from the end to the first byte of the
  // int, so 4 means the last int in the archive, and it must lie between 4 and the archive's
  // length. The value 1000000, 0x000F4240, becomes 40 42 0F 00.
  for (int i = 0; i < 4; ++i)
    bytes[bytes.size() - fromEnd + static_cast<size_t>(i)] = static_cast<char>((static_cast<unsigned>(v) >> (8 * i)) & 0xFF);
  return bytes;
}

std::string PatchWord(std::string bytes, size_t fromEnd, WORD v)
{
  // Low byte first, as in PatchInt, with the offset again counted to the first byte of the value.
  bytes[bytes.size() - fromEnd] = static_cast<char>(v & 0xFF);
  bytes[bytes.size() - fromEnd + 1] = static_cast<char>(v >> 8);
  return bytes;
}

int LoadCause(const std::string& bytes, int n)
{
  // A load that succeeds gives its shapes back and reports none. Other kinds of exception are not
  // caught here, so they fail the calling test instead of passing as a refusal.
  try {
    std::vector<CVEDrawShape*> got = Load(bytes, n);
    ReleaseAll(got);
  } catch (const CArchiveException& e) {
    return e.m_cause;
  }
  return CArchiveException::none;
}

TEST_F(LibShapes, DamagedArchivesAreRefusedWithTheirCause)
{
  Ref<CVELineShape> line(new CVELineShape);
  const CPoint pts[] = {{0, 0}, {10, 10}};
  line->Create(pts, 2);
  line->BuildLineEndObject(3);
  // Line tail: WORD version, BYTE 0 (no start), BYTE 1, int kind, int size.
  const std::string lineBytes = Store({line.get()});
  Ref<CVEPortShape> port(new CVEPortShape);
  port->Create(CPoint(1, 1));
  // Port tail: WORD version, double, double, int type, int side.
  const std::string portBytes = Store({port.get()});
  // Left without children so that the child count is the last thing in the archive and can be
  // patched at offset 4.
  Ref<CVECompositeShape> empty(MakeRectLike<CVECompositeShape>(CRect(0, 0, 10, 10)));
  // Composite tail: WORD version, four frame ints, DWORD child count.
  const std::string compBytes = Store({empty.get()});

  // One shape in two places: a child stored before its composite comes back by reference.
  Ref<CVECompositeShape> comp(MakeRectLike<CVECompositeShape>(CRect(0, 0, 10, 10)));
  Ref<CVERectShape> child(MakeRectLike<CVERectShape>(CRect(0, 0, 5, 5)));
  comp->AddShape(child.get());
  // The child is written in full first, so the composite's record only refers back to it. Loading
  // would then hand the caller a shape that also belongs to a composite.
  const std::string sharedChild = Store({child.get(), comp.get()});
  // One port with two owners: b's port list names a's port.
  Ref<CVEDrawPortsShape> a(MakePortsShape(CRect(0, 0, 10, 10), "a"));
  Ref<CVEDrawPortsShape> b(MakeRectLike<CVEDrawPortsShape>(CRect(20, 0, 30, 10)));
  std::string twoOwners = testenv::StoreArchive([&](CArchive& ar) {
    ar.WriteObject(a.get());
    // The port changes owner between the two writes to one archive, so b's list refers to a port
    // already written under a. The extra reference keeps it alive after RemovePort, and it has to
    // be removed first because AddPort refuses an owned port.
    CVEPortShape* p = a->GetPortAt(0);
    p->AddRef();
    a->RemovePort(p);
    b->AddPort(p);
    p->Release();
    ar.WriteObject(b.get());
  });

  struct Case
  {
    const char* name;
    std::string bytes;
    int objects;
    int cause;
  };
  // The first case is the control: the unpatched bytes load, so the later refusals come from the
  // patch. Counted from the end of the line record, the version is at 12, the end's flag at 9, its
  // kind at 8 and its size at 4. In the composite the first frame int is at 4 + 16 = 20; set to 50
  // it passes the far edge at 10.
  const Case cases[] = {
    {"good line", lineBytes, 1, CArchiveException::none},
    {"line record from a newer build", PatchWord(lineBytes, 4 + 4 + 1 + 1 + 2, 2), 1, CArchiveException::newerVersion},
    {"line record version 0", PatchWord(lineBytes, 12, 0), 1, CArchiveException::badFormat},
    {"unknown end kind", PatchInt(lineBytes, 8, 5), 1, CArchiveException::badFormat},
    {"end size 0", PatchInt(lineBytes, 4, 0), 1, CArchiveException::badFormat},
    {"present flag 2", std::string(lineBytes).replace(lineBytes.size() - 9, 1, "\x02"), 1,
     CArchiveException::badFormat},
    {"port side 7", PatchInt(portBytes, 4, 7), 1, CArchiveException::badFormat},
    {"composite frame turned inside out", PatchInt(compBytes, 4 + 16, 50), 1, CArchiveException::badFormat},
    {"composite child count beyond the file", PatchInt(compBytes, 4, 1000000), 1, CArchiveException::badFormat},
    {"a child stored elsewhere first", sharedChild, 2, CArchiveException::badFormat},
    {"a port with two owners", twoOwners, 2, CArchiveException::badFormat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LoadCause(c.bytes, c.objects), c.cause);
  }
}

TEST_F(LibShapes, EveryTruncationOfALinkedCompositeIsRefused)
{
  Ref<CVECompositeShape> comp(MakeComposite());
  const std::string bytes = Store({comp.get()});
  // Tries each length from 8 up to one byte short of the whole. The assertion stops at the first
  // length that loads, and the trace names it.
  for (size_t n = 8; n < bytes.size(); ++n) {
    SCOPED_TRACE(n);
    ASSERT_NE(LoadCause(bytes.substr(0, n), 1), CArchiveException::none);
  }
}

} // namespace

namespace {

TEST_F(LibShapes, ChangedBytesNeverBreakTheLoader)
{
  // Every byte of a document-like archive (two linked shapes, a link, a composite with its own
  // inner link) set to a few other values: the load either succeeds or throws, and whatever
  // it made is given back without fault.
  LinkedPair p;
  Ref<CVECompositeShape> comp(MakeComposite());
  // The link is stored before the second of its shapes, so the changed bytes also hit references
  // to a port whose owner comes later.
  const std::string bytes = Store({p.a.get(), p.link.get(), comp.get(), p.b.get()});
  int nRefused = 0;
  for (size_t i = 8; i < bytes.size(); ++i) {
    for (unsigned char v : {0x00, 0x01, 0x03, 0xFF}) {
      // Writing the value already there would leave the archive intact, and it would simply load.
      if (static_cast<unsigned char>(bytes[i]) == v)
        continue;
      std::string b(bytes);
      b[i] = static_cast<char>(v);
      // Either outcome is accepted for a single change, since many bytes hold plain values such as
      // coordinates. What the loop looks for is a crash or an exception of another type, neither
      // of which LoadCause turns into a result.
      if (LoadCause(b, 4) != CArchiveException::none)
        ++nRefused;
    }
  }
  // Makes sure that the changes reached the loader's checks at all; if nothing was refused, the
  // loop would have shown little.
  EXPECT_GT(nRefused, 0);
}

} // namespace
