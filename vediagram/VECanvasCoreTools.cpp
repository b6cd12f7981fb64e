// VECanvasCoreTools.cpp: the canvas's drawing tools: cursors, new shapes, links, grouping.

#include "vediagram/VECanvasCore.h"

#include "vediagram/VECanvasCoreInternal.h"
#include "vediagram/VECompositeShape.h"
#include "vediagram/VEDataModel.h"
#include "vediagram/VEDrawShape.h"

#include <algorithm>

// ======================================================================== drawing tools

void CVEPCanvasCore::SetCurrentDrawingCursor(int nCursorID)
{
  // Taken before the action changes: if showing all ports starts or stops with the new action, the
  // whole canvas needs a repaint.
  const BOOL bAllPorts = IsShowingAllPorts();
  DropTool();
  m_nDrawCursor = nCursorID;
  m_nCursor = nCursorID;
  m_nDrawType = VEP_DRAWTYPE_NONE;
  m_nCurrentDrawAction = VEP_ACTION_DRAW_BOX;
  if (IsShowingAllPorts() != bAllPorts)
    InvalidateAll();
}

void CVEPCanvasCore::StartCustomShapeID(int nID)
{
  DropTool();
  m_nCurrentDrawAction = VEP_ACTION_NONE;
  m_nDrawType = VEP_DRAWTYPE_CUSTOM;
  m_nCustomShapeID = nID;
  m_nDrawCursor = m_nCursor = VEP_CURSOR_DRAW;
}

void CVEPCanvasCore::AddShapePort(double dScaleX, double dScaleY)
{
  m_dPortScaleX = dScaleX;
  m_dPortScaleY = dScaleY;
}

void CVEPCanvasCore::FinishAllBox(int /*nReserved*/, CPoint /*pt*/)
{
  // Going through CallTool lets AfterToolEvent free the finished tool and leave the draw mode
  // where that applies. With no tool nothing happens.
  CallTool([](CVEPCanvasTool& t) {
    if (t.IsRunning())
      t.Finish();
  });
}

void CVEPCanvasCore::RestoreActionState(int /*nReserved*/) { ResetToSelectMode(); }

// The caller gets a reference and must release it, whether or not the shape is then inserted. A
// missing model or a type of 0 gives null.
CVEDrawShape* CVEPCanvasCore::CreateShapeByType(UINT nType, const CRect& rcLogical)
{
  if (!m_pModel || nType == 0)
    return nullptr;
  CRect r(rcLogical);
  return m_pModel->DoCreateShapeByType(nType, r, CString(), nullptr);
}

BOOL CVEPCanvasCore::MakePointShape(UINT nType, const CPoint* pPoints, int nCount, PointShapeKind nKind)
{
  if (!m_pModel || !pPoints || nCount < 2)
    return FALSE;
  // For these two kinds the model both creates and inserts the shape, so no reference is released
  // here. The other kinds are created, given their points and inserted step by step below.
  if (nKind == pointsPolyline || nKind == pointsPolygon) {
    CArray<CPoint, CPoint> points;
    for (int i = 0; i < nCount; ++i)
      points.Add(pPoints[i]);
    CVEDrawShape* pShape = nKind == pointsPolygon ? m_pModel->AddPolygonShape(nType, &points)
                                                  : m_pModel->AddPolylineShape(nType, &points, m_bDrawFlag);
    // The model holds what it made (a derived model may insert it without an undo step).
    if (!pShape || m_pModel->GetShapeIndex(pShape) < 0)
      return FALSE;
    SelectOnly(pShape);
    return TRUE;
  }
  // Grows from the first point to the box around them all: (10,40), (30,20) and (5,25) give left
  // 5, top 20, right 30, bottom 40.
  CRect box(pPoints[0], pPoints[0]);
  for (int i = 1; i < nCount; ++i) {
    box.left = std::min(box.left, pPoints[i].x);
    box.top = std::min(box.top, pPoints[i].y);
    box.right = std::max(box.right, pPoints[i].x);
    box.bottom = std::max(box.bottom, pPoints[i].y);
  }
  CVEDrawShape* pShape = CreateShapeByType(nType, box);
  if (!pShape)
    return FALSE;
  pShape->SetPoints(pPoints, nCount);
  const BOOL bDone = InsertNewShape(pShape);
  // Gives up the creating reference in either case; a shape that was not inserted is not kept
  // alive by it.
  pShape->Release();
  return bDone;
}

// The two shapes are not used: a link is tied to its ends through the ports, and the points give
// its course.
BOOL CVEPCanvasCore::MakeLink(UINT nType, CVEDrawShape* /*pFrom*/, CPoint ptFrom, CVEDrawShape* /*pTo*/, CPoint ptTo,
                              CVEPortShape* pFromPort, CVEPortShape* pToPort)
{
  const CPoint pts[2] = {ptFrom, ptTo};
  CRect box(ptFrom, ptTo);
  // Only the box is normalized. The points keep their order, so a link drawn from right to left
  // still starts at ptFrom.
  box.NormalizeRect();
  CVEDrawShape* pShape = CreateShapeByType(nType, box);
  if (!pShape)
    return FALSE;
  // A type that does not create a CVELinkShape still gets the two points, but no ports.
  if (auto* pLink = DYNAMIC_DOWNCAST(CVELinkShape, pShape))
    pLink->Create(pts, 2, pFromPort, pToPort);
  else
    pShape->SetPoints(pts, 2);
  const BOOL bDone = InsertNewShape(pShape);
  pShape->Release();
  return bDone;
}

BOOL CVEPCanvasCore::DoCompositeAction(const CVECompList& list)
{
  if (!m_pModel)
    return FALSE;
  // The list may be the selection itself, which changes below.
  CVECompList shapes;
  CRect all;
  // Leaves out null entries, shapes that are not in this model and repeats, and gathers the bounds
  // of the rest.
  for (CVEDrawShape* p : list)
    if (p && m_pModel->GetShapeIndex(p) >= 0 && shapes.Find(p) < 0) {
      shapes.AddTail(p);
      all = CVEDrawHelper::GetMaxRectExt(all, p->GetSnapRect());
    }
  // Counted after the filtering, so one shape listed twice does not make a group.
  if (shapes.GetCount() < 2)
    return FALSE;
  CVEDrawShape* pShape = CreateShapeByType(VE_TYPE_COMPOSITE, all);
  auto* pComp = pShape ? DYNAMIC_DOWNCAST(CVECompositeShape, pShape) : nullptr;
  if (!pComp) {
    if (pShape)
      pShape->Release();
    return FALSE;
  }
  m_pModel->DoInitCreateShape(pComp);
  // The members are deselected before the action groups them. If the action fails the selection
  // stays empty, and the check at the end tells the views.
  RemoveAllFromSelection(0, 1, 0);
  const BOOL bDone = DoAction(new CVECompositeAction(m_pModel, pComp, shapes));
  if (bDone) {
    DoInitCompositeShape(pComp, 0);
    AddToSelection(pComp);
  }
  CheckSelectionChange(0);
  pComp->Release();
  return bDone;
}

BOOL CVEPCanvasCore::DoUnGroupAction(CVECompositeShape* pComposite)
{
  if (!m_pModel)
    return FALSE;
  // Without an argument, the last composite in the selection is taken.
  if (!pComposite)
    for (int i = m_selection.GetCount() - 1; i >= 0 && !pComposite; --i)
      pComposite = DYNAMIC_DOWNCAST(CVECompositeShape, m_selection.GetAt(i));
  if (!pComposite || m_pModel->GetShapeIndex(pComposite) < 0 || pComposite->GetCompCount() == 0)
    return FALSE;
  // Held across the action, which takes the composite apart, until the release at the end.
  pComposite->AddRef();
  RemoveAllFromSelection(0, 1, 0);
  auto* pAction = new CVEUngroupAction(m_pModel, pComposite);
  const BOOL bDone = DoAction(pAction);
  // The action is read after DoAction only when it succeeded; the freed shapes then become the
  // selection.
  if (bDone)
    for (CVEDrawShape* p : pAction->GetShapes())
      AddToSelection(p);
  CheckSelectionChange(0);
  pComposite->Release();
  return bDone;
}
