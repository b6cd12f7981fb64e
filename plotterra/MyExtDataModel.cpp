// MyExtDataModel.cpp: Plotterra's data model and shape factory.

#include "plotterra/MyExtDataModel.h"

#include "shapes/ExtEllipseShape.h"
#include "shapes/ExtMeterShape.h"
#include "shapes/OwnShapeIds.h"

#include "vediagram/VEGlobal.h"
#include "vediagram/VEPropIds.h"
#include "vediagram/VEShapes.h"
#include "vediagram/VEValue.h"

#include "platform/Archive.h"

IMPLEMENT_SERIAL(CMyExtDataModel, CVEDataModel, 0)

namespace {

/// One type id the factory makes. After Create(work rectangle, no name) the row's Prepare
/// runs, then the caption and name are given, then the row's sample data (when it has any).
struct FactoryEntry
{
  UINT nType;
  int cxDefault;  ///< default box for a tiny drop rectangle; 0: the drop rectangle is kept
  int cyDefault;
  CVEDrawShape* (*pfnNew)();
  void (*pfnPrepare)(CVEDrawShape* pShape);
  void (*pfnSampleData)(CVEDrawShape* pShape);  ///< null: none
  const char* pszToolPage;     ///< the starter toolbox page that offers the type
  const char* pszToolCaption;  ///< the caption of its item there
};

/// A hot spot is an invisible click area: no ports, a thin dashed outline and no fill.
void PrepareHotSpot(CVEDrawShape* pShape)
{
  static_cast<CVEDrawPortsShape*>(pShape)->RemoveAllPorts();
  pShape->PutPropBoolValue(P_ID_HOTSPOT, TRUE);
  pShape->ReleaseTrackPenObject();
  pShape->PutPropValue(P_ID_LINE_WIDTH, VE_VALUE(1));
  pShape->PutPropValue(P_ID_PEN_STYLE, VE_VALUE(1));
  pShape->ReleaseBrushObject();
  pShape->PutPropValue(P_ID_BURSHTYPE, VE_VALUE(0));
}

/// The own shape classes: their points follow the rectangle they were created in.
void PrepareOwnShape(CVEDrawShape* pShape) { pShape->UpdatePosition(); }

CVEDrawShape* NewHotSpotRect() { return new CVERectShape; }
CVEDrawShape* NewHotSpotEllipse() { return new CVEEllipseShape2; }
CVEDrawShape* NewMeter() { return new CExtMeterShape; }
CVEDrawShape* NewBlinkingEllipse() { return new CExtEllipseShape; }

// The own shape families add their rows here, each with PrepareOwnShape, as their classes
// arrive; until then their ids reach the library's factory like any unknown id:
//   256 time chart, 500 x 320, with the six sample points (one static array all share);
//   802 anchor, 120 x 160;
//   8001 and 8002 tanks and 8003 motor, no default box;  8007 CPU usage chart, 500 x 320;
//   8008, 8009, 8010 and 8015 switches, 40 x 40;  8013 push chart, 500 x 320, with its two
//   sample series.
// Each row also names the starter toolbox page and item that offer the type; the starter pages
// shipped with the program are generated from this table.
const char kPageIndustrial[] = "工业图元";
const char kPageHotSpots[] = "热点";
const FactoryEntry kFactory[] = {
    {VE_TYPE_EXT_METER, 160, 160, NewMeter, PrepareOwnShape, nullptr, kPageIndustrial, "仪表"},
    {VE_TYPE_EXT_ELLIPSE, 500, 320, NewBlinkingEllipse, PrepareOwnShape, nullptr, kPageIndustrial, "指示灯"},
    {VE_TYPE_HOTSPOT_RECT, 70, 40, NewHotSpotRect, PrepareHotSpot, nullptr, kPageHotSpots, "矩形热点"},
    {VE_TYPE_HOTSPOT_ELLIPSE, 70, 40, NewHotSpotEllipse, PrepareHotSpot, nullptr, kPageHotSpots, "椭圆热点"},
};

const FactoryEntry* FindFactoryEntry(UINT nType)
{
  for (const FactoryEntry& e : kFactory)
    if (e.nType == nType)
      return &e;
  return nullptr;
}

} // namespace

std::vector<CMyExtDataModel::FactoryType> CMyExtDataModel::GetFactoryTypes()
{
  std::vector<FactoryType> types;
  for (const FactoryEntry& e : kFactory)
    types.push_back({e.nType, e.pszToolPage, e.pszToolCaption});
  return types;
}

CMyExtDataModel::CMyExtDataModel()
{
  m_bKeepInsideCanvas = TRUE;
  m_rcCanvas = CRect(0, 0, kCanvasSize, kCanvasSize);
  SetCanvasSize(m_rcCanvas.Size());
}

CMyExtDataModel::CMyExtDataModel(const CMyExtDataModel& src) : CVEDataModel(src) {}

CMyExtDataModel::~CMyExtDataModel() = default;

CVEDataModel* CMyExtDataModel::Copy() const
{
  return new CMyExtDataModel(*this);
}

BOOL CMyExtDataModel::IsTinyRect(const CRect& rect)
{
  CRect r(rect);
  r.NormalizeRect();
  return r.IsRectEmpty() || (r.Width() <= 10 && r.Height() <= 19);
}

void CMyExtDataModel::SetCaptionAndName(CVEDrawShape* pShape, UINT nType)
{
  const CString strCaption = GetUniqueCaption(nType);
  const CString strName = GetUniqueName(nType);
  if (gfxData.m_bCaptionOption) {
    pShape->SetObjectCaption(strCaption);
  } else {
    pShape->SetLabelText(strCaption);
    pShape->SetLabelFlag(FALSE);
  }
  pShape->SetObjectName(strName);
  pShape->SetLabelFlag(FALSE);
}

CVEDrawShape* CMyExtDataModel::DoCreateShapeByType(UINT nType, CRect& rect, CString strText, CVEToolBoxItem*)
{
  if (nType == 0)
    return nullptr;
  const FactoryEntry* pEntry = FindFactoryEntry(nType);
  if (!pEntry)
    return CVEDataModel::DoCreateShapeByType(nType, rect, strText, nullptr);

  CRect work(rect);
  work.NormalizeRect();
  if (pEntry->cxDefault > 0 && IsTinyRect(work)) {
    // Centred on the drop point as the caller gave it, before normalising.
    const int cx = pEntry->cxDefault / 2, cy = pEntry->cyDefault / 2;
    work = CRect(rect.left - cx, rect.top - cy, rect.left + cx, rect.top + cy);
  }
  // A new shape already holds the caller's reference.
  CVEDrawShape* pShape = pEntry->pfnNew();
  pShape->Create(work, CString());
  pEntry->pfnPrepare(pShape);
  SetCaptionAndName(pShape, nType);
  if (pEntry->pfnSampleData)
    pEntry->pfnSampleData(pShape);
  return pShape;
}

CVEDrawShape* CMyExtDataModel::AddPolygonShape(UINT nType, CArray<CPoint, CPoint>* pPoints)
{
  if (nType != VE_TYPE_HOTSPOT_POLYGON)
    return CVEDataModel::AddPolygonShape(nType, pPoints);
  auto* pShape = new CVEPolygonShape;
  // A polygon tool ended with fewer than three points makes no shape, rather than an
  // empty one in the document.
  if (!pShape->Create(pPoints)) {
    pShape->Release();
    return nullptr;
  }
  pShape->UpdatePosition();
  pShape->PutPropBoolValue(P_ID_HOTSPOT, TRUE);
  SetCaptionAndName(pShape, nType);
  pShape->ReleaseTrackPenObject();
  pShape->PutPropValue(P_ID_LINE_WIDTH, VE_VALUE(1));
  pShape->PutPropValue(P_ID_PEN_STYLE, VE_VALUE(1));
  pShape->ReleaseBrushObject();
  pShape->PutPropValue(P_ID_BURSHTYPE, VE_VALUE(0));
  DoInitCreateShape(pShape);
  InsertShape(pShape);
  pShape->Release();
  SetModifiedFlag(TRUE);
  return pShape;
}

CVEDrawShape* CMyExtDataModel::AddPolylineShape(UINT nType, CArray<CPoint, CPoint>* pPoints, int nArrow)
{
  // The pipe (886) is made here once its class exists: Create(points), UpdatePosition, caption
  // and name, an end arrow (P_ID_ENDARROW 3 and BuildLineEndObject(3)) when nArrow is set, then
  // inserted as the hot-spot polygon is. Until then it is the library's, as every other type.
  return CVEDataModel::AddPolylineShape(nType, pPoints, nArrow);
}
