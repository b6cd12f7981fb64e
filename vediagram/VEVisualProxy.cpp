// VEVisualProxy.cpp: the current proxy and the base proxy's GDI drawing.

#include "vediagram/VEVisualProxy.h"

#include "vediagram/VEBitmap.h"
#include "vediagram/VEGlobal.h"

IMPLEMENT_DYNCREATE(CVEPVisualProxy, CObject)

CDC* CVEPVisualProxy::pDCGlyphs = nullptr;

namespace {

CVEPVisualProxy* g_pProxy = nullptr;

// Deletes the proxy at program exit when nobody called VETerm.
struct ProxyCleanup
{
  ~ProxyCleanup() { CVEPVisualProxy::DeleteInstance(); }
} g_proxyCleanup;

} // namespace

CVEPVisualProxy::CVEPVisualProxy() = default;
CVEPVisualProxy::~CVEPVisualProxy() = default;

CVEPVisualProxy* CVEPVisualProxy::GetInstance() { return g_pProxy; }

BOOL CVEPVisualProxy::ChangeVisualProxy(CRuntimeClass* pClass)
{
  if (!pClass || !pClass->IsDerivedFrom(RUNTIME_CLASS(CVEPVisualProxy)))
    return FALSE;
  CObject* pObject = pClass->CreateObject();
  CVEPVisualProxy* pNew = DYNAMIC_DOWNCAST(CVEPVisualProxy, pObject);
  if (!pNew) {
    delete pObject;
    return FALSE;
  }
  if (pNew->IsGDIPlus()) {
    int nOn = 1;
    pNew->Create(nOn);
    gfxData.m_nGDIPlus = 1;
  } else {
    gfxData.m_nGDIPlus = 0;
  }
  CVEPVisualProxy* pOld = g_pProxy;
  g_pProxy = pNew;
  delete pOld;
  return TRUE;
}

void CVEPVisualProxy::DeleteInstance()
{
  CVEPVisualProxy* pOld = g_pProxy;
  g_pProxy = nullptr;
  delete pOld;
}

BOOL CVEPVisualProxy::IsGDIPlus() const { return FALSE; }

BOOL CVEPVisualProxy::Create(int& nGDIPlus)
{
  m_nGDIPlus = nGDIPlus;
  return TRUE;
}

int CVEPVisualProxy::GetGDIPlus() const { return m_nGDIPlus; }

void CVEPVisualProxy::PrepareTransX(BYTE& nAlpha) { m_nAlpha = nAlpha; }

void CVEPVisualProxy::AttachDC(CDC* pDC) { m_pAttachedDC = pDC; }

void CVEPVisualProxy::ReleaseC() { m_pAttachedDC = nullptr; }

int CVEPVisualProxy::GDIText(CDC*, const CString&, const CRect&, UINT) { return 0; }
BOOL CVEPVisualProxy::DrawAlpha(CDC*, const CRect&, CDC*, const CRect&, BYTE) { return FALSE; }
void CVEPVisualProxy::MakeCanShapePoints(const CRect&, int, POINT*) {}
void CVEPVisualProxy::FillGradientRect(CDC*, const CRect&, COLORREF, COLORREF, int) {}

CString CVEPVisualProxy::GenerateDimText(int)
{ return CString(); }

void CVEPVisualProxy::GenerateDefaultPorts(CArray<VEP_PortScale>&, int&)
{ }

BOOL CVEPVisualProxy::GetBitmap(const CString&, CVEBitmap&, int, int, COLORREF)
{ return FALSE; }

void CVEPVisualProxy::DoGenAddiToolTips(CString&, UINT&)
{ }

void CVEPVisualProxy::DoDrawAddiWithType(CDC*, const CRect&, int&)
{ }

void CVEPVisualProxy::DoDrawToolBoxBack(CDC*, const CRect&, COLORREF, COLORREF)
{ }

void CVEPVisualProxy::DoInitDefaultProp(CArray<VEP_CUST_PROP>&)
{ }

void CVEPVisualProxy::DoAddNormalHandles(CVEPHandleList&, const CRect&, int)
{ }

BOOL CVEPVisualProxy::FillPoly(CDC*, const POINT*, int, COLORREF, COLORREF, int, CBrush*)
{ return FALSE; }

BOOL CVEPVisualProxy::FillPolyPolygon(CDC*, const POINT*, const int*, int, const CRect&, COLORREF, COLORREF, int, CBrush*)
{ return FALSE; }

BOOL CVEPVisualProxy::FillBezier(CDC*, const POINT*, int, COLORREF, COLORREF, int, CBrush*)
{ return FALSE; }

BOOL CVEPVisualProxy::FillCloseBezier(CDC*, const POINT*, int, COLORREF, COLORREF, int, CBrush*)
{ return FALSE; }

BOOL CVEPVisualProxy::FillCanShape(CDC*, const POINT*, int, COLORREF, COLORREF, int, CBrush*)
{ return FALSE; }

BOOL CVEPVisualProxy::FillRect(CDC*, CRect, COLORREF, COLORREF, int, CBrush*)
{ return FALSE; }

BOOL CVEPVisualProxy::FillRoundRect(CDC*, const CRect&, CPoint, COLORREF, COLORREF, int, CBrush*)
{ return FALSE; }

BOOL CVEPVisualProxy::FillEllipse(CDC*, const CRect&, COLORREF, COLORREF, int, CBrush*)
{ return FALSE; }

BOOL CVEPVisualProxy::FillCircle(CDC*, const CRect&, COLORREF, COLORREF, int, CBrush*)
{ return FALSE; }

BOOL CVEPVisualProxy::FillShadowCloseBezier(CDC*, POINT*, int, COLORREF, COLORREF, int, CPoint, CBrush*)
{ return FALSE; }

BOOL CVEPVisualProxy::FillNewPolyPolygon(CDC*, const CRect&, int, VEPSimpleCompositePolygon&, COLORREF, COLORREF, int, CBrush*)
{ return FALSE; }

BOOL CVEPVisualProxy::DoFillComplexGeometry(CDC*, const VEPComplexGeometry&, COLORREF, COLORREF, int, CBrush*)
{ return FALSE; }

BOOL CVEPVisualProxy::S_DrawCloseCurve(CDC*, const POINT*, const BYTE*, int, const CRect&, COLORREF, COLORREF, int, CBrush*)
{ return FALSE; }

BOOL CVEPVisualProxy::S_FillPolygon(CDC*, const POINT*, int, COLORREF&, BOOL&)
{ return FALSE; }

BOOL CVEPVisualProxy::S_Ellipse(CDC*, const CRect&, COLORREF&, BOOL&)
{ return FALSE; }

BOOL CVEPVisualProxy::S_Rect(CDC*, const CRect&, COLORREF&, BOOL&)
{ return FALSE; }

BOOL CVEPVisualProxy::S_RoundRect(CDC*, const CRect&, CPoint, COLORREF&, BOOL&)
{ return FALSE; }

BOOL CVEPVisualProxy::DoDrawPolygon(CDC*, const POINT*, int)
{ return FALSE; }

BOOL CVEPVisualProxy::DoDrawArrowPolygon(CDC*, const POINT*, int, COLORREF)
{ return FALSE; }

BOOL CVEPVisualProxy::DoDrawPolyPolygon(CDC*, const POINT*, const int*, int)
{ return FALSE; }

BOOL CVEPVisualProxy::DoDrawLine(CDC*, CPoint, CPoint)
{ return FALSE; }

BOOL CVEPVisualProxy::DoDrawArrowLine(CDC*, CPoint, CPoint)
{ return FALSE; }

BOOL CVEPVisualProxy::DoDrawPolyLine(CDC*, const POINT*, int)
{ return FALSE; }

BOOL CVEPVisualProxy::DoDrawBezierLine(CDC*, const POINT*, int)
{ return FALSE; }

BOOL CVEPVisualProxy::DoDrawArcLine(CDC*, const CRect&, CPoint, CPoint)
{ return FALSE; }

BOOL CVEPVisualProxy::DoDrawArrowAngleArcLine(CDC*, CPoint, CPoint, int, float, float, COLORREF, BOOL)
{ return FALSE; }

BOOL CVEPVisualProxy::S_DrawCurve(CDC*, const POINT*, const BYTE*, int, BOOL)
{ return FALSE; }

BOOL CVEPVisualProxy::DoDrawExtTrackCurve(CDC*, const POINT*, int)
{ return FALSE; }

BOOL CVEPVisualProxy::DoDrawExtCloseCurve(CDC*, const POINT*, int, const CRect&, COLORREF, COLORREF, int, CBrush*)
{ return FALSE; }

BOOL CVEPVisualProxy::GenSplinePoints(const POINT*, int, POINT*&, int&)
{ return FALSE; }

BOOL CVEPVisualProxy::DrawNewPolyLineBezier(CDC*, int, const vepPointExt*, const BYTE*)
{ return FALSE; }

BOOL CVEPVisualProxy::ExtPolyDrawLine(CDC*, const POINT*, const BYTE*, int, BOOL)
{ return FALSE; }

BOOL CVEPVisualProxy::ExtPolyDraw(CDC*, const CRect&, int, const POINT*, const BYTE*, COLORREF, COLORREF, int, CBrush*)
{ return FALSE; }

BOOL CVEPVisualProxy::FillNewPolygonBezier(CDC*, const CRect&, int, const vepPointExt*, const BYTE*, COLORREF, COLORREF, int, CBrush*)
{ return FALSE; }

BOOL CVEPVisualProxy::DrawPolyPolygonBezier(CDC*, const CRect&, int, const int*, const vepPointExt* const*, const BYTE* const*, COLORREF, COLORREF, int, CBrush*)
{ return FALSE; }

BOOL CVEPVisualProxy::DoDrawCustomPort(CDC*, CPoint, CSize)
{ return FALSE; }

BOOL CVEPVisualProxy::DoDrawCustomTrackPort(CDC*, CPoint, CSize)
{ return FALSE; }

BOOL CVEPVisualProxy::DoDrawTabOrder(CDC*, const CRect&, COLORREF, const CString&)
{ return FALSE; }

BOOL CVEPVisualProxy::DoDrawTextOut(CDC*, CPoint, const CString&, int)
{ return FALSE; }

int CVEPVisualProxy::DrawTextA(CDC*, const CString&, const CRect&, UINT)
{ return FALSE; }

BOOL CVEPVisualProxy::DoDrawBitmap(CDC*, CVEBitmap&, const CRect&, int, int, int, int, BOOL, COLORREF, int)
{ return FALSE; }
