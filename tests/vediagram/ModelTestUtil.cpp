// ModelTestUtil.cpp: sample models and helpers of the model tests.

#include "tests/vediagram/ModelTestUtil.h"

#include "vediagram/VECompositeShape.h"
#include "vediagram/VEImageShape.h"
#include "vediagram/VEStaticShape.h"
#include "vediagram/VEToolBox.h"

#include "platform/Archive.h"
#include "platform/File.h"

namespace modeltest {

// Builds sample diagrams in code and turns models into bytes and back, so that tests can compare
// states exactly. The Fill functions build on one another: a base sample first, then variants that
// append shared references or further shape classes. Shapes go into the model through Put, which
// leaves the model holding them. Some steps find an earlier shape by its index, so the order of
// insertion matters. CBuddyShape adds a counted reference from one shape to another, which makes
// the archive meet the same object twice.
IMPLEMENT_SERIAL(CBuddyShape, CVERectShape, 0)

CBuddyShape::~CBuddyShape()
{
  if (m_pBuddy)
    m_pBuddy->Release();
}

// Takes the new reference before giving up the old one. In the other order, setting the buddy
// already held could free it before AddRef reached it. Null is accepted and just clears the buddy.
void CBuddyShape::SetBuddy(CVEDrawShape* pShape)
{
  if (pShape)
    pShape->AddRef();
  if (m_pBuddy)
    m_pBuddy->Release();
  m_pBuddy = pShape;
}

// The rectangle's own data comes first and the buddy second, in both directions. The new buddy is
// checked in a local pointer and replaces m_pBuddy only at the end, so a refused load leaves the
// old buddy in place.
void CBuddyShape::Serialize(CArchive& ar)
{
  CVERectShape::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteObject(m_pBuddy);
    return;
  }
  // Tells who owns the result: FALSE means a newly made object whose first reference is ours, TRUE
  // an object the archive had already produced, for which no reference is handed over.
  BOOL bShared = FALSE;
  auto* p = static_cast<CVEDrawShape*>(ar.ReadObject(RUNTIME_CLASS(CVEDrawShape), &bShared));
  // A reference back to this shape, or to one whose buddies lead here, would be a cycle
  // of counted references that nothing frees.
  for (CVEDrawShape* q = p; q; q = DYNAMIC_DOWNCAST(CBuddyShape, q) ? static_cast<CBuddyShape*>(q)->m_pBuddy : nullptr)
    if (q == this) {
      // Throwing skips the assignment below, so a newly made object has to give back its reference
      // here. A shared one was never counted for this shape and must not be released.
      if (!bShared)
        p->Release();
      ar.ThrowException(CArchiveException::badFormat, "CBuddyShape");
    }
  // After this, p carries exactly one reference for this shape, whether it was new or shared, and
  // the destructor's single Release matches it.
  if (p && bShared)
    p->AddRef();
  if (m_pBuddy)
    m_pBuddy->Release();
  m_pBuddy = p;
}

BOOL CCountingCanvas::UpdateObserver(CObject* pSender, long lHint, CObject* pObject)
{
  // The note is stored before the callback runs, so a callback that looks at notes already finds
  // the current one.
  notes.push_back({pSender, lHint, pObject});
  if (pfnDuring)
    pfnDuring(this);
  return TRUE;
}

CVEDrawShape* NewRect(const CRect& r, const char* name)
{
  auto* p = new CVERectShape;
  // Create gets a local copy, so the caller's const rectangle stays as it was.
  CRect rc(r);
  p->Create(rc, name);
  return p;
}

CVEDrawShape* NewEllipse(const CRect& r, const char* name)
{
  auto* p = new CVEEllipseShape2;
  CRect rc(r);
  p->Create(rc, name);
  return p;
}

// Gives up the creator's reference once the model has the shape. The returned pointer is therefore
// borrowed: it stays good while the model, or someone else, holds the shape.
CVEDrawShape* Put(CVEDataModel& model, CVEDrawShape* pShape)
{
  model.DoInitCreateShape(pShape);
  model.InsertShape(pShape);
  pShape->Release();
  return pShape;
}

void FillSample(CVEDataModel& model)
{
  CVEFormProperties& page = *model.GetDefaultProperty();
  // Page values are set directly in the property object, before the canvas size and the shapes.
  page.m_nShowGrid = 0;
  page.m_dGridX = 7.5;
  page.m_dGridY = 2.25;
  page.m_nGridStyle = 2;
  page.m_nShowPage = 0;
  page.m_nSnapToGrid = 0;
  page.m_nGridMajor = 5;
  page.m_crPaper = RGB(250, 240, 230);
  model.SetCanvasSize(CSize(3000, 2000));

  CVEDrawShape* a = Put(model, NewRect(CRect(10, 10, 110, 60), "Tank"));
  a->PutPropValue(P_ID_BK_COLOR, VE_VALUE::Color(RGB(0, 128, 0)));
  a->PutPropValue(P_ID_LINE_WIDTH, 3);
  a->PutPropValue(P_ID_FONT_FACENAME, "宋体");
  a->PutPropBoolValue(P_ID_FONT_ITALIC, TRUE);
  a->PutPropDoubleValue(P_ID_EXT_MAXVALUE, 250.5);
  // The u suffix makes this value unsigned, unlike the plain int given for the line width.
  a->PutPropValue(P_ID_TEXT_HORZ, 2u);
  a->AddCustProp(P_ID_GAUGE_AUTO_START, VE_VALUE::Bool(FALSE));
  a->AddCustProp(15102, VE_VALUE(CString()), "note");
  a->SetKeyId1("K1");
  a->SetKeyId3("third");
  a->SetObjectCaption("Main tank");

  CVEDrawShape* b = Put(model, NewEllipse(CRect(200, 50, 260, 90), "Lamp"));
  b->PutPropValue(P_ID_BURSHTYPE, 0);
  b->PutPropValue(P_ID_TOOPTIP, "a lamp\nwith two lines");
  b->SetLabelText("lamp label");
  b->SetLabelFlag(TRUE);
  b->SetVisible(FALSE);

  CVEDrawShape* c = Put(model, NewRect(CRect(300, 300, 340, 420), "Turned"));
  c->RotateFromCenter(300.0);  // a turn leaves fractional points
  c->PutPropValue(P_ID_FONT_INT_ROTATE_ANGLE, -900);
  c->LockComp(TRUE);

  Put(model, NewEllipse(CRect(0, 0, 0, 0), ""));  // degenerate, no name
}

void FillSampleWithShared(CVEDataModel& model)
{
  FillSample(model);
  // Refers to a shape stored before it: its own record holds a reference.
  auto* near = new CBuddyShape;
  CRect r(500, 10, 540, 50);
  near->Create(r, "Near");
  // Index 0 is the \"Tank\" rectangle, the first shape FillSample puts in, so it is already
  // written when this record refers to it.
  near->SetBuddy(model.GetShapeAt(0));
  Put(model, near);
  // Holds a shape stored inside it first and then listed at the top level.
  auto* far = new CBuddyShape;
  r = CRect(600, 10, 640, 50);
  far->Create(r, "Far");
  CVEDrawShape* later = NewEllipse(CRect(700, 10, 760, 40), "Later");
  // The buddy link has its own count, so after the Put of \"Later\" drops the creator's reference,
  // both \"Far\" and the model still hold the shape.
  far->SetBuddy(later);
  Put(model, far);
  Put(model, later);
}

namespace {

// Same steps as NewRect for any shape class with a matching Create, but keeps the concrete type,
// so callers can use that class's own methods without a cast.
template <class T>
T* Made(const CRect& r, const char* name)
{
  auto* p = new T;
  CRect rc(r);
  p->Create(rc, name);
  return p;
}

CVEDrawPortsShape* PortsBox(const CRect& r, const char* name)
{
  auto* p = Made<CVEDrawPortsShape>(r, name);
  p->CreateDefaultPort(1.0, 0.5)->SetPortType(2);
  p->CreateDefaultPort(0.0, 0.5)->SetCenterAtSide(CVEPortShape::kSideLeft);
  return p;
}

} // namespace

void FillEveryClass(CVEDataModel& model)
{
  FillSample(model);
  auto* plain = new CVEDrawShape;
  const CPoint tri[] = {{800, 10}, {860, 40}, {820, 70}};
  plain->SetPoints(tri, 3);
  // Create is handed the bounds of the points just set, here (800,10)-(860,70), so the box agrees
  // with the triangle.
  CRect r = plain->GetSnapRect();
  plain->Create(r, "Plain");
  Put(model, plain);

  auto* poly = new CVEPolygonShape;
  const CPoint pts[] = {{900, 10}, {960, 20}, {940, 70}, {905, 50}};
  poly->Create(pts, 4);
  poly->PutPropBoolValue(P_ID_HOTSPOT, TRUE);
  Put(model, poly);

  auto* line = new CVELineShape;
  const CPoint lp[] = {{10, 500}, {80, 540}, {120, 505}};
  line->Create(lp, 3);
  line->PutPropValue(P_ID_ENDARROW, 3);
  line->BuildLineEndObject(3);
  line->BuildLineStartObject(3);
  Put(model, line);

  CVEDrawPortsShape* a = PortsBox(CRect(200, 500, 240, 540), "PortsA");
  Put(model, a);
  auto* port = new CVEPortShape;
  port->Create(CPoint(400, 520));
  port->SetPortWidth(6);
  Put(model, port);
  auto* link = new CVELinkShape;
  const CPoint kp[] = {{0, 0}, {300, 600}, {0, 0}};
  // The unchecked cast relies on shape 0 being the sample's rectangle and on that rectangle having
  // at least two ports. Putting another shape first in FillSample would break this.
  link->Create(kp, 3, a->GetPortAt(0), static_cast<CVEDrawPortsShape*>(model.GetShapeAt(0))->GetPortAt(1));
  link->BuildLineEndObject(3);
  Put(model, link);
  auto* toFree = new CVELinkShape;
  const CPoint fp[] = {{0, 0}, {0, 0}};
  // Both ports belong to shapes already in the model, so they outlive the local pointers used
  // here.
  toFree->Create(fp, 2, a->GetPortAt(1), port);
  Put(model, toFree);

  auto* text = Made<CVEStaticShape>(CRect(500, 500, 600, 530), "Label");
  text->SetText("Flow 12 m³/h");
  text->PutPropValue(P_ID_FONT_INT_ROTATE_ANGLE, -900);
  Put(model, text);
  auto* image = Made<CVEImageShape>(CRect(650, 500, 714, 548), "Img");
  image->LoadImageA("/nonexistent/pump.png", VE_IMAGE_COLORED, RGB(10, 20, 30));
  Put(model, image);

  // The 10 x 10 box is a placeholder; FitToChildren replaces it once the children are in.
  auto* comp = Made<CVECompositeShape>(CRect(0, 0, 10, 10), "Comp");
  CVEDrawPortsShape* b = PortsBox(CRect(1000, 500, 1040, 540), "B");
  CVEDrawPortsShape* d = PortsBox(CRect(1000, 600, 1030, 630), "D");
  auto* inner = new CVELinkShape;
  // Joins ports of two shapes that become children of the same composite. Both are added ahead of
  // the link in the loop below.
  inner->Create(kp, 3, d->GetPortAt(0), b->GetPortAt(1));
  auto* nested = Made<CVECompositeShape>(CRect(1050, 500, 1100, 540), "Inner");
  CVEDrawShape* rotor = NewEllipse(CRect(1055, 505, 1095, 535), "Rotor");
  nested->AddShape(rotor);
  rotor->Release();
  nested->FitToChildren();
  for (CVEDrawShape* p : {static_cast<CVEDrawShape*>(b), static_cast<CVEDrawShape*>(d), static_cast<CVEDrawShape*>(inner),
                          static_cast<CVEDrawShape*>(nested)}) {
    // The composite keeps its own reference, so the creator's one is given back right after
    // adding.
    comp->AddShape(p);
    p->Release();
  }
  comp->FitToChildren();
  // Added after the fit, so the port is set on the final box and not on the placeholder.
  comp->CreateDefaultPort(0.5, 0.0);
  Put(model, comp);

  auto* group = Made<CVEGroupShape>(CRect(0, 0, 100, 100), "G");
  CVEDrawShape* member = NewRect(CRect(1200, 500, 1240, 530), "Member");
  group->AddShape(member);
  member->Release();
  Put(model, group);
}

std::string SaveDoc(CVEDataModel& model, int nRuler)
{
  CMemFile mem;
  CArchive ar(&mem, CArchive::store);
  model.SerializeS2(ar, nRuler);
  // Closing flushes what the archive still buffers; the bytes in mem are complete only after that.
  ar.Close();
  return mem.Data();
}

void LoadDoc(CVEDataModel& model, const std::string& bytes, int& nRuler)
{
  CMemFile mem(bytes);
  CArchive ar(&mem, CArchive::load);
  model.SerializeS2(ar, nRuler);
}

std::string ModelBytes(const CVEDataModel& model)
{
  CMemFile mem;
  CArchive ar(&mem, CArchive::store);
  // Serialize is not const because it also loads. With a storing archive it takes the writing
  // path, which is what the cast relies on.
  const_cast<CVEDataModel&>(model).Serialize(ar);
  ar.Close();
  return mem.Data();
}

std::vector<DWORD> Icon(DWORD seed)
{
  std::vector<DWORD> px(CVEToolBoxItem::kIconPixels);
  // The product is cut to 32 bits and the top byte is then forced to FF. With seed 7, pixel 0 is
  // 0xFF000007 and pixel 1 is 0xFF3779B8.
  for (size_t i = 0; i < px.size(); ++i)
    px[i] = 0xFF000000u | static_cast<DWORD>(i * 2654435761u + seed);
  return px;
}

void FillPage(CVEToolBoxPage& page)
{
  page.SetObjectCaption("阀门 Valves");
  page.AddItem(new CVEToolBoxItem(VE_TYPE_RECT, "Box"));
  auto* icon = new CVEToolBoxItem(8003, "Motor");
  icon->SetIconPixels(Icon(7).data());
  page.AddItem(icon);
  CVEDrawShape* shape = NewEllipse(CRect(0, 0, 32, 20), "Valve");
  shape->PutPropValue(P_ID_BK_COLOR, VE_VALUE::Color(RGB(0, 0, 255)));
  auto* carrier = new CVEToolBoxItem(VE_TYPE_COMPOSITE, "Valve");
  carrier->SetCompositeShape(shape);
  carrier->SetIconPixels(Icon(9).data());
  page.AddItem(carrier);
  auto* twin = new CVEToolBoxItem(VE_TYPE_COMPOSITE, "Valve again");
  twin->SetCompositeShape(shape);  // stored once, referred to again
  page.AddItem(twin);
  // The creator's reference goes last, after both items have been given the shape.
  shape->Release();
}

} // namespace modeltest
