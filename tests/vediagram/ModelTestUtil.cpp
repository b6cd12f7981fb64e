// ModelTestUtil.cpp: sample models and helpers of the model tests.

#include "tests/vediagram/ModelTestUtil.h"

#include "platform/Archive.h"
#include "platform/File.h"

namespace modeltest {

IMPLEMENT_SERIAL(CBuddyShape, CVERectShape, 0)

CBuddyShape::~CBuddyShape()
{
  if (m_pBuddy)
    m_pBuddy->Release();
}

void CBuddyShape::SetBuddy(CVEDrawShape* pShape)
{
  if (pShape)
    pShape->AddRef();
  if (m_pBuddy)
    m_pBuddy->Release();
  m_pBuddy = pShape;
}

void CBuddyShape::Serialize(CArchive& ar)
{
  CVERectShape::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteObject(m_pBuddy);
    return;
  }
  BOOL bShared = FALSE;
  auto* p = static_cast<CVEDrawShape*>(ar.ReadObject(RUNTIME_CLASS(CVEDrawShape), &bShared));
  // A reference back to this shape, or to one whose buddies lead here, would be a cycle
  // of counted references that nothing frees.
  for (CVEDrawShape* q = p; q; q = DYNAMIC_DOWNCAST(CBuddyShape, q) ? static_cast<CBuddyShape*>(q)->m_pBuddy : nullptr)
    if (q == this) {
      if (!bShared)
        p->Release();
      ar.ThrowException(CArchiveException::badFormat, "CBuddyShape");
    }
  if (p && bShared)
    p->AddRef();
  if (m_pBuddy)
    m_pBuddy->Release();
  m_pBuddy = p;
}

BOOL CCountingCanvas::UpdateObserver(CObject* pSender, long lHint, CObject* pObject)
{
  notes.push_back({pSender, lHint, pObject});
  if (pfnDuring)
    pfnDuring(this);
  return TRUE;
}

CVEDrawShape* NewRect(const CRect& r, const char* name)
{
  auto* p = new CVERectShape;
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
  near->SetBuddy(model.GetShapeAt(0));
  Put(model, near);
  // Holds a shape stored inside it first and then listed at the top level.
  auto* far = new CBuddyShape;
  r = CRect(600, 10, 640, 50);
  far->Create(r, "Far");
  CVEDrawShape* later = NewEllipse(CRect(700, 10, 760, 40), "Later");
  far->SetBuddy(later);
  Put(model, far);
  Put(model, later);
}

std::string SaveDoc(CVEDataModel& model, int nRuler)
{
  CMemFile mem;
  CArchive ar(&mem, CArchive::store);
  model.SerializeS2(ar, nRuler);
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
  const_cast<CVEDataModel&>(model).Serialize(ar);
  ar.Close();
  return mem.Data();
}

} // namespace modeltest
